// The routines that probe through the tile executor and read its flags:
// liftable detection (the A-button action), the push-block move check, the
// grapple head's tile collision on one or both layers, nudging at corners and
// doorways (the take-back of a blocked slide), and the doorway and mirror-warp
// probes. Each runs against the interpreter on the same instructions, and
// their verdicts are checked on invented rooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"
#include "support/tile_detection_code.h"

namespace {

using namespace tile_detection_code;

#define COORD(from, add, to) "LDA " from "\nCLC\nADC " add "\nAND $EC\nSTA " to "\n"
#define COLUMN(from, add, to) "LDA " from "\nCLC\nADC " add "\nAND $EC\nLSR\nLSR\nLSR\nSTA " to "\n"
#define SECOND_PROBE "LDA $04\nSTA $00\nLDA $08\nSTA $02\nLDA #$0002\nSTA $0A\nJSR $D9D8\n"
#define NUDGE_VERDICT                                                                        \
  "SEP #$30\nPLA\nSTA $00\nLDA $0E\nORA $036E\nAND #$03\nBNE back\nLDA $036D\nORA $0370\n" \
  "AND #$33\nBEQ done\nback: LDA $00\nEOR #$FF\nINC A\nSTA $00\nLDX #$00\nCMP #$80\n"      \
  "BCC ext\nLDX #$FF\next: STX $01\nREP #$20\nLDA $66\nAND #$0002\nBEQ alx\nLDA $20\nCLC\n" \
  "ADC $00\nSTA $20\nBRA done\nalx: LDA $22\nCLC\nADC $00\nSTA $22\ndone: SEP #$20\nRTS\n"

const std::pair<uint32_t, const char *> kCallers[] = {
    {0x07D304,
     "REP #$20\nTYA\nASL\nASL\nASL\nSTA $0A\nLDA $66\nASL\nCLC\nADC $0A\nTAY\nLDA $00\nSTA $08\n"
     "LDA $02\nSTA $04\n" COLUMN("$08", "$D2F4,Y", "$02") COORD("$04", "$D2E4,Y", "$00")
     "JSR $E026\n.i16\nBEQ p2\nCPX #$0009\nBNE blocked\np2: " COLUMN("$08", "$D2FC,Y", "$02")
     COORD("$04", "$D2EC,Y", "$00") "JSR $E026\nBEQ free\nCPX #$0009\nBNE blocked\n"
     "free: SEP #$30\nCLC\nRTS\nblocked: SEP #$30\nSEC\nRTS\n"},
    {0x07D383,
     "STZ $59\nREP #$20\nJSR $D798\nLDY $2F\n" COORD("$20", "$D365,Y", "$00")
     COORD("$20", "#$0014", "$04") COLUMN("$22", "$D36D,Y", "$02") COLUMN("$22", "#$0008", "$08")
     "LDA #$0001\nSTA $0A\nREP #$10\nJSR $D9D8\n" SECOND_PROBE
     "SEP #$30\nLDX #$02\nLDA $0E\nORA $036D\nAND #$01\nBEQ wh\nLDX #$03\n"
     "wh: LDA $1B\nBEQ out\nPHX\nJSL $01D748\nPLX\nBCC noobj\nAND #$0F\nTAY\nLDA $D37C,Y\nTAY\n"
     "STY $0368\nBRA glv\n"
     "noobj: LDA $0366\nAND #$01\nBEQ chest\nLDA $2F\nORA $036A\nBNE chest\nLDX #$04\nBRA chest\n"
     "out: LDA $0366\nAND #$01\nBEQ chest\nLDA $2F\nORA $036A\nBNE lift\nLDX #$04\nBRA chest\n"
     "lift: LDA $036A\nLSR\nTAY\nSTY $0368\n"
     "glv: LDA $D375,Y\nSEC\nSBC $7EF354\nBEQ ok\nBPL chest\nok: LDX #$01\n"
     "chest: LDA $02E5\nAND #$01\nBEQ fin\nLDX #$05\nfin: RTS\n"},
    {0x07D485,
     "LDA $00\nPHA\nLDX #$00\nLDA $66\nAND #$02\nBEQ v\nLDX #$08\nv: LDA $66\nAND #$01\nBEQ p\n"
     "INX\nINX\nINX\nINX\np: LDA $0E\nAND #$04\nBEQ sp\nLDA #$00\nBRA o\nsp: LDA #$02\n"
     "o: STA $00\nTXA\nCLC\nADC $00\nTAY\nSTZ $59\nREP #$20\nJSR $D798\n"
     COORD("$20", "$D445,Y", "$00") COLUMN("$22", "$D455,Y", "$02") COORD("$20", "$D465,Y", "$04")
     COLUMN("$22", "$D475,Y", "$08") "LDA #$0001\nSTA $0A\nREP #$10\nJSR $D9D8\n" SECOND_PROBE
     NUDGE_VERDICT},
    {0x07D576,
     "PHB\nPHK\nPLB\nLDA $EE\nPHA\nLDA $03A4,X\nBEQ sl\nLDA $EE\nEOR #$01\nSTA $EE\n"
     "sl: LDA $0BFA,X\nSTA $04\nLDA $0C0E,X\nSTA $05\nLDA $0C04,X\nSTA $08\nLDA $0C18,X\n"
     "STA $09\nLDA $0C72,X\nASL\nASL\nSTA $73\nPHX\nSTZ $59\nREP #$20\nJSR $D798\nSEP #$20\n"
     "LDA $046C\nCMP #$02\nBNE single\nLDA $04\nPHA\nLDA $05\nPHA\nLDA $08\nPHA\nLDA $09\nPHA\n"
     "LDA #$01\nSTA $EE\nREP #$20\nLDA $E6\nSEC\nSBC $E8\nCLC\nADC $04\nSTA $04\nLDA $E0\nSEC\n"
     "SBC $E2\nCLC\nADC $08\nSTA $08\nSEP #$20\nJSR $D607\nPLA\nSTA $09\nPLA\nSTA $08\nPLA\n"
     "STA $05\nPLA\nSTA $04\nSTZ $EE\nsingle: JSR $D607\nPLX\nPLA\nSTA $EE\nPLB\nRTL\n"},
    {0x07D607,
     "REP #$20\nLDY $73\n" COORD("$04", "$D556,Y", "$00") COORD("$04", "$D558,Y", "$04")
     COLUMN("$08", "$D566,Y", "$02") COLUMN("$08", "$D568,Y", "$08")
     "REP #$10\nLDA #$0001\nSTA $0A\nJSR $D9D8\n" SECOND_PROBE "SEP #$30\nRTS\n"},
    {0x07D667,
     "LDA $00\nPHA\nLDA $66\nAND #$02\nBEQ ax\nLDY #$00\nLDA $20\nBMI ch\nLDY #$02\nBRA ch\n"
     "ax: LDY #$04\nLDA $22\nBMI ch\nLDY #$06\nch: STZ $59\nREP #$20\nJSR $D798\n"
     COORD("$20", "$D657,Y", "$00") COLUMN("$22", "$D65F,Y", "$02")
     "LDA #$0001\nSTA $0A\nREP #$10\nJSR $D9D8\n" NUDGE_VERDICT},
    {0x07D6F4,
     "STZ $59\nREP #$20\nJSR $D798\n" COLUMN("$22", "#$0002", "$02") COLUMN("$22", "#$000D", "$04")
     "LDA $20\nCLC\nADC #$000A\nAND $EC\nSTA $00\nSTA $74\n" COORD("$20", "#$0015", "$08")
     "JMP $CF49\n"},
    {0x07D73E,
     "STZ $59\nREP #$20\nJSR $D798\nTXA\nAND #$00FF\nDEC A\nASL\nASL\nTAY\n"
     COLUMN("$22", "$D736,Y", "$02") COLUMN("$22", "$D738,Y", "$04") COORD("$20", "$D72E,Y", "$00")
     COORD("$20", "$D730,Y", "$08") "REP #$10\nLDA #$0001\nSTA $0A\nJSR $D9D8\n"
     "LDA $04\nSTA $02\nLDA $08\nSTA $00\nLDA #$0002\nSTA $0A\nJSR $D9D8\nSEP #$30\nRTS\n"},
    // Stand-ins of other subsystems: the four-probe tail shared with the
    // movement collision, the dungeon liftable lookup (carry from bit 0 of
    // $0F10, A = $0F11) and the push-block flag lookup (attribute and flag of
    // call n from $0F20 + 2n and $0F28 + 2n).
    {0x07CF49,
     ".a16\nREP #$10\nLDA #$0008\nSTA $0A\nJSR $D9D8\nLDA $08\nSTA $00\nLDA #$0002\nSTA $0A\n"
     "JSR $D9D8\nLDA $74\nSTA $00\nLDA $04\nSTA $02\nLDA #$0004\nSTA $0A\nJSR $D9D8\nLDA $08\n"
     "STA $00\nLDA #$0001\nSTA $0A\nJSR $D9D8\nSEP #$30\nRTS\n"},
    {0x01D748, "SEP #$30\nLDA $0F10\nLSR\nLDA $0F11\nRTL\n"},
    {0x07E026,
     "REP #$30\nLDX $0F24\nLDA $0F20,X\nPHA\nLDA $0F28,X\nINX\nINX\nSTX $0F24\nPLX\n"
     "AND #$00FF\nRTS\n"},
};

// Invented offset tables of the callers.
void install_caller_tables(GameFixture &fx) {
  for (uint32_t i = 0; i < 8; ++i) {
    fx.rom().put16(0x07D2E4 + i * 2, uint16_t(0x0008 * i));            // push y, points 1 and 2
    fx.rom().put16(0x07D2F4 + i * 2, uint16_t(0xFFF0 + 0x0008 * i));  // push x, points 1 and 2
  }
  const uint16_t lift[8] = {0xFFF8, 0x0018, 0x0008, 0x0008, 0x0008, 0x0004, 0xFFFC, 0x0014};
  for (uint32_t i = 0; i < 8; ++i) fx.rom().put16(0x07D365 + i * 2, lift[i]);
  fx.rom().put_bytes(0x07D375, {0x00, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01});
  fx.rom().put_bytes(0x07D37C, {0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00});
  for (uint32_t i = 0; i < 8; ++i) {
    fx.rom().put16(0x07D445 + i * 2, uint16_t(0x0002 + i));
    fx.rom().put16(0x07D455 + i * 2, uint16_t(0xFFFE - i));
    fx.rom().put16(0x07D465 + i * 2, uint16_t(0x000E + i));
    fx.rom().put16(0x07D475 + i * 2, uint16_t(0x000F - i));
    fx.rom().put16(0x07D556 + i * 2, uint16_t(0xFFF8 + 8 * i));
    fx.rom().put16(0x07D566 + i * 2, uint16_t(0x0010 - 8 * i));
  }
  for (uint32_t i = 0; i < 4; ++i) {
    fx.rom().put16(0x07D657 + i * 2, uint16_t(0x0010 + 8 * i));
    fx.rom().put16(0x07D65F + i * 2, uint16_t(0xFFF8 + 2 * i));
    fx.rom().put16(0x07D72E + i * 2, uint16_t(0x0004 + 6 * i));
    fx.rom().put16(0x07D736 + i * 2, uint16_t(0xFFF0 + 9 * i));
  }
}

class TileProbeCallers : public ::testing::Test {
 protected:
  void SetUp() override {
    install(fx_);
    install_lookup_stand_ins(fx_);
    for (const auto &[origin, source] : kCallers) fx_.code(origin, source);
    install_caller_tables(fx_);
    rows_ = rows_between(0x07D300, 0x07DF19);
    restart();
  }
  void restart() { fx_.start(rows_.data(), uint32_t(rows_.size())); }
  // Every width variant listed against the interpreter from one set-up.
  void compare(uint32_t pc, std::initializer_list<GameWidth> widths,
               const std::function<void(GameFixture &)> &set_up, const char *what,
               GameFixture::Via via = GameFixture::Via::Jsr) {
    for (GameWidth w : widths) {
      const auto at = [&](GameFixture &f) {
        set_up(f);
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(pc, w, at, via), "") << what << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << what << " " << w;
    }
  }
  GameFixture fx_;
  std::vector<DispatchEntry> rows_;
};

// A room (indoors, dungeon mask) with the player at (y, x).
void room(GameFixture &f, uint16_t y, uint16_t x) {
  f.cpu().DB = 0x07;
  f.wram8(0x7E001B, 1);
  f.wram16(0x7E00EC, 0x01F8);
  f.wram16(0x7E0020, y);
  f.wram16(0x7E0022, x);
}
// The attribute at pixel (y, x) of the first layer.
void tile(GameFixture &f, uint16_t y, uint16_t x, uint8_t attribute, bool second = false) {
  f.wram8(0x7F2000 + (second ? 0x1000u : 0u) + uint32_t((y & 0x1F8) << 3) + ((x & 0x1F8) >> 3),
          attribute);
}

constexpr std::initializer_list<GameWidth> kAllWidths = {kM0X0, kM0X1, kM1X0, kM1X1};

TEST_F(TileProbeCallers, LiftablesActionIndex) {
  struct Case {
    const char *what;
    uint8_t facing, indoors, front, glove;
    uint16_t found;  // $0F10-$0F11: bit 0 carry, high byte the liftable code
    uint8_t x, kind;  // X on return, $0368 (0xFF: unchanged)
  };
  // Facing 2 (down): front point y + $0018, x + $0004.
  const Case cases[] = {
      {"nothing: dash", 2, 1, 0x00, 0, 0x0000, 2, 0xFF},
      {"grab tile in front", 2, 1, 0x01, 0, 0x0000, 3, 0xFF},
      {"liftable, gloves enough", 2, 1, 0x00, 1, 0x0501, 1, 0x01},
      {"liftable needing more, grab kept", 2, 1, 0x01, 0, 0x0301, 3, 0x03},
      {"liftable needing 2 with level 1", 2, 1, 0x00, 1, 0x0401, 2, 0x02},
      {"chest overrides a lift", 2, 1, 0x63, 2, 0x0501, 5, 0x01},
      {"sign facing up indoors", 0, 1, 0x52, 0, 0x0000, 4, 0xFF},
      {"sign facing down indoors", 2, 1, 0x52, 0, 0x0000, 3, 0xFF},
      {"sign facing up outdoors", 0, 0, 0x52, 0, 0x0000, 4, 0xFF},
      {"match 2 outdoors, level 2", 2, 0, 0x50, 2, 0x0000, 1, 0x01},
  };
  for (const Case &c : cases) {
    const auto set_up = [&](GameFixture &f) {
      room(f, 0x0040, 0x0060);
      f.wram8(0x7E001B, c.indoors);
      f.wram8(0x7E002F, c.facing);
      f.wram8(0x7EF354, c.glove);
      f.wram16(0x7E0F10, c.found);
      f.wram8(0x7E0368, 0xFF);
      f.wram16(0x7E036A, 0x0404);
      f.wram8(0x7E0010, c.front);  // outdoor lookup stand-in
      const uint16_t dy = c.facing == 0 ? 0xFFF8 : 0x0018, dx = c.facing == 0 ? 0x0008 : 0x0004;
      tile(f, uint16_t(0x0040 + dy), uint16_t(0x0060 + dx), c.front);
    };
    compare(0x07D383, kAllWidths, set_up, c.what);
    restart();
    set_up(fx_);
    fx_.set_width(kM1X1);
    fx_.call(0x07D383, kM1X1);
    EXPECT_EQ(fx_.cpu().X, c.x) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0368), c.kind) << c.what;
  }
}

