// The death poof and the falling drawings: entries from the frame tables in
// reverse order, the poof's frame from its timer and its 4-pixel shift, the
// priority override in collision mode 4, the falling figure's one- and
// four-entry frames, the beetle's frame-record pointer, and the return past
// the caller when the sprite is off screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"
#include "support/oam_correction_code.h"

int SpriteDeath_DrawPoof_M1X1(CpuState *cpu);
int SpriteDraw_FallingCrownBeetle_M1X1(CpuState *cpu);
int SpriteDraw_FallingHumanoid_M0X1(CpuState *cpu);
int SpriteDraw_FallingHumanoid_M1X1(CpuState *cpu);
int bank_06_FEB4_M1X1(CpuState *cpu);
int Sprite_CorrectOamEntries_M1X0(CpuState *cpu);
int Sprite_CorrectOamEntries_M1X1(CpuState *cpu);
int bank_06_FF26_M1X0(CpuState *cpu);
int bank_06_FF26_M1X1(CpuState *cpu);
int bank_06_FF49_M1X0(CpuState *cpu);
int bank_06_FF56_M1X0(CpuState *cpu);

namespace {

constexpr uint32_t kPoof = 0x06FB2A, kBeetle = 0x06FD17, kHumanoid = 0x06FE5B;
constexpr uint32_t kOuterPoof = 0x06A000, kOuterHumanoid = 0x06A020;

const char kPoofCode[] =
    "LDA $046C\nCMP #$04\nBNE prep\nLDA #$30\nSTA $0B89,X\n"
    "prep: JSR $E41E\nLDA $0E60,X\nAND #$20\nLSR A\nLSR A\nLSR A\nSTA $0C\nPHX\nLDA #$03\nSTA $00\n"
    "LDA $0DF0,X\nAND #$1C\nEOR #$1C\nCLC\nADC $00\nTAX\n"
    "entry: PHY\nLDA $FAEA,X\nBEQ skip\nINY\nINY\nSTA ($90),Y\n"
    "LDA $0FA9\nSEC\nSBC $0C\nCLC\nADC $FACA,X\nDEY\nSTA ($90),Y\n"
    "LDA $0FA8\nSEC\nSBC $0C\nCLC\nADC $FAAA,X\nDEY\nSTA ($90),Y\n"
    "LDA $05\nAND #$30\nORA $FB0A,X\nINY\nINY\nINY\nSTA ($90),Y\n"
    "skip: PLY\nINY\nINY\nINY\nINY\nDEX\nDEC $00\nBPL entry\n"
    "PLX\nLDY #$00\nLDA #$03\nJSR $FEBC\nRTS\n";

const char kBeetleCode[] =
    "LDA $0E20,X\nCMP #$13\nBNE other\nLDA $0DC0,X\nASL A\nASL A\nASL A\nADC #$E7\nSTA $08\n"
    "LDA #$FC\nBRA pointer\n"
    "other: LDA $0DC0,X\nASL A\nASL A\nASL A\nADC #$B7\nSTA $08\nLDA #$FC\n"
    "pointer: ADC #$00\nSTA $09\nLDA #$01\nJSL $05DF6C\nRTS\n";

const char kHumanoidCode[] =
    "JSR $E41E\nLDA $0DC0,X\nPHA\nASL A\nASL A\nSTA $06\nPLA\nPHX\nLDX #$00\nCMP #$0C\n"
    "BCS count\nAND #$03\nBNE count\nLDX #$03\ncount: STX $07\n"
    "entry: PHX\nTXA\nCLC\nADC $06\nTAX\nLDA $00\nCLC\nADC $FD43,X\nSTA ($90),Y\n"
    "LDA $02\nCLC\nADC $FD7B,X\nINY\nSTA ($90),Y\nLDA $FDB3,X\nINY\nSTA ($90),Y\n"
    "LDA $FDEB,X\nEOR $05\nINY\nSTA ($90),Y\nPHY\nTYA\nLSR A\nLSR A\nTAY\nLDA $FE23,X\n"
    "STA ($92),Y\nPLY\nINY\nPLX\nDEX\nBPL entry\nPLX\nLDY #$FF\nLDA $07\nJSR $FEBC\nRTS\n";

// The screen test: off screen ($0047 non-zero) it returns past its caller;
// on screen it leaves the screen position from the sprite and camera, the
// attribute byte and Y = 0 with an 8-bit accumulator.
const char kPrepCode[] =
    "SEP #$20\nLDA $0047\nBNE off\n"
    "LDA $0D10,X\nSEC\nSBC $E2\nSTA $00\nSTA $0FA8\n"
    "LDA $0D00,X\nSEC\nSBC $E8\nSTA $02\nSTA $0FA9\n"
    "LDA $0F50,X\nEOR $0B89,X\nSTA $05\nSTZ $04\nLDY #$00\nCLC\nRTS\n"
    "off: PLA\nPLA\nSEC\nRTS\n";

const DispatchEntry kRows[] = {
    {kPoof, {nullptr, nullptr, nullptr, SpriteDeath_DrawPoof_M1X1}, 0},
    {kBeetle, {nullptr, nullptr, nullptr, SpriteDraw_FallingCrownBeetle_M1X1}, 0},
    {kHumanoid,
     {nullptr, SpriteDraw_FallingHumanoid_M0X1, nullptr, SpriteDraw_FallingHumanoid_M1X1},
     0},
    {0x06FEB4, {nullptr, nullptr, nullptr, bank_06_FEB4_M1X1}, 0},
    {0x06FEBC, {nullptr, nullptr, Sprite_CorrectOamEntries_M1X0, Sprite_CorrectOamEntries_M1X1},
     0},
    {0x06FF26, {nullptr, nullptr, bank_06_FF26_M1X0, bank_06_FF26_M1X1}, 0},
    {0x06FF49, {nullptr, nullptr, bank_06_FF49_M1X0, nullptr}, 0},
    {0x06FF56, {nullptr, nullptr, bank_06_FF56_M1X0, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kSlot = 6;
constexpr uint16_t kLow = 0x0900, kHigh = 0x0A60;
constexpr uint8_t kScreenX = 0x60, kScreenY = 0x50;

// Invented frame tables.
uint8_t poof_x(int i) { return uint8_t(i); }
uint8_t poof_y(int i) { return uint8_t(0x10 + i); }
uint8_t poof_tile(int i) { return i % 5 == 1 ? 0 : uint8_t(0x80 + i); }
uint8_t poof_attr(int i) { return uint8_t(i & 0x0F); }
uint8_t fall_x(int i) { return uint8_t(i & 0x1F); }
uint8_t fall_y(int i) { return uint8_t(0x20 + (i & 0x1F)); }
uint8_t fall_tile(int i) { return uint8_t(0xA0 + i); }
uint8_t fall_attr(int i) { return uint8_t((i * 3) & 0xCF); }
uint8_t fall_size(int i) { return uint8_t(i & 1 ? 0x02 : 0x00); }

void images(GameFixture &fx) {
  std::vector<uint8_t> px, py, pt, pa, fx_, fy, ft, fa, fs;
  for (int i = 0; i < 32; ++i) {
    px.push_back(poof_x(i));
    py.push_back(poof_y(i));
    pt.push_back(poof_tile(i));
    pa.push_back(poof_attr(i));
  }
  for (int i = 0; i < 56; ++i) {
    fx_.push_back(fall_x(i));
    fy.push_back(fall_y(i));
    ft.push_back(fall_tile(i));
    fa.push_back(fall_attr(i));
    fs.push_back(fall_size(i));
  }
  fx.code(0x06E41E, kPrepCode);
  fx.code(0x05DF6C, "LDA $08\nSTA $0060\nLDA $09\nSTA $0061\nRTL\n");
  fx.code(kOuterPoof, "JSR $A010\nRTS\n");
  fx.code(0x06A010, "JSR $FB2A\nLDA #$55\nSTA $0040\nRTS\n");
  fx.code(kOuterHumanoid, "JSR $A030\nRTS\n");
  fx.code(0x06A030, "JSR $FE5B\nSEP #$20\nLDA #$55\nSTA $0040\nRTS\n");
  fx.code(0x06FEB4, kOamCorrectionCode);
  fx.rom().put_bytes(0x06FAAA, px);
  fx.rom().put_bytes(0x06FACA, py);
  fx.rom().put_bytes(0x06FAEA, pt);
  fx.rom().put_bytes(0x06FB0A, pa);
  fx.rom().put_bytes(0x06FD43, fx_);
  fx.rom().put_bytes(0x06FD7B, fy);
  fx.rom().put_bytes(0x06FDB3, ft);
  fx.rom().put_bytes(0x06FDEB, fa);
  fx.rom().put_bytes(0x06FE23, fs);
}

struct Sprite {
  uint8_t timer, props, mode, frame, off_screen;
};

void set_up(GameFixture &f, const Sprite &s) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram16(0x7E00E2, 0x1200);
  f.wram16(0x7E00E8, 0x0600);
  f.wram8(0x7E0D10 + kSlot, kScreenX);
  f.wram8(0x7E0D30 + kSlot, 0x12);
  f.wram8(0x7E0D00 + kSlot, kScreenY);
  f.wram8(0x7E0D20 + kSlot, 0x06);
  f.wram8(0x7E0F50 + kSlot, 0x2B);
  f.wram8(0x7E0B89 + kSlot, 0x10);
  f.wram8(0x7E0DF0 + kSlot, s.timer);
  f.wram8(0x7E0E60 + kSlot, s.props);
  f.wram8(0x7E046C, s.mode);
  f.wram8(0x7E0DC0 + kSlot, s.frame);
  f.wram8(0x7E0047, s.off_screen);
  f.wram16(0x7E0090, kLow);
  f.wram16(0x7E0092, kHigh);
  for (int i = 0; i < 16; ++i) f.wram8(0x7E0000 + kLow + i, 0x3C);
  for (int i = 0; i < 4; ++i) f.wram8(0x7E0000 + kHigh + i, 0x00);
}

uint8_t oam(GameFixture &f, int entry, int byte) {
  return f.wram8(0x7E0000 + kLow + 4 * entry + byte);
}

TEST(DeathPoof, DrawsTheFrameOfTheTimer) {
  struct Case {
    uint8_t timer, props, mode;
    int frame, shift;
    uint8_t priority;
  };
  const Case cases[] = {
      {0x1F, 0x00, 0, 0, 0, 0x10}, {0x00, 0x00, 0, 7, 0, 0x10}, {0x20, 0x00, 0, 7, 0, 0x10},
      {0x0C, 0x20, 0, 4, 4, 0x10}, {0x13, 0x00, 4, 3, 0, 0x30},
  };
  GameFixture fx;
  images(fx);
  for (const Case &c : cases) {
    fx.start(kRows, kRowCount);
    set_up(fx, {c.timer, c.props, c.mode, 0, 0});
    fx.call(kOuterPoof, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E0040), 0x55);
    EXPECT_EQ(fx.wram8(0x7E0B89 + kSlot), c.priority);
    const uint8_t attr = uint8_t((0x2B ^ c.priority) & 0x30);
    for (int k = 0; k < 4; ++k) {
      const int i = c.frame * 4 + 3 - k;
      if (poof_tile(i) == 0) {
        EXPECT_EQ(oam(fx, k, 0), 0x3C) << int(c.timer) << " entry " << k;
        EXPECT_EQ(oam(fx, k, 2), 0x3C) << int(c.timer) << " entry " << k;
        continue;
      }
      EXPECT_EQ(oam(fx, k, 0), uint8_t(kScreenX - c.shift + poof_x(i))) << int(c.timer) << k;
      EXPECT_EQ(oam(fx, k, 1), uint8_t(kScreenY - c.shift + poof_y(i))) << int(c.timer) << k;
      EXPECT_EQ(oam(fx, k, 2), poof_tile(i)) << int(c.timer) << k;
      EXPECT_EQ(oam(fx, k, 3), attr | poof_attr(i)) << int(c.timer) << k;
      EXPECT_EQ(fx.wram8(0x7E0000 + kHigh + k), 0x00) << int(c.timer) << k;
    }
    EXPECT_EQ(fx.cpu().X, kSlot);
  }
}

TEST(FallingHumanoid, DrawsOneOrFourEntries) {
  struct Case {
    uint8_t frame;
    int entries;
  };
  const Case cases[] = {{0, 4}, {4, 4}, {5, 1}, {8, 4}, {12, 1}, {13, 1}};
  GameFixture fx;
  images(fx);
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const Case &c : cases) {
      fx.start(kRows, kRowCount);
      set_up(fx, {0, 0, 0, c.frame, 0});
      fx.call(kOuterHumanoid, w);
      EXPECT_EQ(fx.wram8(0x7E0040), 0x55);
      for (int k = 0; k < c.entries; ++k) {
        const int i = c.frame * 4 + c.entries - 1 - k;
        EXPECT_EQ(oam(fx, k, 0), uint8_t(kScreenX + fall_x(i))) << int(c.frame) << k;
        EXPECT_EQ(oam(fx, k, 1), uint8_t(kScreenY + fall_y(i))) << int(c.frame) << k;
        EXPECT_EQ(oam(fx, k, 2), fall_tile(i)) << int(c.frame) << k;
        EXPECT_EQ(oam(fx, k, 3), uint8_t(fall_attr(i) ^ (0x2B ^ 0x10))) << int(c.frame) << k;
        EXPECT_EQ(fx.wram8(0x7E0000 + kHigh + k), fall_size(i)) << int(c.frame) << k;
      }
      if (c.entries == 1) {
        EXPECT_EQ(oam(fx, 1, 2), 0x3C) << int(c.frame);
      }
    }
  }
}

