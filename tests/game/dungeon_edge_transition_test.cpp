// The dungeon's inter-room edge transitions: the rightward, leftward and
// downward moves and starts, the room change on the grid or through a teleport
// door, the layer and dungeon toggles, the other axis's layout selector and the
// exit to the overworld. The camera, save and adjustment routines they call
// are stand-ins run by the interpreter that log their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/jump_driver.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(HandleEdgeTransitionMovementEast_RightBy8)
int Dungeon_StartInterRoomTrans_Right_M1X1(CpuState *cpu);
int bank_02_B6CD_M1X1(CpuState *cpu);
int bank_02_B6D9_M1X1(CpuState *cpu);
int HandleEdgeTransitionMovementSouth_DownBy16_M0X1(CpuState *cpu);
int HandleEdgeTransitionMovementSouth_DownBy16_M1X1(CpuState *cpu);
int bank_02_B77A_M1X1(CpuState *cpu);
int Dung_HandleExitToOverworld_M1X1(CpuState *cpu);
int ExitStandIn_M1X1(CpuState *cpu);
int ExitStandIn(CpuState *cpu);

// A transition stand-in at $02:B900 that jumps on to the exit.
TEST_JUMP_DRIVER(ExitStandIn, 0x02B900, 0xB7AE)

namespace {

using callee_log::Ret;
using callee_log::stub;

#define ONLY_M1X1(Name) \
  { nullptr, nullptr, nullptr, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {0x02B62E,
     {HandleEdgeTransitionMovementEast_RightBy8_M0X0,
      HandleEdgeTransitionMovementEast_RightBy8_M0X1,
      HandleEdgeTransitionMovementEast_RightBy8_M1X0,
      HandleEdgeTransitionMovementEast_RightBy8_M1X1},
     0},
    {0x02B63A, ONLY_M1X1(Dungeon_StartInterRoomTrans_Right), 0},
    {0x02B6CD, ONLY_M1X1(bank_02_B6CD), 0},
    {0x02B6D9, ONLY_M1X1(bank_02_B6D9), 0},
    {0x02B76E,
     {nullptr, HandleEdgeTransitionMovementSouth_DownBy16_M0X1, nullptr,
      HandleEdgeTransitionMovementSouth_DownBy16_M1X1},
     0},
    {0x02B77A, ONLY_M1X1(bank_02_B77A), 0},
    {0x02B7AE, ONLY_M1X1(Dung_HandleExitToOverworld), 0},
    {0x02B900, ONLY_M1X1(ExitStandIn), 0},
};
#undef ONLY_M1X1
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kEast = 0x02B62E, kRight = 0x02B63A, kWest = 0x02B6CD, kLeft = 0x02B6D9,
                   kSouth = 0x02B76E, kDown = 0x02B77A;

// The rightward or leftward start routine.
std::string horizontal_start(bool left) {
  const std::string p = left ? "l_" : "r_";
  std::string s =
      "PHB\nPHK\nPLB\nLDA $A9\nEOR #$01\nSTA $A9\nJSR $BA27\nLDX #$08\n" +
      std::string(left ? "JSR $B99A\n" : "JSR $B968\n") + "JSR $B947\nLDA $A9\n" +
      (left ? "EOR #$01\n" : "") + "JSR $BDC8\n" + (left ? "LDY #$03\n" : "LDY #$02\n") +
      "JSR $B9DC\nINC $11\nLDA $A9\n" + (left ? "BEQ " : "BNE ") + p + "same\n" + "LDX #$08\n" +
      (left ? "JSR $B9B3\n" : "JSR $B981\n") +
      "LDA $A0\nSTA $A2\nLDA $0114\nAND #$CF\nCMP #$89\nBNE " + p + "grid\n" +
      (left ? "LDA $7EC003\nSTA $A0\nINC A\nLDY #$FF\n"
            : "LDA $7EC004\nSTA $A0\nDEC A\nLDY #$01\n") +
      "JSR $A37C\nBRA " + p + "changed\n" + p + "grid:\nLDA $048E\nCMP $A0\nBEQ " + p +
      "step\nSTA $A2\nJSR $A2F0\n" + p + "step:\n" + (left ? "DEC $A0\n" : "INC $A0\n") + p +
      "changed:\nINC $11\nLDA $EF\nAND #$01\nBEQ " + p +
      "no_layer\nLDA $EE\nEOR #$01\nSTA $EE\nSTA $0476\n" + p +
      "no_layer:\nLDA $EF\nAND #$02\nBEQ " + p + "same\nLDA $040C\nEOR #$02\nSTA $040C\n" + p +
      "same:\nSTZ $EF\nSTZ $A7\nLDY #$04\nLDA $AA\nBEQ " + p + "mask\nLDY #$08\n" + p +
      "mask:\nSTY $00\nLDA $0453\nBNE " + p + "set\nLDX $A8\nLDA $B5AC,X\nAND $00\nBNE " + p +
      "done\n" + p + "set:\nLDA #$02\nSTA $A7\n" + p + "done:\nPLB\nRTL\n";
  return s;
}

// $02:B62E-$02:B81B as the console holds them.
std::string transitions_code() {
  return "REP #$20\nLDA $22\nCLC\nADC #$0008\nSTA $22\nSEP #$20\n" + horizontal_start(false) +
         "REP #$20\nLDA $22\nSEC\nSBC #$0008\nSTA $22\nSEP #$20\n" + horizontal_start(true) +
         "REP #$20\nLDA $20\nCLC\nADC #$0010\nSTA $20\nSEP #$20\n"
         "PHB\nPHK\nPLB\nLDA $AA\nEOR #$02\nSTA $AA\nJSR $BA27\nLDX #$00\nJSR $B968\nJSR $B947\n"
         "LDA $AA\nJSR $BDE2\nLDY #$00\nJSR $B9DC\nINC $11\nLDA $AA\nBNE d_same\n"
         "LDX #$00\nJSR $B981\nLDA $A0\nSTA $A2\nLDA $0114\nCMP #$8E\nBNE d_grid\n"
         "exit:\nJSL $02A1C7\nJSL $02B8E5\nLDA #$08\nSTA $010C\nLDA #$0F\nSTA $10\nSTZ $11\n"
         "STZ $B0\nJSR $8B0C\nPLB\nRTL\n"
         "d_grid:\nLDA $048E\nCMP $A0\nBEQ d_step\nSTA $A2\nJSR $A2F0\n"
         "d_step:\nLDA $A0\nCLC\nADC #$10\nSTA $A0\n"
         "INC $11\nLDA $EF\nAND #$01\nBEQ d_no_layer\nLDA $EE\nEOR #$01\nSTA $EE\nSTA $0476\n"
         "d_no_layer:\nLDA $EF\nAND #$02\nBEQ d_same\nLDA $040C\nEOR #$02\nSTA $040C\n"
         "d_same:\nSTZ $EF\nSTZ $A6\nLDY #$01\nLDA $A9\nBEQ d_mask\nLDY #$02\n"
         "d_mask:\nSTY $00\nLDA $0452\nBNE d_set\nLDX $A8\nLDA $B5AC,X\nAND $00\nBNE d_done\n"
         "d_set:\nLDA #$02\nSTA $A6\nd_done:\nPLB\nRTL\n";
}

enum Id : uint8_t {
  kShiftUp1 = 1,   // $02:B968: + $0100
  kShiftUp2,       // $02:B981: + $0200
  kShiftDown1,     // $02:B99A: - $0100
  kShiftDown2,     // $02:B9B3: - $0200
  kSaveRoom,       // $02:B947
  kCameraX,        // $02:BDC8
  kCameraY,        // $02:BDE2
  kBoundaries,     // $02:B9DC
  kTeleport,       // $02:A37C
  kSpiral,         // $02:A2F0
  kSaveKeys,       // $02:A1C7
  kSaveQuadrants,  // $02:B8E5
  kResetPlayer,    // $02:8B0C
};

// Recorded by the stand-ins: the bound set (X) of the shifts at $7E:1F40, the
// camera tables' argument (A) at $7E:1F41, the teleport adjustment's A and Y
// at $7E:1F42/$7E:1F43. The boundary routine stores its direction as it does.
void load_image(GameFixture &fx, bool startStandIn = false) {
  const std::string code = transitions_code();
  fx.code(0x02B62E, code);
  if (startStandIn) fx.code(kRight, "LDA #$5A\nSTA $7E1F50\nRTL\n");
  fx.code(0x02BA27, "LDA $040E\nORA $AA\nORA $A9\nSTA $A8\nRTS\n");
  fx.code(0x02B968, stub(kShiftUp1, Ret::Rts, "STX $1F40\n"));
  fx.code(0x02B981, stub(kShiftUp2, Ret::Rts, "STX $1F40\n"));
  fx.code(0x02B99A, stub(kShiftDown1, Ret::Rts, "STX $1F40\n"));
  fx.code(0x02B9B3, stub(kShiftDown2, Ret::Rts, "STX $1F40\n"));
  fx.code(0x02B947, stub(kSaveRoom, Ret::Rts));
  fx.code(0x02BDC8, stub(kCameraX, Ret::Rts, "STA $1F41\n"));
  fx.code(0x02BDE2, stub(kCameraY, Ret::Rts, "STA $1F41\n"));
  fx.code(0x02B9DC, stub(kBoundaries, Ret::Rts, "STY $0418\n"));
  fx.code(0x02A37C, stub(kTeleport, Ret::Rts, "STA $1F42\nSTY $1F43\n"));
  fx.code(0x02A2F0, stub(kSpiral, Ret::Rts));
  fx.code(0x02A1C7, stub(kSaveKeys, Ret::Rtl));
  fx.code(0x02B8E5, stub(kSaveQuadrants, Ret::Rtl));
  fx.code(0x028B0C, stub(kResetPlayer, Ret::Rts));
  // Layout bytes of quadrant indexes 0-3: index 0 every bit set, 3 none.
  fx.rom().put_bytes(0x02B5AC, {0x0F, 0x05, 0x0A, 0x00});
}

struct Room {
  uint8_t a9 = 0, aa = 0, room = 0x21, r48e = 0x21, tile = 0x00, ef = 0, force52 = 0, force53 = 0;
};

void set_room(GameFixture &fx, const Room &r) {
  fx.cpu().S = 0x1EFF;  // away from page 1, whose bytes the diff would skip
  fx.cpu().DB = 0x7E;
  fx.wram8(0x7E00A9, r.a9);
  fx.wram8(0x7E00AA, r.aa);
  fx.wram16(0x7E00A0, uint16_t(0x0100 | r.room));
  fx.wram8(0x7E00A2, 0x77);
  fx.wram8(0x7E048E, r.r48e);
  fx.wram8(0x7E0114, r.tile);
  fx.wram8(0x7E00EF, r.ef);
  fx.wram8(0x7E00EE, 0x00);
  fx.wram8(0x7E040C, 0x04);
  fx.wram8(0x7E0452, r.force52);
  fx.wram8(0x7E0453, r.force53);
  fx.wram8(0x7E00A6, 0x77);
  fx.wram8(0x7E00A7, 0x77);
  fx.wram8(0x7E0011, 0x00);
  fx.wram8(0x7E0010, 0x07);
  fx.wram8(0x7E00B0, 0x03);
  fx.wram8(0x7EC003, 0x40);
  fx.wram8(0x7EC004, 0x50);
  fx.wram16(0x7E0022, 0x01FC);
  fx.wram16(0x7E0020, 0x02F8);
}

struct Transition {
  GameFixture fx;
  explicit Transition(const Room &r, uint32_t entry, GameWidth width = kM1X1) {
    load_image(fx);
    fx.start(kRows, kRowCount);
    set_room(fx, r);
    fx.call(entry, width, GameFixture::Via::Jsl);
  }
  uint8_t at(uint32_t a) const { return fx.wram8(a); }
  std::vector<uint8_t> log() const { return callee_log::logged(fx); }
};

TEST(DungeonEdgeTransition, RightWithinTheRoom) {
  Transition run({.a9 = 0, .aa = 2, .ef = 3}, kRight);
  EXPECT_EQ(run.log(), (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraX, kBoundaries}));
  EXPECT_EQ(run.at(0x7E1F40), 0x08);
  EXPECT_EQ(run.at(0x7E1F41), 0x01);
  EXPECT_EQ(run.at(0x7E0418), 0x02);
  EXPECT_EQ(run.at(0x7E00A9), 0x01);
  EXPECT_EQ(run.at(0x7E00A8), 0x03);
  EXPECT_EQ(run.at(0x7E0011), 0x01);
  EXPECT_EQ(run.at(0x7E00A0), 0x21);
  EXPECT_EQ(run.at(0x7E00A2), 0x77);
  // $EF has no effect within the room but is cleared; $A7 from the layout.
  EXPECT_EQ(run.at(0x7E00EF), 0x00);
  EXPECT_EQ(run.at(0x7E00EE), 0x00);
  EXPECT_EQ(run.at(0x7E040C), 0x04);
  EXPECT_EQ(run.at(0x7E00A7), 0x02);  // layout $00 at index 3, mask 8 clear
  EXPECT_EQ(run.at(0x7E00A6), 0x77);
  EXPECT_EQ(run.fx.cpu().DB, 0x7E);
}

