// The floor-switch tests of the room tags: the player's tile in the attribute
// map, and the 2 x 2 switch blocks found by four probes around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomTag_MaybeCheckShutters_M0X0(CpuState *cpu);
int RoomTag_MaybeCheckShutters_M0X1(CpuState *cpu);
int RoomTag_GetTilemapCoords_M0X0(CpuState *cpu);
int RoomTag_GetTilemapCoords_M0X1(CpuState *cpu);
int RoomTag_CheckForPressedSwitch_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kShutters = 0x01CD39;
constexpr uint32_t kCoords = 0x01CDA5;
constexpr uint32_t kPressed = 0x01CDCC;

const DispatchEntry kRows[] = {
    {kShutters, {RoomTag_MaybeCheckShutters_M0X0, RoomTag_MaybeCheckShutters_M0X1, nullptr, nullptr}, 0},
    {kCoords, {RoomTag_GetTilemapCoords_M0X0, RoomTag_GetTilemapCoords_M0X1, nullptr, nullptr}, 0},
    {kPressed, {RoomTag_CheckForPressedSwitch_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines as one stretch of code from $01:CD39.
const char *const kSwitchCode = R"(
.a16
.i16
shutters:
  LDA $02E4
  AND #$00FF
  BNE s_missing
  LDA $4D
  AND #$00FF
  BNE s_missing
  JSR coords
  LDA $7F2000,X
  CMP #$2323
  BEQ s_confirm
  CMP #$2424
  BEQ s_confirm
  TXA
  CLC
  ADC #$0040
  TAX
  LDA $7F2000,X
  CMP #$2323
  BEQ s_confirm
  CMP #$2424
  BEQ s_confirm
  INC $00
  LDX $00
  LDA $7F2000,X
  CMP #$2323
  BEQ s_confirm
  CMP #$2424
  BEQ s_confirm
  TXA
  CLC
  ADC #$0040
  TAX
  LDA $7F2000,X
  CMP #$2323
  BEQ s_confirm
  CMP #$2424
  BNE s_missing
s_confirm:
  CMP $7F2040,X
  BNE s_missing
  STA $0C
  STX $04B6
  SEC
  RTS
s_missing:
  STZ $04B6
  CLC
  RTS
coords:
  LDA $22
  SEC
  SBC #$0001
  LSR A
  LSR A
  LSR A
  AND #$003F
  STA $00
  LDA $20
  CLC
  ADC #$000E
  AND #$01F8
  ASL A
  ASL A
  ASL A
  ORA $00
  LDX $EE
  BEQ c_upper
  ORA #$1000
c_upper:
  STA $00
  TAX
  RTS
pressed:
  LDA $02E4
  AND #$00FF
  BNE s_missing
  LDA $4D
  AND #$00FF
  BNE s_missing
  JSR coords
  LDY #$0000
  LDA $7F2000,X
  CMP #$2323
  BEQ p_confirm
  CMP #$3A3A
  BEQ p_confirm
  INY
  CMP #$3B3B
  BEQ p_confirm
  TXA
  CLC
  ADC #$0040
  TAX
  LDY #$0000
  LDA $7F2000,X
  CMP #$2323
  BEQ p_confirm
  CMP #$3A3A
  BEQ p_confirm
  INY
  CMP #$3B3B
  BEQ p_confirm
  INC $00
  LDX $00
  LDY #$0000
  LDA $7F2000,X
  CMP #$2323
  BEQ p_confirm
  CMP #$3A3A
  BEQ p_confirm
  INY
  CMP #$3B3B
  BEQ p_confirm
  TXA
  CLC
  ADC #$0040
  TAX
  LDY #$0000
  LDA $7F2000,X
  CMP #$2323
  BEQ p_confirm
  CMP #$3A3A
  BEQ p_confirm
  CMP #$3B3B
  BNE p_missing
  INY
p_confirm:
  CMP $7F2040,X
  BNE p_missing
  STA $0C
  STX $04B6
  SEC
  RTS
p_missing:
  STZ $04B6
  CLC
  RTS
end:
)";

// A 2 x 2 block of one attribute with its top-left tile at index.
struct Block {
  uint16_t index;
  uint8_t top, bottom;
};

struct Player {
  uint16_t x, y, layer;  // layer: the word at $00EE
  uint8_t lock = 0, aux = 0;
};

void set_up_room(GameFixture &f, const Player &p, std::initializer_list<Block> blocks) {
  f.wram16(0x7E0022, p.x);
  f.wram16(0x7E0020, p.y);
  f.wram16(0x7E00EE, p.layer);
  f.wram16(0x7E02E4, uint16_t(0xA500 | p.lock));  // high bytes must not count
  f.wram16(0x7E004D, uint16_t(0x5A00 | p.aux));
  f.wram16(0x7E0000, 0x7777);
  f.wram16(0x7E000C, 0x5555);
  f.wram16(0x7E04B6, 0xABCD);
  for (const Block &b : blocks) {
    f.wram16(0x7F2000 + b.index, uint16_t(b.top << 8 | b.top));
    f.wram16(0x7F2040 + b.index, uint16_t(b.bottom << 8 | b.bottom));
  }
  f.cpu().A = 0x1111;
  f.cpu().X = 0x2222;
  f.cpu().Y = 0x3333;
}

class SwitchTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kShutters, kSwitchCode);
    fx_.start(kRows, kRowCount);
    ASSERT_TRUE(fx_.has_native(kPressed, kM0X0));
    ASSERT_TRUE(fx_.has_native(kShutters, kM0X1));
    ASSERT_TRUE(fx_.has_native(kCoords, kM0X1));
  }
  // Native against interpreter, then the interpreter's end state is live.
  void compare(uint32_t pc, GameWidth w, const Player &p, std::initializer_list<Block> blocks) {
    const std::vector<Block> list(blocks);
    const auto set_up = [&](GameFixture &f) {
      for (const Block &b : list) set_up_room(f, p, {b});
      if (list.empty()) set_up_room(f, p, {});
    };
    EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  GameFixture fx_;
};