// The screen test returns past the drawing routine: nothing is drawn and the
// drawing routine's caller runs on.
TEST(FallingDrawings, OffScreenDrawsNothing) {
  GameFixture fx;
  images(fx);
  for (uint32_t outer : {kOuterPoof, kOuterHumanoid}) {
    fx.start(kRows, kRowCount);
    set_up(fx, {0x10, 0, 4, 0, 1});
    fx.call(outer, kM1X1);
    // Only the priority override (poof) happens before the screen test.
    if (outer == kOuterPoof)
      fx.expect_wram_changes({{0x7E0040, 0x55}, {0x7E0B89 + kSlot, 0x30}});
    else
      fx.expect_wram_changes({{0x7E0040, 0x55}});
  }
}

TEST(FallingCrownBeetle, PointsAtTheFrameRecord) {
  struct Case {
    uint8_t type, frame;
    uint16_t pointer;
  };
  const Case cases[] = {{0x13, 2, 0xFCF7}, {0x14, 5, 0xFCDF}, {0x14, 0x20, 0xFCB8},
                        {0x13, 0x1F, 0xFDDF}};
  GameFixture fx;
  images(fx);
  for (const Case &c : cases) {
    fx.start(kRows, kRowCount);
    set_up(fx, {0, 0, 0, c.frame, 0});
    fx.wram8(0x7E0E20 + kSlot, c.type);
    fx.call(kBeetle, kM1X1);
    EXPECT_EQ(fx.wram16(0x7E0060), c.pointer) << int(c.type) << " " << int(c.frame);
    EXPECT_EQ(fx.wram16(0x7E0008), c.pointer);
  }
}

TEST(FallingDrawings, MatchTheInterpreter) {
  GameFixture fx;
  images(fx);
  fx.code(kPoof, kPoofCode);
  fx.code(kBeetle, kBeetleCode);
  fx.code(kHumanoid, kHumanoidCode);
  fx.start(kRows, kRowCount);
  const Sprite sprites[] = {{0x1F, 0x00, 0, 0, 0}, {0x0C, 0x20, 4, 4, 0}, {0x05, 0x20, 0, 5, 0},
                            {0x00, 0x00, 0, 12, 0}, {0x10, 0x00, 4, 8, 1}};
  for (const Sprite &s : sprites) {
    const auto prepare = [&s](GameFixture &f) {
      set_up(f, s);
      f.wram8(0x7E0E20 + kSlot, s.frame & 1 ? 0x13 : 0x20);
    };
    for (uint32_t pc : {kOuterPoof, kOuterHumanoid, kBeetle}) {
      for (GameWidth w : {kM1X1, kM0X1}) {
        if (w == kM0X1 && pc != kOuterHumanoid) continue;
        EXPECT_EQ(fx.compare_with_interpreter(pc, w, prepare), "") << std::hex << pc;
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << std::hex << pc;
      }
    }
  }
}

}  // namespace
