// The shared steps of the dungeon transitions: the first step's reset, the
// double-speed fade, sprite graphics and filtering, the fat-stair scroll, the
// finishing step and the room-entry cache, the character uploads and the floor
// indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/bank02_transition_code.h"
#include "support/game_fixture.h"

#define VARIANTS4(Name) \
  int Name##_M0X0(CpuState *); int Name##_M0X1(CpuState *); \
  int Name##_M1X0(CpuState *); int Name##_M1X1(CpuState *);
VARIANTS4(Dungeon_InterRoomTrans_notDarkRoom)
VARIANTS4(DungeonTransition_RunFiltering)
VARIANTS4(Dungeon_ResetTorchBackgroundAndPlayerInner)
VARIANTS4(ResetTransitionPropsAndAdvance_ResetInterface)
VARIANTS4(ResetTransitionPropsAndAdvanceSubmodule)
VARIANTS4(bank_02_8D01)
VARIANTS4(DungeonTransition_LoadSpriteGFX)
VARIANTS4(DungeonTransition_AdjustForFatStairScroll)
VARIANTS4(bank_02_8D5F)
VARIANTS4(ResetThenCacheRoomEntryProperties)
VARIANTS4(bank_02_8D81)
VARIANTS4(DungeonTransition_TriggerBGC34UpdateAndAdvance)
VARIANTS4(DungeonTransition_TriggerBGC56UpdateAndAdvance)
VARIANTS4(Dungeon_PlayBlipAndCacheQuadrantVisits)
#undef VARIANTS4

