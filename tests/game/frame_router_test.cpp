// The module router: its 28 fixed targets against the interpreter running the
// game's instructions, the native modules it calls, and indices past the table.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

int Module_MainRouting_M0X0(CpuState *cpu);
int Module_MainRouting_M0X1(CpuState *cpu);
int Module_MainRouting_M1X0(CpuState *cpu);
int Module_MainRouting_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kTargets[28] = {
    0x0CC120, 0x0CCD7D, 0x0CD053, 0x0CD485, 0x0CD88A, 0x028136, 0x02821E,
    0x0287A2, 0x0283BF, 0x02A475, 0x0283BF, 0x02A475, 0x02991B, 0x029938,
    0x00F800, 0x029982, 0x029AD7, 0x029AF9, 0x09F290, 0x029C4A, 0x0CEDAD,
    0x029CFC, 0x029E8A, 0x09F79F, 0x029EDC, 0x029FEC, 0x0E986E, 0x028586,
};
// First index with the same target (8 and 10, 9 and 11 share one).
int first_index_of(int i) {
  for (int j = 0; j < 28; j++)
    if (kTargets[j] == kTargets[i]) return j;
  return i;
}
// Index 28 reads past the 28-entry tables: low byte from $807D, high from $8099
// and bank from $80B5 (the router's own first byte, $A4), so $A4:0CC1, work RAM.
constexpr uint32_t kPast28 = 0x000CC1;
// Index $03xx (16-bit index, $11 = 3) reads filler bytes $1F: $1F:1F1F, work RAM.
constexpr uint32_t kPastSub = 0x001F1F;
std::string stand_in(int mark) {
  char src[96];
  snprintf(src, sizeof src, "PHP\nSEP #$20\nLDA #$%02X\nSTA.l $7E0FF0\nPLP\nRTL", mark);
  return src;
}
// The stand-ins in work RAM, for the targets past the table.
void put_wram_stand_ins() {
  for (auto [at, mark] : {std::pair<uint32_t, int>{kPast28, 29}, {kPastSub, 30}}) {
    const auto bytes = Asm816::build(stand_in(mark), at);
    for (size_t k = 0; k < bytes.size(); k++) wram_put8(0x7E0000 + at + uint32_t(k), bytes[k]);
  }
}

const char kRouterSource[] =
    "LDY $10\nLDA $8061,Y\nSTA $03\nLDA $807D,Y\nSTA $04\nLDA $8099,Y\nSTA $05\nJML [$0003]";

