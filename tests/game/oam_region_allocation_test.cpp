// OAM region allocation: the six region entries and the buffer-position routine
// behind them grant a request at the region's cursor while cursor + count stays
// strictly below the limit, otherwise hand out the region's fallback offsets in
// rotation; natively at every built width and against the interpreter running
// the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Oam_AllocateFromRegionA_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionA_M1X1(CpuState *cpu);
int Oam_AllocateFromRegionB_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionB_M1X1(CpuState *cpu);
int Oam_AllocateFromRegionC_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionC_M1X1(CpuState *cpu);
int Oam_AllocateFromRegionD_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionD_M1X1(CpuState *cpu);
int Oam_AllocateFromRegionE_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionE_M1X1(CpuState *cpu);
int Oam_AllocateFromRegionF_M0X1(CpuState *cpu);
int Oam_AllocateFromRegionF_M1X1(CpuState *cpu);
int Oam_GetBufferPosition_M0X0(CpuState *cpu);
int Oam_GetBufferPosition_M0X1(CpuState *cpu);
int Oam_GetBufferPosition_M1X0(CpuState *cpu);
int Oam_GetBufferPosition_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRegion[6] = {0x0DBA80, 0x0DBA84, 0x0DBA88, 0x0DBA8C, 0x0DBA90, 0x0DBA94};
constexpr uint32_t kGetPosition = 0x0DBB0A;

const DispatchEntry kRows[] = {
    {kRegion[0], {nullptr, Oam_AllocateFromRegionA_M0X1, nullptr, Oam_AllocateFromRegionA_M1X1}, 0},
    {kRegion[1], {nullptr, Oam_AllocateFromRegionB_M0X1, nullptr, Oam_AllocateFromRegionB_M1X1}, 0},
    {kRegion[2], {nullptr, Oam_AllocateFromRegionC_M0X1, nullptr, Oam_AllocateFromRegionC_M1X1}, 0},
    {kRegion[3], {nullptr, Oam_AllocateFromRegionD_M0X1, nullptr, Oam_AllocateFromRegionD_M1X1}, 0},
    {kRegion[4], {nullptr, Oam_AllocateFromRegionE_M0X1, nullptr, Oam_AllocateFromRegionE_M1X1}, 0},
    {kRegion[5], {nullptr, Oam_AllocateFromRegionF_M0X1, nullptr, Oam_AllocateFromRegionF_M1X1}, 0},
    {kGetPosition,
     {Oam_GetBufferPosition_M0X0, Oam_GetBufferPosition_M0X1, Oam_GetBufferPosition_M1X0,
      Oam_GetBufferPosition_M1X1},
     0},
};

// $0D:BA80-$0D:BA9D.
const char kEntries[] =
    "LDY #$00\nBRA common\nLDY #$02\nBRA common\nLDY #$04\nBRA common\n"
    "LDY #$06\nBRA common\nLDY #$08\nBRA common\nLDY #$0A\n"
    "common: PHB\nPHK\nPLB\nJSR $BB0A\nPLB\nRTL\n";
// $0D:BB0A-$0D:BB59.
const char kGetBufferPosition[] =
    "STA $0E\nSTZ $000F\nREP #$20\nLDA $0FE0,Y\nSTA $90\nCLC\nADC $0E\nCMP $BA9E,Y\n"
    "BCS fallback\nSTA $0FE0,Y\nBRA pointers\n"
    "fallback: STY $0C\nSTZ $0D\nLDA $0FEC,Y\nPHA\nINC A\nSTA $0FEC,Y\nPLA\nAND #$0007\n"
    "ASL A\nSTA $0E\nLDA $0C\nASL A\nASL A\nASL A\nADC $0E\nTAY\nLDA $BAAA,Y\nSTA $90\n"
    "pointers: LDA $90\nPHA\nLSR A\nLSR A\nCLC\nADC #$0A20\nSTA $92\nPLA\nCLC\nADC #$0800\n"
    "STA $90\nSEP #$20\nLDY $90\nRTS\n";

