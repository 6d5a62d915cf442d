// The bomb's drawing: the altitude raise, the priority override, the frame,
// piece count and first piece of each step, the flashing fuse palette, the OAM
// area by lift and throw state, the first OAM byte on overlay tiles and the
// underside; exact results with stand-in callees over both entry widths, and
// the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Bomb_Draw_M0X1(CpuState *cpu);
int Bomb_Draw_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kDraw = 0x089E9E;
constexpr uint8_t kSlot = 2;

const DispatchEntry kRows[] = {
    {kDraw, {nullptr, Bomb_Draw_M0X1, nullptr, Bomb_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kDrawSource = R"(
        JSR $F6A4
        REP #$20
        LDA $029E,X
        AND #$00FF
        CMP #$0080
        BCC positive
        ORA #$FF00
positive:
        STA $04
        LDA $04
        CMP #$FFFF
        BEQ raise
        LDA $0380,X
        AND #$00FF
        CMP #$0003
        BEQ raise
        LDA $0280,X
        AND #$00FF
        BEQ raise
        LDA #$3000
        STA $7E0064
raise:
        LDA $00
        SEC
        SBC $04
        STA $00
        SEP #$20
        LDA $0C5E,X
        TAY
        LDA $954E,Y
        TAY
        LDA $9E8A,Y
        ASL A
        ASL A
        STA $04
        STZ $05
        STZ $0A
        LDA #$02
        STA $0B
        LDA $0C5E,X
        BNE save
        LDA #$04
        STA $0B
        LDA $039F,X
        CMP #$20
        BCS save
        LDA $039F,X
        AND #$0E
        STA $0B
save:
        PHX
        PHY
        LDA $0C5E,X
        STA $08
        LDA $0C5E,X
        BNE count
        LDA $0385,X
        BNE fixed_test
        LDA $0E20
        CMP #$92
        BEQ lift_object
        TXA
        INC A
        CMP $02EC
        BNE fixed_test
lift_object:
        LDA $0308
        AND #$80
        BEQ fresh
        LDA $0380,X
        CMP #$03
        BEQ fixed_test
        LDA $2F
        BNE fixed_test
fresh:
        LDA #$0C
        JSR $F90A
        BRA count
fixed_test:
        LDA $0FB3
        BEQ count
        LDA $0C7C,X
        BEQ count
        LDA $0385,X
        BNE fixed
        TXA
        INC A
        CMP $02EC
        BNE count
        LDA $0308
        AND #$80
        BEQ count
fixed:
        REP #$20
        LDA #$08D0
        STA $7E0090
        LDA #$0A54
        STA $7E0092
        SEP #$20
count:
        LDA $0C5E,X
        TAY
        LDA $9E93,Y
        STA $08
        LDA $0C5E,X
        BNE first_zero
        LDA $03E4,X
        CMP #$09
        BEQ first_eight
        LDA $03E4,X
        CMP #$40
        BEQ first_eight
first_zero:
        LDY #$00
        BRA origin
first_eight:
        LDY #$08
origin:
        REP #$20
        LDA $00
        STA $0C
        LDA $02
        STA $0E
        SEP #$20
        STZ $06
        PLX
        JSR $A7AB
        PLX
        JSL $0FFDCF
        BCS done
        LDX $0A
        JSR $F897
        LDX $0FA0
done:
        RTS
)";

constexpr uint32_t kStep = 0x7E0C5E + kSlot, kTimer = 0x7E039F + kSlot, kZ = 0x7E029E + kSlot,
                   kPriority = 0x7E0280 + kSlot, kLiftStep = 0x7E0380 + kSlot,
                   kThrow = 0x7E0385 + kSlot, kAttr = 0x7E03E4 + kSlot, kLayer = 0x7E0C7C + kSlot;
constexpr uint32_t kFacing = 0x7E002F, kLiftTarget = 0x7E02EC, kCarry = 0x7E0308,
                   kSprite0 = 0x7E0E20, kOamOrder = 0x7E0FB3;
// Stand-in controls and records.
constexpr uint32_t kFloorBits = 0x7E1F34, kPrepP = 0x7E1F35, kAllocA = 0x7E1F36, kPieceX = 0x7E1F37,
                   kPieceY = 0x7E1F38, kNoUnderside = 0x7E1F39, kUnderKind = 0x7E1F3A,
                   kUnderX = 0x7E1F3B, kShadowX = 0x7E1F3C;

enum Id : uint8_t { kPrep = 1, kAlloc, kExplosion, kUnderside, kShadow };

// Invented tables: frame per step, first piece per frame, pieces per step.
const std::vector<uint8_t> kFrameOfStep = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
const std::vector<uint8_t> kFirstPiece = {0x00, 0x03, 0x09, 0x10, 0x18, 0x45, 0x30, 0x41, 0x45};
const std::vector<uint8_t> kPieces = {1, 4, 4, 6, 6, 8, 8, 7, 7, 5, 5};

void load_image(GameFixture &fx) {
  fx.code(kDraw, kDrawSource);
  fx.rom().put_bytes(0x08954E, kFrameOfStep);
  fx.rom().put_bytes(0x089E8A, kFirstPiece);
  fx.rom().put_bytes(0x089E93, kPieces);
  // Screen position $0080/$0150, the floor's priority bits from $1F34; keeps
  // the widths it was entered with (P bits 4-5) in $1F35 and returns 8-bit.
  fx.code(0x08F6A4, stub(kPrep, Ret::Rts,
                         "PHP\nSEP #$20\nPLA\nAND #$30\nSTA $1F35\nLDA #$80\nSTA $00\nSTZ $01\n"
                         "LDA #$50\nSTA $02\nLDA #$01\nSTA $03\nLDA $1F34\nSTA $65\nSTZ $64\n"));
  fx.code(0x08F90A, stub(kAlloc, Ret::Rts,
                         "STA $1F36\nREP #$20\nLDA #$0900\nSTA $90\nLDA #$0A60\nSTA $92\n"
                         "SEP #$20\n"));
  fx.code(0x08A7AB, stub(kExplosion, Ret::Rts, "STX $1F37\nSTY $1F38\nLDX #$55\n"));
  fx.code(0x0FFDCF,
          stub(kUnderside, Ret::Rtl, "STX $1F3B\nLDA $1F3A\nSTA $0A\nLDA $1F39\nLSR A\n"));
  fx.code(0x08F897, stub(kShadow, Ret::Rts, "STX $1F3C\nLDX #$66\n"));
}

// An unexploded bomb on the ground, no lift, no throw: a plain frame.
void set_up_bomb(GameFixture &fx) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0FA0, kSlot);
  fx.wram8(kTimer, 0x40);
  fx.wram8(kFloorBits, 0x20);
  fx.wram8(kUnderKind, 0x03);
}

