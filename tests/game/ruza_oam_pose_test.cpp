// The player's pose: the raise on the stair submodules, the screen base, the
// attribute mask and OAM base offset, the pose group and step from the first
// rule that applies, and the pose index, slot layout and palette bits. The
// whole routine runs; its later tables are left empty here (no extra entries).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ruza_oam_helpers_code.h"
#include "ruza_oam_main_code.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

int RuzaOam_Main_M1X1(CpuState *cpu);

namespace {

using namespace ruza_oam;

std::vector<DispatchEntry> rows() {
  std::vector<DispatchEntry> r = {{0x0DA18E, {nullptr, nullptr, nullptr, RuzaOam_Main_M1X1}, 0}};
  r.insert(r.end(), kHelperRows, kHelperRows + kHelperRowCount);
  return r;
}
const std::vector<DispatchEntry> kRows = rows();

TEST(RuzaOamPoseLayout, BlocksSitAtTheirAddresses) {
  Asm816 a(0x0DA18E);
  ASSERT_TRUE(a.assemble(kMainPose)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"clamp", 0xA1C0},   {"base", 0xA1D1},   {"sel", 0xA1EE},    {"r1b", 0xA215},
      {"r1c", 0xA21E},     {"rule2", 0xA223},  {"r2b", 0xA228},    {"rule3", 0xA234},
      {"r3b", 0xA239},     {"rule4", 0xA249},  {"keep", 0xA2A2},   {"rule45", 0xA2A6},
      {"r45b", 0xA2B0},    {"rule46", 0xA2B6}, {"done", 0xA2ED},   {"rule7", 0xA2F0},
      {"r7d", 0xA2FF},     {"rule8", 0xA301},  {"r8b", 0xA308},    {"rule9", 0xA311},
      {"r9d", 0xA35C},     {"rule10", 0xA361}, {"r10g", 0xA387},   {"rule11", 0xA38C},
      {"jsr1", 0xA391},    {"r11s", 0xA3C1},   {"rule12", 0xA3C6}, {"r12b", 0xA3CB},
      {"rule13", 0xA3D0},  {"jsr2", 0xA3D5},   {"rule14", 0xA3DD}, {"jsr3", 0xA3E2},
      {"setstep", 0xA3EB}, {"rule15", 0xA3EF}, {"spin", 0xA40B},   {"rule16", 0xA412},
      {"rule17", 0xA418},  {"r17g", 0xA42C},   {"commit", 0xA435}, {"index", 0xA446},
      {"stage2", 0xA486}};
  for (const auto &l : labels) EXPECT_EQ(a.label(l.first) & 0xFFFF, l.second) << l.first;
}

// Invented tables: raise words, masks, base offsets, pose-group tables, the
// per-facing offsets and the pose index table (index = group + $14 x facing
// + step), and slot layouts (3 x index).
void fill_rom(GameFixture &fx) {
  put_helpers(fx);
  fx.code(0x0DA18E, std::string(kMainPose) + kMainExtras + kMainWeapon + kMainBody);
  for (int k = 0; k < 14; k += 2) fx.rom().put16(0x0DA150 + k, 0xFFFF);
  // The body graphic of pose index i is i, so $0100 shows the index.
  for (int i = 0; i < 0xE0; i++) fx.rom().put16(0x0D85FB + 2 * i, uint16_t(i));
  for (int i = 0; i < 0x30; i += 2) fx.rom().put16(0x0DA15E + i, uint16_t(0x0100 + i));
  fx.rom().put16(0x0DA126 + 2, 0x3200);
  fx.rom().put16(0x0DA120, 0x0000);
  fx.rom().put16(0x0DA120 + 2, 0x0030);
  fx.rom().put_bytes(0x0DA124, {0x40, 0x01});
  for (int i = 0; i < 8; i++) fx.rom().put8(0x0DA131 + i, uint8_t(0x20 + i));
  fx.rom().put_bytes(0x079635, {0x05, 0x06, 0x07, 0x08});
  fx.rom().put_bytes(0x0DA148, {0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D});
  fx.rom().put_bytes(0x0DA13A, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x26});
  fx.rom().put_bytes(0x0DA142, {0x0E, 0x0E, 0x0E, 0x0E, 0x1C, 0x1C});
  for (int f = 0; f < 8; f += 2) {
    fx.rom().put16(0x0DA070 + f, uint16_t(0x0700 + f));
    fx.rom().put16(0x0DA030 + f, uint16_t(f * 0x28));
  }
  for (int i = 0; i < 0x28 * 4 * 2; i += 2) fx.rom().put16(0x0D9EF0 + i, uint16_t(i / 2));
  for (int i = 0; i < 0xE0; i++) fx.rom().put8(0x0D9CF1 + i, uint8_t(i * 3));
}