TEST(DungeonEdgeTransition, RightIntoTheNextRoom) {
  struct Case {
    uint8_t room, next;
  };
  for (const Case &c : {Case{0x21, 0x22}, Case{0xFF, 0x00}}) {
    Transition run({.a9 = 1, .aa = 0, .room = c.room, .r48e = c.room, .ef = 3}, kRight);
    EXPECT_EQ(run.log(),
              (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraX, kBoundaries, kShiftUp2}));
    EXPECT_EQ(run.at(0x7E1F41), 0x00);
    EXPECT_EQ(run.at(0x7E00A2), c.room);
    EXPECT_EQ(run.at(0x7E00A0), c.next);
    EXPECT_EQ(run.at(0x7E00A1), 0x01);  // only the low byte moves
    EXPECT_EQ(run.at(0x7E0011), 0x02);
    EXPECT_EQ(run.at(0x7E00EE), 0x01);
    EXPECT_EQ(run.at(0x7E0476), 0x01);
    EXPECT_EQ(run.at(0x7E040C), 0x06);
    EXPECT_EQ(run.at(0x7E00EF), 0x00);
    EXPECT_EQ(run.at(0x7E00A7), 0x00);  // layout $0F at index 0, mask 4 set
  }
}

TEST(DungeonEdgeTransition, RoomChangeAfterStairsAdjustsFromTheStairsRoom) {
  Transition run({.a9 = 1, .room = 0x21, .r48e = 0x31}, kRight);
  EXPECT_EQ(run.log(), (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraX, kBoundaries, kShiftUp2,
                                             kSpiral}));
  EXPECT_EQ(run.at(0x7E00A2), 0x31);
  EXPECT_EQ(run.at(0x7E00A0), 0x22);
}

