// Ancilla and player sound effects with stereo pan: the effect number ORed with
// the pan bits goes into one queue byte, over whatever it held; natively at
// every built width and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int bank_08_8007_M1X1(CpuState *cpu);
int bank_08_800E_M1X1(CpuState *cpu);
int bank_08_8015_M1X1(CpuState *cpu);
int Ancilla_Sfx1_Pan_M0X1(CpuState *cpu);
int Ancilla_Sfx1_Pan_M1X1(CpuState *cpu);
int Ancilla_Sfx2_Pan_M0X1(CpuState *cpu);
int Ancilla_Sfx2_Pan_M1X1(CpuState *cpu);
int Ancilla_Sfx3_Pan_M0X1(CpuState *cpu);
int Ancilla_Sfx3_Pan_M1X1(CpuState *cpu);
int bank_08_8035_M0X1(CpuState *cpu);
int bank_08_8035_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kPlayer2 = 0x088007, kPlayer3 = 0x08800E, kPlayerPan = 0x088015,
                   kAncilla1 = 0x088020, kAncilla2 = 0x088027, kAncilla3 = 0x08802E,
                   kAncillaPan = 0x088035;

const DispatchEntry kRows[] = {
    {kPlayer2, {nullptr, nullptr, nullptr, bank_08_8007_M1X1}, 0},
    {kPlayer3, {nullptr, nullptr, nullptr, bank_08_800E_M1X1}, 0},
    {kPlayerPan, {nullptr, nullptr, nullptr, bank_08_8015_M1X1}, 0},
    {kAncilla1, {nullptr, Ancilla_Sfx1_Pan_M0X1, nullptr, Ancilla_Sfx1_Pan_M1X1}, 0},
    {kAncilla2, {nullptr, Ancilla_Sfx2_Pan_M0X1, nullptr, Ancilla_Sfx2_Pan_M1X1}, 0},
    {kAncilla3, {nullptr, Ancilla_Sfx3_Pan_M0X1, nullptr, Ancilla_Sfx3_Pan_M1X1}, 0},
    {kAncillaPan, {nullptr, bank_08_8035_M0X1, nullptr, bank_08_8035_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char kSfxCode[] =
    "JSR $8015\nSTA $012E\nRTS\n"
    "JSR $8015\nSTA $012F\nRTS\n"
    "STA $0CF8\nJSL $0DBB67\nORA $0CF8\nRTS\n"
    "JSR $8035\nSTA $012D\nRTS\n"
    "JSR $8035\nSTA $012E\nRTS\n"
    "JSR $8035\nSTA $012F\nRTS\n"
    "STA $0CF8\nJSL $0DBB5E\nORA $0CF8\nRTS\n";
// Stand-in pan routines (interpreted on both sides): the top two bits of the
// position's low byte, returned with an 8-bit accumulator.
const char kAncillaPanStub[] = "SEP #$20\nLDA $0C04,X\nAND #$C0\nRTL\n";
const char kPlayerPanStub[] = "SEP #$20\nLDA $22\nAND #$C0\nRTL\n";

class AncillaSfxPan : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088007, kSfxCode);
    fx_.code(0x0DBB5E, kAncillaPanStub);
    fx_.code(0x0DBB67, kPlayerPanStub);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(AncillaSfxPan, AncillaEffectGoesIntoItsQueueWithThePan) {
  struct Case {
    uint32_t entry;
    uint32_t queue;
  };
  for (const Case c : {Case{kAncilla1, 0x7E012D}, Case{kAncilla2, 0x7E012E},
                       Case{kAncilla3, 0x7E012F}}) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      fx_.start(kRows, kRowCount);
      fx_.wram8(c.queue, 0x3C);  // an effect already queued is overwritten
      fx_.wram8(0x7E0C04 + 6, 0x80);
      fx_.set_width(w);
      fx_.cpu().A = 0x1A45;  // effect $45 overlaps the pan bit $40
      fx_.cpu().X = 6;
      fx_.cpu().Y = 0x21;
      fx_.call(c.entry, w);
      // The queue bytes lie in the stack page, which the diff leaves out.
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0CF8, 0x45}};
      if (w == kM0X1) expected.push_back({0x7E0CF9, 0x1A});
      fx_.expect_wram_changes(expected);
      for (uint32_t q = 0x7E012D; q <= 0x7E012F; ++q)
        EXPECT_EQ(fx_.wram8(q), q == c.queue ? 0xC5 : 0x00) << w;
      EXPECT_EQ(fx_.cpu().A, 0x1AC5) << w;
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().n, 1);
      EXPECT_EQ(fx_.cpu().X, 6);
      EXPECT_EQ(fx_.cpu().Y, 0x21);
    }
  }
}

TEST_F(AncillaSfxPan, PlayerEffectIgnoresTheSlot) {
  for (uint32_t entry : {kPlayer2, kPlayer3}) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0022, 0x47);
    fx_.wram8(0x7E0C04 + 2, 0xC0);
    fx_.cpu().A = 0x0011;
    fx_.cpu().X = 2;
    fx_.call(entry, kM1X1);
    const uint32_t queue = entry == kPlayer2 ? 0x7E012E : 0x7E012F;
    fx_.expect_wram_changes({{0x7E0CF8, 0x11}});
    for (uint32_t q = 0x7E012D; q <= 0x7E012F; ++q)
      EXPECT_EQ(fx_.wram8(q), q == queue ? 0x51 : 0x00) << std::hex << entry;
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x51);
  }
}

TEST_F(AncillaSfxPan, MatchesTheInterpreterAtEveryBuiltWidth) {
  for (const DispatchEntry &row : kRows) {
    const uint32_t entry = row.pc24;
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      if (!row.variant[w]) continue;  // widths the game never enters this routine in
      for (uint8_t x : {0x00, 0x7F, 0xC1}) {
        const auto set_up = [x](GameFixture &f) {
          f.wram8(0x7E0022, x);
          f.wram8(0x7E0C04 + 3, uint8_t(x ^ 0x40));
          f.wram8(0x7E012D, 0x01);
          f.cpu().A = 0x3400 | x;
          f.cpu().X = 3;
          f.cpu().Y = 0x0105;
        };
        EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up), "")
            << std::hex << entry << " " << w << " " << int(x);
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << entry << " " << w;
      }
    }
  }
}

}  // namespace
