// The player's entries as the whole composition writes them: the small extra
// entries, the weapon gate and cells, the equipment, the shadow, the body with
// its graphic for the upload, and the visibility pass. Every scenario also runs
// the routine's own bytes in the interpreter with its helpers native.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ruza_oam_helpers_code.h"
#include "ruza_oam_main_code.h"
#include "support/game_fixture.h"
#include "support/own_bytes_compare.h"

int RuzaOam_Main_M1X1(CpuState *cpu);

namespace {

using namespace ruza_oam;

std::vector<DispatchEntry> rows() {
  std::vector<DispatchEntry> r = {{0x0DA18E, {nullptr, nullptr, nullptr, RuzaOam_Main_M1X1}, 0}};
  r.insert(r.end(), kHelperRows, kHelperRowCount + kHelperRows);
  return r;
}
const std::vector<DispatchEntry> kRows = rows();

// Slot lists (layout selector 0, slot layout 1): extra entries at $00 and
// $04, weapon $08, body $18, shadow $20, equipment $28; OAM base offset $0100.
// Every pose index shows weapon frame 1, no equipment, body graphic 2.
void fill_rom(GameFixture &fx) {
  put_helpers(fx);
  fx.code(0x0DA18E, std::string(kMainPose) + kMainExtras + kMainWeapon + kMainBody);
  fx.rom().put16(0x0DA120 + 2, 0x0100);
  for (int k = 0; k < 14; k += 2) fx.rom().put16(0x0DA150 + k, 0xFFFF);
  for (int f = 0; f < 8; f += 2) fx.rom().put16(0x0DA030 + f, uint16_t(f * 0x28));
  for (int i = 0; i < 0x140; i += 2) fx.rom().put16(0x0D9EF0 + i, uint16_t(i / 2));
  for (int i = 0; i < 0xE0; i++) {
    fx.rom().put8(0x0D9CF1 + i, 0x01);
    fx.rom().put8(0x0D8AF1 + i, 0x01);
    fx.rom().put8(0x0D8CF0 + i, 0xFF);
    fx.rom().put8(0x0D8EEF + i, 0x10);
    fx.rom().put8(0x0D90EE + i, 0xF8);
    fx.rom().put8(0x0D94DD + i, 0x04);
    fx.rom().put8(0x0D96DC + i, 0xF0);
    fx.rom().put16(0x0D85FB + 2 * i, 0x0002);
  }
  const uint16_t lists[] = {0x9000, 0x9010, 0x9020, 0x9030, 0x9040, 0x9050};
  const uint8_t slots[] = {0x00, 0x04, 0x08, 0x18, 0x28, 0x20};
  fx.rom().put16(0x0DA108, lists[0]);
  fx.rom().put16(0x0DA10C, lists[1]);
  fx.rom().put16(0x0DA110, lists[2]);
  fx.rom().put16(0x0DA114, lists[3]);
  fx.rom().put16(0x0DA11C, lists[5]);
  fx.rom().put16(0x0DA118, lists[4]);
  for (int t = 0; t < 6; t++) fx.rom().put8(0x0D0000 | (lists[t] + 1), slots[t]);
  // Weapon frame 1: cells $0123, empty, $0456; offset byte $21.
  fx.rom().put16(0x0D839B + 6, 0x3123);
  fx.rom().put16(0x0D839B + 8, 0xFFFF);
  fx.rom().put16(0x0D839B + 10, 0x0456);
  fx.rom().put8(0x0DAACC + 1, 0x21);
  // Equipment frame 2: three cells.
  fx.rom().put16(0x0D8563 + 12, 0x3A01);
  fx.rom().put16(0x0D8563 + 14, 0x0002);
  fx.rom().put16(0x0D8563 + 16, 0xC003);
  fx.rom().put8(0x0DABCA + 2, 0x30);
  // Shadow words and offsets (facing row 1).
  fx.rom().put16(0x0D85CF + 0, 0x3028);
  fx.rom().put16(0x0D85CF + 4, 0x3029);
  fx.rom().put8(0x0D98DB + 1, 0x10);
  fx.rom().put8(0x0D98E7 + 1, 0xFC);
  // Body graphic 2: offsets (-8, 0) and nibbles $3F (upper only: flips 0,
  // priority 3).
  fx.rom().put_bytes(0x0D8000 + 6, {0xF8, 0x00, 0x3F});
}

// Standing still facing 2 at screen $60, $50.
void base_state(GameFixture &f) {
  f.cpu().DB = 0x00;
  f.wram16(0x7E0020, 0x0150);
  f.wram16(0x7E0022, 0x0180);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E00E2, 0x0120);
  f.wram8(0x7E002F, 0x02);
  f.wram8(0x7E002E, 0x03);
  f.wram16(0x7E0FB3, 0x0001);
  f.wram8(0x7E0010, 0x07);
  f.wram8(0x7E004D, 0x02);
  for (uint32_t a = 0x7E0A60; a < 0x7E0A70; a++) f.wram8(a, 0xEE);
}