namespace {

#define ROW(pc, ...) {pc, {__VA_ARGS__}, 0}
#define ALL4(Name) Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1
#define M1ONLY(Name) nullptr, nullptr, Name##_M1X0, Name##_M1X1
#define M1X1ONLY(Name) nullptr, nullptr, nullptr, Name##_M1X1
const DispatchEntry kRows[] = {
    ROW(0x028AB3, M1ONLY(Dungeon_InterRoomTrans_notDarkRoom)),
    ROW(0x028B0C, M1X1ONLY(Dungeon_ResetTorchBackgroundAndPlayerInner)),
    ROW(0x028B67, M1X1ONLY(DungeonTransition_RunFiltering)),
    ROW(0x028CA9, ALL4(ResetTransitionPropsAndAdvance_ResetInterface)),
    ROW(0x028CAC, ALL4(ResetTransitionPropsAndAdvanceSubmodule)),
    ROW(0x028D01, M1X1ONLY(bank_02_8D01)),
    ROW(0x028D10, M1ONLY(DungeonTransition_LoadSpriteGFX)),
    ROW(0x028D1B, ALL4(DungeonTransition_AdjustForFatStairScroll)),
    ROW(0x028D5F, M1X1ONLY(bank_02_8D5F)),
    ROW(0x028D71, ALL4(ResetThenCacheRoomEntryProperties)),
    ROW(0x028D81, M1X1ONLY(bank_02_8D81)),
    ROW(0x028E0F, M1ONLY(DungeonTransition_TriggerBGC34UpdateAndAdvance)),
    ROW(0x028E1D, M1ONLY(DungeonTransition_TriggerBGC56UpdateAndAdvance)),
    ROW(0x028EC9, M1ONLY(Dungeon_PlayBlipAndCacheQuadrantVisits)),
};
#undef ROW
#undef ALL4
#undef M1ONLY
#undef M1X1ONLY
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Counters of the stand-in callees.
constexpr uint32_t kQuadrantBuilds = 0x7E1F80, kAncillaResets = 0x7E1F82,
                   kPaletteCopies = 0x7E1F83, kFadeSteps = 0x7E1F84, kSpriteSets = 0x7E1F85,
                   kSpriteResets = 0x7E1F86, kFixedColour = 0x7E1F87, kTranslucency = 0x7E1F88,
                   kRoomLayouts = 0x7E1F89, kQuadrantVisits = 0x7E1F8A, kAuxGfx = 0x7E1F8B;

constexpr uint8_t kLayerTable[4] = {0x13, 0x80, 0x05, 0x9F};
constexpr uint8_t kLightTable[4] = {0x0A, 0x0B, 0x0C, 0x0D};

void add_code(GameFixture &fx) {
  fx.code(0x028AB3, kNotDarkRoomSource);
  fx.code(0x028AEF, kResetTorchSource);
  fx.code(0x028B67, kRunFilteringSource);
  fx.code(0x028CA9, kResetPropsSource);
  fx.code(0x028D01, kTransitionStepsSource);
  fx.code(0x028EC9, kPlayBlipSource);
  for (int i = 0; i < 4; i++) fx.rom().put8(0x02894C + i, kLayerTable[i]);
  for (int i = 0; i < 4; i++) fx.rom().put8(0x02A1E5 + i, kLightTable[i]);
  // Stand-ins of the callees, each with the effect the steps rely on.
  fx.code(0x0091C4, "INC $1F80\nSEP #$30\nRTL");
  fx.code(0x0DFA33, "RTL");
  fx.code(0x09AC6B, "INC $1F82\nRTL");
  fx.code(0x02C769, "INC $1F83\nRTS");
  // The fade step: counts down the position's low byte; at 0 it advances.
  fx.code(0x00E914,
          "INC $1F84\nLDA $7EC007\nBEQ ended\nDEC A\nSTA $7EC007\nRTL\nended: INC $B0\nRTL");
  fx.code(0x00E031, "INC $1F85\nRTL");
  fx.code(0x09C114, "INC $1F86\nRTL");
  fx.code(0x01FEC1, "STA $1F87\nRTL");
  fx.code(0x02A1E9, "INC $1F88\nINC $B0\nRTS");
  fx.code(0x02BB7B, "REP #$20\nLDA $E2\nSTA $E0\nLDA $E8\nSTA $E6\nSEP #$20\nRTS");
  fx.code(0x02B5DC, "INC $1F89\nSEP #$30\nRTL");
  fx.code(0x02B8CB, "INC $1F8A\nRTL");
  fx.code(0x00DF1A, "INC $1F8B\nRTL");
}

class TransitionSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  // Runs the step natively after set_up and compares it with the interpreter.
  void run(uint32_t pc24, GameWidth w, const std::function<void(GameFixture &)> &set_up) {
    EXPECT_EQ(fx_.compare_with_interpreter(pc24, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    if (set_up) set_up(fx_);
    fx_.call(pc24, w);
  }
  GameFixture fx_;
};

constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

TEST(TransitionStepsLayout, InstructionsFitTheRoutinesAddresses) {
  const struct {
    const char *source;
    uint32_t origin;
    std::vector<std::pair<const char *, uint32_t>> labels;
  } cases[] = {
      {kRunFilteringSource, 0x028B67, {{"rts", 0x028B91}}},
      {kResetPropsSource, 0x028CA9, {{"reset", 0x028CAC}, {"special", 0x028CE2}}},
      {kTransitionStepsSource,
       0x028D01,
       {{"done", 0x028D0F},
        {"sprgfx", 0x028D10},
        {"fat", 0x028D1B},
        {"finish", 0x028D5F},
        {"wait", 0x028D70},
        {"cache", 0x028D71},
        {"entry", 0x028D81},
        {"bgc34", 0x028E0F},
        {"bgc56", 0x028E1D},
        {"end", 0x028E27}}},
  };
  for (const auto &c : cases) {
    Asm816 a(c.origin);
    ASSERT_TRUE(a.assemble(c.source) && a.finish()) << a.error();
    for (const auto &[label, at] : c.labels) EXPECT_EQ(a.label(label), at) << label;
  }
}

// ---------------------------------------------------------------------------
// First step.

void set_up_reset(GameFixture &f, uint16_t torchFlag) {
  for (uint32_t a : {0x7EC011u, 0x7EC009u, 0x7EC007u, 0x7EC00Bu, 0x7E0AA6u, 0x7E045Au})
    f.wram16(a, 0x4444);
  f.wram16(0x7E0458, torchFlag);
  f.wram16(0x7E0099, 0x1111);
  f.wram16(0x7E0200, 0x0505);
  f.wram8(0x7E00B0, 0x03);
  f.wram8(0x7E0372, 0x00);
}

TEST_F(TransitionSteps, FirstStepResetsPropertiesInEveryWidth) {
  for (GameWidth w : kAllWidths) {
    for (uint32_t entry : {0x028CA9u, 0x028CACu}) {
      for (uint16_t torch : {0x0000, 0x0001, 0x0100}) {
        SCOPED_TRACE(testing::Message() << "width " << w << " entry " << std::hex << entry
                                        << " $0458 " << torch);
        run(entry, w, [torch](GameFixture &f) { set_up_reset(f, torch); });
        std::vector<std::pair<uint32_t, uint8_t>> want = {
            {0x7E00B0, 0x04},      {0x7E0AA6, 0x00},     {0x7E0AA7, 0x00},
            {0x7E045A, 0x00},      {0x7E045B, 0x00},     {0x7EC007, 0x00},
            {0x7EC008, 0x00},      {0x7EC009, 0x00},     {0x7EC00A, 0x00},
            {0x7EC00B, 0x1F},      {0x7EC00C, 0x00},     {0x7EC011, 0x00},
            {0x7EC012, 0x00},      {kAncillaResets, 1},  {kPaletteCopies, 1},
        };
        if (torch & 0xFF) want.push_back({0x7E0458, 0x00});  // the high byte stays
        if (torch) want.insert(want.end(), {{0x7E0099, 0x02}, {0x7E009A, 0xB3}});
        if (entry == 0x028CA9) {
          want.push_back({0x7E0200, 0x00});
          if (w < kM1X0) want.push_back({0x7E0201, 0x00});
        }
        std::sort(want.begin(), want.end());
        fx_.expect_wram_changes(want);
        EXPECT_EQ(g_cpu.m, 1);
        EXPECT_EQ(g_cpu.x, 1);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Double-speed fade.

TEST_F(TransitionSteps, DoubleSpeedFadeStepsTwiceUntilTheFadeEnds) {
  const struct {
    uint8_t position;
    uint8_t steps, positionAfter, submoduleStep;
  } cases[] = {
      {5, 2, 3, 0},  // two steps
      {1, 1, 0, 0},  // the first step leaves 0: no second one
      {0, 1, 0, 1},  // the fade ends in the first step
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.position));
    run(0x028D01, kM1X1, [&c](GameFixture &f) { f.wram8(0x7EC007, c.position); });
    EXPECT_EQ(fx_.wram8(kFadeSteps), c.steps);
    EXPECT_EQ(fx_.wram8(0x7EC007), c.positionAfter);
    EXPECT_EQ(fx_.wram8(0x7E00B0), c.submoduleStep);
  }
}

// ---------------------------------------------------------------------------
// Sprite graphics and filtering.

TEST_F(TransitionSteps, FilteringTakesTheLightOfTheDarkRoom) {
  const struct {
    uint8_t dark, prevDark, torches;
    int light;  // -1: light level and fixed colour untouched
  } cases[] = {
      {0, 0, 2, -1},
      {0, 1, 2, 0x0D},  // leaving a dark room: entry 3
      {1, 0, 1, 0x0B},  // entering a dark room: entry of the lit torches
      {1, 1, 0, 0x0A},
  };
  for (uint32_t entry : {0x028B67u, 0x028D10u}) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      if (entry == 0x028B67 && w == kM1X0) continue;  // no such entry
      for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << entry << " width " << w << " dark "
                                        << int(c.dark) << int(c.prevDark));
        run(entry, w, [&c](GameFixture &f) {
          f.wram8(0x7EC005, c.dark);
          f.wram8(0x7EC006, c.prevDark);
          f.wram16(0x7E045A, c.torches);
          f.wram8(0x7EC017, 0x77);
          f.wram16(0x7EC00B, 0x1F1F);
          f.wram8(kFixedColour, 0x77);
        });
        const bool sprites = entry == 0x028D10;
        EXPECT_EQ(fx_.wram8(kSpriteSets), sprites ? 1 : 0);
        EXPECT_EQ(fx_.wram8(kSpriteResets), sprites ? 1 : 0);
        // With 16-bit index registers the filtering code, laid out for 8-bit
        // ones, runs in the interpreter as the game's bytes say (compared above).
        if (w == kM1X0) continue;
        EXPECT_EQ(fx_.wram8(0x7EC017), c.light < 0 ? 0x77 : c.light);
        EXPECT_EQ(fx_.wram8(kFixedColour), c.light < 0 ? 0x77 : c.light);
        EXPECT_EQ(fx_.wram16(0x7EC00B), c.light < 0 ? 0x1F1F : 0x1F00);
        EXPECT_EQ(fx_.wram8(kTranslucency), 1);
        EXPECT_EQ(fx_.wram8(0x7E00B0), 1);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Fat stairs.

TEST_F(TransitionSteps, FatStairsSetLayersFloorSoundsAndTimer) {
  const struct {
    uint8_t mode, stair;
    uint8_t main, sub, floor, sound, timer;
  } cases[] = {
      {0, 0x00, 0x16, 0x13, 0x06, 0x17, 0x30},  // up
      {0, 0x04, 0x16, 0x13, 0x04, 0x19, 0x20},  // down
      {3, 0x03, 0x17, 0x00, 0x06, 0x17, 0x30},  // bit 7 in the table; bits 0-1 ignored
      {1, 0x07, 0x17, 0x00, 0x04, 0x19, 0x20},
  };
  for (GameWidth w : kAllWidths) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " mode " << int(c.mode) << " stair "
                                      << int(c.stair));
      run(0x028D1B, w, [&c](GameFixture &f) {
        f.wram8(0x7E0414, c.mode);
        f.wram8(0x7E0462, c.stair);
        f.wram8(0x7E00A4, 0x05);
        f.wram16(0x7E00E2, 0x1234);
        f.wram16(0x7E00E8, 0x5678);
        f.wram8(0x7E00B0, 0x02);
      });
      EXPECT_EQ(fx_.wram8(0x7E001C), c.main);
      EXPECT_EQ(fx_.wram8(0x7E001D), c.sub);
      EXPECT_EQ(fx_.wram8(0x7E00A4), c.floor);
      EXPECT_EQ(fx_.wram8(0x7E0057), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E0464), c.timer);
      EXPECT_EQ(fx_.wram8(0x7E012E), c.sound);
      EXPECT_EQ(fx_.wram8(0x7E012F), 0x24);
      EXPECT_EQ(fx_.wram8(0x7E04A0), 0x01);
      EXPECT_EQ(fx_.wram16(0x7E00E0), 0x1234);
      EXPECT_EQ(fx_.wram16(0x7E00E6), 0x5678);
      EXPECT_EQ(fx_.wram8(kRoomLayouts), 1);
      EXPECT_EQ(fx_.wram8(kQuadrantVisits), 1);
      EXPECT_EQ(fx_.wram8(kQuadrantBuilds), 1);
      EXPECT_EQ(fx_.wram8(0x7E00B0), 0x03);
    }
  }
}