// A player standing still, facing up-right (2), on screen.
void base_state(GameFixture &f) {
  f.cpu().DB = 0x00;
  f.wram16(0x7E0020, 0x0150);
  f.wram16(0x7E0022, 0x0180);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E00E2, 0x0120);
  f.wram8(0x7E002F, 0x02);
  f.wram8(0x7E002E, 0x03);
  f.wram8(0x7E00EE, 0x01);
  f.wram16(0x7E0FB3, 0x0001);
  f.wram16(0x7E035D, 0x5A5A);
  f.wram8(0x7E0010, 0x07);
}

struct PoseCase {
  const char *name;
  std::function<void(GameFixture &)> set_up;
  uint8_t group, step;
};

const PoseCase kCases[] = {
    {"base", [](GameFixture &) {}, 0x00, 3},
    {"state16", [](GameFixture &f) { f.wram8(0x7E005D, 0x16); }, 0x1F, 0},
    {"state16 step 2",
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x16);
       f.wram8(0x7E037D, 2);
     },
     0x00, 3},
    {"rule 2 over 3",
     [](GameFixture &f) {
       f.wram8(0x7E03EF, 1);
       f.wram8(0x7E02E0, 1);
     },
     0x24, 0},
    {"rule 3",
     [](GameFixture &f) {
       f.wram8(0x7E02E0, 1);
       f.wram8(0x7E002E, 7);
     },
     0x21, 3},
    {"submodule E ground", [](GameFixture &f) { f.wram8(0x7E0011, 0x0E); }, 0x0A, 3},
    {"submodule E facing 6",
     [](GameFixture &f) {
       f.wram8(0x7E0011, 0x0E);
       f.wram8(0x7E0028, 1);
       f.wram8(0x7E002F, 6);
     },
     0x0A, 3},
    {"submodule E facing 2",
     [](GameFixture &f) {
       f.wram8(0x7E0011, 0x0E);
       f.wram8(0x7E0028, 1);
     },
     0x19, 0x23},
    {"submodule E facing 2 raised",
     [](GameFixture &f) {
       f.wram8(0x7E0011, 0x0E);
       f.wram8(0x7E0028, 1);
       f.wram8(0x7E0462, 0x04);
     },
     0x1A, 0x23},
    {"submodule E in module 12",
     [](GameFixture &f) {
       f.wram8(0x7E0011, 0x0E);
       f.wram8(0x7E0010, 0x12);
       f.wram8(0x7E0028, 1);
     },
     0x00, 3},
    {"carry",
     [](GameFixture &f) {
       f.wram8(0x7E0376, 2);
       f.wram8(0x7E030A, 9);
     },
     0x18, 9},
    {"walking step 7",
     [](GameFixture &f) {
       f.wram8(0x7E0048, 1);
       f.wram8(0x7E002E, 7);
     },
     0x16, 0},
    {"swim",
     [](GameFixture &f) {
       f.wram8(0x7E005D, 4);
       f.wram8(0x7E032A, 3);
     },
     0x12, 2},
    {"swim stroke",
     [](GameFixture &f) {
       f.wram8(0x7E005D, 4);
       f.wram8(0x7E00F0, 0x02);
       f.wram8(0x7E02CC, 6);
     },
     0x13, 6},
    {"swim still", [](GameFixture &f) { f.wram8(0x7E005D, 4); }, 0x11, 1},
    {"02DA 1", [](GameFixture &f) { f.wram8(0x7E02DA, 1); }, 0x1D, 0},
    {"02DA 2", [](GameFixture &f) { f.wram8(0x7E02DA, 2); }, 0x1E, 0},
    {"036B",
     [](GameFixture &f) {
       f.wram8(0x7E036B, 1);
       f.wram8(0x7E030A, 4);
     },
     0x1B, 4},
    {"4D 4",
     [](GameFixture &f) {
       f.wram8(0x7E004D, 4);
       f.wram8(0x7E001A, 0x10);
     },
     0x13, 7},
    {"4D 1 state 5",
     [](GameFixture &f) {
       f.wram8(0x7E004D, 1);
       f.wram8(0x7E005D, 5);
       f.wram8(0x7E0308, 0x01);
     },
     0x00, 3},
    {"4D 1 group 5", [](GameFixture &f) { f.wram8(0x7E004D, 1); }, 0x05, 0},
    {"4D 1 group 14",
     [](GameFixture &f) {
       f.wram8(0x7E004D, 1);
       f.wram8(0x7E0360, 1);
       f.wram8(0x7E0300, 6);
     },
     0x14, 2},
    {"pit 3",
     [](GameFixture &f) {
       f.wram8(0x7E005B, 3);
       f.wram8(0x7E005A, 7);
     },
     0x04, 7},
    {"carry bit 7 high group",
     [](GameFixture &f) {
       f.wram8(0x7E0308, 0x80);
       f.wram8(0x7E030A, 9);
     },
     0x0D, 3},
    {"carry bit 0",
     [](GameFixture &f) {
       f.wram8(0x7E0308, 0x01);
       f.wram8(0x7E030A, 9);
     },
     0x06, 9},
    {"carry 0309 bits",
     [](GameFixture &f) {
       f.wram8(0x7E0308, 0x80);
       f.wram8(0x7E0309, 0x03);
       f.wram8(0x7E030A, 5);
     },
     0x10, 5},
    {"0377", [](GameFixture &f) { f.wram8(0x7E0377, 3); }, 0x17, 2},
    {"item",
     [](GameFixture &f) {
       f.wram8(0x7E0301, 0x12);
       f.wram8(0x7E0300, 2);
     },
     0x24, 2},
    {"037A",
     [](GameFixture &f) {
       f.wram8(0x7E037A, 0x20);
       f.wram8(0x7E0300, 1);
     },
     0x1C, 1},
    {"spin 09",
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x09);
       f.wram8(0x7E031C, 4);
     },
     0x15, 4},
    {"spin 03",
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x03);
       f.wram8(0x7E031C, 4);
     },
     0x0F, 4},
    {"sword 9",
     [](GameFixture &f) {
       f.wram8(0x7E003A, 0x80);
       f.wram8(0x7E003C, 9);
     },
     0x02, 3},
    {"sword 5",
     [](GameFixture &f) {
       f.wram8(0x7E003A, 0x80);
       f.wram8(0x7E003C, 5);
     },
     0x27, 5},
    {"sword 12",
     [](GameFixture &f) {
       f.wram8(0x7E003A, 0x80);
       f.wram8(0x7E003C, 12);
     },
     0x03, 2},
};