TEST(DungeonEdgeTransition, TeleportDoorsTakeTheirDestination) {
  for (uint8_t tile : {0x89, 0x99, 0xA9, 0xB9}) {
    Transition right({.a9 = 1, .room = 0x21, .r48e = 0x31, .tile = tile}, kRight);
    EXPECT_EQ(right.log(), (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraX, kBoundaries,
                                                 kShiftUp2, kTeleport}));
    EXPECT_EQ(right.at(0x7E00A0), 0x50);
    EXPECT_EQ(right.at(0x7E1F42), 0x4F);
    EXPECT_EQ(right.at(0x7E1F43), 0x01);
    EXPECT_EQ(right.at(0x7E0011), 0x02);
    Transition left({.a9 = 0, .room = 0x21, .r48e = 0x31, .tile = tile}, kLeft);
    EXPECT_EQ(left.log(), (std::vector<uint8_t>{kShiftDown1, kSaveRoom, kCameraX, kBoundaries,
                                                kShiftDown2, kTeleport}));
    EXPECT_EQ(left.at(0x7E00A0), 0x40);
    EXPECT_EQ(left.at(0x7E1F42), 0x41);
    EXPECT_EQ(left.at(0x7E1F43), 0xFF);
  }
  // $8E is no exit on a horizontal move, and $88 no teleport door.
  for (uint8_t tile : {0x8E, 0x88}) {
    Transition run({.a9 = 1, .room = 0x21, .r48e = 0x21, .tile = tile}, kRight);
    EXPECT_EQ(run.at(0x7E00A0), 0x22);
    EXPECT_EQ(run.at(0x7E0010), 0x07);
  }
}

