// The player's initialisation and the three nested property resets: which
// bytes each entry clears (at the entry's accumulator width before the
// swimming reset, one byte each after it), what stays, the chain of entries
// ending in one return, and the data bank. Natively against the interpreter
// running the same instructions, with stand-ins for the swimming, sword and
// cape resets that do what those routines do to these bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Ruza_Initialize_M1X0(CpuState *cpu);
int Ruza_Initialize_M1X1(CpuState *cpu);
int Ruza_ResetProperties_A_M0X0(CpuState *cpu);
int Ruza_ResetProperties_A_M0X1(CpuState *cpu);
int Ruza_ResetProperties_A_M1X0(CpuState *cpu);
int Ruza_ResetProperties_A_M1X1(CpuState *cpu);
int Ruza_ResetProperties_B_M0X0(CpuState *cpu);
int Ruza_ResetProperties_B_M0X1(CpuState *cpu);
int Ruza_ResetProperties_B_M1X0(CpuState *cpu);
int Ruza_ResetProperties_B_M1X1(CpuState *cpu);
int Ruza_ResetProperties_C_M1X0(CpuState *cpu);
int Ruza_ResetProperties_C_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kInit = 0x07F13C, kResetA = 0x07F1A3, kResetB = 0x07F1E6, kResetC = 0x07F1FA;