class RuzaOamPose : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_rom(fx_);
    fx_.start(kRows.data(), uint32_t(kRows.size()));
  }
  GameFixture fx_;
};

TEST_F(RuzaOamPose, GroupAndStepFromTheRules) {
  for (const PoseCase &c : kCases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&c](GameFixture &f) {
      base_state(f);
      c.set_up(f);
    };
    fx_.start(kRows.data(), uint32_t(kRows.size()));
    set_up(fx_);
    fx_.call(0x0DA18E, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0354), c.group);
    EXPECT_EQ(fx_.wram8(0x7E0076), c.step);
    // Pose index: the group's word for the facing plus the step.
    const uint8_t facing = fx_.wram8(0x7E002F);
    const uint16_t index = uint16_t(c.group + facing * 0x14 + c.step);
    EXPECT_EQ(fx_.wram16(0x7E0100), 2 * index);
    // (The dungeon fall shadow counts its tiles in $04.)
    if (fx_.wram8(0x7E005B) < 2) {
      EXPECT_EQ(fx_.wram16(0x7E0004), uint8_t(index * 3));
    }
    EXPECT_EQ(fx_.cpu().DB, 0x00);
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DA18E, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(RuzaOamPose, FrameValues) {
  base_state(fx_);
  fx_.call(0x0DA18E, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0000), 0x60);
  EXPECT_EQ(fx_.wram8(0x7E0001), 0x50);
  EXPECT_EQ(fx_.wram8(0x7E0044), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E0045), 0x80);
  EXPECT_EQ(fx_.wram16(0x7E0064), 0x3200);
  EXPECT_EQ(fx_.wram16(0x7E035D), 0x3200);
  EXPECT_EQ(fx_.wram16(0x7E0072), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0352), 0x0030);
  EXPECT_EQ(fx_.wram16(0x7E0346), 0x0E00);
  EXPECT_EQ(fx_.wram8(0x7E0323), 0x02);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0150);
}