TEST_F(TileProbeCallers, PushBlockVerdict) {
  struct Case {
    const char *what;
    uint16_t attr1, flag1, attr2, flag2;
    bool carry;
    uint16_t calls;  // $0F24 after: 2 per lookup
  };
  const Case cases[] = {
      {"both free", 0x00, 0x00, 0x00, 0x00, false, 4},
      {"flagged attribute $09 is free", 0x09, 0x01, 0x09, 0x40, false, 4},
      {"first blocked, one lookup", 0x20, 0x01, 0x00, 0x00, true, 2},
      {"second blocked", 0x00, 0x00, 0x0A, 0x02, true, 4},
  };
  for (const Case &c : cases) {
    const auto set_up = [&](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram16(0x7E00EC, 0x01F8);
      f.wram16(0x7E0000, 0x0088);
      f.wram16(0x7E0002, 0x0050);
      f.wram16(0x7E0066, 0x0F02);
      f.wram16(0x7E0F20, c.attr1);
      f.wram16(0x7E0F22, c.attr2);
      f.wram16(0x7E0F28, c.flag1);
      f.wram16(0x7E0F2A, c.flag2);
      f.cpu().Y = 0;
    };
    compare(0x07D304, kAllWidths, set_up, c.what);
    EXPECT_EQ(fx_.cpu().c, c.carry ? 1 : 0) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0F24), c.calls) << c.what;
    // Point 1: x + $FFF0 + 8 × 2, y + 8 × 2 ($66 = 2).
    if (c.calls == 2) {
      EXPECT_EQ(fx_.wram16(0x7E0002), uint16_t(((0x0088 + 0x0000) & 0x1F8) >> 3)) << c.what;
      EXPECT_EQ(fx_.wram16(0x7E0000), uint16_t((0x0050 + 0x0010) & 0x1F8)) << c.what;
    }
  }
}

