// A speed split into Y and X components pointing at the player or a point:
// the major axis takes the whole speed, the minor one floor(speed x minor /
// major) counted by the share loop, signs from the side tests; the zero-speed
// exit, the applied form and the long entries; against the interpreter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/game_fixture.h"

namespace {

const char kProjection[] =
    "STA $01\nCMP #$00\nBEQ zero\nPHX\nPHY\nJSR BELOW\nSTY $02\nLDA $0E\nBPL v\nEOR #$FF\n"
    "INC A\nv: STA $0C\nJSR RIGHT\nSTY $03\nLDA $0F\nBPL h\nEOR #$FF\nINC A\nh: STA $0D\n"
    "LDY #$00\nLDA $0D\nCMP $0C\nBCS ordered\nINY\nPHA\nLDA $0C\nSTA $0D\nPLA\nSTA $0C\n"
    "ordered: STZ $0B\nSTZ $00\nLDX $01\nloop: LDA $0B\nCLC\nADC $0C\nCMP $0D\nBCC below\n"
    "SBC $0D\nINC $00\nbelow: STA $0B\nDEX\nBNE loop\nTYA\nBEQ xmajor\nLDA $00\nPHA\n"
    "LDA $01\nSTA $00\nPLA\nSTA $01\nxmajor: LDA $02\nBEQ ysign\nLDA $00\nEOR #$FF\nINC A\n"
    "STA $00\nysign: LDA $01\nLDY $03\nBEQ xsign\nEOR #$FF\nINC A\nSTA $01\nxsign: PLY\nPLX\n"
    "RTS\n";

std::string projection(const char *below, const char *right) {
  std::string s = std::string("zero: STZ $00\nRTS\n") + kProjection;
  s.replace(s.find("BELOW"), 5, below);
  s.replace(s.find("RIGHT"), 5, right);
  return s;
}

// Side tests stand-ins: Y and the distance byte from $1E00-$1E03.
const char kBelowStub[] = "LDY $1E00\nLDA $1E01\nSTA $0E\nRTS\n";
const char kRightStub[] = "LDY $1E02\nLDA $1E03\nSTA $0F\nRTS\n";

class SpeedProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06E98E, projection("$EAE8", "$EAD1"));
    fx_.code(0x06EA04,
             "JSR $E991\nLDA $00\nSTA $0D40,X\nLDA $01\nSTA $0D50,X\nRTS\n"
             "PHB\nPHK\nPLB\nJSR $EA04\nPLB\nRTL\n"
             "PHB\nPHK\nPLB\nJSR $E991\nPLB\nRTL\n"
             "PHB\nPHK\nPLB\nJSR $EA2D\nPLB\nRTL\n");
    fx_.code(0x06EA2A, projection("$EB1D", "$EB0A"));
    fx_.code(0x06EAE8, kBelowStub);
    fx_.code(0x06EAD1, kRightStub);
    fx_.code(0x06EB1D, kBelowStub);
    fx_.code(0x06EB0A, kRightStub);
    // Only the projection routines native: the side tests are the stand-ins.
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
  }
  void sides(uint8_t below, uint8_t dy, uint8_t right, uint8_t dx) {
    fx_.wram_bytes(0x7E1E00, {below, dy, right, dx});
  }
  static const DispatchEntry kRows[6];
  GameFixture fx_;
};

}  // namespace

int Sprite_ProjectSpeedTowardsRuza_M1X1(CpuState *cpu);
int Sprite_ApplySpeedTowardsRuza_M1X1(CpuState *cpu);
int bank_06_EA12_M1X1(CpuState *cpu);
int bank_06_EA1A_M1X1(CpuState *cpu);
int bank_06_EA22_M1X1(CpuState *cpu);
int Sprite_ProjectSpeedTowardsLocation_M1X1(CpuState *cpu);

