// Stereo pan of sound effects: the three-band pan of a sprite, ancilla or player
// position relative to the camera, the eight-column pan of an arbitrary
// position, and the queueing of sprite sound effects with their pan only into a
// free queue byte; natively at every built width and against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_ops.h"
#include "support/game_fixture.h"

int Ancilla_CalculateSfxPan_M0X0(CpuState *cpu);
int Ancilla_CalculateSfxPan_M0X1(CpuState *cpu);
int Ancilla_CalculateSfxPan_M1X0(CpuState *cpu);
int Ancilla_CalculateSfxPan_M1X1(CpuState *cpu);
int Ruza_CalculateSfxPan_M0X0(CpuState *cpu);
int Ruza_CalculateSfxPan_M0X1(CpuState *cpu);
int Ruza_CalculateSfxPan_M1X0(CpuState *cpu);
int Ruza_CalculateSfxPan_M1X1(CpuState *cpu);
int SpriteSfx_QueueSfx1WithPan_M0X1(CpuState *cpu);
int SpriteSfx_QueueSfx1WithPan_M1X1(CpuState *cpu);
int SpriteSfx_QueueSfx2WithPan_M0X1(CpuState *cpu);
int SpriteSfx_QueueSfx2WithPan_M1X1(CpuState *cpu);
int SpriteSfx_QueueSfx3WithPan_M0X1(CpuState *cpu);
int SpriteSfx_QueueSfx3WithPan_M1X1(CpuState *cpu);
int bank_0D_BB98_M0X1(CpuState *cpu);
int bank_0D_BB98_M1X1(CpuState *cpu);
int Sprite_CalculateSfxPan_M0X0(CpuState *cpu);
int Sprite_CalculateSfxPan_M0X1(CpuState *cpu);
int Sprite_CalculateSfxPan_M1X0(CpuState *cpu);
int Sprite_CalculateSfxPan_M1X1(CpuState *cpu);
int CalculateSfxPan_M0X1(CpuState *cpu);
int CalculateSfxPan_M1X1(CpuState *cpu);
int CalculateSfxPan_Arbitrary_M0X0(CpuState *cpu);
int CalculateSfxPan_Arbitrary_M0X1(CpuState *cpu);
int CalculateSfxPan_Arbitrary_M1X0(CpuState *cpu);
int CalculateSfxPan_Arbitrary_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kAncilla = 0x0DBB5E, kRuza = 0x0DBB67, kQueue1 = 0x0DBB6E, kQueue2 = 0x0DBB7C,
                   kQueue3 = 0x0DBB8A, kBB98 = 0x0DBB98, kSprite = 0x0DBBA1, kPan = 0x0DBBA8,
                   kArbitrary = 0x0DBBD0;

