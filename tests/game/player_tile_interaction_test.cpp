// The player's per-call tile interaction: the probe point from the kind and
// facing (kind 8 from $031C), the item path of the tool kinds, and the surface
// and hazard stages (warp tile, ground types and water sounds, damage floor,
// deep water, hurt tile), with the slosh-sound permission they ask.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/tile_detection_code.h"

namespace {

using namespace tile_detection_code;

const char kMainHandler[] =
    "STZ $59\nREP #$20\nJSR $D798\nSTY $00\nCPY #$08\nBNE facing\n"
    "LDA $031C\nAND #$00FF\nSEC\nSBC #$0002\nBMI leave\nCMP #$0008\nBCS leave\nTAX\nSEP #$20\n"
    "LDA $D06F,X\nCLC\nADC #$40\nPHY\nTAX\nBRA point\n"
    "facing: SEP #$20\nTYA\nASL\nASL\nASL\nCLC\nADC $2F\nPHY\nTAX\n"
    "point: REP #$20\nLDA $22\nCLC\nADC $D01C,X\nAND $EC\nLSR\nLSR\nLSR\nSTA $02\nLDA $20\nCLC\n"
    "ADC $CFCC,X\nAND $EC\nSTA $00\nLDA #$0001\nSTA $000A\nPLY\nREP #$10\n"
    "CPY #$0001\nBEQ tool\nCPY #$0002\nBEQ tool\nCPY #$0003\nBEQ tool\nCPY #$0006\nBEQ tool\n"
    "CPY #$0007\nBEQ tool\nCPY #$0008\nBEQ tool\n"
    "PHY\nJSR $D9D8\nPLY\nBRA probed\n"
    "tool: SEP #$30\nJSR $DC4A\nleave: SEP #$30\nJMP $D2C5\n"
    "probed: SEP #$30\nCPY #$05\nBEQ leave\n"
    // surface stage, $D104
    "LDA $0357\nAND #$10\nBEQ offwarp\nLDA $20\nCLC\nADC #$08\nAND #$0F\nCMP #$04\nBCC xt\n"
    "CMP #$0B\nBCC hz\nxt: LDA $22\nAND #$0F\nCMP #$04\nBCC tm\nCMP #$0C\nBCC hz\n"
    "tm: LDA $031F\nBNE hz\nLDA $4D\nBNE hz\nLDA $1B\nBEQ ow\nJSL $02B929\nLDA #$33\n"
    "JSR $8028\nSTZ $5E\nLDA #$15\nSTA $11\nLDA $A0\nSTA $A2\nLDA $7EC000\nSTA $A0\n"
    "JSR $94F1\nBRA hz\now: LDA $02DB\nBNE hz\nJSR $A95C\nhz: JMP $D1FC\n"
    "offwarp: STZ $02DB\nLDA $0357\nAND #$01\nBEQ t359\nLDA #$02\nSTA $0351\nJSR $D2C6\n"
    "BCS r1\nLDA $4D\nBNE r1\nLDA #$1A\nJSR $8028\nr1: JMP $D2C5\n"
    "t359: LDA $0359\nAND #$01\nBEQ t341\nLDA #$01\nSTA $0351\nLDA $1B\nBNE s1\nLDA $0345\n"
    "BEQ s1\nLDA $02E0\nBNE s1\nLDA $7EF356\nBEQ stay\nSTZ $0345\nLDA $0340\nSTA $26\n"
    "LDA #$00\nSTA $5D\nstay: JMP $D2C5\n"
    "s1: JSR $D2C6\nBCS r2\nLDA $8A\nCMP #$70\nBNE o2\nLDA #$1B\nJSR $8028\nBRA r2\n"
    "o2: LDA $4D\nBNE r2\nLDA #$1C\nJSR $8028\nr2: JMP $D2C5\n"
    "t341: LDA $0341\nAND #$01\nBEQ hazard\nLDA $1B\nBNE hazard\nLDA $0345\nBNE hazard\n"
    "LDA #$01\nSTA $0351\n"
    "JSR $D2C6\nBCS r3\nLDA $8A\nCMP #$70\nBNE o3\nLDA #$1B\nJSR $8028\nBRA r3\n"
    "o3: LDA $4D\nBNE r3\nLDA #$1C\nJSR $8028\nr3: JMP $D2C5\n"
    // hazard stage, $D1FC
    "hazard: STZ $0351\nLDA $02EE\nAND #$01\nBEQ floor\nLDA #$01\nSTA $02ED\nJMP $D2C5\n"
    "floor: STZ $02ED\nLDA $02EE\nAND #$10\nBEQ deep\nSTZ $0373\nLDA $55\nBNE deep\n"
    "JSR $AFB5\nBCS deep\nLDA $031F\nBNE deep\nSTZ $03F7\nSTZ $03F5\nSTZ $03F6\n"
    "LDA $7EF357\nBEQ dmg\nSTZ $56\nSTZ $02E0\ndmg: LDA $7EF35B\nTAX\nLDA $D06C,X\n"
    "STA $0373\nBRL $9195\n"
    "deep: LDA $0348\nAND #$11\nBEQ dry\nLDA $034A\nBEQ enter\nLDA $6A\nBEQ inw\nLDA $0340\n"
    "STA $26\ninw: JMP $D2B4\n"
    "enter: LDA $0348\nAND #$01\nBEQ two\nLDA #$01\nBRA kind\ntwo: LDA #$02\n"
    "kind: STA $034A\nLDA $26\nSTA $0340\nJSL $07983A\nBRA hurt\n";
const char kHazardTail[] =
    "dry: LDA $5D\nCMP #$04\nBEQ clr\nLDA $034A\nBEQ rs\nLDA $0340\nSTA $26\n"
    "rs: JSL $07983A\nclr: STZ $034A\n"
    "hurt: LDA $02E8\nAND #$10\nBEQ done\nLDA $031F\nBNE done\nLDA #$3A\nSTA $031F\n"
    "done: RTS\n"
    // Ruza_PermissionForSloshSounds, $D2C6
    "LDA $67\nAND #$0F\nBEQ no\nLDA $5D\nCMP #$11\nBNE walk\nLDA $1A\nAND #$07\nBNE no\nCLC\n"
    "RTS\nwalk: LDA $1A\nAND #$0F\nBNE no\nCLC\nRTS\nno: SEC\nRTS\n";

// Stand-ins for the routines of other subsystems that the stages call; each
// leaves a mark in work RAM.
void install_stage_stand_ins(GameFixture &fx) {
  fx.code(0x078028, "ORA #$40\nSTA $012E\nRTS\n");              // sound with pan bits
  fx.code(0x02B929, "INC $0408\nRTL\n");                       // room quadrant flags
  fx.code(0x0794F1, "LDA #$01\nSTA $EE\nRTS\n");               // layer of the new room
  fx.code(0x07A95C, "LDA #$01\nSTA $02DB\nLDA #$14\nSTA $5D\nRTS\n");  // world crossing
  fx.code(0x07AFB5, "LDA $0F00\nCMP #$01\nRTS\n");             // carry: spark present
  fx.code(0x079195, "STZ $0372\nRTS\n");                       // dash cancelled
  fx.code(0x07983A, "INC $0F01\nRTL\n");                       // swimming reset
}

// The whole interaction assembled at $07:D077 (the gap $D27E-$D29C holds no
// code of the routine).
void install_main_handler(GameFixture &fx) {
  Asm816 a(0x07D077);
  ASSERT_TRUE(a.assemble(kMainHandler)) << a.error();
  const uint32_t gap = a.pc();
  ASSERT_EQ(gap, 0x07D27Eu);
  for (uint32_t p = gap; p < 0x07D29D; ++p) ASSERT_TRUE(a.assemble(".db $EA"));
  ASSERT_TRUE(a.assemble(kHazardTail)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  ASSERT_TRUE(a.has_label("hazard"));
  EXPECT_EQ(a.label("hazard"), 0x07D1FCu);
  EXPECT_EQ(a.label("t359"), 0x07D17Cu);
  EXPECT_EQ(a.label("t341"), 0x07D1C9u);
  EXPECT_EQ(a.label("floor"), 0x07D20Eu);
  EXPECT_EQ(a.label("dmg"), 0x07D23Du);
  EXPECT_EQ(a.label("deep"), 0x07D24Bu);
  EXPECT_EQ(a.label("enter"), 0x07D263u);
  EXPECT_EQ(a.label("hurt"), 0x07D2B4u);
  EXPECT_EQ(a.label("done"), 0x07D2C5u);
  fx.rom().put_bytes(0x07D077, a.bytes());
}

// Invented ROM tables: probe offsets by kind and facing, floor damage, kind 8's columns.
void install_tables(GameFixture &fx) {
  for (uint32_t row = 0; row < 10; ++row)
    for (uint32_t col = 0; col < 4; ++col) {
      fx.rom().put16(0x07CFCC + row * 8 + col * 2, uint16_t(0x0010 + row * 0x10 + col));
      fx.rom().put16(0x07D01C + row * 8 + col * 2, uint16_t(0xFFF0 + row * 3 + col * 8));
    }
  fx.rom().put_bytes(0x07D06C, {0x08, 0x04, 0x02});
  fx.rom().put_bytes(0x07D06F, {0x06, 0x04, 0x02, 0x00, 0x06, 0x04, 0x02, 0x00});
}

class PlayerTileInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    install(fx_);
    install_lookup_stand_ins(fx_);
    install_stage_stand_ins(fx_);
    install_main_handler(fx_);
    install_tables(fx_);
    rows_ = rows_between(0x07D000, 0x07DF19);
    restart();
  }
  void restart() { fx_.start(rows_.data(), uint32_t(rows_.size())); }
  GameFixture fx_;
  std::vector<DispatchEntry> rows_;
};

