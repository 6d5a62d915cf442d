// The interface module's native pieces: the submodule selector, the potion
// submodules and their refill results, and the desert prayer's iris and fade
// steps. The callees of other subsystems are stand-ins run by the interpreter
// that log their calls in work RAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Module_Messaging_0)
DECLARE_VARIANTS(RunInterface)
DECLARE_VARIANTS(bank_00_F8E0)
DECLARE_VARIANTS(bank_00_F8E4)
DECLARE_VARIANTS(Module0E_08_GreenPotion)
int bank_00_F8C6_M1X1(CpuState *cpu);
int Module0E_04_RedPotion_M1X0(CpuState *cpu);
int Module0E_04_RedPotion_M1X1(CpuState *cpu);
int Module0E_09_BluePotion_M1X1(CpuState *cpu);

namespace {

#define ALL4(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
// Only this module's routines are native: every callee runs its stand-in.
const DispatchEntry kRows[] = {
    {0x00F875, ALL4(Module_Messaging_0), 0},
    {0x00F89A, ALL4(RunInterface), 0},
    {0x00F8C6, {nullptr, nullptr, nullptr, bank_00_F8C6_M1X1}, 0},
    {0x00F8E0, ALL4(bank_00_F8E0), 0},
    {0x00F8E4, ALL4(bank_00_F8E4), 0},
    {0x00F8FB, {nullptr, nullptr, Module0E_04_RedPotion_M1X0, Module0E_04_RedPotion_M1X1}, 0},
    {0x00F911, ALL4(Module0E_08_GreenPotion), 0},
    {0x00F918, {nullptr, nullptr, nullptr, Module0E_09_BluePotion_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The module's instructions as the console holds them.
const char kInterfaceCode[] =
    "LDX $11\nLDA $00F876,X\nSTA $00\nLDA $00F882,X\nSTA $01\nLDA $00F88E,X\nSTA $02\n"
    "JML [$0000]\n";
const char kPrayerCode[] =
    "JSL $07EA06\nLDA $7EC00B\nDEC A\nSTA $7EC007\nLDA #$00\nSTA $7EC00B\nLDA #$02\n"
    "STA $7EC009\nRTL\n"
    "JSL $00E914\nJSL $07EA27\nRTL\n";
const char kPotionCode[] =
    "JSL $0DF128\nBCC red_done\n"
    "potion_end:\nLDA $3A\nAND #$BF\nSTA $3A\nINC $16\nSTZ $11\nLDA $010C\nSTA $10\n"
    "red_done:\nRTL\n"
    "JSL $0DF1B3\nBCS potion_end\nRTL\n"
    "JSL $0DF128\nBCC health_open\nLDA #$08\nSTA $11\n"
    "health_open:\nJSL $0DF1B3\nBCC magic_open\nLDA #$04\nSTA $11\n"
    "magic_open:\nRTL\n";

// Call log: each stand-in stores the running call number at its own slot.
constexpr uint32_t kLogCount = 0x7E0FEF;
constexpr uint32_t kSlotHealth = 0x7E0FE0, kSlotMagic = 0x7E0FE2, kSlotIrisInit = 0x7E0FE4,
                   kSlotFade = 0x7E0FE6, kSlotIris = 0x7E0FE8;
// The refill results the stand-ins report (bit 0: carry).
constexpr uint32_t kHealthDone = 0x7E0FF0, kMagicDone = 0x7E0FF1;

std::string logged(uint32_t slot, const char *tail) {
  char src[256];
  snprintf(src, sizeof src,
           "PHP\nSEP #$20\nLDA $7E0FEF\nINC A\nSTA $7E0FEF\nSTA $%06X\nPLP\n%sRTL\n",
           unsigned(slot), tail);
  return src;
}

// Submodule routines at $0A:8000 + $10 * n (entry 5 in bank $0B) mark $0FF8
// with n + 1; the entry 16-bit index registers reach with $12 = 1 and $11 = 4
// marks it with $55.
uint32_t submodule_target(int n) {
  return (n == 5 ? 0x0B0000u : 0x0A0000u) | uint32_t(0x8000 + 0x10 * n);
}
constexpr uint32_t kFarTarget = 0x0A9000;
std::string marker(int mark) {
  char src[96];
  snprintf(src, sizeof src, "PHP\nSEP #$20\nLDA #$%02X\nSTA $7E0FF8\nPLP\nRTL\n", mark);
  return src;
}

void fill_image(GameFixture &fx) {
  fx.code(0x00F89A, kInterfaceCode);
  fx.code(0x00F8C6, kPrayerCode);
  fx.code(0x00F8FB, kPotionCode);
  for (int n = 0; n < 12; n++) {
    const uint32_t t = submodule_target(n);
    fx.rom().put8(uint32_t(0x00F876 + n), uint8_t(t));
    fx.rom().put8(uint32_t(0x00F882 + n), uint8_t(t >> 8));
    fx.rom().put8(uint32_t(0x00F88E + n), uint8_t(t >> 16));
    fx.code(t, marker(n + 1));
  }
  fx.rom().put8(0x00F876 + 0x104, uint8_t(kFarTarget));
  fx.rom().put8(0x00F882 + 0x104, uint8_t(kFarTarget >> 8));
  fx.rom().put8(0x00F88E + 0x104, uint8_t(kFarTarget >> 16));
  fx.code(kFarTarget, marker(0x55));
  fx.code(0x0DF128, logged(kSlotHealth, "LDA $7E0FF0\nLSR A\n"));
  fx.code(0x0DF1B3, logged(kSlotMagic, "SEP #$30\nLDA $7E0FF1\nLSR A\n"));
  fx.code(0x07EA06, logged(kSlotIrisInit, "SEP #$20\n"));
  fx.code(0x00E914, logged(kSlotFade, "SEP #$30\n"));
  fx.code(0x07EA27, logged(kSlotIris, ""));
}

TEST(InterfaceCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kInterfaceCode, 0x00F89A).size(), 0xF8B1u - 0xF89Au);
  EXPECT_EQ(Asm816::build(kPrayerCode, 0x00F8C6).size(), 0xF8E9u - 0xF8C6u);
  EXPECT_EQ(Asm816::build(kPotionCode, 0x00F8FB).size(), 0xF92Du - 0xF8FBu);
}

class Interface : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_image(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(Interface, EveryPlannedVariantIsNative) {
  struct {
    uint32_t pc;
    std::vector<GameWidth> widths;
  } rows[] = {
      {0x00F875, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x00F89A, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x00F8C6, {kM1X1}},
      {0x00F8E0, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x00F8E4, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x00F8FB, {kM1X0, kM1X1}},
      {0x00F911, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x00F918, {kM1X1}},
  };
  GameFixture builtIn;
  builtIn.start();
  for (const auto &r : rows)
    for (GameWidth w : r.widths)
      EXPECT_TRUE(builtIn.has_native(r.pc, w)) << std::hex << r.pc << " width " << w;
}

// ---------------------------------------------------------------------------
// The submodule selector.

TEST_F(Interface, SelectorJumpsToTheEntryOfTheSubmoduleNumber) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (int n : {0, 4, 9, 11}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " submodule " << n);
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E0011, uint8_t(n));
      fx_.call(0x00F89A, w, GameFixture::Via::Jsl);
      const uint32_t t = submodule_target(n);
      EXPECT_EQ(fx_.wram8(0x7E0FF8), n + 1);
      EXPECT_EQ(fx_.wram8(0x7E0000), uint8_t(t));
      EXPECT_EQ(fx_.wram8(0x7E0001), uint8_t(t >> 8));
      EXPECT_EQ(fx_.wram8(0x7E0002), uint8_t(t >> 16));
      // A 16-bit accumulator also writes the byte after the bank byte.
      const bool wideA = w == kM0X0 || w == kM0X1;
      EXPECT_EQ(fx_.wram8(0x7E0003), wideA ? fx_.rom().get8(uint32_t(0x00F88F + n)) : 0);
    }
}