const DispatchEntry kRows[] = {
    {kAncilla,
     {Ancilla_CalculateSfxPan_M0X0, Ancilla_CalculateSfxPan_M0X1, Ancilla_CalculateSfxPan_M1X0,
      Ancilla_CalculateSfxPan_M1X1},
     0},
    {kRuza,
     {Ruza_CalculateSfxPan_M0X0, Ruza_CalculateSfxPan_M0X1, Ruza_CalculateSfxPan_M1X0,
      Ruza_CalculateSfxPan_M1X1},
     0},
    {kQueue1,
     {nullptr, SpriteSfx_QueueSfx1WithPan_M0X1, nullptr, SpriteSfx_QueueSfx1WithPan_M1X1},
     0},
    {kQueue2,
     {nullptr, SpriteSfx_QueueSfx2WithPan_M0X1, nullptr, SpriteSfx_QueueSfx2WithPan_M1X1},
     0},
    {kQueue3,
     {nullptr, SpriteSfx_QueueSfx3WithPan_M0X1, nullptr, SpriteSfx_QueueSfx3WithPan_M1X1},
     0},
    {kBB98, {nullptr, bank_0D_BB98_M0X1, nullptr, bank_0D_BB98_M1X1}, 0},
    {kSprite,
     {Sprite_CalculateSfxPan_M0X0, Sprite_CalculateSfxPan_M0X1, Sprite_CalculateSfxPan_M1X0,
      Sprite_CalculateSfxPan_M1X1},
     0},
    {kPan, {nullptr, CalculateSfxPan_M0X1, nullptr, CalculateSfxPan_M1X1}, 0},
    {kArbitrary,
     {CalculateSfxPan_Arbitrary_M0X0, CalculateSfxPan_Arbitrary_M0X1,
      CalculateSfxPan_Arbitrary_M1X0, CalculateSfxPan_Arbitrary_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $0D:BB5B-$0D:BBDF with invented pan tables (three bands, eight columns).
const char kPanCode[] =
    ".db $01,$40,$80\n"
    "LDA $0C18,X\nXBA\nLDA $0C04,X\nBRA pan\n"
    "LDA $23\nXBA\nLDA $22\nBRA pan\n"
    "PHY\nLDY $012D\nBNE q1\nJSR $BB98\nSTA $012D\nq1: PLY\nRTL\n"
    "PHY\nLDY $012E\nBNE q2\nJSR $BB98\nSTA $012E\nq2: PLY\nRTL\n"
    "PHY\nLDY $012F\nBNE q3\nJSR $BB98\nSTA $012F\nq3: PLY\nRTL\n"
    "STA $0D\nJSL $0DBBA1\nORA $0D\nRTS\n"
    "LDA $0D30,X\nXBA\nLDA $0D10,X\n"
    "pan: REP #$20\nPHX\nLDX #$00\nSEC\nSBC $E2\nSEC\nSBC #$0050\nCMP #$0050\nBCC found\n"
    "INX\nCMP #$0000\nBMI found\nINX\n"
    "found: SEP #$20\nLDA $0DBB5B,X\nPLX\nRTL\n"
    ".db $A0,$A1,$A2,$A3,$A4,$A5,$A6,$A7\n"
    "SEC\nSBC $E2\nLSR A\nLSR A\nLSR A\nLSR A\nLSR A\nPHX\nTAX\nLDA $0DBBC8,X\nPLX\nRTL\n";
constexpr uint8_t kBandPan[3] = {0x01, 0x40, 0x80};

class SfxStereoPan : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0DBB5B, kPanCode);
    fx_.rom().put_bytes(0x0DBBE0, {0xB0, 0xB1, 0xB2, 0xB3});  // read past the columns
    fx_.start(kRows, kRowCount);
  }
  void sprite_at(uint8_t slot, uint16_t x, uint16_t camera) {
    fx_.wram8(0x7E0D10 + slot, uint8_t(x));
    fx_.wram8(0x7E0D30 + slot, uint8_t(x >> 8));
    fx_.wram16(0x7E00E2, camera);
  }
  GameFixture fx_;
};

TEST_F(SfxStereoPan, ThreeBandsAroundTheScreenCentre) {
  struct Case {
    uint16_t x, camera;
    int band;
  };
  const Case cases[] = {
      {0x014F, 0x0100, 1}, {0x0150, 0x0100, 0}, {0x019F, 0x0100, 0},
      {0x01A0, 0x0100, 2}, {0x00F0, 0x0100, 1}, {0x0200, 0x0000, 2},
      {0x8000, 0x0000, 2}, {0x804F, 0x0000, 2}, {0x8050, 0x0000, 1},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    sprite_at(4, c.x, c.camera);
    fx_.cpu().X = 4;
    fx_.call(kSprite, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().A & 0xFF, kBandPan[c.band]) << std::hex << c.x;
    EXPECT_EQ(fx_.cpu().X, 4) << std::hex << c.x;
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().c, c.band == 0 ? 0 : 1) << std::hex << c.x;
    fx_.expect_wram_changes({});
  }
}

TEST_F(SfxStereoPan, HighByteKeepsTheDistanceAndFlagsDescribeX) {
  sprite_at(0, 0x0120, 0x0100);  // d = $0020 - $0050 = $FFD0
  fx_.cpu().X = 0;
  fx_.call(kSprite, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A, 0xFF40);
  EXPECT_EQ(fx_.cpu().c, 1);
  EXPECT_EQ(fx_.cpu().z, 1);  // from the restored X = 0
}

TEST_F(SfxStereoPan, SixteenBitEntriesReadTheNextSlotAsHighByte) {
  // Ancilla slot 2 low byte $A0 with slot 3's low byte $00 as the high byte.
  fx_.wram8(0x7E0C06, 0xA0);
  fx_.wram8(0x7E0C07, 0x00);
  fx_.wram8(0x7E0C1A, 0x7F);  // the high byte of slot 2, unused at 16 bits
  fx_.cpu().X = 2;
  fx_.call(kAncilla, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, kBandPan[2]);
  EXPECT_EQ(fx_.cpu().m, 1);
  // The player's position is the word itself.
  fx_.wram16(0x7E0022, 0x0160);
  fx_.wram16(0x7E00E2, 0x0100);
  fx_.call(kRuza, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().A & 0xFF, kBandPan[0]);
}