// Invented region limits and fallback offsets.
constexpr uint16_t kLimit[6] = {0x0100, 0x0078, 0x0080, 0x0180, 0x01C0, 0x0200};
uint16_t fallback_offset(int r, int k) {
  return uint16_t(0x0010 + r * 0x40 + k * 8);
}

void put_word(GameFixture &fx, uint32_t addr, uint16_t v) {
  fx.rom().put_bytes(addr, {uint8_t(v), uint8_t(v >> 8)});
}

class OamRegionAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0DBA80, kEntries);
    fx_.code(0x0DBB0A, kGetBufferPosition);
    for (int r = 0; r < 6; ++r) {
      put_word(fx_, 0x0DBA9E + 2 * r, kLimit[r]);
      for (int k = 0; k < 8; ++k) put_word(fx_, 0x0DBAAA + 16 * r + 2 * k, fallback_offset(r, k));
    }
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
  }
  void cursor(int r, uint16_t v) { fx_.wram16(0x7E0FE0 + 2 * r, v); }
  void overflow(int r, uint16_t v) { fx_.wram16(0x7E0FEC + 2 * r, v); }
  GameFixture fx_;
};

TEST_F(OamRegionAllocation, GrantsAtTheCursorAndAdvancesIt) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    cursor(2, 0x0040);
    fx_.cpu().DB = 0x7E;
    fx_.cpu().X = 0x05;
    fx_.set_width(w);
    fx_.cpu().A = w == kM0X1 ? 0x0008 : 0x3308;  // 16-bit A: the whole word is the count
    fx_.call(kRegion[2], w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E000E, 0x08},
                             {0x7E0090, 0x40},
                             {0x7E0091, 0x08},
                             {0x7E0092, 0x30},
                             {0x7E0093, 0x0A},
                             {0x7E0FE4, 0x48}});
    EXPECT_EQ(fx_.cpu().Y, 0x40) << w;
    EXPECT_EQ(fx_.cpu().A, 0x0840) << w;
    EXPECT_EQ(fx_.cpu().m, 1) << w;
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << w;
    EXPECT_EQ(fx_.cpu().X, 0x05) << w;
  }
}

TEST_F(OamRegionAllocation, SumEqualToTheLimitTakesTheNextFallback) {
  cursor(1, 0x0070);
  overflow(1, 0x0005);
  fx_.wram8(0x7E000F, 0x77);
  fx_.cpu().A = 0x08;
  fx_.call(kRegion[1], kM1X1, GameFixture::Via::Jsl);
  const uint16_t o = fallback_offset(1, 5);
  fx_.expect_wram_changes({{0x7E000C, 0x02},
                           {0x7E000E, 0x0A},
                           {0x7E000F, 0x00},
                           {0x7E0090, uint8_t(o)},
                           {0x7E0091, uint8_t((0x0800 + o) >> 8)},
                           {0x7E0092, uint8_t(0x0A20 + (o >> 2))},
                           {0x7E0093, 0x0A},
                           {0x7E0FEE, 0x06}});
}

TEST_F(OamRegionAllocation, ZeroBytesAtTheCursorIsGrantedInPlace) {
  cursor(0, 0x00FC);
  fx_.cpu().A = 0x00;
  fx_.call(kRegion[0], kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0090), 0x08FC);
  EXPECT_EQ(fx_.wram16(0x7E0FE0), 0x00FC);
  EXPECT_EQ(fx_.wram16(0x7E0FEC), 0x0000);
  // A cursor already at the limit refuses even an empty request.
  cursor(0, 0x0100);
  fx_.call(kRegion[0], kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0090), 0x0800 + fallback_offset(0, 0));
  EXPECT_EQ(fx_.wram16(0x7E0FEC), 0x0001);
}