TEST_F(RuzaOamPose, MaskAndOffsetVariants) {
  struct Case {
    const char *name;
    std::function<void(GameFixture &)> set_up;
    uint16_t mask, copy, base, palette, layout;
  };
  const Case cases[] = {
      {"0345", [](GameFixture &f) { f.wram8(0x7E0345, 1); }, 0x2000, 0x2000, 0x0030, 0x0E00, 0},
      {"4D 1 state 5",
       [](GameFixture &f) {
         f.wram8(0x7E004D, 1);
         f.wram8(0x7E005D, 5);
       },
       0x3000, 0x3000, 0x0030, 0x0E00, 0},
      {"group 5 keeps the copy", [](GameFixture &f) { f.wram8(0x7E004D, 1); }, 0x3200, 0x5A5A,
       0x0030, 0x0E00, 0},
      {"pit 3",
       [](GameFixture &f) {
         f.wram8(0x7E005B, 3);
         f.wram8(0x7E005A, 7);
       },
       0x3200, 0x3200, 0x0140, 0x0E00, 0},
      {"translucent", [](GameFixture &f) { f.wram16(0x7E0ABD, 0x0100); }, 0x3200, 0x3200, 0x0030,
       0x0000, 0},
      {"foot object", [](GameFixture &f) { f.wram8(0x7E0351, 1); }, 0x3200, 0x3200, 0x0030, 0x0E00,
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows.data(), uint32_t(kRows.size()));
    base_state(fx_);
    c.set_up(fx_);
    fx_.call(0x0DA18E, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E0064), c.mask);
    EXPECT_EQ(fx_.wram16(0x7E035D), c.copy);
    EXPECT_EQ(fx_.wram16(0x7E0352), c.base);
    EXPECT_EQ(fx_.wram16(0x7E0346), c.palette);
    EXPECT_EQ(fx_.wram16(0x7E0072), c.layout);
  }
}

// The raise on submodules $12 and $13 moves the screen base for the call and
// is undone before the return.
TEST_F(RuzaOamPose, StairRaise) {
  struct Case {
    uint8_t submodule, step, bits;
    uint16_t raise;  // word offset into the raise table
  };
  const Case cases[] = {{0x12, 7, 0x00, 0},
                        {0x12, 2, 0x04, 0x0C + 4},
                        {0x13, 5, 0x04, 0x18 + 0x0C + 10},
                        {0x14, 5, 0x04, 0xFFFF}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.submodule));
    const auto set_up = [&c](GameFixture &f) {
      base_state(f);
      f.wram8(0x7E0011, c.submodule);
      f.wram8(0x7E002E, c.step);
      f.wram8(0x7E0462, c.bits);
    };
    fx_.start(kRows.data(), uint32_t(kRows.size()));
    set_up(fx_);
    fx_.call(0x0DA18E, kM1X1, GameFixture::Via::Jsl);
    const uint16_t y = uint16_t(0x0150 + (c.raise == 0xFFFF ? 0 : 0x0100 + c.raise));
    EXPECT_EQ(fx_.wram8(0x7E0001), uint8_t(y - 0x0100));
    EXPECT_EQ(fx_.wram16(0x7E0020), 0x0150);
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DA18E, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
