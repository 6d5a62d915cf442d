// The song-bank choice on entering a dungeon (none, the overworld bank or the
// dungeon bank with its reload sequence) and the two frames of the drop into a
// room: the brightness step and the hand-over to the dungeon module.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "runtime/vexal.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kSongBank = 0x029BD7;
constexpr uint32_t kBrighten = 0x029C0F;
constexpr uint32_t kLanding = 0x029C1C;

// $02:9BD7-$02:9C3D.
const char *kSource = R"(
w9bd7:  LDA $0132
        CMP #$FF
        BEQ w9c0b
        CMP #$F2
        BEQ w9c0b
        CMP #$03
        BEQ w9c0c
        CMP #$07
        BEQ w9c0c
        CMP #$0E
        BEQ w9c0c
        LDA $0136
        BNE w9c0b
        SEI
        STZ $4200
        STZ $420C
        INC $0136
        LDA #$FF
        STA $2140
        JSL $008925
        LDA #$81
        STA $4200
w9c0b:  RTS
w9c0c:  JMP $854C
w9c0f:  LDA $13
        INC A
        AND #$0F
        STA $13
        CMP #$0F
        BNE w9c1c
        INC $B0
w9c1c:  JSL $079520
        LDA $11
        BNE w9c3d
        LDA #$07
        STA $10
        INC $04C7
        JSR $8EC9
        JSR $8D71
        LDA $0132
        STA $012C
        LDA $0130
        STA $0133
w9c3d:  RTS
)";

constexpr uint32_t kDungeonSongs = 0x7E1F51, kOverworldSongs = 0x7E1F52, kLandingMark = 0x7E1F53,
                   kBlipMark = 0x7E1F54, kCacheMark = 0x7E1F55, kModuleAtCache = 0x7E1F56,
                   kCommandAtCache = 0x7E1F57, kFlagAtUpload = 0x7E1F58, kPAtUpload = 0x7E1F59;
// Non-zero: the landing stand-in lands on this call.
constexpr uint32_t kLands = 0x7E1F5F;

const std::vector<DispatchEntry> &rows() {
  static const std::vector<DispatchEntry> out = [] {
    std::vector<DispatchEntry> r;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kSongBank, kBrighten, kLanding})
        if (g_dispatch_table[i].pc24 == pc) r.push_back(g_dispatch_table[i]);
    return r;
  }();
  return out;
}

void start(GameFixture &fx) {
  fx.code(0x029BD7, kSource);
  // LoadDungeonSongs: notes the flag and P it sees, and marks the upload with
  // a write to port 1 after the port-0 reset.
  fx.code(0x008925,
          "PHP\nPLA\nSTA $1F59\nLDA $0136\nSTA $1F58\nINC $1F51\nLDA #$AB\nSTA $2141\nRTL");
  fx.code(0x02854C, "INC $1F52\nLDA $0136\nBEQ same\nSTZ $0136\nsame: RTS");
  fx.code(0x079520, "INC $1F53\nLDA $1F5F\nBEQ air\nSTZ $B0\nSTZ $11\nair: RTL");
  fx.code(0x028EC9, "INC $1F54\nRTS");
  fx.code(0x028D71, "LDA $10\nSTA $1F56\nLDA $012C\nSTA $1F57\nINC $1F55\nRTS");
  fx.start(rows().data(), uint32_t(rows().size()));
}

using Changes = std::map<uint32_t, uint8_t>;
// The fixture's diff leaves out $7E:0100-$7E:01FF: those are read back.
void expect_changes(const GameFixture &fx, const Changes &c) {
  std::vector<std::pair<uint32_t, uint8_t>> rest;
  for (const auto &[a, v] : c) {
    if (a >= 0x7E0100 && a <= 0x7E01FF)
      EXPECT_EQ(fx.wram8(a), v) << std::hex << a;
    else
      rest.emplace_back(a, v);
  }
  fx.expect_wram_changes(rest);
}

