// Speed halving, the ricochet, throwable scenery turning into debris, the
// breaking state and the other end states (pit fall, state 3). Natively and
// against the interpreter running the same instructions; the secret spawner,
// the sound routines and the random number source are stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"

int bank_06_E095_M1X0(CpuState *cpu);
int bank_06_E095_M1X1(CpuState *cpu);
int Sprite_Func8_M1X1(CpuState *cpu);
int Sprite_Func22_M0X1(CpuState *cpu);
int Sprite_Func22_M1X1(CpuState *cpu);
int Sprite_ApplyRicochet_M1X0(CpuState *cpu);
int Sprite_ApplyRicochet_M1X1(CpuState *cpu);
int ThrowableScenery_TransmuteIfValid_M1X0(CpuState *cpu);
int ThrowableScenery_TransmuteIfValid_M1X1(CpuState *cpu);
int ThrowableScenery_TransmuteToDebris_M1X1(CpuState *cpu);
int Sprite_ScheduleForBreakage_M1X0(CpuState *cpu);
int Sprite_ScheduleForBreakage_M1X1(CpuState *cpu);
int bank_06_E25C_M1X1(CpuState *cpu);
int Sprite_HalveSpeed_XY_M0X0(CpuState *cpu);
int Sprite_HalveSpeed_XY_M0X1(CpuState *cpu);
int Sprite_HalveSpeed_XY_M1X0(CpuState *cpu);
int Sprite_HalveSpeed_XY_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06E095, {nullptr, nullptr, bank_06_E095_M1X0, bank_06_E095_M1X1}, 0},
    {0x06E0AB, {nullptr, nullptr, nullptr, Sprite_Func8_M1X1}, 0},
    {0x06E0F6, {nullptr, Sprite_Func22_M0X1, nullptr, Sprite_Func22_M1X1}, 0},
    {0x06E229, {nullptr, nullptr, Sprite_ApplyRicochet_M1X0, Sprite_ApplyRicochet_M1X1}, 0},
    {0x06E22F,
     {nullptr, nullptr, ThrowableScenery_TransmuteIfValid_M1X0,
      ThrowableScenery_TransmuteIfValid_M1X1},
     0},
    {0x06E239, {nullptr, nullptr, nullptr, ThrowableScenery_TransmuteToDebris_M1X1}, 0},
    {0x06E25A,
     {nullptr, nullptr, Sprite_ScheduleForBreakage_M1X0, Sprite_ScheduleForBreakage_M1X1},
     0},
    {0x06E25C, {nullptr, nullptr, nullptr, bank_06_E25C_M1X1}, 0},
    {0x06E26E,
     {Sprite_HalveSpeed_XY_M0X0, Sprite_HalveSpeed_XY_M0X1, Sprite_HalveSpeed_XY_M1X0,
      Sprite_HalveSpeed_XY_M1X1},
     0},
};

constexpr uint8_t kSlot = 7;

const char *kEndStates = R"(
        LDA #$03
        STA $0E40,X
        RTS
)";
const char *kFunc8 = R"(
        LDA #$01
        STA $0DD0,X
        LDA #$1F
        STA $0DF0,X
        STZ $012E
        LDA #$20
        JSL $0DBB7C
        RTS
)";
const char *kFunc22 = R"(
        JSL $0DBBA1
        ORA #$28
        STA $012E
        LDA #$03
        STA $0DD0,X
        LDA #$0F
        STA $0DF0,X
        STZ $0D80,X
        JSL $0DBA71
        JMP $E095
)";
const char *kBreakage = R"(
other:  RTS
        JSR $D9D5
        JSR halve
        LDA $0E20,X
        CMP #$EC
        BNE other
        STZ $0FAC
        LDA $0DC0,X
        BEQ sound
        STA $0B9C
        JSR $8264
        STZ $0B9C
sound:  LDY $0DB0,X
        LDA $1B
        BEQ queue
        LDY #$00