TEST(SwitchTileLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(kShutters);
  ASSERT_TRUE(a.assemble(kSwitchCode) && a.finish()) << a.error();
  EXPECT_EQ(a.label("coords"), kCoords);
  EXPECT_EQ(a.label("pressed"), kPressed);
  EXPECT_EQ(a.label("s_missing"), 0x01CDA0u);
  EXPECT_EQ(a.label("p_confirm"), 0x01CE4Au);
  EXPECT_EQ(a.label("end"), 0x01CE5Cu);
}

// Player at (x, y) = ($0101, $0092): column 32, row 20, index $0520.
constexpr Player kAt0520{0x0101, 0x0092, 0};

TEST_F(SwitchTiles, TileIndexFromThePlayerPosition) {
  struct Case {
    Player p;
    uint16_t index_m0x0, index_m0x1;  // A and $0000 after the call
  };
  const Case cases[] = {
      {kAt0520, 0x0520, 0x0520},
      {{0x0000, 0x0000, 0}, 0x007F, 0x007F},          // x = 0: column 63; y + 14 -> row 1
      {{0x0200, 0x01F2, 0}, 0x003F, 0x003F},          // wraps to row 0 and column 63
      {{0x0101, 0x0092, 0x0001}, 0x1520, 0x1520},     // lower layer
      {{0x0101, 0x0092, 0x0100}, 0x1520, 0x0520},     // only $00EF set: the word counts at X = 16
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << "x " << c.p.x << " y " << c.p.y << " layer " << c.p.layer
                                      << " width " << w);
      compare(kCoords, w, c.p, {});
      const uint16_t want = w == kM0X0 ? c.index_m0x0 : c.index_m0x1;
      EXPECT_EQ(fx_.cpu().A, want);
      EXPECT_EQ(fx_.wram16(0x7E0000), want);
      EXPECT_EQ(fx_.cpu().X, w == kM0X0 ? want : (want & 0xFF));
      EXPECT_EQ(fx_.cpu().Y, w == kM0X0 ? 0x3333 : 0x0033);
      EXPECT_EQ(fx_.cpu().c, 0);
    }
  }
}

