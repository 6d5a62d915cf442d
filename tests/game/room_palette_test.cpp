// A room's translucency and palettes: colour math from the layer arrangement,
// the translucency swap, the light level by lit torches, the fade counters and
// the palette loads, as one step. The palette routines are stand-ins run by
// the interpreter that log their calls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dungeon_HandleTranslucencyAndPalette_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x02A1E9, {nullptr, nullptr, nullptr, Dungeon_HandleTranslucencyAndPalette_M1X1}, 0},
};

constexpr uint32_t kEntry = 0x02A1E9;

// The light levels in front of the routine, then its instructions.
const char kCode[] =
    ".db $11,$22,$33,$44\n"
    "LDA $0ABD\nBEQ colour_math\nJSL $0ED6BB\n"
    "colour_math:\nLDA #$02\nSTA $99\nLDA #$B3\nSTA $9A\nLDX $045A\nLDA $7EC005\nBNE light\n"
    "LDA #$20\nLDX #$03\nLDY $0414\nBEQ store\nCPY #$07\nBNE not7\nLDA #$32\nBRA store\n"
    "not7:\nCPY #$04\nBNE not4\nLDA #$62\nBRA store\n"
    "not4:\nCPY #$02\nBNE store\nPHX\nJSL $0ED657\nPLX\nLDA $A0\nCMP #$0D\nBNE translucent\n"
    "REP #$20\nLDA #$0000\nSTA $7EC019\nSTA $7EC01B\nSTA $7EC01D\nSTA $7EC01F\nSTA $7EC021\n"
    "STA $7EC023\nSEP #$20\nJSL $1BF0C2\n"
    "translucent:\nLDA #$70\n"
    "store:\nSTA $9A\n"
    "light:\nLDA $02A1E5,X\nSTA $7EC017\nLDA #$1F\nSTA $7EC007\nLDA #$00\nSTA $7EC00B\n"
    "LDA #$02\nSTA $7EC009\nSTZ $0AA9\n"
    "JSL $1BEE74\nJSL $1BEC77\nJSL $1BECC5\nJSL $1BECE4\nINC $B0\nRTS\n";

enum Id : uint8_t { kRevert = 1, kAssert, kVevaviv, kDungeonSet, kSp0, kSp5, kSp6 };

void load_image(GameFixture &fx) {
  fx.code(0x02A1E5, kCode);
  fx.code(0x0ED6BB, stub(kRevert, Ret::Rtl));
  // The swap clobbers X: the routine keeps its own across the call.
  fx.code(0x0ED657, stub(kAssert, Ret::Rtl, "LDX #$55\n"));
  fx.code(0x1BF0C2, stub(kVevaviv, Ret::Rtl));
  fx.code(0x1BEE74, stub(kDungeonSet, Ret::Rtl));
  fx.code(0x1BEC77, stub(kSp0, Ret::Rtl));
  fx.code(0x1BECC5, stub(kSp5, Ret::Rtl));
  fx.code(0x1BECE4, stub(kSp6, Ret::Rtl));
}

struct Room {
  uint8_t swap, torches, follow_torches, layer_mode;
  uint16_t room;
};

void set_room(GameFixture &fx, const Room &r) {
  fx.cpu().S = 0x1EFF;  // away from page 1, whose bytes the diff would skip
  fx.wram8(0x7E0ABD, r.swap);
  fx.wram8(0x7E045A, r.torches);
  fx.wram8(0x7EC005, r.follow_torches);
  fx.wram8(0x7E0414, r.layer_mode);
  fx.wram16(0x7E00A0, r.room);
  fx.wram8(0x7E00B0, 0x05);
  fx.wram8(0x7E0AA9, 0x09);
  fx.wram8(0x7EC00B, 0x09);
  for (uint32_t a = 0x7EC019; a < 0x7EC025; a++) fx.wram8(a, 0xAA);
}

const std::vector<uint8_t> kLoads = {kDungeonSet, kSp0, kSp5, kSp6};

// The bytes every call writes, with the colour math and light level given.
callee_log::Writes common_writes(uint8_t colour_math_9a, uint8_t light, std::vector<uint8_t> log) {
  callee_log::Writes w;
  w.byte(0x7E0099, 0x02)
      .byte(0x7E009A, colour_math_9a)
      .byte(0x7EC017, light)
      .byte(0x7EC007, 0x1F)
      .byte(0x7EC00B, 0x00)
      .byte(0x7EC009, 0x02)
      .byte(0x7E0AA9, 0x00)
      .byte(0x7E00B0, 0x06)
      .log(log);
  return w;
}

TEST(RoomTranslucency, LayerModeChoosesTheColourMath) {
  struct Case {
    uint8_t mode, colour_math;
  };
  const Case cases[] = {{0, 0x20}, {7, 0x32}, {4, 0x62}, {2, 0x70}, {1, 0x20},
                        {3, 0x20}, {5, 0x20}, {6, 0x20}, {8, 0x20}, {0xFF, 0x20}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "layer mode " << int(c.mode));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    set_room(fx, {0, 1, 0, c.mode, 0x0021});
    std::vector<uint8_t> log = c.mode == 2 ? std::vector<uint8_t>{kAssert} : std::vector<uint8_t>{};
    log.insert(log.end(), kLoads.begin(), kLoads.end());
    // Light level entry 3 whatever the torches, X kept across the swap.
    const auto want = common_writes(c.colour_math, 0x44, log).changes(fx);
    fx.call(kEntry, kM1X1);
    fx.expect_wram_changes(want);
  }
}

TEST(RoomTranslucency, LightFollowingTorchesKeepsTheColourMath) {
  for (uint8_t torches : {0, 1, 2, 3}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    // Layer mode 2 and a swap in force: reverted, and not asserted again.
    set_room(fx, {1, torches, 0x01, 0x02, 0x000D});
    const uint8_t levels[] = {0x11, 0x22, 0x33, 0x44};
    std::vector<uint8_t> log = {kRevert};
    log.insert(log.end(), kLoads.begin(), kLoads.end());
    const auto want = common_writes(0xB3, levels[torches], log).changes(fx);
    fx.call(kEntry, kM1X1);
    fx.expect_wram_changes(want);
  }
}

TEST(RoomTranslucency, WizardRoomClearsTheWarpShadowWords) {
  for (uint16_t room : {0x000D, 0x010D}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    set_room(fx, {1, 0, 0, 0x02, room});
    std::vector<uint8_t> log = {kRevert, kAssert, kVevaviv};
    log.insert(log.end(), kLoads.begin(), kLoads.end());
    auto writes = common_writes(0x70, 0x44, log);
    for (uint32_t a = 0x7EC019; a < 0x7EC025; a++) writes.byte(a, 0x00);
    const auto want = writes.changes(fx);
    fx.call(kEntry, kM1X1);
    fx.expect_wram_changes(want);
  }
}

TEST(RoomTranslucency, MatchesTheInterpreter) {
  const Room rooms[] = {{0, 2, 0, 0, 0x0021}, {1, 3, 0, 7, 0x0021}, {0, 0, 0, 4, 0x000D},
                        {1, 1, 0, 2, 0x010D}, {0, 1, 0, 2, 0x000E}, {1, 2, 0x80, 2, 0x000D},
                        {0, 0, 0, 9, 0x0000}};
  for (const Room &r : rooms) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    const auto set_up = [&r](GameFixture &g) { set_room(g, r); };
    EXPECT_EQ(fx.compare_with_interpreter(kEntry, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