TEST_F(TileProbeCallers, GrappleOneOrBothLayers) {
  struct Case {
    const char *what;
    uint8_t mode, flip, layer;
  };
  const Case cases[] = {{"first layer", 0, 0, 0},
                        {"other layer by $03A4", 0, 1, 0},
                        {"both layers", 2, 1, 1}};
  for (const Case &c : cases) {
    const auto set_up = [&](GameFixture &f) {
      room(f, 0, 0);
      f.cpu().DB = 0x7E;
      f.cpu().X = 3;
      f.wram8(0x7E03A7, c.flip);
      f.wram8(0x7E00EE, c.layer);
      f.wram8(0x7E046C, c.mode);
      f.wram8(0x7E0BFD, 0x40);  // head y $0140
      f.wram8(0x7E0C11, 0x01);
      f.wram8(0x7E0C07, 0x80);  // head x $0080
      f.wram8(0x7E0C1B, 0x00);
      f.wram8(0x7E0C75, 0x02);  // direction 2
      f.wram16(0x7E00E6, 0x0120);
      f.wram16(0x7E00E8, 0x0100);
      f.wram16(0x7E00E0, 0x0008);
      f.wram16(0x7E00E2, 0x0010);
      // Direction 2 (4d = 8): first point y + $18, x - $10; second y + $20, x - $18;
      // the scroll moves the head by y + $20, x - 8 for layer 1.
      tile(f, 0x0158, 0x0070, 0x28, false);  // $DEBB: $036D bit 0
      tile(f, 0x0160, 0x0068, 0x2A, true);   // $DEC5: $036E bit 1 on layer 1
      tile(f, 0x0178, 0x0068, 0x2D, true);   // $DEDD at the moved first point
    };
    compare(0x07D576, {kM1X1}, set_up, c.what, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().X, 3) << c.what;
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E00EE), c.layer) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0073), 0x08) << c.what;
    // Entered with 16-bit index registers, the slot comes back whole and the
    // return goes through the right bytes (the call's own checks: S restored).
    restart();
    set_up(fx_);
    fx_.set_width(kM1X0);
    fx_.cpu().X = 3;
    fx_.call(0x07D576, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().X, 3) << c.what;
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E00EE), c.layer) << c.what;
  }
  // The expected flags of the three rooms (native run of the M1X1 variant).
  const uint8_t want036D[] = {0x01, 0x00, 0x01}, want036E[] = {0x00, 0x02, 0x00},
                want036F[] = {0x00, 0x00, 0x01};
  for (int i = 0; i < 3; ++i) {
    restart();
    room(fx_, 0, 0);
    fx_.cpu().X = 3;
    fx_.wram8(0x7E03A7, cases[i].flip);
    fx_.wram8(0x7E00EE, cases[i].layer);
    fx_.wram8(0x7E046C, cases[i].mode);
    fx_.wram8(0x7E0BFD, 0x40);
    fx_.wram8(0x7E0C11, 0x01);
    fx_.wram8(0x7E0C07, 0x80);
    fx_.wram8(0x7E0C75, 0x02);
    fx_.wram16(0x7E00E6, 0x0120);
    fx_.wram16(0x7E00E8, 0x0100);
    fx_.wram16(0x7E00E0, 0x0008);
    fx_.wram16(0x7E00E2, 0x0010);
    tile(fx_, 0x0158, 0x0070, 0x28, false);
    tile(fx_, 0x0160, 0x0068, 0x2A, true);
    tile(fx_, 0x0178, 0x0068, 0x2D, true);
    fx_.set_width(kM1X1);
    fx_.call(0x07D576, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E036D), want036D[i]) << cases[i].what;
    EXPECT_EQ(fx_.wram8(0x7E036E), want036E[i]) << cases[i].what;
    EXPECT_EQ(fx_.wram8(0x7E036F), want036F[i]) << cases[i].what;
  }
}