class RuzaOamEntries : public ::testing::Test {
 protected:
  void SetUp() override { fill_rom(fx_); }
  // Runs the scenario natively and checks it against the routine's own bytes.
  void run(const std::function<void(GameFixture &)> &scenario) {
    const auto set_up = [&](GameFixture &f) {
      base_state(f);
      scenario(f);
    };
    const OwnBytesResult r =
        compare_with_own_bytes(fx_, 0x0DA18E, kM1X1, {0x0DA18E}, {}, set_up, GameFixture::Via::Jsl);
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
    fx_.start(kRows.data(), uint32_t(kRows.size()));
    set_up(fx_);
    fx_.call(0x0DA18E, kM1X1, GameFixture::Via::Jsl);
  }
  GameFixture fx_;
};

TEST_F(RuzaOamEntries, BodyShadowAndUpload) {
  run([](GameFixture &) {});
  // Body graphic 2: $0100 = 4; upper entry at $0918 at ($60, $48), large.
  EXPECT_EQ(fx_.wram16(0x7E0100), 0x0004);
  EXPECT_EQ(fx_.wram16(0x7E0918), 0x4860);
  EXPECT_EQ(fx_.wram16(0x7E091A), 0x3E00);
  EXPECT_EQ(fx_.wram8(0x7E0A66), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0A67), 0xEE);  // no lower entry
  // Shadow kind 1 at ($5C, $60) and its mirror 8 to the right, palette bits kept.
  EXPECT_EQ(fx_.wram16(0x7E0920), 0x605C);
  EXPECT_EQ(fx_.wram16(0x7E0922), 0x0029);
  EXPECT_EQ(fx_.wram16(0x7E0924), 0x6064);
  EXPECT_EQ(fx_.wram16(0x7E0926), 0x4029);
  EXPECT_EQ(fx_.wram16(0x7E0A68), 0x0000);
}

TEST_F(RuzaOamEntries, ExtraEntrySecondOnly) {
  // Group 0 listed at offsets 2 and 10: 10 wins; index p = step 3 + $40.
  fx_.rom().put16(0x0DA150 + 2, 0x0000);
  fx_.rom().put16(0x0DA150 + 10, 0x0000);
  fx_.rom().put16(0x0DA038 + 10, 0x0040);
  fx_.rom().put16(0x0DA038 + 2, 0x0060);
  fx_.rom().put8(0x0D89F9 + 0x43, 0xFF);
  fx_.rom().put8(0x0D8A75 + 0x43, 0x07);
  fx_.rom().put8(0x0D93E5 + 0x43, 0xF0);
  fx_.rom().put8(0x0D9461 + 0x43, 0x05);
  fx_.rom().put16(0x0D838C + 3, 0x0C00);
  run([](GameFixture &) {});
  EXPECT_EQ(fx_.wram16(0x7E0102), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0104), 0x000E);
  EXPECT_EQ(fx_.wram16(0x7E0904), 0x4065);
  EXPECT_EQ(fx_.wram16(0x7E0906), 0xCE14);
  EXPECT_EQ(fx_.wram8(0x7E0A61), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0A60), 0xEE);
}

TEST_F(RuzaOamEntries, WeaponCells) {
  run([](GameFixture &f) {
    f.wram8(0x7E003A, 0x80);
    f.wram8(0x7E003C, 0x0A);
    f.wram8(0x7EF359, 0x02);
  });
  // X0 = $60 - 8, Y0 = $50 + $10; cell 0 at e, cell 2 (8 lower) at e + 4.
  EXPECT_EQ(fx_.wram16(0x7E0908), 0x6058);
  EXPECT_EQ(fx_.wram16(0x7E090A), 0x0123);
  EXPECT_EQ(fx_.wram16(0x7E090C), 0x6858);
  EXPECT_EQ(fx_.wram16(0x7E090E), 0x0456);
  EXPECT_EQ(fx_.wram8(0x7E0A62), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0A63), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0107), 0x21);
}