TEST(DungeonEdgeTransition, LeftChangesRoomFromTheLeftHalf) {
  Transition change({.a9 = 0, .room = 0x00, .r48e = 0x00}, kLeft);
  EXPECT_EQ(change.log(),
            (std::vector<uint8_t>{kShiftDown1, kSaveRoom, kCameraX, kBoundaries, kShiftDown2}));
  EXPECT_EQ(change.at(0x7E1F41), 0x00);  // $A9 (now 1) EOR 1
  EXPECT_EQ(change.at(0x7E0418), 0x03);
  EXPECT_EQ(change.at(0x7E00A9), 0x01);
  EXPECT_EQ(change.at(0x7E00A0), 0xFF);
  EXPECT_EQ(change.at(0x7E00A2), 0x00);
  EXPECT_EQ(change.at(0x7E0011), 0x02);
  Transition within({.a9 = 1, .room = 0x21}, kLeft);
  EXPECT_EQ(within.log(), (std::vector<uint8_t>{kShiftDown1, kSaveRoom, kCameraX, kBoundaries}));
  EXPECT_EQ(within.at(0x7E1F41), 0x01);
  EXPECT_EQ(within.at(0x7E00A0), 0x21);
  EXPECT_EQ(within.at(0x7E0011), 0x01);
}

