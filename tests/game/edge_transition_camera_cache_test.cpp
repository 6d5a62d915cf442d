// The screen-edge check (refused in four player states and while the input
// lock runs, undoing the frame's movement) and the outdoor camera cache with
// its byte or word indoors test. Natively and against the interpreter running
// the same instructions.
#include <gtest/gtest.h>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/edge_transition_code.h"

int Ruza_CheckForEdgeScreenTransition_M1X0(CpuState *cpu);
int Ruza_CheckForEdgeScreenTransition_M1X1(CpuState *cpu);
int CacheCameraPropertiesIfOutdoors_M0X0(CpuState *cpu);
int CacheCameraPropertiesIfOutdoors_M0X1(CpuState *cpu);
int CacheCameraPropertiesIfOutdoors_M1X0(CpuState *cpu);
int CacheCameraPropertiesIfOutdoors_M1X1(CpuState *cpu);

namespace {

using Via = GameFixture::Via;

constexpr uint32_t kEdge = 0x07F439, kCache = 0x07F514;

const DispatchEntry kRows[] = {
    {kEdge,
     {nullptr, nullptr, Ruza_CheckForEdgeScreenTransition_M1X0,
      Ruza_CheckForEdgeScreenTransition_M1X1},
     0},
    {kCache,
     {CacheCameraPropertiesIfOutdoors_M0X0, CacheCameraPropertiesIfOutdoors_M0X1,
      CacheCameraPropertiesIfOutdoors_M1X0, CacheCameraPropertiesIfOutdoors_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

class EdgeTransitionCameraCache : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kEdge, kEdgeTransitionSource);
    fx_.code(kCache, kCameraCacheSource);
    // Stand-in for the cache: counts its calls, returns with 8-bit A.
    fx_.code(0x01FF28, "SEP #$20\nLDA $7E1F00\nINC A\nSTA $7E1F00\nRTL\n");
    fx_.start(kRows, kRowCount);
  }
  static void moved(GameFixture &f, uint8_t state, uint8_t lock) {
    f.wram8(0x7E005D, state);
    f.wram8(0x7E0046, lock);
    f.wram16(0x7E0020, 0x1111);
    f.wram16(0x7E0022, 0x2222);
    f.wram16(0x7E0FC2, 0x2200);
    f.wram16(0x7E0FC4, 0x1100);
    f.wram8(0x7E0027, 0x10);
    f.wram8(0x7E0028, 0xF0);
    f.cpu().DB = 0x7E;
  }
  GameFixture fx_;
};

TEST_F(EdgeTransitionCameraCache, SourceLiesAtItsAddresses) {
  Asm816 a(kEdge);
  ASSERT_TRUE(a.assemble(kEdgeTransitionSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("end"), 0x07F46Fu);
}

TEST_F(EdgeTransitionCameraCache, EdgeCheckByStateAndLock) {
  struct Case {
    uint8_t state, lock;
    bool refused;
  };
  const Case cases[] = {{0x03, 0, true},  {0x08, 0, true},  {0x09, 0, true}, {0x0A, 0, true},
                        {0x00, 0, false}, {0x0B, 0, false}, {0x00, 1, true}, {0x0B, 9, true}};
  for (const GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      fx_.start(kRows, kRowCount);
      moved(fx_, c.state, c.lock);
      fx_.set_width(w);
      fx_.call(kEdge, w, Via::Jsl);
      EXPECT_EQ(fx_.cpu().c, c.refused ? 1 : 0) << int(c.state) << " " << int(c.lock);
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
      EXPECT_EQ(fx_.cpu().x, w & 1);
      if (c.refused) {
        fx_.expect_wram_changes({{0x7E0020, 0x00}, {0x7E0022, 0x00}, {0x7E0027, 0x00},
                                 {0x7E0028, 0x00}, {0x7E02C6, 0x03}});
      } else {
        fx_.expect_wram_changes({});
      }
      const auto set_up = [&c](GameFixture &f) { moved(f, c.state, c.lock); };
      EXPECT_EQ(fx_.compare_with_interpreter(kEdge, w, set_up, Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(EdgeTransitionCameraCache, CacheOnlyOutdoors) {
  struct Case {
    GameWidth w;
    uint8_t indoors, layers;
    uint8_t calls;
  };
  const Case cases[] = {
      {kM1X1, 0, 0x17, 1}, {kM1X0, 0, 0x17, 1}, {kM0X0, 0, 0x17, 0}, {kM0X1, 0, 0x17, 0},
      {kM0X0, 0, 0x00, 1}, {kM1X1, 1, 0x00, 0}, {kM0X1, 1, 0x00, 0},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E001B, c.indoors);
      f.wram8(0x7E001C, c.layers);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kCache, c.w);
    EXPECT_EQ(fx_.wram8(0x7E1F00), c.calls) << c.w << " " << int(c.layers);
    EXPECT_EQ(fx_.cpu().m, c.calls ? 1 : (c.w >> 1)) << c.w;
    EXPECT_EQ(fx_.compare_with_interpreter(kCache, c.w, set_up), "") << c.w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.w;
  }
}

}  // namespace