TEST_F(Interface, SixteenBitIndexTakesTheHighByteOfTheNumber) {
  for (GameWidth w : {kM0X0, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0011, 4);
    fx_.wram8(0x7E0012, 1);
    fx_.call(0x00F89A, w, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0FF8), w == kM1X1 ? 5 : 0x55);
  }
}

TEST_F(Interface, SelectorMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (int n : {2, 5, 11}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " submodule " << n);
      EXPECT_EQ(fx_.compare_with_interpreter(
                    0x00F89A, w,
                    [n](GameFixture &fx) {
                      fx.wram8(0x7E0011, uint8_t(n));
                      fx.wram8(0x7E0003, 0x99);
                      fx.cpu().A = 0x1234;
                    },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

TEST_F(Interface, MessagingReturnsWithEverythingAsItWas) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    fx_.set_width(w);
    fx_.cpu().A = 0xBEEF;
    fx_.cpu().X = 0x12;
    fx_.cpu().Y = 0x34;
    const uint8_t p = cpu_mirrors_to_p(&fx_.cpu());
    fx_.call(0x00F875, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().A, 0xBEEF);
    EXPECT_EQ(fx_.cpu().X, 0x12);
    EXPECT_EQ(fx_.cpu().Y, 0x34);
    EXPECT_EQ(fx_.cpu().P, p);
    EXPECT_EQ(fx_.cycles(), RVZ_N(1, 1, 0x6B));
  }
}

// ---------------------------------------------------------------------------
// Potions.

struct PotionCase {
  const char *name;
  uint32_t pc;
  GameWidth width;
  bool health, magic;  // what the refill routines report
};

void potion_set_up(GameFixture &fx, const PotionCase &c) {
  fx.wram8(kHealthDone, c.health);
  fx.wram8(kMagicDone, c.magic);
  fx.wram8(0x7E003A, 0xFF);
  fx.wram8(0x7E0016, 0xFF);
  fx.wram8(0x7E0011, 9);
  fx.wram8(0x7E0010, 0x0E);
  fx.wram8(0x7E010C, 0x87);
}

// What the potion end leaves: bit 6 of $3A cleared, $16 + 1, $11 = 0, $10 =
// the saved module.
const std::vector<std::pair<uint32_t, uint8_t>> kPotionEnd = {
    {0x7E003A, 0xBF}, {0x7E0016, 0x00}, {0x7E0011, 0x00}, {0x7E0010, 0x87}};

TEST_F(Interface, RedPotionEndsTheModuleWhenHealthIsFull) {
  for (GameWidth w : {kM1X0, kM1X1})
    for (bool done : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " done " << done);
      fx_.start(kRows, kRowCount);
      potion_set_up(fx_, {"", 0x00F8FB, w, done, false});
      fx_.call(0x00F8FB, w, GameFixture::Via::Jsl);
      auto want = done ? kPotionEnd : decltype(kPotionEnd){};
      want.push_back({kSlotHealth, 1});
      want.push_back({kLogCount, 1});
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().c, done);
      EXPECT_EQ(game_fixture_tier_calls(), 1u) << "the refill stand-in only";
    }
}

