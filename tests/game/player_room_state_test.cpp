// The player's room-state routines: pit damage with its submodule, the swim
// check, the layer change with its long jump to the quadrant flags, and the
// camera property cache; natively and against the interpreter running the
// same instructions in every width the routines have.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_HandleLayerChange_M1X0(CpuState *cpu);
int Dungeon_HandleLayerChange_M1X1(CpuState *cpu);
int CacheCameraProperties_M0X0(CpuState *cpu);
int CacheCameraProperties_M0X1(CpuState *cpu);
int CacheCameraProperties_M1X0(CpuState *cpu);
int CacheCameraProperties_M1X1(CpuState *cpu);
int CheckAbilityToSwim_M1X0(CpuState *cpu);
int CheckAbilityToSwim_M1X1(CpuState *cpu);
int TakeDamageFromPit_M1X0(CpuState *cpu);
int TakeDamageFromPit_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kLayer = 0x01FF05, kCache = 0x01FF28, kSwim = 0x01FFB6, kPit = 0x01FFD9;

const DispatchEntry kRows[] = {
    {kLayer, {nullptr, nullptr, Dungeon_HandleLayerChange_M1X0, Dungeon_HandleLayerChange_M1X1}, 0},
    {kCache,
     {CacheCameraProperties_M0X0, CacheCameraProperties_M0X1, CacheCameraProperties_M1X0,
      CacheCameraProperties_M1X1},
     0},
    {kSwim, {nullptr, nullptr, CheckAbilityToSwim_M1X0, CheckAbilityToSwim_M1X1}, 0},
    {kPit, {nullptr, nullptr, TakeDamageFromPit_M1X0, TakeDamageFromPit_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:FF05-$01:FFFC.
const char *kSource = R"(
        LDA #$01
        STA $0476
        LDA $044A
        BNE layer
        LDA $A0
        CLC
        ADC #$10
        STA $A0
layer:  LDA $044A
        CMP #$02
        BEQ quadrant
        LDA #$01
        STA $EE
quadrant:
        STZ $047A
        JML $02B8CB
cache:  REP #$20
        LDA $E2
        STA $7EC180
        LDA $E8
        STA $7EC182
        LDA $20
        STA $7EC184
        LDA $22
        STA $7EC186
        LDA $0600
        STA $7EC188
        LDA $0604
        STA $7EC18A
        LDA $0608
        STA $7EC18C
        LDA $060C
        STA $7EC18E
        LDA $0610
        STA $7EC190
        LDA $0612
        STA $7EC192
        LDA $0614
        STA $7EC194
        LDA $0616
        STA $7EC196
        LDA $0618
        STA $7EC198
        LDA $061C
        STA $7EC19A
        LDA $A6
        STA $7EC19C
        LDA $A9
        STA $7EC19E
        SEP #$20
        LDA $2F
        STA $7EC1A6
        LDA $EE
        STA $7EC1A7
        LDA $0476
        STA $7EC1A8
        LDA $6C
        STA $7EC1A9
        LDA $A4
        STA $7EC1AA
        RTL
swim:   LDA $02E0
        BNE refused
        LDA $7EF356
        BNE swim_done
refused:
        LDA $7EF357
        BEQ fall
        STZ $02E0
fall:   LDA #$0C
        STA $4B
        LDA #$2A
        LDX $1B
        BEQ fall_out
        LDA #$14
fall_out:
        STA $11
swim_done:
        RTL
pit:    LDA #$0C
        STA $4B
        LDA #$2A
        LDX $1B
        BEQ pit_out
        LDA #$14
pit_out:
        STA $11
        LDA $7EF36D
        SEC
        SBC #$08
        STA $7EF36D
        CMP #$A8
        BCC pit_done
        LDA #$00
        STA $7EF36D
pit_done:
        RTL
)";

void add_code(GameFixture &fx) {
  fx.code(kLayer, kSource);
  // The quadrant flags: counts its calls and leaves 8-bit registers.
  fx.code(0x02B8CB, "SEP #$30\nINC $1F00\nRTL");
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(PlayerRoomStateCode, AssembledLayoutMeetsTheEntries) {
  Asm816 a(kLayer);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("cache"), kCache);
  EXPECT_EQ(a.label("swim"), kSwim);
  EXPECT_EQ(a.label("pit"), kPit);
  EXPECT_EQ(a.label("pit_done"), 0x01FFFCu);
}

class PlayerRoomState : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(PlayerRoomState, PitDamage) {
  struct Case {
    uint8_t health, stored;
  } cases[] = {{0x08, 0x00}, {0x05, 0x00}, {0xB0, 0x00}, {0xA0, 0x98}, {0x40, 0x38}};
  for (GameWidth w : {kM1X0, kM1X1})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " health " << int(c.health));
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7EF36D, c.health);
      fx_.call(kPit, w, GameFixture::Via::Jsl);
      Changes want = {{0x7E0011, 0x2A}, {0x7E004B, 0x0C}};
      if (c.stored != c.health) want.push_back({0x7EF36D, c.stored});
      fx_.expect_wram_changes(want);
    }
}