queue:  STZ $012E
        LDA $E27D,Y
        JSL $0DBB7C
        LDA #$1F
        STA $0DF0,X
        LDA #$06
        STA $0DD0,X
        LDA $0E40,X
        CLC
        ADC #$04
        STA $0E40,X
        RTS
halve:  LDA $0D50,X
        ASL A
        ROR $0D50,X
        LDA $0D40,X
        ASL A
        ROR $0D40,X
        RTS
)";

void build(GameFixture &fx) {
  fx.code(0x06D9C0, sprite_draw_code::sources()[0].second);
  fx.code(0x06E095, kEndStates);
  fx.code(0x06E0AB, kFunc8);
  fx.code(0x06E0F6, kFunc22);
  fx.code(0x06E228, kBreakage);
  fx.rom().put_bytes(0x06E27D, {0x1B, 0x1C, 0x1D, 0x1E, 0x2F, 0x30, 0x31, 0x32, 0x33});
  fx.code(0x068264, "LDA $0B9C\nSTA $1F40\nINC $1F43\nRTS");
  fx.code(0x0DBB7C, "ORA #$80\nSTA $012E\nRTL");
  fx.code(0x0DBBA1, "LDA #$40\nRTL");
  fx.code(0x0DBA71, "INC $1F42\nRTL");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

void slot_base(GameFixture &f) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
}

TEST(SpriteBreakage, HalvingRoundsDown) {
  GameFixture fx;
  build(fx);
  const std::pair<uint8_t, uint8_t> halves[] = {{0xFF, 0xFF}, {0xFD, 0xFE}, {0x03, 0x01},
                                                {0x80, 0xC0}, {0x7F, 0x3F}, {0x01, 0x00}};
  for (auto [v, half] : halves) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      const auto set_up = [&](GameFixture &f) {
        slot_base(f);
        f.set_width(w);
        f.wram8(0x7E0D50 + kSlot, v);
        f.wram8(0x7E0D40 + kSlot, uint8_t(v ^ 0x80));
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06E26E, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), half);
      EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), uint8_t(int8_t(v ^ 0x80) >> 1));
    }
  }
}

// With a 16-bit accumulator the next slot's byte is the high half of one word.
TEST(SpriteBreakage, HalvingWithSixteenBitAccumulator) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM0X1, kM0X0}) {
    const auto set_up = [&](GameFixture &f) {
      slot_base(f);
      f.set_width(w);
      f.wram8(0x7E0D50 + kSlot, 0x10);
      f.wram8(0x7E0D51 + kSlot, 0x81);  // odd: its low bit enters bit 7
      f.wram8(0x7E0D40 + kSlot, 0x04);
      f.wram8(0x7E0D41 + kSlot, 0x02);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06E26E, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), 0x88);
    EXPECT_EQ(fx.wram8(0x7E0D51 + kSlot), 0xC0);
    EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), 0x02);
    EXPECT_EQ(fx.wram8(0x7E0D41 + kSlot), 0x01);
  }
}

