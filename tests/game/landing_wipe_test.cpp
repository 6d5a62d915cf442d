// The landing wipe's first step: the opening spotlight is started at the live
// widths and the step advances as a byte.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kInitSpotlight = 0x02932D;

const std::vector<DispatchEntry> &wipe_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      if (g_dispatch_table[i].pc24 == kInitSpotlight) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

TEST(LandingWipeInitSpotlight, StartsTheSpotlightAtTheLiveWidthsAndAdvances) {
  const std::vector<uint8_t> routine = Asm816::build("JSL $00F295\nINC $B0\nRTS", kInitSpotlight);
  EXPECT_EQ(routine.size(), 7u);  // the operating step follows at $02:9334
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << int(w));
    GameFixture fx;
    fx.code(kInitSpotlight, "JSL $00F295\nINC $B0\nRTS");
    // Stand-in for the spotlight: records the P it was entered with and
    // returns with 8-bit registers.
    fx.code(0x00F295, "PHP\nPLA\nSTA $0300\nSEP #$30\nRTL");
    fx.start(wipe_rows().data(), uint32_t(wipe_rows().size()));
    const auto set_up = [](GameFixture &f) {
      f.wram_bytes(0x7E00B0, {0xFF, 0x00});  // a byte increment leaves $B1 alone
      f.wram8(0x7E0300, 0x00);
    };
    set_up(fx);
    fx.call(kInitSpotlight, w);
    const uint8_t p = w == kM1X1 ? 0x30 : 0x20;
    fx.expect_wram_changes({{0x7E00B0, 0x00}, {0x7E0300, uint8_t(fx.wram8(0x7E0300))}});
    EXPECT_EQ(fx.wram8(0x7E0300) & 0x30, p);
    EXPECT_EQ(fx.compare_with_interpreter(kInitSpotlight, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
