// The northward room-edge change of a dungeon: the half flip and its calls,
// the change of room with its room-number wrap, spiral-stairs re-basing and
// layer and dungeon-number toggles, the exits to the overworld and from room
// 0, and the horizontal layout value; against stand-in callees and the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_B81C_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02B81C, {nullptr, nullptr, nullptr, bank_02_B81C_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kNorth = 0x02B81C;

// $02:B81C-$02:B8BC.
const char *kSource = R"(
        PHB
        PHK
        PLB
        LDA $AA
        EOR #$02
        STA $AA
        JSR $BA27
        LDX #$00
        JSR $B99A
        JSR $B947
        LDA $AA
        EOR #$02
        JSR $BDE2
        LDY #$01
        JSR $B9DC
        INC $11
        LDA $AA
        BEQ quad
        LDX #$00
        JSR $B9B3
        LDA $A0
        STA $A2
        LDA $0114
        CMP #$8E
        BNE notexit
        JMP $B7AE
notexit: LDA $A0
        ORA $A1
        BNE notzero
        JSL $02A1C7
        LDA #$19
        STA $10
        STZ $11
        STZ $B0
        PLB
        RTL
notzero: LDA $048E
        CMP $A0
        BEQ same
        STA $A2
        JSR $A2F0
same:   LDA $A0
        SEC
        SBC #$10
        STA $A0
        INC $11
        LDA $EF
        AND #$01
        BEQ nolayer
        LDA $EE
        EOR #$01
        STA $EE
        STA $0476
nolayer: LDA $EF
        AND #$02
        BEQ quad
        LDA $040C
        EOR #$02
        STA $040C
quad:   STZ $EF
        STZ $A6
        LDA #$01
        LDY $A9
        BEQ left
        LDA #$02
left:   STA $00
        LDA $0452
        BNE forced
        LDX $A8
        LDA $B5AC,X
        AND $00
        BNE done
forced: LDA #$02
        STA $A6
done:   PLB
        RTL
)";

enum : uint8_t {
  kAdjust = 1,     // Dungeon_AdjustQuadrant
  kStopsUp = 2,    // bank_02_B99A
  kSave = 3,       // Dung_SaveDataForCurrentRoom
  kCameraY = 4,    // DungeonTransition_AdjustCamera_Y
  kEdge = 5,       // HandleEdgeTransition_AdjustCameraBoundaries
  kStopsRoom = 6,  // bank_02_B9B3
  kExit = 7,       // Dung_HandleExitToOverworld
  kKeys = 8,       // SaveDungeonKeys
  kSpiral = 9,     // Dungeon_AdjustAfterSpiralStairs
};

void add_code(GameFixture &fx) {
  using callee_log::Ret;
  using callee_log::stub;
  fx.code(kNorth, kSource);
  // The quadrant index as the real routine forms it ($040E | $AA | $A9).
  fx.code(0x02BA27, stub(kAdjust, Ret::Rts, "LDA $040E\nORA $AA\nORA $A9\nSTA $A8\n"));
  fx.code(0x02B99A, stub(kStopsUp, Ret::Rts, "STX $1F30\n"));
  fx.code(0x02B947, stub(kSave, Ret::Rts, "LDA $A8\nSTA $1F31\n"));
  fx.code(0x02BDE2, stub(kCameraY, Ret::Rts, "STA $1F32\n"));
  fx.code(0x02B9DC, stub(kEdge, Ret::Rts, "STY $0418\n"));
  fx.code(0x02B9B3, stub(kStopsRoom, Ret::Rts, "STX $1F33\n"));
  // Entered by a jump with the data bank pushed: pulls it and returns long.
  fx.code(0x02B7AE, stub(kExit, Ret::Rtl, "PLB\nLDA $A0\nSTA $1F34\nLDA #$0F\nSTA $10\n"));
  fx.code(0x02A1C7, stub(kKeys, Ret::Rtl, "LDA $A0\nSTA $1F35\n"));
  fx.code(0x02A2F0, stub(kSpiral, Ret::Rts, "LDA $A0\nSTA $1F36\nLDA $A2\nSTA $1F37\n"));
  // Layout bytes by quadrant index (invented): bit 0 left half, bit 1 right.
  fx.rom().put_bytes(0x02B5AC, {0x00, 0x01, 0x02, 0x03, 0x01, 0x02, 0x00, 0x03});
}

