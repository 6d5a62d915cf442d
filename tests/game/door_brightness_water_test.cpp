// The cracked-door, brightness and swamp-water submodules: four thin frames
// that leave the submodule's end to their callee, and the brightness change
// that steps the fixed-colour level and ends itself when it meets the
// torch-light level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kOpenDoor = 0x02900F;
constexpr uint32_t kBrightness = 0x029014;
constexpr uint32_t kDrain = 0x02902D;
constexpr uint32_t kFlood = 0x02904A;
constexpr uint32_t kDam = 0x02904F;

// $02:900F-$02:9031 and $02:904A-$02:9053.
const char *kFramesSource = R"(
w900f:  JSL $01D469
w9013:  RTS
w9014:  JSL $00F567
        JSL $01FEB0
        LDA $7E009C
        AND #$1F
        CMP $7EC017
        BNE w902c
        STZ $11
        STZ $B0
w902c:  RTS
w902d:  JSL $029032
w9031:  RTS
w9032:
)";
const char *kFloodSource = R"(
w904a:  JSL $01F093
w904e:  RTS
w904f:  JSL $01F2FE
w9053:  RTS
w9054:
)";

const std::vector<DispatchEntry> &frame_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kOpenDoor, kBrightness, kDrain, kFlood, kDam})
        if (g_dispatch_table[i].pc24 == pc) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx) {
  fx.code(0x02900F, kFramesSource);
  fx.code(0x02904A, kFloodSource);
  // The callees: markers at $7E:1F50-$7E:1F54 count the calls; the door ends
  // its submodule, the others leave it running.
  fx.code(0x029032, "INC $1F50\nRTL");  // the draining, interpreted in the game too
  fx.code(0x01D469, "STZ $11\nINC $1F51\nRTL");
  fx.code(0x00F567, "INC $1F52\nRTL");
  fx.code(0x01F093, "INC $1F53\nRTL");
  fx.code(0x01F2FE, "INC $1F54\nRTL");
  // ApplyGrayscaleFixed_Incremental with Dungeon_ApproachFixedColor_variable.
  fx.code(0x01FEB0, R"(
        LDA $9C
        AND #$1F
        CMP $7EC017
        BEQ done
        BCC up
        DEC A
        BRA store
up:     INC A
store:  STA $00
        ORA #$20
        STA $9C
        LDA $00
        AND #$1F
        ORA #$40
        STA $9D
        LDA $00
        AND #$1F
        ORA #$80
        STA $9E
done:   RTL
)");
  fx.start(frame_rows().data(), uint32_t(frame_rows().size()));
}

TEST(DoorBrightnessWaterCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x02900F);
  ASSERT_TRUE(a.assemble(kFramesSource) && a.finish()) << a.error();
  for (const char *label : {"w9013", "w9014", "w902c", "w902d", "w9031", "w9032"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
  Asm816 b(0x02904A);
  ASSERT_TRUE(b.assemble(kFloodSource) && b.finish()) << b.error();
  for (const char *label : {"w904e", "w904f", "w9053", "w9054"})
    EXPECT_EQ(b.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(DoorBrightnessWater, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool all;
  } rows[] = {{kOpenDoor, true}, {kBrightness, false}, {kDrain, false}, {kFlood, false}, {kDam, true}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.pc);
    EXPECT_EQ(fx.has_native(r.pc, kM0X0), r.all);
    EXPECT_EQ(fx.has_native(r.pc, kM0X1), r.all);
    EXPECT_TRUE(fx.has_native(r.pc, kM1X0));
    EXPECT_TRUE(fx.has_native(r.pc, kM1X1));
  }
  EXPECT_FALSE(fx.has_native(0x029032, kM1X1));
}

struct ThinCase {
  const char *name;
  uint32_t pc;
  std::vector<GameWidth> widths;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

// Each frame makes its one call; only the door's callee ends the submodule,
// and no frame writes the submodule or its step itself.
TEST(DoorBrightnessWater, ThinFramesMakeTheirOneCall) {
  const ThinCase cases[] = {
      {"cracked door", kOpenDoor, {kM0X0, kM0X1, kM1X0, kM1X1}, {{0x7E0011, 0x00}, {0x7E1F51, 1}}},
      {"drain", kDrain, {kM1X0, kM1X1}, {{0x7E1F50, 1}}},
      {"swamp flood", kFlood, {kM1X0, kM1X1}, {{0x7E1F53, 1}}},
      {"dam", kDam, {kM0X0, kM0X1, kM1X0, kM1X1}, {{0x7E1F54, 1}}},
  };
  for (const ThinCase &c : cases)
    for (GameWidth w : c.widths) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E0011, 0x09);
      fx.wram8(0x7E00B0, 0x03);
      fx.call(c.pc, w);
      fx.expect_wram_changes(c.changes);
    }
}