const DispatchEntry kRows[] = {
    {kInit, {nullptr, nullptr, Ruza_Initialize_M1X0, Ruza_Initialize_M1X1}, 0},
    {kResetA,
     {Ruza_ResetProperties_A_M0X0, Ruza_ResetProperties_A_M0X1, Ruza_ResetProperties_A_M1X0,
      Ruza_ResetProperties_A_M1X1},
     0},
    {kResetB,
     {Ruza_ResetProperties_B_M0X0, Ruza_ResetProperties_B_M0X1, Ruza_ResetProperties_B_M1X0,
      Ruza_ResetProperties_B_M1X1},
     0},
    {kResetC, {nullptr, nullptr, Ruza_ResetProperties_C_M1X0, Ruza_ResetProperties_C_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:F13C-$07:F259.
const char *kResetSource = R"(
        PHB
        PHK
        PLB
        LDA #$02
        STA $2F
        STZ $26
        STZ $0301
        STZ $037A
        STZ $020B
        STZ $0350
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $02E1
        STZ $3B
        LDA $3A
        AND #$BF
        STA $3A
        STZ $0308
        STZ $0309
        STZ $0376
        JSL $07983A
        LDA $50
        AND #$FE
        STA $50
        STZ $25
        STZ $4D
        STZ $46
        STZ $031F
        STZ $0360
        STZ $02DA
        STZ $55
        JSR $AE54
        JSR $9D84
        STZ $037B
        STZ $0300
        LDA $67
        AND #$F0
        STA $67
        STZ $02F5
        STZ $0079
        PLB
        RTL
resa:   STZ $26
        STZ $67
        STZ $031F
        STZ $034A
        JSL $07983A
        STZ $02E1
        STZ $03DB
        STZ $02E0
        STZ $56
        STZ $03F5
        STZ $03F7
        STZ $03FC
        STZ $03F8
        STZ $03FA
        STZ $03E9
        STZ $0373
        STZ $031E
        STZ $02F2
        STZ $02F8
        STZ $02EA
        STZ $02E9
        STZ $02DB
        JMP resb
resb:   STZ $02F5
        STZ $0079
        STZ $0302
        STZ $02F4
        STZ $48
        STZ $5A
        STZ $5B
        BRA resc
resc:   STZ $036C
        STZ $031C
        STZ $031D
        STZ $0315
        STZ $03EF
        STZ $02E3
        STZ $02F6
        STZ $0301
        STZ $037A
        STZ $020B
        STZ $0350
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        STZ $3A
        STZ $3C
        STZ $0308
        STZ $0309
        STZ $0376
        STZ $50
        STZ $4D
        STZ $46
        STZ $0360
        STZ $02DA
        STZ $55
        JSR $9D84
        STZ $037B
        STZ $0300
        STZ $037E
        STZ $02EC
        STZ $0314
        STZ $03F8
        STZ $02FA
        RTL
)";
// What the swimming, sword and cape resets do to the player's bytes.
const char *kSwimSource =
    "PHB\nPHK\nPLB\nSTZ $02CB\nSTZ $034F\nSTZ $032A\nSEP #$20\nPLB\nRTL\n";
const char *kSwordSource =
    "PHP\nSEP #$20\nSTZ $5E\nLDA $48\nAND #$F6\nSTA $48\nSTZ $3D\nSTZ $3C\nLDA $3A\n"
    "AND #$7E\nSTA $3A\nLDA $50\nAND #$FE\nSTA $50\nPLP\nRTS\n";
const char *kCapeSource = "LDA #$20\nSTA $02E2\nSTZ $037B\nSTZ $55\nSTZ $0360\nRTS\n";

// Every player byte of $0000-$03FF (the stack page aside) set to $FF.
void fill(GameFixture &f) {
  for (uint32_t a = 0x7E0000; a < 0x7E0400; a++)
    if (a < 0x7E0100 || a >= 0x7E0200) f.wram8(a, 0xFF);
  f.cpu().DB = 0x7E;
}

using Writes = std::vector<std::pair<uint32_t, uint8_t>>;
Writes zeros(std::initializer_list<uint16_t> a, Writes more = {}) {
  for (uint16_t x : a) more.push_back({0x7E0000 + x, 0x00});
  return more;
}

// The 62 bytes an entry at the largest reset with an 8-bit accumulator clears,
// and the swimming reset's three.
const std::initializer_list<uint16_t> kResetABytes = {
    0x26,   0x3A,   0x3B,   0x3C,   0x3D,   0x46,   0x48,   0x4D,   0x50,   0x55,   0x56,
    0x5A,   0x5B,   0x5E,   0x67,   0x0079, 0x020B, 0x02DA, 0x02DB, 0x02E0, 0x02E1, 0x02E3,
    0x02E9, 0x02EA, 0x02EC, 0x02F2, 0x02F4, 0x02F5, 0x02F6, 0x02F8, 0x02FA, 0x0300, 0x0301,
    0x0302, 0x0308, 0x0309, 0x030A, 0x030D, 0x030E, 0x0314, 0x0315, 0x031C, 0x031D, 0x031E,
    0x031F, 0x034A, 0x0350, 0x0360, 0x036C, 0x0373, 0x0376, 0x037A, 0x037B, 0x037E, 0x03DB,
    0x03E9, 0x03EF, 0x03F5, 0x03F7, 0x03F8, 0x03FA, 0x03FC, 0x02CB, 0x034F, 0x032A};

class PlayerReset : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kInit, kResetSource);
    fx_.code(0x07983A, kSwimSource);
    fx_.code(0x079D84, kSwordSource);
    fx_.code(0x07AE54, kCapeSource);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(PlayerReset, LargestResetClearsTheNestedSets) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    fx_.start(kRows, kRowCount);
    fill(fx_);
    fx_.call(kResetA, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(zeros(kResetABytes));
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, w & 1);
  }
  // With a 16-bit accumulator the first four stores and the swimming reset's
  // clear the byte after each as well ($0350 is cleared anyway); the rest is
  // the same.
  for (GameWidth w : {kM0X1, kM0X0}) {
    fx_.start(kRows, kRowCount);
    fill(fx_);
    fx_.call(kResetA, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(
        zeros(kResetABytes, zeros({0x27, 0x68, 0x0320, 0x034B, 0x02CC, 0x032B})));
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST_F(PlayerReset, MiddleAndSmallestResets) {
  const std::initializer_list<uint16_t> kC = {
      0x036C, 0x031C, 0x031D, 0x0315, 0x03EF, 0x02E3, 0x02F6, 0x0301, 0x037A, 0x020B,
      0x0350, 0x030D, 0x030E, 0x030A, 0x3B,   0x3A,   0x3C,   0x0308, 0x0309, 0x0376,
      0x50,   0x4D,   0x46,   0x0360, 0x02DA, 0x55,   0x5E,   0x3D,   0x037B, 0x0300,
      0x037E, 0x02EC, 0x0314, 0x03F8, 0x02FA};
  // The smallest alone: $48 keeps all but bits 0 and 3.
  fill(fx_);
  fx_.call(kResetC, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(zeros(kC, {{0x7E0048, 0xF6}}));
  // The middle one with an 8-bit accumulator, and with a 16-bit one, whose
  // smallest reset then runs in the interpreter.
  fx_.start(kRows, kRowCount);
  fill(fx_);
  fx_.call(kResetB, kM1X0, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(zeros(kC, zeros({0x02F5, 0x0079, 0x0302, 0x02F4, 0x48, 0x5A, 0x5B})));
  fx_.start(kRows, kRowCount);
  fill(fx_);
  fx_.cpu().DB = 0x07;
  fx_.call(kResetB, kM0X1, GameFixture::Via::Jsl);
  for (uint32_t a : {0x02F5, 0x02F6, 0x0079, 0x007A, 0x0302, 0x0303, 0x02F4, 0x48, 0x49, 0x5A, 0x5B,
                     0x5C, 0x036C, 0x02FA})
    EXPECT_EQ(fx_.wram8(0x7E0000 + a), 0x00) << std::hex << a;
  EXPECT_EQ(fx_.cpu().DB, 0x07);
}

TEST_F(PlayerReset, InitializeKeepsTheOtherBits) {
  fill(fx_);
  fx_.call(kInit, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(zeros({0x26, 0x0301, 0x037A, 0x020B, 0x0350, 0x030D, 0x030E, 0x030A,
                                 0x02E1, 0x3B, 0x0308, 0x0309, 0x0376, 0x02CB, 0x034F, 0x032A,
                                 0x25, 0x4D, 0x46, 0x031F, 0x0360, 0x02DA, 0x55, 0x037B, 0x5E,
                                 0x3D, 0x3C, 0x0300, 0x02F5, 0x0079},
                                {{0x7E002F, 0x02},
                                 {0x7E02E2, 0x20},
                                 {0x7E003A, 0x3E},
                                 {0x7E0050, 0xFE},
                                 {0x7E0048, 0xF6},
                                 {0x7E0067, 0xF0}}));
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
}

TEST_F(PlayerReset, MatchesTheInterpreter) {
  for (uint32_t entry : {kInit, kResetA, kResetB, kResetC})
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      if ((entry == kInit || entry == kResetC) && !(w & 2)) continue;
      const auto set_up = [w](GameFixture &f) {
        fill(f);
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up, GameFixture::Via::Jsl), "")
          << std::hex << entry << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << entry << " " << w;
    }
}

}  // namespace
