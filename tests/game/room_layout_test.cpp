// The quadrant index and the two layout selectors of a dungeon room, from the
// room layout table, the force flags and the overrides, at every entry width;
// against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Dungeon_AdjustForRoomLayout)

namespace {

const DispatchEntry kRows[] = {
    {0x02B5DC,
     {Dungeon_AdjustForRoomLayout_M0X0, Dungeon_AdjustForRoomLayout_M0X1,
      Dungeon_AdjustForRoomLayout_M1X0, Dungeon_AdjustForRoomLayout_M1X1},
     0},
};

constexpr uint32_t kLayout = 0x02B5DC;

const char kCode[] =
    "PHB\nPHK\nPLB\nSEP #$30\nJSR $BA27\n"
    "STZ $A6\nLDY #$01\nLDA $A9\nBEQ h_mask\nLDY #$02\nh_mask:\nSTY $00\nLDA $0452\nBNE h_set\n"
    "LDX $A8\nLDA $B5AC,X\nAND $00\nBNE h_done\nh_set:\nLDA #$02\nSTA $A6\nh_done:\n"
    "STZ $A7\nLDY #$04\nLDA $AA\nBEQ v_mask\nLDY #$08\nv_mask:\nSTY $00\nLDA $0453\nBNE v_set\n"
    "LDX $A8\nLDA $B5AC,X\nAND $00\nBNE v_done\nv_set:\nLDA #$02\nSTA $A7\nv_done:\n"
    "LDA $FC\nBEQ no_fc\nSTA $A6\nno_fc:\nLDA $FD\nBEQ no_fd\nSTA $A7\nno_fd:\nPLB\nRTL\n";

// The quadrant index as the camera code forms it.
const char kAdjustQuadrant[] = "LDA $040E\nORA $AA\nORA $A9\nSTA $A8\nRTS\n";

// Layout bytes for quadrant indexes 0-3 (base $00) and $20-$23 (base $20):
// index 0 has every bit set, index 3 none, the others one bit per axis.
void load_image(GameFixture &fx) {
  fx.code(kLayout, kCode);
  fx.code(0x02BA27, kAdjustQuadrant);
  fx.rom().put_bytes(0x02B5AC, {0x0F, 0x05, 0x0A, 0x00});
  fx.rom().put_bytes(0x02B5AC + 0x20, {0x00, 0x06, 0x09, 0x0F});
}

struct Inputs {
  uint8_t base, a9, aa, force52, force53, fc, fd;
};

void set_inputs(GameFixture &fx, const Inputs &in) {
  fx.wram8(0x7E040E, in.base);
  fx.wram8(0x7E00A9, in.a9);
  fx.wram8(0x7E00AA, in.aa);
  fx.wram8(0x7E0452, in.force52);
  fx.wram8(0x7E0453, in.force53);
  fx.wram8(0x7E00FC, in.fc);
  fx.wram8(0x7E00FD, in.fd);
  // Selectors and scratch start away from every result.
  fx.wram8(0x7E00A6, 0x77);
  fx.wram8(0x7E00A7, 0x77);
  fx.wram8(0x7E00A8, 0x77);
  fx.wram8(0x7E0000, 0x77);
}

TEST(RoomLayoutAdjust, SelectorsFromTheLayoutForceFlagsAndOverrides) {
  struct Case {
    Inputs in;
    uint8_t a8, a6, a7, mask00;
  };
  const Case cases[] = {
      {{0x00, 0, 0, 0, 0, 0, 0}, 0x00, 0, 0, 4},              // bits 1 and 4 set
      {{0x00, 1, 0, 0, 0, 0, 0}, 0x01, 2, 0, 4},              // $05: mask 2 clear, 4 set
      {{0x00, 0, 2, 0, 0, 0, 0}, 0x02, 2, 0, 8},              // $0A: mask 1 clear, 8 set
      {{0x00, 1, 2, 0, 0, 0, 0}, 0x03, 2, 2, 8},              // $00: both clear
      {{0x20, 1, 0, 0, 0, 0, 0}, 0x21, 0, 0, 4},              // $06: masks 2 and 4 set
      {{0x20, 0, 2, 0, 0, 0, 0}, 0x22, 0, 0, 8},              // $09: masks 1 and 8 set
      {{0x00, 0, 0, 1, 0, 0, 0}, 0x00, 2, 0, 4},              // force flag wins over a set bit
      {{0x00, 0, 0, 0, 0x80, 0, 0}, 0x00, 0, 2, 4},           // vertical force flag
      {{0x00, 1, 2, 0, 0, 0x05, 0x81}, 0x03, 0x05, 0x81, 8},  // overrides, exact values
      {{0x00, 0, 0, 0, 0, 0, 0x03}, 0x00, 0, 0x03, 4},        // only the vertical override
  };
  for (GameWidth width : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
      const Case &c = cases[i];
      SCOPED_TRACE(testing::Message() << "case " << i << " width " << width);
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, 1);
      set_inputs(fx, c.in);
      fx.cpu().DB = 0x7E;
      fx.cpu().X = 0x1234;
      fx.call(kLayout, width, GameFixture::Via::Jsl);
      fx.expect_wram_changes(
          {{0x7E00A8, c.a8}, {0x7E00A6, c.a6}, {0x7E00A7, c.a7}, {0x7E0000, c.mask00}});
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, 0x7E);
      EXPECT_EQ(fx.cpu().A & 0xFF, c.in.fd);
      EXPECT_EQ(fx.cpu().Y, c.mask00);
      // X is the quadrant index once a table test ran, else its entry low byte.
      const bool tested = !c.in.force52 || !c.in.force53;
      EXPECT_EQ(fx.cpu().X, tested ? c.a8 : 0x34);
    }
}

TEST(RoomLayoutAdjust, BothForceFlagsLeaveXAsEntered) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, 1);
  set_inputs(fx, {0x00, 1, 2, 1, 1, 0, 0});
  fx.cpu().X = 0x1234;
  fx.call(kLayout, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().X, 0x34);
  EXPECT_EQ(fx.wram8(0x7E00A6), 2);
  EXPECT_EQ(fx.wram8(0x7E00A7), 2);
}

TEST(RoomLayoutAdjust, MatchesTheInterpreter) {
  const Inputs inputs[] = {{0x00, 0, 0, 0, 0, 0, 0},
                           {0x00, 1, 2, 0, 0, 0, 0},
                           {0x20, 1, 0, 0, 0, 0x05, 0},
                           {0x20, 0, 2, 1, 0, 0, 0x81},
                           {0x00, 1, 2, 1, 1, 0, 0}};
  for (GameWidth width : {kM0X0, kM0X1, kM1X0, kM1X1})
    for (const Inputs &in : inputs) {
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, 1);
      const auto set_up = [&in](GameFixture &g) {
        set_inputs(g, in);
        g.cpu().DB = 0x7E;
        g.cpu().X = 0x1234;
        g.cpu().A = 0xABCD;
      };
      EXPECT_EQ(fx.compare_with_interpreter(kLayout, width, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