TEST_F(RuzaOamEntries, Scenarios) {
  const std::pair<const char *, std::function<void(GameFixture &)>> cases[] = {
      {"equipment",
       [](GameFixture &f) {
         f.wram8(0x7EF35A, 1);
         f.wram8(0x7EF3C5, 1);
       }},
      {"unused weapon", [](GameFixture &f) { f.wram8(0x7E0309, 0x04); }},
      {"foot object", [](GameFixture &f) { f.wram8(0x7E0351, 1); }},
      {"fall shadow",
       [](GameFixture &f) {
         f.wram8(0x7E005B, 2);
         f.wram8(0x7E005A, 6);
       }},
      {"cape",
       [](GameFixture &f) {
         f.wram8(0x7E004D, 1);
         f.wram8(0x7E0055, 1);
       }},
      {"4B", [](GameFixture &f) { f.wram8(0x7E004B, 0x0C); }},
      {"door edge",
       [](GameFixture &f) {
         f.wram8(0x7E006C, 1);
         f.wram16(0x7E0022, 0x0123);
       }},
      {"blink 5", [](GameFixture &f) { f.wram8(0x7E031F, 5); }},
      {"stairs", [](GameFixture &f) { f.wram8(0x7E0011, 0x12); }},
      {"weapon without palette bits",
       [](GameFixture &f) {
         f.wram16(0x7E0ABD, 0x0001);
         f.wram8(0x7E003A, 0x80);
         f.wram8(0x7E003C, 0x0A);
         f.wram8(0x7EF359, 0x02);
         f.wram8(0x7EF35A, 1);
         f.wram8(0x7EF3C5, 1);
       }},
      {"weapon far left",
       [](GameFixture &f) {
         f.wram16(0x7E0022, 0x0130);
         f.wram8(0x7E003A, 0x80);
         f.wram8(0x7E003C, 0x0A);
         f.wram8(0x7EF359, 0x02);
       }},
      {"high player",
       [](GameFixture &f) {
         f.wram8(0x7E0024, 0xF8);
         f.wram8(0x7E0025, 0xFF);
         f.wram8(0x7E003A, 0x80);
         f.wram8(0x7E003C, 0x0A);
         f.wram8(0x7EF359, 0x02);
       }},
  };
  for (const auto &[name, scenario] : cases) {
    SCOPED_TRACE(name);
    run(scenario);
  }
}

TEST_F(RuzaOamEntries, HiddenWithoutShadowWhenFourB) {
  run([](GameFixture &f) { f.wram8(0x7E004B, 0x0C); });
  EXPECT_EQ(fx_.wram16(0x7E0100), 0x0004);
  for (uint32_t a = 0x7E0A60; a < 0x7E0A6C; a++) EXPECT_EQ(fx_.wram8(a), 0x01) << std::hex << a;
  EXPECT_EQ(fx_.wram16(0x7E0918), 0x0000);
}

TEST_F(RuzaOamEntries, CapeHidesThePlayerButNotTheShadow) {
  run([](GameFixture &f) {
    f.wram8(0x7E004D, 1);
    f.wram8(0x7E0055, 1);
  });
  for (uint32_t a = 0x7E0A60; a < 0x7E0A6C; a++)
    EXPECT_EQ(fx_.wram8(a), a == 0x7E0A68 || a == 0x7E0A69 ? 0x00 : 0x01) << std::hex << a;
  EXPECT_EQ(fx_.wram16(0x7E0922), 0x0028);  // kind 0
}

TEST_F(RuzaOamEntries, BlinkTimer) {
  const struct {
    uint8_t before, after;
    bool hidden;
  } cases[] = {{6, 5, false}, {5, 4, true}, {4, 3, false}, {0, 0, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.before));
    run([&c](GameFixture &f) { f.wram8(0x7E031F, c.before); });
    EXPECT_EQ(fx_.wram8(0x7E031F), c.after);
    EXPECT_EQ(fx_.wram8(0x7E0A60), c.hidden ? 0x01 : 0xEE);
    EXPECT_EQ(fx_.wram16(0x7E0A68), 0x0000);
  }
}

TEST_F(RuzaOamEntries, DoorEdgeHidesEverything) {
  for (const uint16_t x : {0x0123, 0x0124, 0x021B}) {
    SCOPED_TRACE(x);
    run([x](GameFixture &f) {
      f.wram8(0x7E006C, 1);
      f.wram16(0x7E0022, x);
    });
    const bool hidden = x == 0x0123;
    EXPECT_EQ(fx_.wram8(0x7E0A60), hidden ? 0x01 : 0xEE);
    EXPECT_EQ(fx_.wram16(0x7E0A68), hidden ? 0x0101 : 0x0000);
  }
}

TEST_F(RuzaOamEntries, StairRaiseIsUndone) {
  run([](GameFixture &f) { f.wram8(0x7E0011, 0x12); });
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0150);
  EXPECT_EQ(fx_.cpu().DB, 0x00);
}

}  // namespace