// ---------------------------------------------------------------------------
// Finishing step and room-entry cache.

// Distinct values in every cached field and around them; the cache pre-filled.
void set_up_cache_sources(GameFixture &f) {
  for (uint32_t a = 0; a < 0x100; a++) f.wram8(0x7E0000 + a, uint8_t(a ^ 0x5A));
  for (uint32_t a = 0x0600; a < 0x0620; a++) f.wram8(0x7E0000 + a, uint8_t(a * 3));
  f.wram8(0x7E0476, 0x76);
  for (uint32_t a = 0x7EC17E; a < 0x7EC1AC; a++) f.wram8(a, 0xCC);
  f.wram16(0x7E0200, 0x0505);
  f.wram16(0x7E0418, 0x0303);
  f.wram16(0x7E0641, 0x4242);
  f.wram8(0x7E0643, 0x43);
}

void expect_cache(GameFixture &f) {
  const uint16_t words[16] = {0xE2,   0xE8,   0x20,   0x22,   0x0600, 0x0604, 0x0608, 0x060C,
                              0x0610, 0x0612, 0x0614, 0x0616, 0x0618, 0x061C, 0xA6,   0xA9};
  // The expected values are those set_up_cache_sources put at the source
  // addresses (read back before the clears of the step bytes).
  for (int k = 0; k < 16; k++) {
    const uint16_t from = words[k];
    const auto byte = [](uint16_t a) {
      return a < 0x100 ? uint8_t(a ^ 0x5A) : uint8_t(a * 3);
    };
    const uint16_t want = uint16_t(byte(from) | byte(uint16_t(from + 1)) << 8);
    EXPECT_EQ(f.wram16(0x7EC180 + 2 * k), want) << "field " << k;
  }
  EXPECT_EQ(f.wram8(0x7EC1A6), uint8_t(0x2F ^ 0x5A));
  EXPECT_EQ(f.wram8(0x7EC1A7), uint8_t(0xEE ^ 0x5A));
  EXPECT_EQ(f.wram8(0x7EC1A8), 0x76);
  EXPECT_EQ(f.wram8(0x7EC1A9), uint8_t(0x6C ^ 0x5A));
  EXPECT_EQ(f.wram8(0x7EC1AA), uint8_t(0xA4 ^ 0x5A));
  for (uint32_t a = 0x7EC1A0; a < 0x7EC1A6; a++) EXPECT_EQ(f.wram8(a), 0xCC) << std::hex << a;
  for (uint32_t a : {0x7EC17Eu, 0x7EC17Fu, 0x7EC1ABu}) EXPECT_EQ(f.wram8(a), 0xCC);
}