TEST(DoorBrightnessWater, BrightnessAlreadyThereEndsInTheFirstFrame) {
  const struct {
    uint8_t red, torch;
  } cases[] = {{0x25, 0x05}, {0x20, 0x00}, {0x3F, 0x1F}};
  for (const auto &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.red) << " width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E009C, c.red);
      fx.wram8(0x7EC017, c.torch);
      fx.wram8(0x7E0011, 0x0A);
      fx.wram8(0x7E00B0, 0x02);
      fx.call(kBrightness, w);
      fx.expect_wram_changes({{0x7E0011, 0x00}, {0x7E00B0, 0x00}, {0x7E1F52, 1}});
    }
}

TEST(DoorBrightnessWater, BrightnessStepsOneLevelAFrame) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E009C, 0x23);
    fx.wram8(0x7E009D, 0x43);
    fx.wram8(0x7E009E, 0x83);
    fx.wram8(0x7EC017, 0x05);
    fx.wram8(0x7E0011, 0x0A);
    fx.wram8(0x7E00B0, 0x02);
    fx.call(kBrightness, w);
    fx.expect_wram_changes({{0x7E0000, 0x04},
                            {0x7E009C, 0x24},
                            {0x7E009D, 0x44},
                            {0x7E009E, 0x84},
                            {0x7E1F52, 1}});
    fx.call(kBrightness, w);
    fx.expect_wram_changes({{0x7E0000, 0x05},
                            {0x7E009C, 0x25},
                            {0x7E009D, 0x45},
                            {0x7E009E, 0x85},
                            {0x7E0011, 0x00},
                            {0x7E00B0, 0x00},
                            {0x7E1F52, 2}});
  }
}

TEST(DoorBrightnessWater, MatchesTheInterpreter) {
  const struct {
    const char *name;
    uint32_t pc;
    std::vector<GameWidth> widths;
    uint8_t red, torch;
  } runs[] = {
      {"door", kOpenDoor, {kM0X0, kM0X1, kM1X0, kM1X1}, 0, 0},
      {"brightness, at the level", kBrightness, {kM1X0, kM1X1}, 0x25, 0x05},
      {"brightness, darker", kBrightness, {kM1X0, kM1X1}, 0x29, 0x05},
      {"brightness, brighter", kBrightness, {kM1X0, kM1X1}, 0x20, 0x1F},
      {"drain", kDrain, {kM1X0, kM1X1}, 0, 0},
      {"swamp flood", kFlood, {kM1X0, kM1X1}, 0, 0},
      {"dam", kDam, {kM0X0, kM0X1, kM1X0, kM1X1}, 0, 0},
  };
  for (const auto &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      const auto set_up = [&r](GameFixture &g) {
        g.wram8(0x7E009C, r.red);
        g.wram8(0x7EC017, r.torch);
        g.wram8(0x7E0011, 0x0A);
        g.wram8(0x7E00B0, 0x01);
      };
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
