// The fall and drown sprite modules: the shrinking fall and its end, the
// airborne drowning (region C entries, tumble tile, landing tiles, motion,
// landing) and the state-zero sinking animation; natively and against the
// interpreter running the same instructions, with logging stand-ins for
// every callee (the drawing and pause stand-ins can end the module early the
// way their originals do).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpriteModule_Fall1_M0X1(CpuState *cpu);
int SpriteModule_Fall1_M1X1(CpuState *cpu);
int SpriteModule_Drown_M1X1(CpuState *cpu);
int bank_06_8612_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kFall = 0x06852E, kDrown = 0x06859C, kClearShadow = 0x068612;
enum : uint8_t {
  kIdDeathFlag = 1,
  kIdPrep,
  kIdFallDraw,
  kIdRegionC,
  kIdDrawLarge,
  kIdPaused,
  kIdMoveXY,
  kIdMoveZ,
  kIdDrawMultiple,
};
// Stand-in controls: a non-zero byte makes the off-screen test or the pause
// test end the module; what Sprite_DrawMultiple was handed.
constexpr uint32_t kOffScreen = 0x7E1F50, kPaused = 0x7E1F51, kDrawCount = 0x7E1F52,
                   kDrawList = 0x7E1F53;

const DispatchEntry kRows[] = {
    {kFall, {nullptr, SpriteModule_Fall1_M0X1, nullptr, SpriteModule_Fall1_M1X1}, 0},
    {kDrown, {nullptr, nullptr, nullptr, SpriteModule_Drown_M1X1}, 0},
    {kClearShadow, {nullptr, nullptr, nullptr, bank_06_8612_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $06:852E-$06:864C with invented tables.
const char *kSource = R"(
fall:   LDA $0DF0,X
        BNE fdraw
        STZ $0DD0,X
        JSL $09C2F5
        RTS
fdraw:  JSR $E41E
        JSL $1DFFC5
        RTS
        .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
frames: .db $00, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, $0F
        .db $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $1A, $1B, $1C, $1D, $1E, $1F
        .db $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $2A, $2B, $2C, $2D, $2E, $2F
        .db $30, $31, $32, $33, $34, $35, $36, $37, $38, $39, $3A, $3B, $3C, $3D, $3E, $3F
attrs:  .db $01, $40, $81, $C0
tiles:  .db $A0, $A2, $A4, $A6, $A8, $AA, $AC, $AE, $B0, $B2
        .db $00
drown:  LDA $0D80,X
        BEQ sink
        LDA $0D90,X
        CMP #$06
        BNE shadow
        LDA #$08
        JSL $0DBA88
shadow: LDA $0E60,X
        EOR #$10
        STA $0E60,X
        JSR $DC10
        LDA $0E80,X
        LSR A
        LSR A
        AND #$03
        TAY
        LDA $858D,Y
        STA $05
        LDA $0DF0,X
        CMP #$01
        BNE tile
        STZ $0DD0,X
tile:   PHX
        LDY $0DF0,X
        BEQ tumble
        TYA
        LSR A
        TAX
        LDA $8591,X
        STZ $05
        BRA write
tumble: LDA #$8A
write:  LDY #$02
        STA ($90),Y
        INY
        LDA #$24
        ORA $05
        STA ($90),Y
        PLX
        LDA $0DF0,X
        BNE done
        JSR $D9F3
        INC $0E80,X
        JSR $E92C
        JSR $E96C
        DEC $0F80,X
        DEC $0F80,X
        LDA $0F70,X
        BPL done
        STZ $0F70,X
        LDA #$12
        STA $0DF0,X
noshad: LDA $0E60,X
        AND #$EF
        STA $0E60,X
done:   RTS
sink:   JSR $D9F3
        LDA $1A
        LSR A
        BCS odd
        INC $0DF0,X
odd:    STZ $0F50,X
        STZ $0EF0,X
        LDA #$00
        XBA
        LDA $0DF0,X
        BNE frame
        STZ $0DD0,X
frame:  REP #$20
        ASL A
        ASL A
        AND #$01F0
        CLC
        ADC #$854D
        STA $08
        SEP #$20
        LDA #$02
        JSL $05DF6C
        RTS
)";

// A stand-in that leaves its caller (returns to the caller's caller) while
// the byte at `control` is non-zero, as the off-screen and pause tests do.
std::string double_return(uint8_t id, uint16_t control) {
  char prefix[160];
  snprintf(prefix, sizeof prefix,
           "PHP\nSEP #$20\nLDA $%04X\nBEQ keep\nPLP\nPLX\nPLX\nRTS\nkeep: PLP\n", control);
  return stub(id, Ret::Rts, prefix);
}

class FallDrown : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06852E, kSource);
    fx_.code(0x09C2F5, stub(kIdDeathFlag, Ret::Rtl));
    fx_.code(0x06E41E, double_return(kIdPrep, 0x1F50));
    fx_.code(0x1DFFC5, stub(kIdFallDraw, Ret::Rtl));
    fx_.code(0x0DBA88, stub(kIdRegionC, Ret::Rtl));
    fx_.code(0x06DC10, stub(kIdDrawLarge, Ret::Rts));
    fx_.code(0x06D9F3, double_return(kIdPaused, 0x1F51));
    fx_.code(0x06E92C, stub(kIdMoveXY, Ret::Rts));
    fx_.code(0x06E96C, stub(kIdMoveZ, Ret::Rts));
    fx_.code(0x05DF6C, stub(kIdDrawMultiple, Ret::Rtl,
                            "STA $1F52\nLDA $08\nSTA $1F53\nLDA $09\nSTA $1F54\n"));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(FallDrown, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x06852E);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"frames", 0x06854D},     {"attrs", 0x06858D}, {"tiles", 0x068591},  {"drown", kDrown},
      {"shadow", 0x0685AE},     {"tile", 0x0685D0},  {"tumble", 0x0685E0}, {"write", 0x0685E2},
      {"noshad", kClearShadow}, {"done", 0x06861A},  {"sink", 0x06861B},   {"odd", 0x068626},
      {"frame", 0x068637}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x06864Du);
}