TEST_F(SfxStereoPan, ArbitraryColumnsUseTheLowBytesOnly) {
  struct Case {
    uint16_t a, camera;
    uint8_t pan;
  };
  for (const Case &c :
       {Case{0x0010, 0x12F0, 0xA1}, Case{0x550F, 0x00F0, 0xA0}, Case{0x00EF, 0x00F0, 0xA7}}) {
    fx_.wram16(0x7E00E2, c.camera);
    fx_.set_width(kM1X1);
    fx_.cpu().A = c.a;
    fx_.cpu().X = 9;
    fx_.call(kArbitrary, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.pan) << std::hex << c.a;
    EXPECT_EQ(fx_.cpu().X, 9);
  }
}

TEST_F(SfxStereoPan, QueuesOnlyIntoAFreeByte) {
  const uint32_t queues[3] = {kQueue1, kQueue2, kQueue3};
  for (int q = 0; q < 3; ++q) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      fx_.start(kRows, kRowCount);
      sprite_at(5, 0x0010, 0x0000);  // left band
      fx_.cpu().X = 5;
      fx_.set_width(w);
      fx_.cpu().Y = 0x33;
      fx_.cpu().A = 0x0A05;
      fx_.call(queues[q], w, GameFixture::Via::Jsl);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E000D, 0x05}};
      if (w == kM0X1) expected.push_back({0x7E000E, 0x0A});
      fx_.expect_wram_changes(expected);  // the diff leaves out the stack page
      for (int other = 0; other < 3; ++other)
        EXPECT_EQ(fx_.wram8(0x7E012D + other), other == q ? 0x45 : 0x00) << q << " " << w;
      EXPECT_EQ(fx_.cpu().X, 5);
      EXPECT_EQ(fx_.cpu().Y, 0x33);
      EXPECT_EQ(fx_.cpu().m, 1);

      // A second request in the frame is dropped and changes nothing but N and Z.
      fx_.set_width(w);
      fx_.cpu().A = 0x0A07;
      revoze_set_c(&fx_.cpu(), true);
      fx_.call(queues[q], w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.wram8(0x7E012D + q), 0x45);
      EXPECT_EQ(fx_.cpu().A, 0x0A07);
      EXPECT_EQ(fx_.cpu().c, 1);
      EXPECT_EQ(fx_.cpu().m, w == kM1X1 ? 1 : 0);
    }
  }
}

TEST_F(SfxStereoPan, MatchesTheInterpreter) {
  struct Case {
    uint16_t x, camera;
  };
  const Case cases[] = {{0x014F, 0x0100}, {0x0150, 0x0100}, {0x01A0, 0x0100},
                        {0x8050, 0x0000}, {0x0010, 0x00F0}, {0x00FF, 0xFF00}};
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      for (int s = 0; s < 16; ++s) {
        f.wram8(0x7E0D10 + s, uint8_t(c.x + s));
        f.wram8(0x7E0D30 + s, uint8_t(c.x >> 8));
        f.wram8(0x7E0C04 + s, uint8_t(c.x + 3 * s));
        f.wram8(0x7E0C18 + s, uint8_t(c.x >> 8));
      }
      f.wram16(0x7E0022, c.x);
      f.wram16(0x7E00E2, c.camera);
      f.wram8(0x7E012E, uint8_t(c.x & 1));  // queue 2 busy on odd positions
      f.cpu().A = c.x & 0x00FF;             // a 16-bit index stays inside the ROM's tables
      f.cpu().X = 3;
      f.cpu().Y = 0x11;
    };
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      for (uint32_t pc : {kAncilla, kRuza, kSprite, kArbitrary}) {
        EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up, GameFixture::Via::Jsl), "")
            << std::hex << pc << " " << c.x << " " << w;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc << " " << w;
      }
    }
    for (GameWidth w : {kM0X1, kM1X1}) {
      for (uint32_t pc : {kQueue1, kQueue2, kQueue3, kPan}) {
        EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up, GameFixture::Via::Jsl), "")
            << std::hex << pc << " " << c.x << " " << w;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc << " " << w;
      }
      EXPECT_EQ(fx_.compare_with_interpreter(kBB98, w, set_up), "") << std::hex << c.x << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
  }
}

}  // namespace