TEST(SpriteBreakage, RicochetAndDebris) {
  GameFixture fx;
  build(fx);
  struct C {
    uint8_t type, speed, after, frame, kind, indoors, props;
  };
  const C cases[] = {
      {0x40, 0x08, 0xFC, 0, 0, 0, 0x12}, {0x40, 0xF9, 0x03, 0, 0, 0, 0x12},
      {0x40, 0x01, 0xFF, 3, 2, 0, 0x12}, {0x40, 0xFF, 0x00, 0, 0, 0, 0x12},
      {0x40, 0x80, 0xC0, 0, 0, 0, 0x12}, {0xEC, 0x08, 0xFC, 0, 5, 0, 0xFE},
      {0xEC, 0x08, 0xFC, 4, 5, 1, 0x10}, {0xEC, 0x08, 0xFC, 6, 8, 0, 0x10},
  };
  for (const C &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      // The debris code is 8-bit-index code (no 16-bit-index variant).
      if (c.type == 0xEC && w == kM1X0) continue;
      SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.speed) + " width " +
                   std::to_string(w));
      const auto set_up = [&](GameFixture &f) {
        slot_base(f);
        f.set_width(w);
        f.wram8(0x7E0E20 + kSlot, c.type);
        f.wram8(0x7E0D40 + kSlot, c.speed);
        f.wram8(0x7E0D50 + kSlot, c.speed);
        f.wram8(0x7E0DC0 + kSlot, c.frame);
        f.wram8(0x7E0DB0 + kSlot, c.kind);
        f.wram8(0x7E001B, c.indoors);
        f.wram8(0x7E0E40 + kSlot, c.props);
        f.wram8(0x7E0DD0 + kSlot, 0x0A);
        f.wram8(0x7E0FAC, 0x11);
        f.wram8(0x7E0B9C, 0x22);
        f.wram8(0x7E012E, 0x05);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06E229, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), c.after);
      EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), c.after);
      const bool debris = c.type == 0xEC;
      EXPECT_EQ(fx.wram8(0x7E0FAC), debris ? 0x00 : 0x11);
      EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), debris ? 6 : 0x0A);
      EXPECT_EQ(fx.wram8(0x7E0DF0 + kSlot), debris ? 0x1F : 0x00);
      EXPECT_EQ(fx.wram8(0x7E0E40 + kSlot), debris ? uint8_t(c.props + 4) : c.props);
      const uint8_t sounds[] = {0x1B, 0x1C, 0x1D, 0x1E, 0x2F, 0x30, 0x31, 0x32, 0x33};
      EXPECT_EQ(fx.wram8(0x7E012E),
                debris ? uint8_t(sounds[c.indoors ? 0 : c.kind] | 0x80) : 0x05);
      // The secret goes through $0B9C, which is cleared after; untouched
      // when the piece carries none.
      EXPECT_EQ(fx.wram8(0x7E1F43), debris && c.frame ? 1 : 0);
      EXPECT_EQ(fx.wram8(0x7E1F40), debris && c.frame ? c.frame : 0);
      EXPECT_EQ(fx.wram8(0x7E0B9C), debris && c.frame ? 0x00 : 0x22);
    }
  }
}

TEST(SpriteBreakage, BreakageWithTheCallersTimer) {
  GameFixture fx;
  build(fx);
  for (uint8_t timer : {0x00, 0x40}) {
    const auto set_up = [&](GameFixture &f) {
      slot_base(f);
      f.set_width(kM1X1);
      f.cpu().A = timer;
      f.wram8(0x7E0E40 + kSlot, 0x01);
      f.wram8(0x7E0DF0 + kSlot, 0x33);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06E25C, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    fx.expect_wram_changes({{0x7E0DF0 + kSlot, timer}, {0x7E0DD0 + kSlot, 6}, {0x7E0E40 + kSlot, 5}});
  }
}

TEST(SpriteBreakage, PitFallAndStateThree) {
  GameFixture fx;
  build(fx);
  const auto set_up = [](GameFixture &f) {
    slot_base(f);
    f.set_width(kM1X1);
    f.wram8(0x7E012E, 0x07);
    f.wram8(0x7E0D80 + kSlot, 0x05);
    f.wram8(0x7E0E40 + kSlot, 0xF0);
  };
  EXPECT_EQ(fx.compare_with_interpreter(0x06E0AB, kM1X1, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), 1);
  EXPECT_EQ(fx.wram8(0x7E0DF0 + kSlot), 0x1F);
  EXPECT_EQ(fx.wram8(0x7E012E), 0xA0);
  EXPECT_EQ(fx.compare_with_interpreter(0x06E0F6, kM1X1, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), 3);
  EXPECT_EQ(fx.wram8(0x7E0DF0 + kSlot), 0x0F);
  EXPECT_EQ(fx.wram8(0x7E0D80 + kSlot), 0);
  EXPECT_EQ(fx.wram8(0x7E0E40 + kSlot), 3);
  EXPECT_EQ(fx.wram8(0x7E012E), 0x68);
  EXPECT_EQ(fx.wram8(0x7E1F42), 1);  // exactly one random number
}

}  // namespace