TEST_F(TransitionSteps, LastStepClearsTheStepBytesAndCachesTheEntry) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(w);
    run(0x028D71, w, set_up_cache_sources);
    expect_cache(fx_);
    for (uint32_t a : {0x7E0200u, 0x7E00B0u, 0x7E0418u, 0x7E0011u, 0x7E0642u, 0x7E0641u})
      EXPECT_EQ(fx_.wram8(a), 0) << std::hex << a;
    // A 16-bit accumulator clears the byte after each as well.
    const bool wide = w < kM1X0;
    EXPECT_EQ(fx_.wram8(0x7E0201), wide ? 0x00 : 0x05);
    EXPECT_EQ(fx_.wram8(0x7E00B1), wide ? 0x00 : (0xB1 ^ 0x5A));
    EXPECT_EQ(fx_.wram8(0x7E0419), wide ? 0x00 : 0x03);
    EXPECT_EQ(fx_.wram8(0x7E0012), wide ? 0x00 : (0x12 ^ 0x5A));
    EXPECT_EQ(fx_.wram8(0x7E0643), wide ? 0x00 : 0x43);
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, (w & 1) ? 1 : 0);
  }
}

TEST_F(TransitionSteps, CacheAloneLeavesTheStepBytes) {
  run(0x028D81, kM1X1, set_up_cache_sources);
  expect_cache(fx_);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x0505);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x11 ^ 0x5A);
}