// The player at (y, x) indoors, facing `facing`; the probe point's tile gets `attribute`.
void player_at(GameFixture &f, uint16_t y, uint16_t x, uint8_t facing) {
  f.cpu().DB = 0x07;
  f.wram16(0x7E0020, y);
  f.wram16(0x7E0022, x);
  f.wram8(0x7E002F, facing);
  f.wram16(0x7E00EC, 0x01F8);
}

TEST_F(PlayerTileInteraction, ProbePointFromKindAndFacing) {
  struct Case {
    uint8_t kind, facing;
    uint16_t sel;  // $031C for kind 8
    uint32_t y, x;
  };
  // Kind 0 facing 4: Y offset $0012, X offset $0000 (-16 + 16).
  const Case cases[] = {{0, 4, 0, 0x0050 + 0x12, 0x0080 + 0x00},
                        {5, 6, 0, 0x0050 + 0x63, 0x0080 + 0xFFF0 + 15 + 24},
                        {8, 0, 0x0109, 0x0050 + 0x90, 0x0080 + 0xFFF0 + 24}};
  for (const Case &c : cases) {
    restart();
    player_at(fx_, 0x0050, 0x0080, c.facing);
    fx_.wram16(0x7E031C, c.sel);
    fx_.wram8(0x7E001B, 1);
    fx_.set_width(kM1X1);
    fx_.cpu().Y = c.kind;
    fx_.wram8(0x7E0012, 0x00);
    fx_.call(0x07D077, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0000), uint16_t(c.y & 0x01F8)) << int(c.kind);
    EXPECT_EQ(fx_.wram16(0x7E0002), uint16_t((c.x & 0x01F8) >> 3)) << int(c.kind);
    EXPECT_EQ(fx_.wram16(0x7E000A), 1);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(PlayerTileInteraction, KindEightOutOfRangeEndsAfterTheReset) {
  player_at(fx_, 0x0050, 0x0080, 0);
  fx_.wram16(0x7E031C, 0x0001);
  fx_.wram16(0x7E0058, 0xFFFF);
  fx_.wram8(0x7E005A, 0x77);
  fx_.wram16(0x7E0002, 0x1234);
  fx_.set_width(kM0X1);
  fx_.cpu().Y = 8;
  fx_.call(0x07D077, kM0X1);
  fx_.expect_wram_changes(
      {{0x7E0000, 0x08}, {0x7E0058, 0x00}, {0x7E0059, 0x00}, {0x7E005A, 0x00}});
  EXPECT_EQ(fx_.cpu().m, 1);
}

// Every stage path against the interpreter, at both entry widths.
TEST_F(PlayerTileInteraction, StagesMatchTheInterpreter) {
  struct Case {
    const char *what;
    uint8_t kind, attribute;
    std::function<void(GameFixture &)> more;
  };
  const Case cases[] = {
      {"tool kind through the item path", 3, 0x40, [](GameFixture &) {}},
      {"kind 5 ends after the probe", 5, 0x40, [](GameFixture &) {}},
      {"warp indoors", 0, 0x4B, [](GameFixture &f) { f.wram8(0x7EC000, 0x42); }},
      {"warp off the grid", 0, 0x4B, [](GameFixture &f) { f.wram16(0x7E0022, 0x0087); }},
      {"warp while hurt", 4, 0x4B, [](GameFixture &f) { f.wram8(0x7E031F, 3); }},
      {"warp outdoors", 0, 0x4B, [](GameFixture &f) { f.wram8(0x7E001B, 0); }},
      {"warp outdoors latched", 0, 0x4B,
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0);
         f.wram8(0x7E02DB, 1);
       }},
      {"shallow water sound", 0, 0x40, [](GameFixture &) {}},
      {"shallow water, no direction", 0, 0x40, [](GameFixture &f) { f.wram8(0x7E0067, 0); }},
      {"$0359 tile indoors, area $70", 9, 0x09, [](GameFixture &f) { f.wram8(0x7E008A, 0x70); }},
      {"$0359 tile leaving deep water", 0, 0x09,
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0);
         f.wram8(0x7E0345, 1);
         f.wram8(0x7EF356, 1);
       }},
      {"$0359 tile, no swimming", 0, 0x09,
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0);
         f.wram8(0x7E0345, 1);
       }},
      {"$0341 tile outdoors", 0, 0x08, [](GameFixture &f) { f.wram8(0x7E001B, 0); }},
      {"$0341 tile indoors goes on", 0, 0x08, [](GameFixture &) {}},
      {"book tile", 0, 0x46, [](GameFixture &) {}},
      {"damage floor", 0, 0x0D, [](GameFixture &f) { f.wram8(0x7EF35B, 2); }},
      {"damage floor, bunny guard", 0, 0x0D,
       [](GameFixture &f) {
         f.wram8(0x7EF357, 1);
         f.wram8(0x7E02E0, 1);
         f.wram8(0x7E0056, 1);
       }},
      {"damage floor, spark", 0, 0x0D, [](GameFixture &f) { f.wram8(0x7E0F00, 1); }},
      {"damage floor while hurt", 0, 0x0D, [](GameFixture &f) { f.wram8(0x7E031F, 5); }},
      {"entering deep water", 0, 0x0F, [](GameFixture &f) { f.wram8(0x7E0026, 0x77); }},
      {"entering deep water, first kind", 0, 0x0E, [](GameFixture &) {}},
      {"in deep water", 0, 0x0F,
       [](GameFixture &f) {
         f.wram8(0x7E034A, 2);
         f.wram8(0x7E006A, 1);
       }},
      {"leaving deep water", 0, 0x00, [](GameFixture &f) { f.wram8(0x7E034A, 1); }},
      {"leaving deep water in state 4", 4, 0x00,
       [](GameFixture &f) {
         f.wram8(0x7E034A, 1);
         f.wram8(0x7E005D, 4);
       }},
      {"hurt tile", 0, 0x67, [](GameFixture &) {}},
      {"hurt tile while hurt", 0, 0x67, [](GameFixture &f) { f.wram8(0x7E031F, 2); }},
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM1X1, kM0X1}) {
      const auto set_up = [&](GameFixture &f) {
        player_at(f, 0x0048, 0x0080, 0);
        f.wram8(0x7E001B, 1);
        f.wram8(0x7E0067, 0x01);
        f.wram8(0x7E001A, 0x20);
        f.wram8(0x7E0340, 0x55);
        f.wram8(0x7E005D, 0x02);
        f.wram8(0x7E00A0, 0x10);
        f.wram8(0x7E0010, c.attribute);
        f.wram8(0x7E0012, c.attribute);
        // Kind 0 facing 0: Y + $0010, X - 16; kind 4: Y + $0050; kind 9: Y + $00A0, X + 11.
        const uint16_t y = uint16_t(0x0048 + 0x10 + c.kind * 0x10);
        const uint16_t x = uint16_t(0x0080 - 16 + c.kind * 3);
        f.wram8(0x7F2000 + uint32_t((y & 0x1F8) << 3) + ((x & 0x1F8) >> 3), c.attribute);
        c.more(f);
        f.set_width(w);
        f.cpu().Y = c.kind;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(0x07D077, w, set_up), "") << c.what << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.what;
    }
}