TEST_F(TileProbeCallers, NudgingTakesBackABlockedSlide) {
  struct Case {
    const char *what;
    uint8_t push, e, amount, attribute;
    uint16_t y, x;  // position after the call
    uint8_t s0, s1;
  };
  // Player at y $0080, x $0040; the second point of pair k is y + $0E + k,
  // x + $0F - k; a wall tile ($DC50, $0E bit) there blocks.
  const Case cases[] = {
      {"free slide kept", 0x00, 0x04, 0x03, 0x00, 0x0080, 0x0040, 0x03, 0x00},
      {"blocked, +1 taken back along x", 0x00, 0x04, 0x01, 0x01, 0x0080, 0x003F, 0xFF, 0xFF},
      {"blocked, -1 taken back along y", 0x02, 0x00, 0xFF, 0x01, 0x0081, 0x0040, 0x01, 0x00},
      {"blocked by $036D high nibble", 0x07, 0x00, 0x02, 0x29, 0x007E, 0x0040, 0xFE, 0xFF},
      {"blocked, amount 0", 0x01, 0x04, 0x00, 0x01, 0x0080, 0x0040, 0x00, 0x00},
  };
  for (const Case &c : cases) {
    const auto set_up = [&](GameFixture &f) {
      room(f, 0x0080, 0x0040);
      f.wram8(0x7E0066, c.push);
      f.wram8(0x7E000E, c.e);
      f.wram8(0x7E0000, c.amount);
      f.wram8(0x7E0001, 0x5A);
      const uint16_t k = uint16_t(2 * (c.push & 3) + ((c.e & 4) ? 0 : 1));
      tile(f, uint16_t(0x0080 + 0x0E + k), uint16_t(0x0040 + 0x0F - k), c.attribute);
    };
    compare(0x07D485, {kM1X1}, set_up, c.what);
    EXPECT_EQ(fx_.wram16(0x7E0020), c.y) << c.what;
    EXPECT_EQ(fx_.wram16(0x7E0022), c.x) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0000), c.s0) << c.what;
    if (c.s0 != c.amount) {
      EXPECT_EQ(fx_.wram8(0x7E0001), c.s1) << c.what;
    }
  }
}