struct DrawRun {
  GameFixture fx;
  std::vector<uint8_t> before;
  DrawRun() {
    load_image(fx);
    fx.start(kRows, kRowCount);
  }
  void call(GameWidth w, const std::function<void(GameFixture &)> &more) {
    set_up_bomb(fx);
    more(fx);
    before.clear();
    for (uint32_t a = 0x7E0000; a < 0x7E2000; ++a) before.push_back(fx.wram8(a));
    fx.call(kDraw, w);
  }
  uint16_t word(uint32_t a) const { return uint16_t(fx.wram8(a) | fx.wram8(a + 1) << 8); }
};

const GameWidth kWidths[] = {kM0X1, kM1X1};

TEST(BombDraw, PlainFuseFrameWritesExactlyItsScratchAndCalls) {
  for (GameWidth w : kWidths) {
    SCOPED_TRACE(w == kM0X1 ? "M0X1" : "M1X1");
    DrawRun r;
    r.call(w, [](GameFixture &) {});
    std::map<uint32_t, uint8_t> want = {{0x7E0000, 0x80},
                                        {0x7E0002, 0x50},
                                        {0x7E0003, 0x01},
                                        // Frame 0, first piece 0, one piece; palette 2, no raise.
                                        {0x7E0004, 0x00},
                                        {0x7E0008, 0x01},
                                        {0x7E000A, 0x03},
                                        {0x7E000B, 0x04},
                                        {0x7E000C, 0x80},
                                        {0x7E000E, 0x50},
                                        {0x7E000F, 0x01},
                                        {0x7E0065, 0x20},
                                        {kPrepP, uint8_t(w == kM0X1 ? 0x10 : 0x30)},
                                        {kPieceX, 0x00},
                                        {kPieceY, 0x00},
                                        {kUnderX, kSlot},
                                        {kShadowX, 0x03},
                                        {0x7E1F00, 4},
                                        {0x7E1F01, kPrep},
                                        {0x7E1F02, kExplosion},
                                        {0x7E1F03, kUnderside},
                                        {0x7E1F04, kShadow}};
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (const auto &[a, v] : want)
      if (r.before[a - 0x7E0000] != v) expected.emplace_back(a, v);
    r.fx.expect_wram_changes(expected);
    EXPECT_EQ(r.fx.cpu().X, kSlot);
    EXPECT_EQ(r.fx.cpu().m, 1);
  }
}