TEST_F(PlayerTileInteraction, StageEffects) {
  struct Case {
    const char *what;
    uint8_t attribute;
    std::function<void(GameFixture &)> more;
    std::vector<std::pair<uint32_t, uint8_t>> checks;  // bytes read after the call
  };
  const Case cases[] = {
      {"indoor warp", 0x4B, [](GameFixture &f) { f.wram8(0x7EC000, 0x42); },
       {{0x7E00A0, 0x42}, {0x7E00A2, 0x10}, {0x7E0011, 0x15}, {0x7E012E, 0x73},
        {0x7E0408, 0x01}, {0x7E00EE, 0x01}, {0x7E0351, 0x00}}},
      {"warp x window", 0x4B, [](GameFixture &f) { f.wram16(0x7E0022, 0x008B); },
       {{0x7E00A0, 0x10}, {0x7E0011, 0x00}}},
      {"shallow water", 0x40, [](GameFixture &) {}, {{0x7E0351, 0x02}, {0x7E012E, 0x5A}}},
      {"leaving deep water onto $0359", 0x09,
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0);
         f.wram8(0x7E0345, 1);
         f.wram8(0x7EF356, 1);
       },
       {{0x7E0351, 0x01}, {0x7E0345, 0x00}, {0x7E0026, 0x55}, {0x7E005D, 0x00},
        {0x7E012E, 0x00}}},
      {"book tile", 0x46, [](GameFixture &) {}, {{0x7E02ED, 0x01}, {0x7E0351, 0x00}}},
      {"damage floor, armour 2", 0x0D, [](GameFixture &f) { f.wram8(0x7EF35B, 2); },
       {{0x7E0373, 0x02}, {0x7E0372, 0x00}, {0x7E0351, 0x00}}},
      {"entering second-kind water", 0x0F, [](GameFixture &f) { f.wram8(0x7E0026, 0x77); },
       {{0x7E034A, 0x02}, {0x7E0340, 0x77}, {0x7E0F01, 0x01}}},
      {"leaving water in state 4", 0x00,
       [](GameFixture &f) {
         f.wram8(0x7E034A, 1);
         f.wram8(0x7E005D, 4);
       },
       {{0x7E034A, 0x00}, {0x7E0F01, 0x00}, {0x7E0026, 0x00}}},
      {"hurt tile", 0x67, [](GameFixture &) {}, {{0x7E031F, 0x3A}}},
  };
  for (const Case &c : cases) {
    restart();
    player_at(fx_, 0x0048, 0x0080, 0);
    fx_.wram8(0x7E001B, 1);
    fx_.wram8(0x7E0067, 0x01);
    fx_.wram8(0x7E001A, 0x20);
    fx_.wram8(0x7E0340, 0x55);
    fx_.wram8(0x7E005D, 0x02);
    fx_.wram8(0x7E00A0, 0x10);
    fx_.wram8(0x7E0010, c.attribute);
    fx_.wram8(0x7E0351, 0x09);
    fx_.wram8(0x7E0372, 0x01);
    fx_.wram8(0x7F2000 + ((0x58 & 0x1F8) << 3) + ((0x70 & 0x1F8) >> 3), c.attribute);
    c.more(fx_);
    fx_.set_width(kM1X1);
    fx_.cpu().Y = 0;
    fx_.call(0x07D077, kM1X1);
    for (const auto &[addr, value] : c.checks)
      EXPECT_EQ(fx_.wram8(addr), value) << c.what << " at " << std::hex << addr;
  }
}

TEST_F(PlayerTileInteraction, SloshPermission) {
  struct Case {
    uint8_t directions, state, frame;
    bool carry;
  };
  const Case cases[] = {{0x00, 0x00, 0x00, true},  {0xF0, 0x00, 0x00, true},
                        {0x01, 0x00, 0x00, false}, {0x08, 0x11, 0x08, false},
                        {0x08, 0x02, 0x08, true},  {0x04, 0x02, 0x30, false},
                        {0x02, 0x11, 0x0C, true}};
  for (const Case &c : cases)
    for (GameWidth w : {kM1X1, kM1X0}) {
      const auto set_up = [&](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E0067, c.directions);
        f.wram8(0x7E005D, c.state);
        f.wram8(0x7E001A, c.frame);
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(0x07D2C6, w, set_up), "");
      EXPECT_EQ(fx_.cpu().c, c.carry ? 1 : 0) << int(c.directions) << " " << int(c.frame);
      fx_.expect_wram_changes({});
    }
}

}  // namespace
