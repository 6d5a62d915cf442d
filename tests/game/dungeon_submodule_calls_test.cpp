// The overlay, door and shutter submodules: each frame is one long call into
// bank $01 at the caller's widths, and the widths the callee leaves are the
// ones returned; against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>

#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Module07_03_OverlayChange)
DECLARE_VARIANTS(Module07_04_UnlockDoor)
DECLARE_VARIANTS(Module07_05_ControlShutters)

namespace {

using callee_log::Ret;
using callee_log::stub;

#define ROW(pc, Name) \
  { pc, {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}, 0 }
const DispatchEntry kRows[] = {
    ROW(0x028C05, Module07_03_OverlayChange),
    ROW(0x028C0A, Module07_04_UnlockDoor),
    ROW(0x028C0F, Module07_05_ControlShutters),
};
#undef ROW

struct Member {
  uint32_t entry, callee;
  uint8_t id;
};
const Member kMembers[] = {
    {0x028C05, 0x01B83E, 1}, {0x028C0A, 0x01D476, 2}, {0x028C0F, 0x01D38F, 3}};

// Each callee records the widths it was entered with (P at $7E:1F40 + id) and
// ends the submodule; the door callee then leaves 16-bit registers, the others
// 8-bit ones.
void load_image(GameFixture &fx) {
  fx.code(0x028C05, "JSL $01B83E\nRTS\nJSL $01D476\nRTS\nJSL $01D38F\nRTS");
  char record[64];
  for (const Member &m : kMembers) {
    snprintf(record, sizeof record, "PHP\nSEP #$20\nPLA\nSTA $1F4%X\nSTZ $11\n", m.id);
    const std::string leave = m.id == 2 ? "REP #$30\n" : "SEP #$30\n";
    fx.code(m.callee, std::string(record) + leave + stub(m.id, Ret::Rtl));
  }
}

TEST(DungeonSubmoduleCalls, CalleeAtTheCallersWidthsAndItsWidthsReturned) {
  for (const Member &m : kMembers)
    for (GameWidth width : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "entry $" << std::hex << m.entry << " width " << width);
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, 3);
      ASSERT_TRUE(fx.has_native(m.entry, width));
      const auto set_up = [](GameFixture &g) {
        g.cpu().DB = 0x00;
        g.wram8(0x7E0011, 0x04);
      };
      EXPECT_EQ(fx.compare_with_interpreter(m.entry, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      // The live machine is the interpreter's run: check the native one too.
      set_up(fx);
      fx.set_width(width);
      fx.call(m.entry, width);
      const uint8_t p = fx.wram8(0x7E1F40 + m.id);
      EXPECT_EQ((p >> 5) & 1, width == kM1X0 || width == kM1X1 ? 1 : 0);
      EXPECT_EQ((p >> 4) & 1, width == kM0X1 || width == kM1X1 ? 1 : 0);
      EXPECT_EQ(fx.wram8(0x7E0011), 0x00);
      EXPECT_EQ(fx.cpu().m, m.id == 2 ? 0 : 1);
      EXPECT_EQ(fx.cpu().x, m.id == 2 ? 0 : 1);
    }
}

}  // namespace