TEST(BombDraw, AltitudeRaisesThePictureAndGatesThePriorityOverride) {
  struct Case {
    uint8_t z, priority, liftStep;
    uint16_t screenY;
    bool override;
  };
  const Case cases[] = {
      {0x00, 0, 0, 0x0080, false}, {0x10, 0, 0, 0x0070, false}, {0xFE, 0, 0, 0x0082, false},
      {0xFF, 0, 0, 0x0081, false}, {0x00, 1, 0, 0x0080, true},  {0x90, 1, 2, 0x00F0, true},
      {0xFF, 1, 0, 0x0081, false}, {0x08, 1, 3, 0x0078, false}, {0x08, 0x80, 1, 0x0078, true},
  };
  for (GameWidth w : kWidths) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << (w == kM0X1 ? "M0X1" : "M1X1") << " z " << int(c.z) << " priority "
                   << int(c.priority) << " lift " << int(c.liftStep));
      DrawRun r;
      r.call(w, [&](GameFixture &f) {
        f.wram8(kZ, c.z);
        f.wram8(kPriority, c.priority);
        f.wram8(kLiftStep, c.liftStep);
        f.wram8(0x7E0064, 0x99);
      });
      EXPECT_EQ(r.word(0x7E0000), c.screenY);
      EXPECT_EQ(r.word(0x7E000C), c.screenY);
      EXPECT_EQ(r.word(0x7E0002), 0x0150);
      EXPECT_EQ(r.fx.wram8(0x7E0064), 0x00);
      EXPECT_EQ(r.fx.wram8(0x7E0065), c.override ? 0x30 : 0x20);
    }
  }
}

TEST(BombDraw, FusePaletteFlashesWithTheTimerAndTheExplosionKeepsItsOwn) {
  struct Case {
    uint8_t step, timer, palette;
  };
  const Case cases[] = {
      {0, 0x20, 0x04}, {0, 0xFF, 0x04}, {0, 0x1F, 0x0E}, {0, 0x1E, 0x0E}, {0, 0x11, 0x00},
      {0, 0x10, 0x00}, {0, 0x05, 0x04}, {0, 0x00, 0x00}, {3, 0x05, 0x02}, {1, 0x1F, 0x02},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " timer " << int(c.timer));
    DrawRun r;
    r.call(kM1X1, [&](GameFixture &f) {
      f.wram8(kStep, c.step);
      f.wram8(kTimer, c.timer);
    });
    EXPECT_EQ(r.fx.wram8(0x7E000B), c.palette);
  }
}