TEST_F(Interface, GreenPotionEndsTheModuleWhenMagicIsFull) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (bool done : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " done " << done);
      fx_.start(kRows, kRowCount);
      potion_set_up(fx_, {"", 0x00F911, w, false, done});
      fx_.call(0x00F911, w, GameFixture::Via::Jsl);
      auto want = done ? kPotionEnd : decltype(kPotionEnd){};
      want.push_back({kSlotMagic, 1});
      want.push_back({kLogCount, 1});
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().c, done);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

TEST_F(Interface, BluePotionHandsOverToTheOtherPotion) {
  struct {
    bool health, magic;
    uint8_t submodule;
  } cases[] = {{false, false, 9}, {true, false, 8}, {false, true, 4}, {true, true, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << c.health << " magic " << c.magic);
    fx_.start(kRows, kRowCount);
    potion_set_up(fx_, {"", 0x00F918, kM1X1, c.health, c.magic});
    fx_.call(0x00F918, kM1X1, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {kSlotHealth, 1}, {kSlotMagic, 2}, {kLogCount, 2}};
    if (c.submodule != 9) want.push_back({0x7E0011, c.submodule});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().c, c.magic);
  }
}

const PotionCase kPotionCases[] = {
    {"RedOpenM1X1", 0x00F8FB, kM1X1, false, false},
    {"RedDoneM1X0", 0x00F8FB, kM1X0, true, false},
    {"GreenOpenM0X0", 0x00F911, kM0X0, false, false},
    {"GreenDoneM0X1", 0x00F911, kM0X1, false, true},
    {"GreenDoneM1X0", 0x00F911, kM1X0, false, true},
    {"BlueNeitherM1X1", 0x00F918, kM1X1, false, false},
    {"BlueHealthM1X1", 0x00F918, kM1X1, true, false},
    {"BlueBothM1X1", 0x00F918, kM1X1, true, true},
};