TEST_F(TileProbeCallers, NudgingInADoorProbesOnePoint) {
  struct Case {
    const char *what;
    uint8_t push;
    uint16_t y, x;
    uint32_t k;
    bool blocked;
  };
  const Case cases[] = {
      {"along y, lower half", 0x02, 0x0090, 0x0040, 0, true},
      {"along y, upper half", 0x02, 0x0070, 0x0040, 1, true},
      {"along x, right half", 0x01, 0x0070, 0x00C0, 2, true},
      {"along x, left half, free", 0x00, 0x0070, 0x0040, 3, false},
  };
  for (const Case &c : cases) {
    const auto set_up = [&](GameFixture &f) {
      room(f, c.y, c.x);
      f.wram8(0x7E0066, c.push);
      f.wram8(0x7E0000, 0x02);
      if (c.blocked)
        tile(f, uint16_t(c.y + 0x10 + 8 * c.k), uint16_t(c.x + 0xFFF8 + 2 * c.k), 0x44 - 0x43);
    };
    compare(0x07D667, {kM1X1}, set_up, c.what);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.blocked ? 0xFE : 0x02) << c.what;
  }
}

TEST_F(TileProbeCallers, SwordDoorwayProbe) {
  for (const uint16_t axis : {uint16_t(1), uint16_t(2), uint16_t(0x0102)}) {
    const auto set_up = [&](GameFixture &f) {
      room(f, 0x0060, 0x0050);
      f.wram8(0x7E005A, 0x33);
      f.cpu().X = axis;
      // Axis a: point 1 at y + 4 + 12(a-1), x - 16 + 18(a-1); point 2 at y + 10 + 12(a-1),
      // x - 7 + 18(a-1). Attribute $80 ($DD0A) marks $0E with the shifted bit.
      const uint16_t a = uint16_t((axis & 0xFF) - 1);
      tile(f, uint16_t(0x0060 + 4 + 12 * a), uint16_t(0x0050 - 16 + 18 * a), 0x80);
      tile(f, uint16_t(0x0060 + 10 + 12 * a), uint16_t(0x0050 - 7 + 18 * a), 0x80);
    };
    compare(0x07D73E, {kM0X0, kM0X1, kM1X1}, set_up, "sword");
    EXPECT_EQ(fx_.wram8(0x7E000E) & 0x30, 0x30) << axis;
    EXPECT_EQ(fx_.wram8(0x7E000A), 0x02);
  }
  // The 8-bit entry leaves $5A.
  restart();
  room(fx_, 0x0060, 0x0050);
  fx_.wram8(0x7E005A, 0x33);
  fx_.set_width(kM1X1);
  fx_.cpu().X = 1;
  fx_.call(0x07D73E, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E005A), 0x33);
}

TEST_F(TileProbeCallers, MirrorBonkProbesFourCorners) {
  const auto set_up = [](GameFixture &f) {
    room(f, 0x0100, 0x0080);
    f.wram8(0x7E005A, 0x33);
    tile(f, 0x010A, 0x0082, 0x01);  // upper left, bit 8 into $0E
    tile(f, 0x0115, 0x008D, 0x18);  // lower right, bit 1 into $0C
  };
  compare(0x07D6F4, kAllWidths, set_up, "mirror");
  restart();
  set_up(fx_);
  fx_.set_width(kM1X1);
  fx_.call(0x07D6F4, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E000E), 0x08);
  EXPECT_EQ(fx_.wram8(0x7E000C), 0x01);
  EXPECT_EQ(fx_.wram16(0x7E0074), 0x0108);
  EXPECT_EQ(fx_.wram8(0x7E005A), 0x33);
}

}  // namespace