TEST_F(SwitchTiles, PressedSwitchOutcomes) {
  struct Case {
    const char *name;
    Player p;
    std::initializer_list<Block> blocks;
    uint8_t carry;
    uint16_t b6, c0c, y, scratch;
  };
  const Case cases[] = {
      {"floor switch at probe 1", kAt0520, {{0x0520, 0x23, 0x23}}, 1, 0x0520, 0x2323, 0, 0x0520},
      {"star at probe 2", kAt0520, {{0x0560, 0x3A, 0x3A}}, 1, 0x0560, 0x3A3A, 0, 0x0520},
      {"second star at probe 3", kAt0520, {{0x0521, 0x3B, 0x3B}}, 1, 0x0521, 0x3B3B, 1, 0x0521},
      {"second star at probe 4", kAt0520, {{0x0561, 0x3B, 0x3B}}, 1, 0x0561, 0x3B3B, 1, 0x0521},
      {"lower layer", {0x0101, 0x0092, 1}, {{0x1561, 0x3A, 0x3A}}, 1, 0x1561, 0x3A3A, 0, 0x1521},
      {"no switch", kAt0520, {}, 0, 0, 0x5555, 0, 0x0521},
      {"$24 is not a pressed switch", kAt0520, {{0x0520, 0x24, 0x24}}, 0, 0, 0x5555, 0, 0x0521},
      {"second star fails its lower row", kAt0520, {{0x0520, 0x3B, 0x23}}, 0, 0, 0x5555, 1, 0x0520},
      // The first top-row match decides: the complete block at probe 3 is never tried.
      {"top row match, lower row differs",
       kAt0520,
       {{0x0521, 0x23, 0x23}, {0x0520, 0x23, 0x3A}},
       0, 0, 0x5555, 0, 0x0520},
      {"two tiles right is out of reach", kAt0520, {{0x0522, 0x23, 0x23}}, 0, 0, 0x5555, 0, 0x0521},
      {"player locked", {0x0101, 0x0092, 0, 1, 0}, {{0x0520, 0x23, 0x23}}, 0, 0, 0x5555, 0x3333, 0x7777},
      {"player recoiling", {0x0101, 0x0092, 0, 0, 2}, {{0x0520, 0x23, 0x23}}, 0, 0, 0x5555, 0x3333, 0x7777},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    compare(kPressed, kM0X0, c.p, c.blocks);
    EXPECT_EQ(fx_.cpu().c, c.carry);
    EXPECT_EQ(fx_.wram16(0x7E04B6), c.b6);
    EXPECT_EQ(fx_.wram16(0x7E000C), c.c0c);
    EXPECT_EQ(fx_.cpu().Y, c.y);
    EXPECT_EQ(fx_.wram16(0x7E0000), c.scratch);
  }
}

TEST_F(SwitchTiles, ShutterSwitchOutcomes) {
  struct Case {
    const char *name;
    GameWidth w;
    Player p;
    std::initializer_list<Block> blocks;
    uint8_t carry;
    uint16_t b6, c0c;
  };
  const Case cases[] = {
      {"floor switch", kM0X0, kAt0520, {{0x0561, 0x23, 0x23}}, 1, 0x0561, 0x2323},
      {"$24 block", kM0X0, kAt0520, {{0x0560, 0x24, 0x24}}, 1, 0x0560, 0x2424},
      {"stars are not shutter switches", kM0X0, kAt0520, {{0x0520, 0x3A, 0x3A}}, 0, 0, 0x5555},
      {"$23 over $24", kM0X0, kAt0520, {{0x0520, 0x23, 0x24}, {0x0521, 0x24, 0x24}}, 0, 0, 0x5555},
      {"locked", kM0X0, {0x0101, 0x0092, 0, 3, 0}, {{0x0520, 0x23, 0x23}}, 0, 0, 0x5555},
      // 8-bit index: the probes look at the low byte of the index, and a success
      // writes only the low byte of $04B6.
      {"8-bit index finds the low-byte block", kM0X1, kAt0520, {{0x0020, 0x23, 0x23}}, 1, 0xAB20, 0x2323},
      {"8-bit index misses the real block", kM0X1, kAt0520, {{0x0520, 0x23, 0x23}}, 0, 0, 0x5555},
      {"8-bit index drops the layer bit", kM0X1, {0x01E1, 0x0092, 1}, {{0x003C, 0x24, 0x24}}, 1, 0xAB3C, 0x2424},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    compare(kShutters, c.w, c.p, c.blocks);
    EXPECT_EQ(fx_.cpu().c, c.carry);
    EXPECT_EQ(fx_.wram16(0x7E04B6), c.b6);
    EXPECT_EQ(fx_.wram16(0x7E000C), c.c0c);
  }
}

}  // namespace