TEST_F(OamRegionAllocation, NinthRefusalRepeatsTheFirstFallback) {
  cursor(5, 0x0200);
  overflow(5, 0xFFFE);  // the counter wraps and only its low three bits pick
  std::vector<uint16_t> granted;
  for (int i = 0; i < 9; ++i) {
    fx_.cpu().A = 0x04;
    fx_.call(kRegion[5], kM1X1, GameFixture::Via::Jsl);
    granted.push_back(fx_.wram16(0x7E0090));
  }
  EXPECT_EQ(granted[0], 0x0800 + fallback_offset(5, 6));
  EXPECT_EQ(granted[1], 0x0800 + fallback_offset(5, 7));
  EXPECT_EQ(granted[2], 0x0800 + fallback_offset(5, 0));
  EXPECT_EQ(granted[8], granted[0]);
  EXPECT_EQ(fx_.wram16(0x7E0FF6), 0x0007);
  EXPECT_EQ(fx_.wram16(0x7E0FEA), 0x0200);
}

TEST_F(OamRegionAllocation, SixteenBitCountClearsBothScratchBytes) {
  cursor(3, 0x0010);
  fx_.wram8(0x7E000F, 0x55);
  fx_.wram8(0x7E0010, 0x66);
  fx_.set_width(kM0X1);
  fx_.cpu().A = 0x0104;
  fx_.call(kRegion[3], kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E000F), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0010), 0x00);
  EXPECT_EQ(fx_.wram16(0x7E0FE6), 0x0014);  // a 4-byte request
}

TEST_F(OamRegionAllocation, LastEntryPointersAndYByIndexWidth) {
  struct Case {
    GameWidth w;
    uint16_t y;
  };
  for (const Case &c :
       {Case{kM1X1, 0x00F0}, Case{kM0X1, 0x00F0}, Case{kM1X0, 0x09F0}, Case{kM0X0, 0x09F0}}) {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    cursor(5, 0x01F0);
    fx_.cpu().DB = 0x0D;
    fx_.set_width(c.w);
    fx_.cpu().A = 0x04;
    fx_.cpu().Y = 0x0A;
    fx_.call(kGetPosition, c.w);
    EXPECT_EQ(fx_.wram16(0x7E0090), 0x09F0) << c.w;
    EXPECT_EQ(fx_.wram16(0x7E0092), 0x0A9C) << c.w;
    EXPECT_EQ(fx_.wram16(0x7E0FEA), 0x01F4) << c.w;
    EXPECT_EQ(fx_.cpu().Y, c.y) << c.w;
    EXPECT_EQ(fx_.cpu().m, 1) << c.w;
  }
}

TEST_F(OamRegionAllocation, MatchesTheInterpreter) {
  struct Case {
    int region;
    uint16_t cursor, overflow, a;
  };
  const Case cases[] = {
      {0, 0x0000, 0x0000, 0x0010}, {1, 0x0070, 0x0003, 0x0008}, {2, 0x007C, 0x0007, 0x0004},
      {3, 0x0100, 0xFFFF, 0x0120}, {4, 0x01C0, 0x0002, 0x0000}, {5, 0x01F8, 0x0000, 0x00FF},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      const auto set_up = [&c](GameFixture &f) {
        f.wram16(0x7E0FE0 + 2 * c.region, c.cursor);
        f.wram16(0x7E0FEC + 2 * c.region, c.overflow);
        f.cpu().A = c.a;
        f.cpu().X = 0x07;
        f.cpu().DB = 0x7E;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kRegion[c.region], w, set_up, GameFixture::Via::Jsl),
                "")
          << c.region << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.region << " " << w;
    }
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      const auto set_up = [&c](GameFixture &f) {
        f.wram16(0x7E0FE0 + 2 * c.region, c.cursor);
        f.wram16(0x7E0FEC + 2 * c.region, c.overflow);
        f.cpu().A = c.a;
        f.cpu().Y = uint16_t(2 * c.region);
        f.cpu().DB = 0x0D;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kGetPosition, w, set_up), "") << c.region << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.region << " " << w;
    }
  }
}

}  // namespace