// The game's router code and tables, and at every target a module stand-in
// that records which target ran and returns with RTL.
void fill_image(RomImage &rom, GameFixture *fx) {
  std::string error;
  auto put_code = [&](uint32_t at, const std::string &src) {
    const auto bytes = Asm816::build(src, at, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    rom.put_bytes(at, bytes);
  };
  put_code(0x0080B5, kRouterSource);
  for (uint32_t a = 0x008300; a < 0x008500; a++) rom.put8(a, 0x1F);
  for (int i = 0; i < 28; i++) {
    const uint32_t t = kTargets[i];
    rom.put8(uint32_t(0x008061 + i), uint8_t(t));
    rom.put8(uint32_t(0x00807D + i), uint8_t(t >> 8));
    rom.put8(uint32_t(0x008099 + i), uint8_t(t >> 16));
    if (first_index_of(i) == i) put_code(t, stand_in(i + 1));
  }
  (void)fx;
}

// The built-in table without the modules' own rows: the stand-ins take their
// place on both sides, whichever modules have native code.
std::vector<DispatchEntry> rows_without_modules() {
  std::vector<DispatchEntry> rows;
  for (uint32_t i = 0; i < g_dispatch_table_count; i++) {
    bool module = false;
    for (uint32_t t : kTargets) module |= g_dispatch_table[i].pc24 == t;
    if (!module) rows.push_back(g_dispatch_table[i]);
  }
  return rows;
}

TEST(ModuleRouter, EveryTargetInEveryWidthMatchesTheInterpreter) {
  const std::vector<DispatchEntry> rows = rows_without_modules();
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  fill_image(rom, nullptr);
  rom.finalize();
  DifferentialRunner runner(rom);
  for (int w = 0; w < 4; w++) {
    for (int index = 0; index <= 28; index++) {
      for (uint8_t sub : {0x00, 0x03}) {
        runner.set_setup([&](CpuState *cpu) {
          test_set_widths(cpu, (w & 2) != 0, (w & 1) != 0);
          wram_put8(0x7E0010, uint8_t(index));
          wram_put8(0x7E0011, sub);
          wram_put8(0x7E0006, 0xEE);
          put_wram_stand_ins();
        });
        const DiffRun want = runner.run_interpreted(0x0080B5);
        const DiffRun got = runner.run_native(rows.data(), uint32_t(rows.size()), 0x0080B5);
        ASSERT_EQ(want.result, 1);
        EXPECT_EQ(got.result, 1);
        EXPECT_GE(got.bounces, 1u);
        EXPECT_EQ(diff_compare(want.state, got.state), "")
            << "width " << w << " index " << index << " $11 " << int(sub);
        // With a 16-bit index a non-zero $11 sends the router past the table.
        const bool wide = (w & 1) == 0;
        const int effective = wide && sub ? 29 : index;
        const uint8_t mark = got.state.wram[0x0FF0];
        EXPECT_EQ(mark, effective < 28 ? first_index_of(index) + 1 : effective == 28 ? 29 : 30);
      }
    }
  }
}

// Native modules: stand-ins that count their calls.
int g_native_calls[4];
RVZ_BODY(FakeModule) {
  RVZ_BLOCK(0x8000, 2);
  g_native_calls[revoze_variant_index(cpu)]++;
  RVZ_RTL(0x8001);
}
RVZ_ROUTINE(FakeModule, 0x028136, M0X0, M0X1, M1X0, M1X1)

const DispatchEntry kRows[] = {
    {0x0080B5,
     {Module_MainRouting_M0X0, Module_MainRouting_M0X1, Module_MainRouting_M1X0,
      Module_MainRouting_M1X1},
     0},
    {0x028136, {nullptr, nullptr, nullptr, FakeModule_M1X1}, 0},
    {0x02991B, {nullptr, nullptr, FakeModule_M1X0, FakeModule_M1X1}, 0},
};

class RouterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_image(fx_.rom(), &fx_);
    fx_.start(kRows, 3);
    for (int &c : g_native_calls) c = 0;
  }
  void route(uint8_t module, uint8_t sub, GameWidth w) {
    fx_.wram8(0x7E0010, module);
    fx_.wram8(0x7E0011, sub);
    fx_.wram8(0x7E0FF0, 0);
    fx_.call(0x0080B5, w, GameFixture::Via::Jsl);
  }
  GameFixture fx_;
};

TEST_F(RouterFixture, NativeModulesOnlyForTheirWidths) {
  route(5, 0, kM1X1);
  EXPECT_EQ(g_native_calls[3], 1);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 0);  // the interpreted stand-in did not run
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
  route(5, 0, kM1X0);
  EXPECT_EQ(g_native_calls[2], 0);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 6);  // $02:8136 ran in the interpreter
  route(12, 0, kM1X0);
  EXPECT_EQ(g_native_calls[2], 1);
  route(12, 0, kM0X1);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 13);
  // The copied target bytes are in $03-$05 whatever ran.
  EXPECT_EQ(fx_.wram8(0x7E0003), 0x1B);
  EXPECT_EQ(fx_.wram8(0x7E0004), 0x99);
  EXPECT_EQ(fx_.wram8(0x7E0005), 0x02);
}

// For indices 0-27 the target is fixed in the build: tables pointing elsewhere
// still land on the module, while $03-$05 receive the table bytes.
TEST_F(RouterFixture, FixedTargetsDoNotFollowTheTables) {
  fx_.rom().put8(0x008061 + 9, 0x00);
  fx_.rom().put8(0x00807D + 9, 0x9F);
  fx_.rom().put8(0x008099 + 9, 0x00);
  fx_.start(kRows, 3);
  route(9, 0, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 10);  // $02:A475, module 9's stand-in
  EXPECT_EQ(fx_.wram16(0x7E0003), 0x9F00);
  route(11, 0, kM1X1);  // 9 and 11 share a target
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 10);
  route(10, 0, kM1X1);  // so do 8 and 10
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 9);
  // Index 28 follows the copied bytes through the interpreter.
  put_wram_stand_ins();
  route(28, 0, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 29);
  EXPECT_EQ(fx_.wram8(0x7E0005), 0xA4);
}

}  // namespace