namespace {

const DispatchEntry SpeedProjection::kRows[6] = {
    {0x06E991, {nullptr, nullptr, nullptr, Sprite_ProjectSpeedTowardsRuza_M1X1}, 0},
    {0x06EA04, {nullptr, nullptr, nullptr, Sprite_ApplySpeedTowardsRuza_M1X1}, 0},
    {0x06EA12, {nullptr, nullptr, nullptr, bank_06_EA12_M1X1}, 0},
    {0x06EA1A, {nullptr, nullptr, nullptr, bank_06_EA1A_M1X1}, 0},
    {0x06EA22, {nullptr, nullptr, nullptr, bank_06_EA22_M1X1}, 0},
    {0x06EA2D, {nullptr, nullptr, nullptr, Sprite_ProjectSpeedTowardsLocation_M1X1}, 0},
};

TEST_F(SpeedProjection, ComponentsOfTheSpeed) {
  struct Case {
    uint8_t below, dy, right, dx, speed;
    uint8_t y_comp, x_comp;
    bool carry;
  } cases[] = {
      {0, 10, 0, 40, 32, 8, 32, true},              // X major, 32 x 10 / 40: last pass counts
      {1, 0xF6, 1, 0xD8, 32, 0xF8, 0xE0, true},     // both negated
      {0, 30, 1, 30, 16, 16, 0xF0, true},           // tie: X major
      {0, 0, 0, 0, 20, 20, 20, true},               // no distance: full speed twice
      {1, 50, 0, 0, 24, 0xE8, 0, false},            // Y major
      {0, 0, 0, 0x80, 8, 0, 8, false},              // $80 is 128
      {0, 0x40, 0, 0x40, 0x90, 0x90, 0x90, true},   // 144 passes
      {0, 0x7F, 0, 0x05, 0xFF, 0xFF, 0x0A, false},  // 255 x 5 / 127 = 10, as 254 x 5
  };
  for (const Case &c : cases) {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    sides(c.below, c.dy, c.right, c.dx);
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().A = 0x5500 | c.speed;
    fx_.cpu().X = 0x03;
    fx_.cpu().Y = 0x07;
    fx_.call(0x06E991, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.y_comp) << int(c.dy) << " " << int(c.dx);
    EXPECT_EQ(fx_.wram8(0x7E0001), c.x_comp) << int(c.dy) << " " << int(c.dx);
    EXPECT_EQ(fx_.cpu().A, 0x5500 | c.x_comp);
    EXPECT_EQ(fx_.cpu().c != 0, c.carry) << int(c.dy) << " " << int(c.dx);
    EXPECT_EQ(fx_.cpu().X, 0x03);
    EXPECT_EQ(fx_.cpu().Y, 0x07);
  }
}

TEST_F(SpeedProjection, ZeroSpeedWritesOnlyTheComponents) {
  sides(1, 5, 1, 5);
  fx_.wram_bytes(0x7E0000, {0xAA, 0xBB, 0xCC});
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x06;
  fx_.cpu().A = 0;
  fx_.cpu().X = 0x03;
  fx_.call(0x06EA04, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x00}, {0x7E0001, 0x00}});  // the speeds were 0
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_TRUE(fx_.cpu().z);
}

TEST_F(SpeedProjection, AppliedAndLongEntries) {
  sides(1, 0xF0, 0, 0x20);
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x1E;
  fx_.cpu().A = 0x10;
  fx_.cpu().X = 0x05;
  fx_.call(0x06EA12, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0D45), 0xF8);  // -(16 x 16 / 32)
  EXPECT_EQ(fx_.wram8(0x7E0D55), 0x10);
  EXPECT_EQ(fx_.cpu().DB, 0x1E);
}

TEST_F(SpeedProjection, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint8_t below, dy, right, dx, speed;
  } cases[] = {
      {0x06E991, 0, 10, 0, 40, 32},       {0x06E991, 1, 0x83, 1, 0x11, 0xC7},
      {0x06E991, 0, 0, 0, 0, 0},          {0x06EA04, 1, 0x33, 0, 0x50, 0x21},
      {0x06EA12, 0, 0x10, 1, 0xF0, 9},    {0x06EA1A, 1, 0x20, 1, 0x70, 0x44},
      {0x06EA22, 0, 0x7F, 0, 0x7F, 0x30}, {0x06EA2D, 1, 0x05, 0, 0x80, 0xFF},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, kM1X1)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram_bytes(0x7E1E00, {c.below, c.dy, c.right, c.dx});
      f.set_width(kM1X1);
      f.cpu().DB = 0x06;
      f.cpu().A = 0x3300 | c.speed;
      f.cpu().X = 0x05;
      f.cpu().Y = 0x09;
    };
    const GameFixture::Via via = (c.pc & 0xFF00) == 0xEA00 && c.pc != 0x06EA04 && c.pc != 0x06EA2D
                                     ? GameFixture::Via::Jsl
                                     : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