TEST(BombDraw, EachStepDrawsItsFrameFromItsFirstPiece) {
  for (uint8_t step = 0; step <= 10; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << int(step));
    DrawRun r;
    r.call(kM1X1, [&](GameFixture &f) {
      f.wram8(kStep, step);
      f.wram8(0x7E0005, 0x77);
      f.wram8(0x7E0006, 0x77);
      f.wram8(kNoUnderside, step ? 1 : 0);
    });
    const uint8_t frame = kFrameOfStep[step];
    EXPECT_EQ(r.fx.wram8(kPieceX), frame);
    EXPECT_EQ(r.fx.wram8(0x7E0004), uint8_t(kFirstPiece[frame] * 4));
    EXPECT_EQ(r.fx.wram8(0x7E0005), 0x00);
    EXPECT_EQ(r.fx.wram8(0x7E0006), 0x00);
    EXPECT_EQ(r.fx.wram8(0x7E0008), kPieces[step]);
    EXPECT_EQ(r.fx.wram8(kPieceY), 0x00);
    // An exploding bomb has no underside: the shadow is not drawn.
    const std::vector<uint8_t> calls = callee_log::logged(r.fx);
    EXPECT_EQ(calls.back(), step ? kUnderside : kShadow);
    EXPECT_EQ(r.fx.cpu().X, kSlot);
  }
}

TEST(BombDraw, OverlayTilesMoveTheFirstOamByteOfAnUnexplodedBomb) {
  struct Case {
    uint8_t step, attr, first;
  };
  const Case cases[] = {
      {0, 0x09, 8}, {0, 0x40, 8}, {0, 0x41, 0}, {0, 0x08, 0}, {2, 0x09, 0}, {2, 0x40, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " attr " << int(c.attr));
    DrawRun r;
    r.call(kM1X1, [&](GameFixture &f) {
      f.wram8(kStep, c.step);
      f.wram8(kAttr, c.attr);
    });
    EXPECT_EQ(r.fx.wram8(kPieceY), c.first);
  }
}

TEST(BombDraw, LiftAndThrowStateChooseTheOamArea) {
  enum Area { kKept, kFresh, kFixed };
  struct Case {
    const char *name;
    uint8_t step, thrown, sprite0, liftTarget, carry, liftStep, facing, order, layer;
    Area area;
  };
  const Case cases[] = {
      {"not lifted", 0, 0, 0, 0, 0x00, 0, 0, 1, 1, kKept},
      {"lift object, carry bit clear", 0, 0, 0, kSlot + 1, 0x00, 3, 0, 1, 1, kFresh},
      {"held above, fixed entries", 0, 0, 0, kSlot + 1, 0x80, 3, 0, 1, 1, kFixed},
      {"held above, no order flag", 0, 0, 0, kSlot + 1, 0x80, 3, 0, 0, 1, kKept},
      {"held above, floor 0", 0, 0, 0, kSlot + 1, 0x80, 3, 0, 1, 0, kKept},
      {"lifting, facing 0", 0, 0, 0, kSlot + 1, 0x80, 1, 0, 1, 1, kFresh},
      {"lifting, facing 4", 0, 0, 0, kSlot + 1, 0x80, 1, 4, 1, 1, kFixed},
      {"lifting, facing 4, no order", 0, 0, 0, kSlot + 1, 0x80, 1, 4, 0, 1, kKept},
      {"thrown on floor 1", 0, 1, 0, 0, 0x00, 0, 0, 1, 1, kFixed},
      {"thrown on floor 0", 0, 1, 0, 0, 0x00, 0, 0, 1, 0, kKept},
      {"thrown lift object", 0, 2, 0, kSlot + 1, 0x00, 0, 0, 1, 1, kFixed},
      {"king in slot 0, other bomb", 0, 0, 0x92, 0, 0x00, 0, 0, 1, 1, kFresh},
      {"king in slot 0, carrying", 0, 0, 0x92, 0, 0x80, 3, 0, 1, 1, kKept},
      {"other lift object", 0, 0, 0, kSlot, 0x00, 0, 0, 1, 1, kKept},
      {"exploding lift object", 4, 0, 0, kSlot + 1, 0x00, 3, 0, 1, 1, kKept},
      {"exploding thrown", 4, 1, 0, 0, 0x00, 0, 0, 1, 1, kKept},
  };
  for (GameWidth w : kWidths) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << (w == kM0X1 ? "M0X1 " : "M1X1 ") << c.name);
      DrawRun r;
      r.call(w, [&](GameFixture &f) {
        f.wram8(kStep, c.step);
        f.wram8(kThrow, c.thrown);
        f.wram8(kSprite0, c.sprite0);
        f.wram8(kLiftTarget, c.liftTarget);
        f.wram8(kCarry, c.carry);
        f.wram8(kLiftStep, c.liftStep);
        f.wram8(kFacing, c.facing);
        f.wram8(kOamOrder, c.order);
        f.wram8(kLayer, c.layer);
        f.wram16(0x7E0090, 0x0830);
        f.wram16(0x7E0092, 0x0A2C);
      });
      const std::vector<uint8_t> calls = callee_log::logged(r.fx);
      const bool allocated = std::find(calls.begin(), calls.end(), kAlloc) != calls.end();
      EXPECT_EQ(allocated, c.area == kFresh);
      const uint16_t low = c.area == kFresh ? 0x0900 : c.area == kFixed ? 0x08D0 : 0x0830;
      const uint16_t high = c.area == kFresh ? 0x0A60 : c.area == kFixed ? 0x0A54 : 0x0A2C;
      EXPECT_EQ(r.word(0x7E0090), low);
      EXPECT_EQ(r.word(0x7E0092), high);
      if (allocated) {
        EXPECT_EQ(r.fx.wram8(kAllocA), 0x0C);
      }
    }
  }
}