struct Sprite {
  uint8_t timer = 0, timerHi = 0, state = 1, general = 0, props = 0x10, anim = 0x0C;
  uint8_t height = 0x10, heightSpeed = 0x05, frame = 0, offScreen = 0, paused = 0;
};
void set_sprite(GameFixture &f, const Sprite &s) {
  const uint8_t x = 4;
  f.cpu().DB = 0x06;
  f.cpu().X = x;
  f.wram8(0x7E0DF0 + x, s.timer);
  f.wram8(0x7E0DF1 + x, s.timerHi);
  f.wram8(0x7E0DD0 + x, 0x06);
  f.wram8(0x7E0DD1 + x, 0x09);
  f.wram8(0x7E0D80 + x, s.state);
  f.wram8(0x7E0D90 + x, s.general);
  f.wram8(0x7E0E60 + x, s.props);
  f.wram8(0x7E0E80 + x, s.anim);
  f.wram8(0x7E0F70 + x, s.height);
  f.wram8(0x7E0F80 + x, s.heightSpeed);
  f.wram8(0x7E0F50 + x, 0x33);
  f.wram8(0x7E0EF0 + x, 0x85);
  f.wram8(0x7E001A, s.frame);
  f.wram8(0x7E0005, 0x55);
  f.wram16(0x7E0090, 0x0840);
  f.wram8(kOffScreen, s.offScreen);
  f.wram8(kPaused, s.paused);
}

TEST_F(FallDrown, FallMatchesTheInterpreter) {
  struct Case {
    const char *name;
    GameWidth w;
    Sprite s;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, GameWidth w, auto edit) {
    Sprite s;
    edit(s);
    cases.push_back({name, w, s});
  };
  add("timer out", kM1X1, [](Sprite &) {});
  add("falling", kM1X1, [](Sprite &s) { s.timer = 9; });
  add("off screen", kM1X1, [](Sprite &s) {
    s.timer = 9;
    s.offScreen = 1;
  });
  add("16-bit timer out", kM0X1, [](Sprite &) {});
  add("16-bit high byte", kM0X1, [](Sprite &s) { s.timerHi = 2; });
  add("16-bit off screen", kM0X1, [](Sprite &s) {
    s.timer = 3;
    s.offScreen = 1;
  });
  for (const Case &c : cases) {
    const Sprite s = c.s;
    EXPECT_EQ(fx_.compare_with_interpreter(kFall, c.w, [s](GameFixture &f) { set_sprite(f, s); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(FallDrown, FallFreesTheSlotOrDraws) {
  set_sprite(fx_, Sprite{});
  fx_.call(kFall, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0DD4), 0);
  EXPECT_EQ(fx_.wram8(0x7E0DD5), 0x09);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdDeathFlag}));
  Sprite s;
  s.timerHi = 1;
  fx_.start(kRows, kRowCount);
  set_sprite(fx_, s);
  fx_.call(kFall, kM0X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdPrep, kIdFallDraw}));
  fx_.start(kRows, kRowCount);
  set_sprite(fx_, Sprite{});
  fx_.call(kFall, kM0X1);
  EXPECT_EQ(fx_.wram8(0x7E0DD4), 0);
  EXPECT_EQ(fx_.wram8(0x7E0DD5), 0);  // the 16-bit store frees the next slot's byte too
  fx_.start(kRows, kRowCount);
  s = Sprite{};
  s.timer = 5;
  s.offScreen = 1;
  set_sprite(fx_, s);
  fx_.call(kFall, kM1X1);
  // The off-screen stand-in leaves before it logs: nothing was drawn.
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{}));
  EXPECT_EQ(fx_.wram8(0x7E0DD4), 0x06);
}

