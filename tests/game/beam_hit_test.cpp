// The beam-hit burst: four parts from the countdown's frame, the OAM finishing
// sequence that marks parts off screen, and the end of the burst.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int Ancilla04_BeamHit_M1X1(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X0(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kBeamHit = 0x088D19, kBounds = 0x08862A, kCaller = 0x089900;

const DispatchEntry kRows[] = {
    {kBounds,
     {nullptr, nullptr, Ancilla_ReturnIfOutsideBounds_M1X0, Ancilla_ReturnIfOutsideBounds_M1X1},
     0},
    {kBeamHit, {nullptr, nullptr, nullptr, Ancilla04_BeamHit_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8CD9-$08:8D67: invented tables (frame-major) and the handler.
const char kCode[] =
    ".db $F8,$00,$F8,$00, $F9,$01,$F9,$01, $FA,$02,$FA,$02, $FB,$03,$FB,$03\n"
    ".db $F8,$F8,$00,$00, $F7,$F7,$01,$01, $F6,$F6,$02,$02, $F5,$F5,$03,$03\n"
    ".db $7E,$00,$01,$02, $10,$11,$12,$13, $20,$21,$22,$23, $30,$31,$32,$33\n"
    ".db $00,$40,$80,$C0, $00,$40,$80,$C0, $00,$40,$80,$C0, $01,$41,$81,$C1\n"
    "JSR $862A\nLDA $0C68,X\nBNE draw\nJMP $E5D8\n"
    "draw: LSR A\nSTA $02\nLDX #$03\nLDY #$00\n"
    "part: STX $03\nLDA $02\nASL A\nASL A\nCLC\nADC $03\nTAX\n"
    "LDA $00\nCLC\nADC $8CD9,X\nSTA ($90),Y\nINY\nLDA $01\nCLC\nADC $8CE9,X\nSTA ($90),Y\nINY\n"
    "LDA $8CF9,X\nCLC\nADC #$82\nSTA ($90),Y\nINY\n"
    "LDA $8D09,X\nORA #$02\nORA $04\nSTA ($90),Y\nINY\nLDX $03\nDEX\nBPL part\n"
    "LDX $0FA0\nLDY #$00\nLDA #$03\nJMP $FB44\n";

// $08:FB44-$08:FBA5, the shared finishing sequence.
const char kFinishCode[] =
    "JSR $FBA6\nLDY #$00\n"
    "entry: PHY\nTYA\nLSR A\nLSR A\nTAY\nLDA $0B\nBPL put\nLDA ($92),Y\nAND #$02\n"
    "put: STA ($92),Y\nPLY\nLDX #$00\nLDA ($90),Y\nSEC\nSBC $07\nBPL xpos\nDEX\n"
    "xpos: CLC\nADC $02\nSTA $04\nTXA\nADC $03\nSTA $05\nJSR $FBC9\nBCC yprobe\n"
    "PHY\nTYA\nLSR A\nLSR A\nTAY\nLDA ($92),Y\nORA #$01\nSTA ($92),Y\nPLY\n"
    "yprobe: INY\nLDX #$00\nLDA ($90),Y\nSEC\nSBC $06\nBPL ypos\nDEX\n"
    "ypos: CLC\nADC $00\nSTA $09\nTXA\nADC $01\nSTA $0A\nJSR $FBD6\nBCC next\n"
    "LDA #$F0\nSTA ($90),Y\nnext: INY\nINY\nINY\nDEC $08\nBPL entry\nJMP $A752\n";

// Stand-ins for the three helpers at $08:FBA6 (its body at $08:FC00), $08:FBC9
// and $08:FBD6, written
// from their contracts.
const char kFillCode[] =
    "STY $0B\nSTA $08\nLDA $0BFA,X\nSTA $00\nLDA $0C0E,X\nSTA $01\n"
    "LDA $0C04,X\nSTA $02\nLDA $0C18,X\nSTA $03\n"
    "LDA $00\nSEC\nSBC $E8\nSTA $06\nLDA $02\nSEC\nSBC $E2\nSTA $07\nRTS\n";
const char kXTestCode[] = "REP #$20\nLDA $04\nSEC\nSBC $E2\nCMP #$0100\nSEP #$20\nRTS\n";
const char kYTestCode[] =
    "REP #$20\nLDA $09\nPHA\nCLC\nADC #$0010\nSTA $09\nSEC\nSBC $E8\nCMP #$0100\nPLA\n"
    "STA $09\nSEP #$20\nRTS\n";

const char kBoundsCode[] =
    "out: PLA\nPLA\nSTZ $0C4A,X\nRTS\n.db $20,$10\n"
    "LDY $0C7C,X\nLDA $8628,Y\nSTA $04\nLDY $0C86,X\n"
    "LDA $0C04,X\nSEC\nSBC $E2\nCMP #$F4\nBCS out\nSTA $00\n"
    "LDA $0BFA,X\nSEC\nSBC $E8\nCMP #$F0\nBCS out\nSTA $01\nRTS\n";

class BeamHit : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088CD9, kCode);
    fx_.code(0x08FB44, kFinishCode);
    fx_.code(0x08FBA6, "JMP $FC00\n");
    fx_.code(0x08FC00, kFillCode);
    fx_.code(0x08FBC9, kXTestCode);
    fx_.code(0x08FBD6, kYTestCode);
    fx_.code(0x088622, kBoundsCode);
    // The ancilla loop's call (interpreted): the bounds test's exit returns
    // past the handler to here.
    fx_.code(kCaller, "JSR $8D19\nRTS\n");
    fx_.code(0x08E5D8, "STZ $0C4A,X\nRTS\n");
    fx_.code(0x08A752, "LDX $0FA0\nRTS\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct Case {
  const char *name;
  uint8_t countdown;
  uint16_t x, y;  // camera at ($0300, $0100)
};

void set_up(GameFixture &f, const Case &c) {
  const uint8_t s = 6;
  f.cpu().DB = 0x08;
  f.cpu().X = s;
  f.wram8(0x7E0FA0, s);
  f.wram8(0x7E0C4A + s, 0x04);
  f.wram8(0x7E0C68 + s, c.countdown);
  f.wram8(0x7E0C7C + s, 0);
  f.wram8(0x7E0C04 + s, uint8_t(c.x));
  f.wram8(0x7E0C18 + s, uint8_t(c.x >> 8));
  f.wram8(0x7E0BFA + s, uint8_t(c.y));
  f.wram8(0x7E0C0E + s, uint8_t(c.y >> 8));
  f.wram16(0x7E00E2, 0x0300);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E0090, 0x0900);
  f.wram16(0x7E0092, 0x0B00);
  f.wram_bytes(0x7E0B00, {0xEE, 0xEE, 0xEE, 0xEE});
}

const Case kCases[] = {
    {"countdown 7, mid screen", 7, 0x0380, 0x0170},
    {"countdown 6, left edge", 6, 0x0302, 0x0170},
    {"countdown 4, right edge", 4, 0x03F0, 0x0170},
    {"countdown 1, bottom edge", 1, 0x0380, 0x01EC},
    {"countdown 7, below the bottom edge", 7, 0x0380, 0x01EE},
    {"countdown 2, top edge", 2, 0x0380, 0x0101},
    {"countdown 0 frees", 0, 0x0380, 0x0170},
    {"outside the screen box", 7, 0x03F5, 0x0170},
};

TEST_F(BeamHit, MatchesTheInterpreter) {
  for (const Case &c : kCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kCaller, kM1X1,
                                           [&c](GameFixture &f) { set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().X, 6) << c.name;
  }
}

TEST_F(BeamHit, DrawsFourPartsOfTheFrame) {
  set_up(fx_, kCases[0]);  // countdown 7: frame 3; screen ($80, $70)
  fx_.call(kBeamHit, kM1X1);
  const auto changes = fx_.wram_changes();
  auto at = [this](uint32_t a) { return fx_.wram8(0x7E0900 + a); };
  // Parts 3, 2, 1, 0 of frame 3 at Y = 0, 4, 8, 12.
  const uint8_t want[16] = {0x83, 0x73, 0xB5, 0xE3, 0x7B, 0x73, 0xB4, 0xA3,
                            0x83, 0x65, 0xB3, 0x63, 0x7B, 0x65, 0xB2, 0x23};
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(at(i), want[i]) << i;
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(fx_.wram8(0x7E0B00 + n), 0x00) << n;
  EXPECT_EQ(fx_.wram8(0x7E0C4A + 6), 0x04);
}

TEST_F(BeamHit, PartsOffScreenAreMarked) {
  // Left edge, countdown 6 (frame 3): screen X 2; parts 2 and 0 are 5 px left.
  set_up(fx_, kCases[1]);
  fx_.call(kBeamHit, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0B00), 0x00);  // part 3
  EXPECT_EQ(fx_.wram8(0x7E0B01), 0x01);  // part 2
  EXPECT_EQ(fx_.wram8(0x7E0B02), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0B03), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0900), 0x05);  // byte 0 kept
  EXPECT_EQ(fx_.wram8(0x7E0904), 0xFD);

  // Bottom edge, countdown 7 (frame 3) at screen Y $EE: parts 3 and 2 lie 3
  // lower, at 241 (off: moved to $F0); parts 1 and 0 lie 11 higher.
  fx_.start(kRows, kRowCount);
  set_up(fx_, kCases[0]);
  fx_.wram8(0x7E0BFA + 6, 0xEE);
  fx_.call(kBeamHit, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0901), 0xF0);
  EXPECT_EQ(fx_.wram8(0x7E0905), 0xF0);
  EXPECT_EQ(fx_.wram8(0x7E0909), 0xE3);
  EXPECT_EQ(fx_.wram8(0x7E090D), 0xE3);
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(fx_.wram8(0x7E0B00 + n), 0x00) << n;
}

TEST_F(BeamHit, CountdownZeroFreesWithoutDrawing) {
  set_up(fx_, kCases[6]);
  fx_.call(kBeamHit, kM1X1);
  fx_.expect_wram_changes({{0x7E0000, 0x80}, {0x7E0001, 0x70}, {0x7E0004, 0x20},
                           {0x7E0C4A + 6, 0x00}});
}

TEST_F(BeamHit, TileWrapsPastFF) {
  set_up(fx_, kCases[3]);  // frame 0: part 0's tile entry is $7E
  fx_.wram8(0x7E0BFA + 6, 0x70);
  fx_.call(kBeamHit, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E090E), 0x00);
}

}  // namespace