TEST(PitLandingSongBankCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x029BD7);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  for (const char *label : {"w9c0b", "w9c0c", "w9c0f", "w9c1c", "w9c3d"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(PitLandingSongBank, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool m1x0;
  } cases[] = {{kSongBank, true}, {kBrighten, false}, {kLanding, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_FALSE(fx.has_native(c.pc, kM0X0));
    EXPECT_FALSE(fx.has_native(c.pc, kM0X1));
    EXPECT_EQ(fx.has_native(c.pc, kM1X0), c.m1x0);
    EXPECT_TRUE(fx.has_native(c.pc, kM1X1));
  }
}

// Which bank a song needs: nothing for $FF and $F2, the overworld bank's check
// for 3, 7 and $0E, the dungeon bank otherwise unless it is in place.
TEST(PitLandingSongBank, SongPicksTheBank) {
  const struct {
    const char *name;
    uint8_t song, flag;
    bool overworld, dungeon;
    uint8_t flagAfter;
  } cases[] = {
      {"no song", 0xFF, 1, false, false, 1},         {"lower volume", 0xF2, 0, false, false, 0},
      {"song 3, overworld bank in", 0x03, 0, true, false, 0},
      {"song 7, dungeon bank in", 0x07, 1, true, false, 0},
      {"song $0E, dungeon bank in", 0x0E, 2, true, false, 0},
      {"dungeon song, bank in", 0x12, 1, false, false, 1},
      {"dungeon song, bank out", 0x12, 0, false, true, 1},
  };
  for (const auto &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E0132, c.song);
      fx.wram8(0x7E0136, c.flag);
      const size_t portWrites = fx.apu_port_writes().size();
      fx.call(kSongBank, w);
      Changes want = {{0x7E0136, c.flagAfter}};
      if (c.overworld) want[kOverworldSongs] = 1;
      if (c.dungeon) {
        want[kDungeonSongs] = 1;
        want[kFlagAtUpload] = 1;  // $0136 raised before the upload
        want[kPAtUpload] = uint8_t(fx.wram8(kPAtUpload));
        EXPECT_TRUE(fx.wram8(kPAtUpload) & 0x04) << "interrupts disabled during the upload";
        EXPECT_TRUE(fx.cpu().i) << "the I flag stays set";
        EXPECT_EQ(g_vexal->nmiEnabled, 1);
        EXPECT_EQ(g_vexal->autoJoyEnabled, 1);
        const auto &writes = fx.apu_port_writes();
        ASSERT_EQ(writes.size(), portWrites + 2);
        EXPECT_EQ(writes[portWrites].port, 0);
        EXPECT_EQ(writes[portWrites].value, 0xFF);
        EXPECT_EQ(writes[portWrites + 1].port, 1);  // the upload's mark comes after
      } else {
        EXPECT_EQ(fx.apu_port_writes().size(), portWrites);
      }
      expect_changes(fx, want);
    }
}

// The brightness step: the low nibble counts up and wraps, the high nibble is
// dropped; reaching $0F advances the step counter. The landing frame follows.
TEST(PitLandingSongBank, BrightnessStepsBeforeTheLandingFrame) {
  const struct {
    uint8_t before, after;
    bool advances;
  } cases[] = {{0x0E, 0x0F, true}, {0x0F, 0x00, false}, {0x80, 0x01, false}, {0x03, 0x04, false},
               {0x8E, 0x0F, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.before));
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E0013, c.before);
    fx.wram8(0x7E00B0, 0x05);
    fx.wram8(0x7E0011, 0x06);
    fx.call(kBrighten, kM1X1);
    Changes want = {{0x7E0013, c.after}, {kLandingMark, 1}};
    if (c.advances) want[0x7E00B0] = 0x06;
    expect_changes(fx, want);
  }
}

TEST(PitLandingSongBank, LandingHandsOverToTheDungeonModule) {
  for (uint32_t pc : {kLanding, kBrighten}) {
    SCOPED_TRACE(pc);
    GameFixture fx;
    start(fx);
    fx.wram8(kLands, 1);
    fx.wram8(0x7E0010, 0x11);
    fx.wram8(0x7E0011, 0x03);
    fx.wram8(0x7E0013, 0x05);
    fx.wram8(0x7E00B0, 0x02);
    fx.wram8(0x7E04C7, 0x09);
    fx.wram8(0x7E0132, 0x14);
    fx.wram8(0x7E0130, 0x0B);
    fx.wram8(0x7E012C, 0x00);
    fx.wram8(0x7E0133, 0x00);
    fx.call(pc, kM1X1);
    Changes want = {{0x7E0010, 0x07},     {0x7E0011, 0},       {0x7E00B0, 0},
                    {0x7E04C7, 0x0A},     {kLandingMark, 1},   {kBlipMark, 1},
                    {kCacheMark, 1},      {kModuleAtCache, 7}, {0x7E012C, 0x14},
                    {0x7E0133, 0x0B}};
    if (pc == kBrighten) want[0x7E0013] = 0x06;
    expect_changes(fx, want);
    EXPECT_EQ(fx.wram8(kCommandAtCache), 0) << "the song is written after the cache";
  }
}

TEST(PitLandingSongBank, LandingNotFinishedChangesNothingElse) {
  GameFixture fx;
  start(fx);
  fx.wram8(0x7E0010, 0x11);
  fx.wram8(0x7E0011, 0x03);
  fx.wram8(0x7E04C7, 0x09);
  fx.wram8(0x7E0132, 0x14);
  fx.wram8(0x7E0130, 0x0B);
  fx.wram8(0x7E012C, 0x00);
  fx.wram8(0x7E0133, 0x00);
  fx.call(kLanding, kM1X1);
  expect_changes(fx, {{kLandingMark, 1}, {0x7E012C, 0}, {0x7E0133, 0}});
}

TEST(PitLandingSongBank, MatchesTheInterpreter) {
  struct Run {
    const char *name;
    uint32_t pc;
    std::vector<GameWidth> widths;
    std::function<void(GameFixture &)> set_up;
  };
  const Run runs[] = {
      {"dungeon bank reload", kSongBank, {kM1X0, kM1X1},
       [](GameFixture &g) { g.wram8(0x7E0132, 0x11); }},
      {"overworld song", kSongBank, {kM1X0, kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0132, 0x07);
         g.wram8(0x7E0136, 1);
       }},
      {"no song", kSongBank, {kM1X0, kM1X1}, [](GameFixture &g) { g.wram8(0x7E0132, 0xFF); }},
      {"bank in place", kSongBank, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0132, 0x11);
         g.wram8(0x7E0136, 1);
       }},
      {"brighten to full", kBrighten, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0013, 0x0E);
         g.wram8(0x7E0011, 1);
       }},
      {"brighten and land", kBrighten, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0013, 0x8F);
         g.wram8(kLands, 1);
         g.wram8(0x7E0132, 0x22);
       }},
      {"land", kLanding, {kM1X1},
       [](GameFixture &g) {
         g.wram8(kLands, 1);
         g.wram8(0x7E0130, 0x33);
       }},
  };
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, r.set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