TEST_F(TransitionSteps, FinishingStepWaitsForTheFadeAndTheInterface) {
  const struct {
    uint8_t direction, position, interface;
    bool ends;
  } cases[] = {
      {0, 0, 5, true}, {2, 0, 5, false}, {0, 1, 5, false}, {0, 0, 4, false}, {0, 0, 6, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " " << int(c.position) << " "
                                    << int(c.interface));
    const auto set_up = [&c](GameFixture &f) {
      set_up_cache_sources(f);
      f.wram16(0x7EC009, uint16_t(0x0100 | c.direction));  // only the low bytes count
      f.wram16(0x7EC007, uint16_t(0x0100 | c.position));
      f.wram16(0x7E0200, uint16_t(0x0100 | c.interface));
    };
    run(0x028D5F, kM1X1, set_up);
    if (c.ends) {
      expect_cache(fx_);
      EXPECT_EQ(fx_.wram8(0x7E0011), 0);
      EXPECT_EQ(fx_.wram8(0x7E00B0), 0);
      EXPECT_EQ(fx_.wram8(0x7E0200), 0);
    } else {
      fx_.expect_wram_changes({});
    }
  }
}

// ---------------------------------------------------------------------------
// Uploads, floor indicator and the quarter of the tile map.

TEST_F(TransitionSteps, UploadRequestsIndicatorAndQuadrant) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    const auto set_up = [](GameFixture &f) { f.wram8(0x7E00B0, 0x07); };
    run(0x028E0F, w, set_up);
    fx_.expect_wram_changes(
        {{0x7E0017, 0x09}, {0x7E00B0, 0x08}, {0x7E0710, 0x09}, {kAuxGfx, 0x01}});
    run(0x028E1D, w, set_up);
    fx_.expect_wram_changes({{0x7E0017, 0x0A}, {0x7E00B0, 0x08}, {0x7E0710, 0x0A}});
    run(0x028EC9, w, set_up);
    fx_.expect_wram_changes({{0x7E04A0, 0x01}, {kQuadrantVisits, 0x01}});
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x24);  // in the stack page, which the diff leaves out
    run(0x028AB3, w, set_up);
    fx_.expect_wram_changes({{0x7E00B0, 0x08}, {kQuadrantBuilds, 0x01}});
  }
}

}  // namespace