// $1B is read through X: a word with 16-bit index registers, so a non-zero
// $1C alone counts as indoors there.
TEST_F(PlayerRoomState, SubmoduleFollowsIndoorsThroughTheIndexWidth) {
  struct Case {
    GameWidth w;
    uint8_t b1b, b1c, submodule;
  } cases[] = {
      {kM1X1, 0x00, 0x05, 0x2A},
      {kM1X0, 0x00, 0x05, 0x14},
      {kM1X1, 0x01, 0x00, 0x14},
      {kM1X0, 0x00, 0x00, 0x2A},
  };
  for (const Case &c : cases)
    for (uint32_t entry : {kPit, kSwim}) {
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E001B, c.b1b);
      fx_.wram8(0x7E001C, c.b1c);
      fx_.wram8(0x7EF36D, 0x40);
      fx_.call(entry, c.w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram8(0x7E0011), c.submodule);
      EXPECT_EQ(fx_.cpu().X, c.w == kM1X0 ? (c.b1c << 8 | c.b1b) : c.b1b);
    }
}

TEST_F(PlayerRoomState, SwimCheck) {
  struct Case {
    const char *name;
    uint8_t bunny, ability, guard;
    Changes want;
  } cases[] = {
      {"allowed", 0x00, 0x01, 0x01, {}},
      {"bunny with the guard item",
       0x01,
       0x01,
       0x01,
       {{0x7E0011, 0x2A}, {0x7E004B, 0x0C}, {0x7E02E0, 0x00}}},
      {"bunny without it", 0x01, 0x01, 0x00, {{0x7E0011, 0x2A}, {0x7E004B, 0x0C}}},
      {"cannot swim", 0x00, 0x00, 0x01, {{0x7E0011, 0x2A}, {0x7E004B, 0x0C}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E02E0, c.bunny);
    fx_.wram8(0x7EF356, c.ability);
    fx_.wram8(0x7EF357, c.guard);
    fx_.call(kSwim, kM1X1, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(c.want);
    if (c.want.empty()) {
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.ability);
      EXPECT_EQ(fx_.cpu().z, 0);
    }
  }
}

TEST_F(PlayerRoomState, LayerChange) {
  struct Case {
    uint8_t kind, room, room_after, layer_after;
  } cases[] = {{0x00, 0xF5, 0x05, 0x01}, {0x01, 0xF5, 0xF5, 0x01}, {0x02, 0xF5, 0xF5, 0x00}};
  for (GameWidth w : {kM1X0, kM1X1})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " kind " << int(c.kind));
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E044A, c.kind);
      fx_.wram8(0x7E00A0, c.room);
      fx_.wram8(0x7E00A1, 0x01);
      fx_.wram8(0x7E047A, 0x03);
      fx_.call(kLayer, w, GameFixture::Via::Jsl);
      Changes want;
      if (c.room_after != c.room) want.push_back({0x7E00A0, c.room_after});
      if (c.layer_after) want.push_back({0x7E00EE, c.layer_after});
      want.push_back({0x7E0476, 0x01});
      want.push_back({0x7E047A, 0x00});
      want.push_back({0x7E1F00, 0x01});  // the quadrant flags ran once
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

TEST_F(PlayerRoomState, CameraCache) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    const uint8_t dp_words[] = {0xE2, 0xE8, 0x20, 0x22};
    const uint16_t abs_words[] = {0x0600, 0x0604, 0x0608, 0x060C, 0x0610,
                                  0x0612, 0x0614, 0x0616, 0x0618, 0x061C};
    Changes want;
    uint32_t cache = 0x7EC180;
    uint16_t v = 0x1101;
    const auto word = [&](uint32_t from) {
      fx_.wram16(from, v);
      want.push_back({cache, uint8_t(v)});
      want.push_back({cache + 1, uint8_t(v >> 8)});
      cache += 2;
      v = uint16_t(v + 0x0202);
    };
    for (uint8_t dp : dp_words) word(0x7E0000 | dp);
    for (uint16_t a : abs_words) word(0x7E0000 | a);
    word(0x7E00A6);
    word(0x7E00A9);
    const std::pair<uint32_t, uint32_t> bytes[] = {{0x7E002F, 0x7EC1A6},
                                                   {0x7E00EE, 0x7EC1A7},
                                                   {0x7E0476, 0x7EC1A8},
                                                   {0x7E006C, 0x7EC1A9},
                                                   {0x7E00A4, 0x7EC1AA}};
    uint8_t b = 0x71;
    for (const auto &[from, to] : bytes) {
      fx_.wram8(from, b);
      want.push_back({to, b++});
    }
    fx_.call(kCache, w, GameFixture::Via::Jsl);
    std::sort(want.begin(), want.end());
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, w & 1);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x75);
  }
}

TEST_F(PlayerRoomState, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    std::vector<GameWidth> widths;
  } cases[] = {
      {kLayer, {kM1X0, kM1X1}},
      {kCache, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {kSwim, {kM1X0, kM1X1}},
      {kPit, {kM1X0, kM1X1}},
  };
  for (const Case &c : cases)
    for (GameWidth w : c.widths)
      for (uint8_t v : {0x00, 0x02, 0xB4}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.entry << " width " << w << " v " << int(v));
        const auto set_up = [v](GameFixture &f) {
          f.wram8(0x7E044A, v);
          f.wram8(0x7E00A0, v);
          f.wram8(0x7E02E0, v & 2);
          f.wram8(0x7EF356, v & 0x80);
          f.wram8(0x7EF357, v & 0x10);
          f.wram8(0x7E001B, v & 1);
          f.wram8(0x7E001C, v & 4);
          f.wram8(0x7EF36D, v);
          for (uint32_t a = 0x7E0600; a < 0x7E0620; a++) f.wram8(a, uint8_t(a * 7 + v));
          f.cpu().D = v ? 0x0000 : 0x0001;  // with and without the direct-page penalty
        };
        EXPECT_EQ(fx_.compare_with_interpreter(c.entry, w, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
}

}  // namespace