// A room in the middle of a dungeon, player in the lower half.
void set_up_room(GameFixture &fx, uint16_t room, uint8_t half) {
  fx.wram16(0x7E00A0, room);
  fx.wram8(0x7E00AA, half);
  fx.wram8(0x7E00A9, 0);
  fx.wram8(0x7E040E, 0x04);
  fx.wram8(0x7E00A2, 0x77);
  fx.wram8(0x7E048E, uint8_t(room));
  fx.wram8(0x7E0011, 0);
  fx.wram8(0x7E00A6, 0x09);
  fx.wram8(0x7E00EE, 0x00);
  fx.wram8(0x7E040C, 0x06);
}

class NorthEdge : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  void restart() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

}  // namespace

TEST(NorthEdgeCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kNorth);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.pc(), 0x02B8BDu);  // AdjustQuadrantAndCamera_right follows
}

// From the lower half: the same room, one submodule step, the flags cleared
// without effect; the calls in order with the new quadrant index saved, the
// old half handed to the camera and direction 1.
TEST_F(NorthEdge, LowerToUpperHalfStaysInTheRoom) {
  set_up_room(fx_, 0x0125, 2);
  fx_.wram8(0x7E00EF, 0x03);
  fx_.call(kNorth, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kAdjust, kStopsUp, kSave, kCameraY, kEdge}));
  EXPECT_EQ(fx_.wram8(0x7E00AA), 0);
  EXPECT_EQ(fx_.wram8(0x7E1F31), 0x04);  // saved with the new index
  EXPECT_EQ(fx_.wram8(0x7E1F32), 0x02);  // the half before the flip
  EXPECT_EQ(fx_.wram8(0x7E1F30), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0418), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0011), 1);
  EXPECT_EQ(fx_.wram16(0x7E00A0), 0x0125);
  EXPECT_EQ(fx_.wram8(0x7E00A2), 0x77);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E040C), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E00EF), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E00A6), 0x00);  // layout byte 4 has the left half's bit
}

// From the upper half: the room above, with the low byte wrapping and the
// high byte kept; the room left in $A2, or the spiral-stairs room re-based
// from; two submodule steps.
TEST_F(NorthEdge, UpperHalfChangesRoom) {
  struct Case {
    uint16_t room;
    uint8_t var48e;
    uint16_t new_room;
    uint8_t a2;
    bool spiral;
  } cases[] = {
      {0x0125, 0x25, 0x0115, 0x25, false}, {0x0105, 0x05, 0x01F5, 0x05, false},
      {0x0100, 0x00, 0x01F0, 0x00, false}, {0x0044, 0x54, 0x0034, 0x54, true},
      {0x0010, 0x10, 0x0000, 0x10, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.room);
    restart();
    set_up_room(fx_, c.room, 0);
    fx_.wram8(0x7E048E, c.var48e);
    fx_.call(kNorth, kM1X1, GameFixture::Via::Jsl);
    std::vector<uint8_t> calls = {kAdjust, kStopsUp, kSave, kCameraY, kEdge, kStopsRoom};
    if (c.spiral) calls.push_back(kSpiral);
    EXPECT_EQ(callee_log::logged(fx_), calls);
    EXPECT_EQ(fx_.wram8(0x7E00AA), 2);
    EXPECT_EQ(fx_.wram16(0x7E00A0), c.new_room);
    EXPECT_EQ(fx_.wram8(0x7E00A2), c.a2);
    EXPECT_EQ(fx_.wram8(0x7E0011), 2);
    EXPECT_EQ(fx_.wram8(0x7E0010), 0x00);
    if (c.spiral) {
      EXPECT_EQ(fx_.wram8(0x7E1F36), uint8_t(c.room));  // re-based while the old room holds
      EXPECT_EQ(fx_.wram8(0x7E1F37), c.var48e);
    }
  }
}

// Layer and dungeon-number toggles by bits 0 and 1; other bits ignored and
// everything cleared.
TEST_F(NorthEdge, LayerAndDungeonToggles) {
  struct Case {
    uint8_t flags, layer, layer476, dungeon;
  } cases[] = {
      {0x00, 0x00, 0x33, 0x06}, {0x01, 0x01, 0x01, 0x06}, {0x02, 0x00, 0x33, 0x04},
      {0xF3, 0x01, 0x01, 0x04}, {0xFC, 0x00, 0x33, 0x06},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.flags));
    restart();
    set_up_room(fx_, 0x0150, 0);
    fx_.wram8(0x7E00EF, c.flags);
    fx_.wram8(0x7E0476, 0x33);
    fx_.call(kNorth, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E00EE), c.layer);
    EXPECT_EQ(fx_.wram8(0x7E0476), c.layer476);
    EXPECT_EQ(fx_.wram8(0x7E040C), c.dungeon);
    EXPECT_EQ(fx_.wram8(0x7E00EF), 0x00);
  }
}

