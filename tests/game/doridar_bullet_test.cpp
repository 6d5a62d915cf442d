// Doridar block bullets: the four-way spawn around the block, the bullet's
// handler (masked movement, animation, hit into the beam-hit burst) and its
// two-entry drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int DoridarBlock_SpawnBullets_M1X1(CpuState *cpu);
int Ancilla01_DoridarBullet_M1X1(CpuState *cpu);
int DoridarnBlast_Draw_M1X1(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X0(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSpawn = 0x0881A7, kBullet = 0x08851B, kDraw = 0x088650,
                   kBounds = 0x08862A, kCaller = 0x089900;

const DispatchEntry kRows[] = {
    {kSpawn, {nullptr, nullptr, nullptr, DoridarBlock_SpawnBullets_M1X1}, 0},
    {kBullet, {nullptr, nullptr, nullptr, Ancilla01_DoridarBullet_M1X1}, 0},
    {kBounds,
     {nullptr, nullptr, Ancilla_ReturnIfOutsideBounds_M1X0, Ancilla_ReturnIfOutsideBounds_M1X1},
     0},
    {kDraw, {nullptr, nullptr, nullptr, DoridarnBlast_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:819F-$08:8241: invented offsets (+$100) and the spawner.
const char kSpawnCode[] =
    ".db $F0,$10,$F8,$08\n.db $F4,$0C,$FC,$04\n"
    "LDA #$03\nSTA $0FB5\nLDA $029E,X\nCMP #$FF\nBNE alt\nLDA #$00\n"
    "alt: STA $05\nLDA $0C04,X\nSTA $00\nLDA $0C18,X\nSTA $01\n"
    "LDA $0BFA,X\nSEC\nSBC $05\nSTA $02\nLDA $0C0E,X\nSBC #$00\nSTA $03\nLDA $0C7C,X\nSTA $04\n"
    "next: LDY #$04\nLDA #$01\nJSL $0FF577\nBMI none\nPHX\nLDA #$01\nSTA $0C4A,Y\nTAX\n"
    "LDA $806F,X\nSTA $0C90,Y\nLDA #$04\nSTA $0C54,Y\nLDA #$00\nSTA $0C5E,Y\nSTA $0280,Y\n"
    "LDX $0FB5\nTXA\nSTA $0C72,Y\n"
    "LDA $00\nCLC\nADC $819F,X\nSTA $0C04,Y\nLDA $01\nADC #$FF\nSTA $0C18,Y\n"
    "LDA $02\nCLC\nADC $81A3,X\nSTA $0BFA,Y\nLDA $03\nADC #$FF\nSTA $0C0E,Y\n"
    "JSL $0FFD52\nLDA $8050,X\nSTA $0C2C,Y\nLDA $805C,X\nSTA $0C22,Y\n"
    "LDA $04\nSTA $0C7C,Y\nLDA $0476\nSTA $03CA,Y\nPLX\n"
    "none: DEC $0FB5\nBPL next\nRTS\n";

// $08:8515-$08:8561: invented masks and the handler.
const char kBulletCode[] =
    ".db $00,$00,$00,$00,$01,$03\n"
    "LDA $11\nBNE draw\nLDY $0C54,X\nLDA $1A\nAND $8515,Y\nBNE anim\nJSR $9080\nJSR $908B\n"
    "anim: LDA $0C68,X\nBNE coll\nLDA #$03\nSTA $0C68,X\nLDA $0C54,X\nINC A\nCMP #$06\n"
    "BCC frame\nLDA #$04\nframe: STA $0C54,X\n"
    "coll: JSR $8D68\nBCS hit\nJSR $897B\nBCC draw\n"
    "hit: LDA #$04\nSTA $0C4A,X\nLDA #$07\nSTA $0C68,X\nLDA #$10\nSTA $0C90,X\n"
    "draw: JMP $8650\n";

// $08:8622-$08:86D1: the bounds test, the attribute pair at $864E and the
// drawing.
const char kDrawCode[] =
    "out: PLA\nPLA\nSTZ $0C4A,X\nRTS\n.db $20,$10\n"
    "LDY $0C7C,X\nLDA $8628,Y\nSTA $04\nLDY $0C86,X\n"
    "LDA $0C04,X\nSEC\nSBC $E2\nCMP #$F4\nBCS out\nSTA $00\n"
    "LDA $0BFA,X\nSEC\nSBC $E8\nCMP #$F0\nBCS out\nSTA $01\nRTS\n"
    ".db $00,$0C\n"
    "JSR $862A\nLDY $0C5E,X\nLDA $04\nORA $864E,Y\nSTA $04\nLDA $0280,X\nBEQ index\n"
    "LDA #$30\nTSB $04\n"
    "index: LDA $0C72,X\nASL A\nASL A\nADC $0C72,X\nADC $0C72,X\nADC $0C54,X\nTAX\nLDY #$00\n"
    "LDA $85C2,X\nCLC\nADC $00\nSTA ($90),Y\nLDA $85DA,X\nCLC\nADC $00\nLDY #$04\nSTA ($90),Y\n"
    "LDA $85F2,X\nBMI y1\nCLC\nADC $01\nLDY #$01\nSTA ($90),Y\n"
    "y1: LDA $860A,X\nBMI tiles\nCLC\nADC $01\nLDY #$05\nSTA ($90),Y\n"
    "tiles: LDA $8562,X\nCLC\nADC #$82\nLDY #$02\nSTA ($90),Y\n"
    "LDA $857A,X\nCLC\nADC #$82\nLDY #$06\nSTA ($90),Y\n"
    "LDA $8592,X\nORA $04\nLDY #$03\nSTA ($90),Y\nLDA $85AA,X\nORA $04\nLDY #$07\nSTA ($90),Y\n"
    "LDA #$00\nSTA ($92)\nLDY #$01\nSTA ($92),Y\nJMP $A752\n";

// The eight 24-byte drawing tables at $08:8562 (invented): tiles, attributes,
// X offsets, Y offsets ($90 in entry 1 of every seventh index: not written).
std::string draw_tables() {
  std::string s;
  auto table = [&s](int base, int step, bool hide) {
    s += ".db ";
    for (int i = 0; i < 24; ++i) {
      int v = (base + i * step) & 0xFF;
      if (hide && i % 7 == 3) v = 0x90;
      s += "$" + std::string(1, "0123456789ABCDEF"[v >> 4]) + "0123456789ABCDEF"[v & 15];
      s += i < 23 ? "," : "\n";
    }
  };
  table(0x7E, 1, false);   // $8562 tile of entry 0 (- $82; $7E wraps to 0)
  table(0x40, 1, false);   // $857A tile of entry 1
  table(0x02, 0x40, false);  // $8592 attributes of entry 0
  table(0x03, 0x40, false);  // $85AA attributes of entry 1
  table(0xF8, 1, false);   // $85C2 X of entry 0
  table(0x00, 1, false);   // $85DA X of entry 1
  table(0x00, 2, false);   // $85F2 Y of entry 0 (up to $2E)
  table(0x08, 1, true);    // $860A Y of entry 1
  return s;
}

void stand_ins(GameFixture &fx) {
  // Ancilla_AllocInit: slots from the list at $60, one per call ($FF: none).
  fx.code(0x0FF577, "PHX\nLDX $50\nINC $50\nLDA $60,X\nPLX\nTAY\nRTL\n");
  // Ancilla_TerminateIfOffscreen: frees slot Y when its X low byte is $F0 or more.
  fx.code(0x0FFD52, "LDA $0C04,Y\nCMP #$F0\nBCC keep\nLDA #$00\nSTA $0C4A,Y\nkeep: RTL\n");
  fx.code(0x089080, "INC $0C04,X\nRTS\n");  // Ancilla_MoveX
  fx.code(0x08908B, "INC $0BFA,X\nRTS\n");  // Ancilla_MoveY
  fx.code(0x088D68, "LDA $57\nLSR A\nRTS\n");  // sprite collision: carry = bit 0 of $57
  fx.code(0x08897B, "LDA $58\nLSR A\nRTS\n");  // staggered tile test: carry = bit 0 of $58
  fx.code(0x08A752, "LDX $0FA0\nRTS\n");
  // Speeds by direction and the type-1 OAM count.
  fx.code(0x088050, ".db $D0,$30,$00,$00\n");
  fx.code(0x08805C, ".db $00,$00,$D0,$30\n");
  fx.code(0x08806F, ".db $00,$08\n");
}

class DoridarBullet : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x08819F, kSpawnCode);
    fx_.code(0x088515, kBulletCode);
    fx_.code(0x088562, draw_tables());
    fx_.code(0x088622, kDrawCode);
    stand_ins(fx_);
    fx_.code(kCaller, "JSR $851B\nRTS\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// --- spawner ---------------------------------------------------------------

struct SpawnCase {
  const char *name;
  uint8_t altitude, slots[4];
  uint16_t x, y;
};

void spawn_set_up(GameFixture &f, const SpawnCase &c) {
  const uint8_t block = 2;
  f.cpu().DB = 0x08;
  f.cpu().X = block;
  f.wram8(0x7E0050, 0);
  for (int i = 0; i < 4; ++i) f.wram8(0x7E0060 + i, c.slots[i]);
  f.wram8(0x7E029E + block, c.altitude);
  f.wram8(0x7E0C04 + block, uint8_t(c.x));
  f.wram8(0x7E0C18 + block, uint8_t(c.x >> 8));
  f.wram8(0x7E0BFA + block, uint8_t(c.y));
  f.wram8(0x7E0C0E + block, uint8_t(c.y >> 8));
  f.wram8(0x7E0C7C + block, 1);
  f.wram8(0x7E0476, 1);
}

const SpawnCase kSpawnCases[] = {
    {"four slots", 0x00, {9, 8, 7, 6}, 0x0480, 0x0230},
    {"altitude $FF counts as 0", 0xFF, {9, 8, 7, 6}, 0x0480, 0x0230},
    {"altitude 5 borrows", 0x05, {9, 8, 7, 6}, 0x0480, 0x0203},
    {"no slot for two directions", 0x00, {9, 0xFF, 7, 0xFF}, 0x0480, 0x0230},
    {"one bullet off screen", 0x00, {9, 8, 7, 6}, 0x04F0, 0x0230},
};

TEST_F(DoridarBullet, SpawnerMatchesTheInterpreter) {
  for (const SpawnCase &c : kSpawnCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kSpawn, kM1X1,
                                           [&c](GameFixture &f) { spawn_set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(DoridarBullet, SpawnerPlacesOneBulletPerDirection) {
  spawn_set_up(fx_, kSpawnCases[2]);  // block at ($0480, $0203), altitude 5
  fx_.call(kSpawn, kM1X1);
  // Direction 3 in the first slot (9), 0 in the last (6).
  const struct {
    uint8_t slot, dir;
    uint16_t x, y;
    uint8_t sx, sy;
  } want[] = {{9, 3, 0x0480 + 0x08 - 0x100, 0x01FE + 0x04 - 0x100, 0x00, 0x30},
              {8, 2, 0x0480 + 0xF8 - 0x100, 0x01FE + 0xFC - 0x100, 0x00, 0xD0},
              {7, 1, 0x0480 + 0x10 - 0x100, 0x01FE + 0x0C - 0x100, 0x30, 0x00},
              {6, 0, 0x0480 + 0xF0 - 0x100, 0x01FE + 0xF4 - 0x100, 0xD0, 0x00}};
  for (const auto &w : want) {
    EXPECT_EQ(fx_.wram8(0x7E0C4A + w.slot), 0x01) << int(w.slot);
    EXPECT_EQ(fx_.wram8(0x7E0C72 + w.slot), w.dir);
    EXPECT_EQ(fx_.wram8(0x7E0C90 + w.slot), 0x08);
    EXPECT_EQ(fx_.wram8(0x7E0C54 + w.slot), 0x04);
    EXPECT_EQ(fx_.wram8(0x7E0C04 + w.slot) | fx_.wram8(0x7E0C18 + w.slot) << 8, w.x);
    EXPECT_EQ(fx_.wram8(0x7E0BFA + w.slot) | fx_.wram8(0x7E0C0E + w.slot) << 8, w.y);
    EXPECT_EQ(fx_.wram8(0x7E0C2C + w.slot), w.sx);
    EXPECT_EQ(fx_.wram8(0x7E0C22 + w.slot), w.sy);
    EXPECT_EQ(fx_.wram8(0x7E0C7C + w.slot), 0x01);
    EXPECT_EQ(fx_.wram8(0x7E03CA + w.slot), 0x01);
  }
  EXPECT_EQ(fx_.wram8(0x7E0FB5), 0xFF);
}

TEST_F(DoridarBullet, OffScreenBulletIsFreedButStillFilledIn) {
  spawn_set_up(fx_, kSpawnCases[4]);  // direction 1 lands at X low $00; 3 at $F8
  fx_.call(kSpawn, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0C4A + 9), 0x00);  // direction 3: $04F0 + 8 - $100 = $03F8
  EXPECT_EQ(fx_.wram8(0x7E0C2C + 9), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0C22 + 9), 0x30);
  EXPECT_EQ(fx_.wram8(0x7E0C7C + 9), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0C4A + 8), 0x01);
}

// --- handler and drawing ---------------------------------------------------

struct FrameCase {
  const char *name;
  uint8_t submodule, frame_counter, frame, timer, sprite_hit, tile_hit, dir, step, flag;
  uint16_t x;  // camera X $0400
};

void frame_set_up(GameFixture &f, const FrameCase &c) {
  const uint8_t s = 3;
  f.cpu().DB = 0x08;
  f.cpu().X = s;
  f.wram8(0x7E0FA0, s);
  f.wram8(0x7E0C4A + s, 0x01);
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E001A, c.frame_counter);
  f.wram8(0x7E0C54 + s, c.frame);
  f.wram8(0x7E0C68 + s, c.timer);
  f.wram8(0x7E0C72 + s, c.dir);
  f.wram8(0x7E0C5E + s, c.step);
  f.wram8(0x7E0280 + s, c.flag);
  f.wram8(0x7E0C7C + s, 0);
  f.wram8(0x7E0057, c.sprite_hit);
  f.wram8(0x7E0058, c.tile_hit);
  f.wram8(0x7E0C04 + s, uint8_t(c.x));
  f.wram8(0x7E0C18 + s, uint8_t(c.x >> 8));
  f.wram8(0x7E0BFA + s, 0x50);
  f.wram8(0x7E0C0E + s, 0x03);
  f.wram16(0x7E00E2, 0x0400);
  f.wram16(0x7E00E8, 0x0300);
  f.wram16(0x7E0090, 0x0820);
  f.wram16(0x7E0092, 0x0A08);
  f.wram_bytes(0x7E0820, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
}

const FrameCase kFrameCases[] = {
    {"moves, timer running", 0, 0x10, 4, 2, 0, 0, 0, 0, 0, 0x0440},
    {"masked frame: no move", 0, 0x11, 5, 2, 0, 0, 1, 1, 0, 0x0440},
    {"timer 0: frame 4 -> 5", 0, 0x10, 4, 0, 0, 0, 2, 0, 1, 0x0440},
    {"timer 0: frame 5 -> 4", 0, 0x10, 5, 0, 0, 0, 3, 1, 0, 0x0440},
    {"sprite hit", 0, 0x10, 4, 2, 1, 0, 1, 0, 0, 0x0440},
    {"tile hit", 0, 0x10, 4, 2, 0, 1, 1, 0, 0, 0x0440},
    {"submodule: draw only", 1, 0x10, 4, 0, 1, 1, 3, 0, 0, 0x0440},
    {"hidden Y byte (index 10)", 0, 0x11, 4, 2, 0, 0, 1, 0, 0, 0x0440},
    {"X wraps at the right edge", 0, 0x11, 4, 2, 0, 0, 0, 0, 0, 0x04F0},
    {"outside the screen box", 0, 0x10, 4, 2, 0, 0, 0, 0, 0, 0x04F3},
};

TEST_F(DoridarBullet, HandlerMatchesTheInterpreter) {
  for (const FrameCase &c : kFrameCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kCaller, kM1X1,
                                           [&c](GameFixture &f) { frame_set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().X, 3) << c.name;
  }
}

TEST_F(DoridarBullet, HitTurnsTheSlotIntoTheBurstAndStillDraws) {
  frame_set_up(fx_, kFrameCases[5]);
  fx_.call(kCaller, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0C4A + 3), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0C68 + 3), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0C90 + 3), 0x10);
  // Direction 1, frame 4: index 10. Screen ($41, $51) after the move.
  EXPECT_EQ(fx_.wram8(0x7E0820), uint8_t(0x41 + 0xF8 + 10));
  EXPECT_EQ(fx_.wram8(0x7E0821), uint8_t(0x51 + 20));
  EXPECT_EQ(fx_.wram8(0x7E0822), uint8_t(0x7E + 10 + 0x82));
  EXPECT_EQ(fx_.wram8(0x7E0823), uint8_t((0x02 + 10 * 0x40) | 0x20));
  EXPECT_EQ(fx_.wram8(0x7E0824), uint8_t(0x41 + 10));
  EXPECT_EQ(fx_.wram8(0x7E0825), 0xEE);  // index 10 hides entry 1's Y
  EXPECT_EQ(fx_.wram8(0x7E0826), uint8_t(0x40 + 10 + 0x82));
  EXPECT_EQ(fx_.wram8(0x7E0827), uint8_t((0x03 + 10 * 0x40) | 0x20));
  EXPECT_EQ(fx_.wram8(0x7E0A08), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0A09), 0x00);
}

TEST_F(DoridarBullet, HiddenYOffsetLeavesTheByteUnwritten) {
  frame_set_up(fx_, kFrameCases[7]);  // direction 1, frame 4: index 10, no move
  fx_.call(kCaller, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0825), 0xEE);  // entry 1's Y byte untouched
  EXPECT_EQ(fx_.wram8(0x7E0824), uint8_t(0x40 + 10));
  EXPECT_EQ(fx_.wram8(0x7E0826), uint8_t(0x40 + 10 + 0x82));
  EXPECT_EQ(fx_.wram8(0x7E0821), uint8_t(0x50 + 20));
}

TEST_F(DoridarBullet, AnimationAlternatesFourAndFive) {
  const struct {
    uint8_t frame, timer, frame_after, timer_after;
  } rows[] = {{4, 0, 5, 3}, {5, 0, 4, 3}, {4, 2, 4, 2}};
  for (const auto &r : rows) {
    fx_.start(kRows, kRowCount);
    FrameCase c = kFrameCases[0];
    c.frame = r.frame;
    c.timer = r.timer;
    frame_set_up(fx_, c);
    fx_.call(kCaller, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0C54 + 3), r.frame_after);
    EXPECT_EQ(fx_.wram8(0x7E0C68 + 3), r.timer_after);
  }
}

}  // namespace