void PrintTo(const PotionCase &c, std::ostream *os) {
  *os << c.name;
}

class PotionDifferential : public ::testing::TestWithParam<PotionCase> {};

TEST_P(PotionDifferential, NativeAndInterpretedEndAlike) {
  const PotionCase &c = GetParam();
  GameFixture fx;
  fill_image(fx);
  fx.start(kRows, kRowCount);
  ASSERT_TRUE(fx.has_native(c.pc, c.width));
  EXPECT_EQ(
      fx.compare_with_interpreter(
          c.pc, c.width, [&c](GameFixture &f) { potion_set_up(f, c); }, GameFixture::Via::Jsl),
      "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

INSTANTIATE_TEST_SUITE_P(Table, PotionDifferential, ::testing::ValuesIn(kPotionCases),
                         [](const ::testing::TestParamInfo<PotionCase> &i) {
                           return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Desert prayer.

TEST_F(Interface, PrayerStartSetsTheFadeCountersBytewise) {
  for (uint8_t end : {0x00, 0x1F}) {
    SCOPED_TRACE(int(end));
    fx_.start(kRows, kRowCount);
    fx_.wram_bytes(0x7EC007, {0x55, 0x66, 0x77, 0x88, end, 0x99});
    fx_.call(0x00F8C6, kM1X1, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7EC007, uint8_t(end - 1)}, {0x7EC009, 0x02}, {kSlotIrisInit, 1}, {kLogCount, 1}};
    if (end) want.push_back({0x7EC00B, 0x00});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 2);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(Interface, PrayerStepsRunTheFadeBeforeTheIris) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    fx_.call(0x00F8E0, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{kSlotFade, 1}, {kSlotIris, 2}, {kLogCount, 2}});
    fx_.start(kRows, kRowCount);
    fx_.call(0x00F8E4, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{kSlotIris, 1}, {kLogCount, 1}});
  }
}

TEST_F(Interface, PrayerRoutinesMatchTheInterpreter) {
  const std::pair<uint32_t, GameWidth> cases[] = {
      {0x00F8C6, kM1X1}, {0x00F8E0, kM0X1}, {0x00F8E0, kM1X0}, {0x00F8E4, kM0X0}};
  for (const auto &[pc, w] : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << pc << " width " << w);
    EXPECT_EQ(fx_.compare_with_interpreter(
                  pc, w, [](GameFixture &fx) { fx.wram8(0x7EC00B, 0x1F); }, GameFixture::Via::Jsl),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