TEST(DungeonEdgeTransition, DownChangesRoomFromTheLowerHalf) {
  Transition change({.a9 = 1, .aa = 2, .room = 0xF5, .r48e = 0xF5, .ef = 1}, kDown);
  EXPECT_EQ(change.log(),
            (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraY, kBoundaries, kShiftUp2}));
  EXPECT_EQ(change.at(0x7E1F40), 0x00);
  EXPECT_EQ(change.at(0x7E1F41), 0x00);
  EXPECT_EQ(change.at(0x7E0418), 0x00);
  EXPECT_EQ(change.at(0x7E00AA), 0x00);
  EXPECT_EQ(change.at(0x7E00A0), 0x05);
  EXPECT_EQ(change.at(0x7E00A2), 0xF5);
  EXPECT_EQ(change.at(0x7E00EE), 0x01);
  EXPECT_EQ(change.at(0x7E040C), 0x04);
  EXPECT_EQ(change.at(0x7E0011), 0x02);
  EXPECT_EQ(change.at(0x7E00A6), 0x02);  // index 1: layout $05, mask 2 clear
  Transition within({.a9 = 0, .aa = 0}, kDown);
  EXPECT_EQ(within.log(), (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraY, kBoundaries}));
  EXPECT_EQ(within.at(0x7E1F41), 0x02);
  EXPECT_EQ(within.at(0x7E0011), 0x01);
  EXPECT_EQ(within.at(0x7E00A6), 0x02);  // index 2: layout $0A, mask 1 clear
}

TEST(DungeonEdgeTransition, ExitTileLeavesForTheOverworld) {
  Transition run({.a9 = 0, .aa = 2, .room = 0x45, .r48e = 0x33, .tile = 0x8E, .ef = 3}, kDown);
  EXPECT_EQ(run.log(), (std::vector<uint8_t>{kShiftUp1, kSaveRoom, kCameraY, kBoundaries, kShiftUp2,
                                             kSaveKeys, kSaveQuadrants, kResetPlayer}));
  EXPECT_EQ(run.at(0x7E0010), 0x0F);
  EXPECT_EQ(run.at(0x7E010C), 0x08);
  EXPECT_EQ(run.at(0x7E0011), 0x00);
  EXPECT_EQ(run.at(0x7E00B0), 0x00);
  // The room stays, $EF and $A6 are left, the move's own work stays done.
  EXPECT_EQ(run.at(0x7E00A0), 0x45);
  EXPECT_EQ(run.at(0x7E00A2), 0x45);
  EXPECT_EQ(run.at(0x7E00EF), 0x03);
  EXPECT_EQ(run.at(0x7E00A6), 0x77);
  EXPECT_EQ(run.at(0x7E00AA), 0x00);
  EXPECT_EQ(run.fx.cpu().DB, 0x7E);
  // No mask on the exit test: $9E is an ordinary room change, $89 no door.
  for (uint8_t tile : {0x9E, 0xAE, 0xBE, 0x89}) {
    Transition other({.aa = 2, .room = 0x45, .r48e = 0x45, .tile = tile}, kDown);
    EXPECT_EQ(other.at(0x7E0010), 0x07);
    EXPECT_EQ(other.at(0x7E00A0), 0x55);
  }
}

TEST(DungeonEdgeTransition, ForceFlagGivesTwo) {
  // Layout $0F at index 0 would leave the selectors 0.
  Transition right({.a9 = 1, .aa = 0, .force53 = 1}, kRight);
  EXPECT_EQ(right.at(0x7E00A7), 0x02);
  Transition down({.a9 = 0, .aa = 2, .force52 = 1}, kDown);
  EXPECT_EQ(down.at(0x7E00A6), 0x02);
}