TEST_F(FallDrown, DrownMatchesTheInterpreter) {
  struct Case {
    const char *name;
    Sprite s;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Sprite s;
    edit(s);
    cases.push_back({name, s});
  };
  add("airborne region C", [](Sprite &s) { s.general = 6; });
  add("airborne general 5", [](Sprite &s) {
    s.general = 5;
    s.props = 0x00;
  });
  add("airborne timer 1", [](Sprite &s) { s.timer = 1; });
  add("airborne landing tiles", [](Sprite &s) {
    s.timer = 0x11;
    s.anim = 0x07;
  });
  add("airborne paused", [](Sprite &s) { s.paused = 1; });
  add("airborne speed wrap", [](Sprite &s) { s.heightSpeed = 0x81; });
  add("airborne lands", [](Sprite &s) {
    s.height = 0x01;
    s.heightSpeed = 0xF0;
    s.props = 0xFF;
  });
  add("sinking odd frame, timer 0", [](Sprite &s) {
    s.state = 0;
    s.frame = 1;
  });
  add("sinking even frame, timer 0", [](Sprite &s) {
    s.state = 0;
    s.frame = 2;
  });
  add("sinking timer 10", [](Sprite &s) {
    s.state = 0;
    s.frame = 1;
    s.timer = 0x10;
  });
  add("sinking timer 7F", [](Sprite &s) {
    s.state = 0;
    s.frame = 1;
    s.timer = 0x7F;
  });
  add("sinking paused", [](Sprite &s) {
    s.state = 0;
    s.paused = 1;
  });
  for (const Case &c : cases) {
    const Sprite s = c.s;
    EXPECT_EQ(
        fx_.compare_with_interpreter(kDrown, kM1X1, [s](GameFixture &f) { set_sprite(f, s); }), "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(FallDrown, AirborneDrowningDrawsMovesAndLands) {
  Sprite s;
  s.general = 6;
  s.height = 0x00;
  s.heightSpeed = 0x81;
  set_sprite(fx_, s);
  fx_.call(kDrown, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdRegionC, kIdDrawLarge, kIdPaused, kIdMoveXY, kIdMoveZ}));
  EXPECT_EQ(fx_.wram8(0x7E0842), 0x8A);
  EXPECT_EQ(fx_.wram8(0x7E0843), 0x24 | 0xC0);  // counter bits 2-3 = 3: the last attribute
  EXPECT_EQ(fx_.wram8(0x7E0F84), 0x7F);
  EXPECT_EQ(fx_.wram8(0x7E0E84), 0x0D);
  EXPECT_EQ(fx_.wram8(0x7E0E64), 0x00);  // the shadow bit flipped off
  // Landing: a negative height ends the flight.
  fx_.start(kRows, kRowCount);
  s = Sprite{};
  s.height = 0x02;
  s.heightSpeed = 0x00;
  s.props = 0x01;
  set_sprite(fx_, s);
  fx_.wram8(0x7E0F74, 0xFE);
  fx_.call(kDrown, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0F74), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0DF4), 0x12);
  EXPECT_EQ(fx_.wram8(0x7E0E64), 0x01);
  // Timer 1: the slot is freed, the first landing tile with attribute $24, no motion.
  fx_.start(kRows, kRowCount);
  s = Sprite{};
  s.timer = 1;
  set_sprite(fx_, s);
  fx_.call(kDrown, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0DD4), 0);
  EXPECT_EQ(fx_.wram8(0x7E0842), 0xA0);
  EXPECT_EQ(fx_.wram8(0x7E0843), 0x24);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdDrawLarge}));
}

TEST_F(FallDrown, SinkingPicksTheFrameAndFreesTheSlotAtZero) {
  Sprite s;
  s.state = 0;
  s.frame = 1;
  s.timer = 0x10;
  set_sprite(fx_, s);
  fx_.call(kDrown, kM1X1);
  EXPECT_EQ(fx_.wram16(kDrawList), 0x858D);
  EXPECT_EQ(fx_.wram8(kDrawCount), 2);
  EXPECT_EQ(fx_.wram8(0x7E0F54), 0);
  EXPECT_EQ(fx_.wram8(0x7E0EF4), 0);
  fx_.start(kRows, kRowCount);
  s.timer = 0x0F;
  set_sprite(fx_, s);
  fx_.call(kDrown, kM1X1);
  EXPECT_EQ(fx_.wram16(kDrawList), 0x854D + 0x30);
  // Timer 0: freed on an odd frame, counted to 1 on an even one.
  for (uint8_t frame : {1, 2}) {
    fx_.start(kRows, kRowCount);
    s.timer = 0;
    s.frame = frame;
    set_sprite(fx_, s);
    fx_.call(kDrown, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0DD4), frame == 1 ? 0x00 : 0x06);
    EXPECT_EQ(fx_.wram8(0x7E0DF4), frame == 1 ? 0x00 : 0x01);
  }
}

TEST_F(FallDrown, ClearShadowKeepsTheOtherBits) {
  for (uint8_t props : {0xFF, 0x10, 0x00}) {
    set_sprite(fx_, Sprite{});
    fx_.wram8(0x7E0E64, props);
    fx_.call(kClearShadow, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0E64), props & 0xEF);
    const auto set_up = [props](GameFixture &f) {
      set_sprite(f, Sprite{});
      f.wram8(0x7E0E64, props);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kClearShadow, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
  }
}

}  // namespace