TEST(BombDraw, UndersideIsDrawnOnlyWhenTheCheckAllowsIt) {
  for (uint8_t refused : {0, 1}) {
    DrawRun r;
    r.call(kM1X1, [&](GameFixture &f) {
      f.wram8(kNoUnderside, refused);
      f.wram8(kUnderKind, 0x05);
      f.wram8(0x7E0FA0, kSlot);
    });
    const std::vector<uint8_t> calls = callee_log::logged(r.fx);
    EXPECT_EQ(calls, refused ? (std::vector<uint8_t>{kPrep, kExplosion, kUnderside})
                             : (std::vector<uint8_t>{kPrep, kExplosion, kUnderside, kShadow}));
    EXPECT_EQ(r.fx.wram8(kUnderX), kSlot);
    if (!refused) {
      EXPECT_EQ(r.fx.wram8(kShadowX), 0x05);
    }
    // X comes back as the slot: pulled, or reloaded after the shadow.
    EXPECT_EQ(r.fx.cpu().X, kSlot);
  }
}

TEST(BombDraw, MatchesTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  const std::vector<std::function<void(GameFixture &)>> setups = {
      [](GameFixture &) {},
      [](GameFixture &f) {
        f.wram8(kZ, 0xC0);
        f.wram8(kPriority, 1);
        f.wram8(kTimer, 0x13);
        f.wram8(kAttr, 0x40);
      },
      [](GameFixture &f) {
        f.wram8(kLiftTarget, kSlot + 1);
        f.wram8(kCarry, 0x80);
        f.wram8(kLiftStep, 3);
        f.wram8(kOamOrder, 1);
        f.wram8(kLayer, 1);
      },
      [](GameFixture &f) {
        f.wram8(kSprite0, 0x92);
        f.wram8(kAttr, 0x09);
      },
      [](GameFixture &f) {
        f.wram8(kStep, 6);
        f.wram8(kNoUnderside, 1);
        f.wram8(kZ, 0x20);
      },
  };
  for (GameWidth w : kWidths) {
    for (size_t i = 0; i < setups.size(); ++i) {
      SCOPED_TRACE(testing::Message() << (w == kM0X1 ? "M0X1 " : "M1X1 ") << "set-up " << i);
      const auto set_up = [&](GameFixture &f) {
        set_up_bomb(f);
        setups[i](f);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kDraw, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