TEST(DungeonEdgeTransition, MovesShiftThePlayerFirst) {
  for (GameWidth width : {kM0X1, kM1X1}) {
    Transition east({.a9 = 0}, kEast, width);
    EXPECT_EQ(east.fx.wram16(0x7E0022), 0x0204);
    EXPECT_EQ(east.at(0x7E00A9), 0x01);
    EXPECT_EQ(east.fx.cpu().m, 1);
    Transition south({.aa = 0}, kSouth, width);
    EXPECT_EQ(south.fx.wram16(0x7E0020), 0x0308);
    EXPECT_EQ(south.at(0x7E00AA), 0x02);
  }
  Transition west({.a9 = 1}, kWest);
  EXPECT_EQ(west.fx.wram16(0x7E0022), 0x01F4);
  EXPECT_EQ(west.at(0x7E00A9), 0x00);
}

// With 16-bit index registers the rightward start runs in the interpreter
// (here a stand-in that marks $7E:1F50 and returns).
TEST(DungeonEdgeTransition, WideIndexEastMoveHandsTheStartToTheInterpreter) {
  for (GameWidth width : {kM0X0, kM1X0}) {
    GameFixture fx;
    load_image(fx, true);
    fx.start(kRows, kRowCount);
    const auto set_up = [](GameFixture &g) { set_room(g, {}); };
    set_up(fx);
    fx.call(kEast, width, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(0x7E0022), 0x0204);
    EXPECT_EQ(fx.wram8(0x7E1F50), 0x5A);
    EXPECT_EQ(fx.compare_with_interpreter(kEast, width, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(DungeonEdgeTransition, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    Room room;
  };
  const Case cases[] = {
      {kRight, {.a9 = 0, .aa = 2, .ef = 3}},
      {kRight, {.a9 = 1, .room = 0xFF, .r48e = 0xFF, .ef = 3}},
      {kRight, {.a9 = 1, .room = 0x21, .r48e = 0x31, .ef = 2}},
      {kRight, {.a9 = 1, .aa = 2, .tile = 0x99, .ef = 1}},
      {kRight, {.a9 = 1, .force53 = 1}},
      {kLeft, {.a9 = 0, .room = 0x00, .r48e = 0x00, .ef = 1}},
      {kLeft, {.a9 = 1, .aa = 2}},
      {kLeft, {.a9 = 0, .tile = 0xB9, .ef = 2}},
      {kWest, {.a9 = 0, .r48e = 0x10}},
      {kDown, {.a9 = 1, .aa = 2, .room = 0xF5, .r48e = 0xF5, .ef = 3}},
      {kDown, {.aa = 0}},
      {kDown, {.a9 = 1, .aa = 2, .r48e = 0x33, .tile = 0x8E, .ef = 3}},
      {kDown, {.aa = 2, .tile = 0x9E, .force52 = 1}},
      {kSouth, {.aa = 2, .r48e = 0x11}},
      {kEast, {.a9 = 1, .tile = 0x89}},
  };
  for (GameWidth width : {kM0X1, kM1X1})
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
      const Case &c = cases[i];
      const bool wide_entry = c.entry == kEast || c.entry == kSouth;
      if (!wide_entry && width != kM1X1) continue;
      SCOPED_TRACE(testing::Message() << "case " << i << " width " << width);
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      const auto set_up = [&c](GameFixture &g) { set_room(g, c.room); };
      EXPECT_EQ(fx.compare_with_interpreter(c.entry, width, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// The exit reached by a jump from the upward transition, which pushed the
// data bank: its own row, the pushed byte pulled, RTL for the transition.
TEST(DungeonEdgeTransition, ExitEntryPullsTheTransitionsDataBank) {
  GameFixture fx;
  load_image(fx);
  // A transition stand-in: PHB, PHK, PLB, then on to the exit.
  fx.code(0x02B900, "PHB\nPHK\nPLB\nJMP $B7AE\n");
  fx.start(kRows, kRowCount);
  const auto set_up = [](GameFixture &g) { set_room(g, {}); };
  set_up(fx);
  fx.call(0x02B900, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  EXPECT_EQ(fx.wram8(0x7E0010), 0x0F);
  EXPECT_EQ(callee_log::logged(fx),
            (std::vector<uint8_t>{kSaveKeys, kSaveQuadrants, kResetPlayer}));
  EXPECT_EQ(fx.compare_with_interpreter(0x02B900, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

}  // namespace