// A tile with attribute $8E leaves for the overworld before the room-0 test;
// room 0 switches to module $19. Neither changes the room, the flags or $A6.
TEST_F(NorthEdge, OverworldExitAndRoomZero) {
  struct Case {
    uint16_t room;
    uint8_t tile;
    uint8_t last_call, module, submodule;
  } cases[] = {
      {0x0000, 0x8E, kExit, 0x0F, 1},
      {0x0033, 0x8E, kExit, 0x0F, 1},
      {0x0000, 0x8D, kKeys, 0x19, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.room << " tile " << int(c.tile));
    restart();
    set_up_room(fx_, c.room, 0);
    fx_.wram8(0x7E0114, c.tile);
    fx_.wram8(0x7E00EF, 0x03);
    fx_.wram8(0x7E00B0, 0x04);
    fx_.call(kNorth, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kAdjust, kStopsUp, kSave, kCameraY, kEdge, kStopsRoom,
                                    c.last_call}));
    EXPECT_EQ(fx_.wram16(0x7E00A0), c.room);
    EXPECT_EQ(fx_.wram8(0x7E00A2), uint8_t(c.room));
    EXPECT_EQ(fx_.wram8(0x7E0010), c.module);
    EXPECT_EQ(fx_.wram8(0x7E0011), c.submodule);
    EXPECT_EQ(fx_.wram8(0x7E00EF), 0x03);
    EXPECT_EQ(fx_.wram8(0x7E00A6), 0x09);
    EXPECT_EQ(fx_.wram8(0x7E00EE), 0x00);
    EXPECT_EQ(fx_.wram8(c.last_call == kExit ? 0x7E1F34 : 0x7E1F35), uint8_t(c.room));
    if (c.last_call == kKeys) {
      EXPECT_EQ(fx_.wram8(0x7E00B0), 0x00);
    }
  }
}

// The horizontal layout value: the bit of the half in the layout byte keeps 0,
// a clear bit or an exploded wall (low byte only) gives 2.
TEST_F(NorthEdge, HorizontalLayoutValue) {
  struct Case {
    uint8_t half_x, quadrant_base;
    uint16_t wall;
    uint8_t a6;
  } cases[] = {
      {0, 0x00, 0x0000, 2},  // index 2: $02, no bit 0
      {1, 0x00, 0x0000, 0},  // index 3: $03, bit 1
      {0, 0x04, 0x0000, 2},  // index 6: $00
      {0, 0x01, 0x0000, 0},  // index 3: bit 0
      {2, 0x04, 0x0000, 2},  // index 6 | 2 = 6: $00
      {1, 0x00, 0x0001, 2},  // exploded wall
      {1, 0x00, 0x0100, 0},  // only the low byte counts
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.half_x) << " " << int(c.quadrant_base) << " "
                                    << c.wall);
    restart();
    set_up_room(fx_, 0x0150, 0);
    fx_.wram8(0x7E00A9, c.half_x);
    fx_.wram8(0x7E040E, c.quadrant_base);
    fx_.wram16(0x7E0452, c.wall);
    fx_.call(kNorth, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E00A6), c.a6);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.half_x ? 2 : 1);
  }
}

// Native against the interpreter on every path.
TEST(NorthEdgeCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Case {
    uint16_t room;
    uint8_t half, var48e, tile, flags, half_x;
    uint16_t wall;
  } cases[] = {
      {0x0125, 2, 0x25, 0x00, 0x03, 0, 0x0000}, {0x0125, 0, 0x25, 0x00, 0x03, 1, 0x0000},
      {0x0105, 0, 0x17, 0x00, 0x01, 0, 0x0001}, {0x0000, 0, 0x00, 0x00, 0x02, 0, 0x0000},
      {0x0000, 0, 0x00, 0x8E, 0x02, 1, 0x0000}, {0x0100, 0, 0x00, 0x12, 0xFE, 1, 0x0100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.room);
    const auto set_up = [c](GameFixture &f) {
      set_up_room(f, c.room, c.half);
      f.wram8(0x7E048E, c.var48e);
      f.wram8(0x7E0114, c.tile);
      f.wram8(0x7E00EF, c.flags);
      f.wram8(0x7E00A9, c.half_x);
      f.wram16(0x7E0452, c.wall);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kNorth, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}
