// The moving walls: east- and west-moving walls wait for a switch or four lit
// torches, then shake the screen and slide one pixel on the frames their
// fractional accumulator wraps, uploading a layer-1 column, until they pass
// their stopping offset (gigantic walls, tags below $20, a second one).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/game_fixture.h"

int RoomTag_MovingWall_East_M0X1(CpuState *cpu);
int RoomTag_MovingWall_East_M1X1(CpuState *cpu);
int RoomTag_MovingWallShakeItUp_M0X0(CpuState *cpu);
int RoomTag_MovingWallShakeItUp_M0X1(CpuState *cpu);
int RoomTag_MovingWall_West_M0X1(CpuState *cpu);
int RoomTag_MovingWall_West_M1X1(CpuState *cpu);
int RoomTag_MovingWallTorchesCheck_M0X0(CpuState *cpu);
int RoomTag_MovingWallTorchesCheck_M0X1(CpuState *cpu);
int MovingWall_MoveALittle_M0X0(CpuState *cpu);
int MovingWall_MoveALittle_M0X1(CpuState *cpu);
int RoomTag_AdvanceGiganticWall_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kEast = 0x01C8D4, kShake = 0x01C969, kWest = 0x01C98B;

const DispatchEntry kRows[] = {
    {kEast, {nullptr, RoomTag_MovingWall_East_M0X1, nullptr, RoomTag_MovingWall_East_M1X1}, 0},
    {kShake, {RoomTag_MovingWallShakeItUp_M0X0, RoomTag_MovingWallShakeItUp_M0X1, nullptr, nullptr}, 0},
    {kWest, {nullptr, RoomTag_MovingWall_West_M0X1, nullptr, RoomTag_MovingWall_West_M1X1}, 0},
    {0x01CA17,
     {RoomTag_MovingWallTorchesCheck_M0X0, RoomTag_MovingWallTorchesCheck_M0X1, nullptr, nullptr},
     0},
    {0x01CA66, {MovingWall_MoveALittle_M0X0, MovingWall_MoveALittle_M0X1, nullptr, nullptr}, 0},
    {0x01CA75, {nullptr, RoomTag_AdvanceGiganticWall_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions from $01:C8D4 to $01:CA93, as the native blocks
// charge them, with the two shake tables between East and the shake routine.
const char *const kSource = R"(
  REP #$20
  LDA $041A
  BNE e_moving
  JSR $CA17
  BRA e_store
e_moving:
  LDX #$01
  STX $0FC1
  JSR $C969
  JSR $CA66
e_store:
  STA $0312
  LDA $0422
  SEC
  SBC $0312
  STA $0422
  CLC
  ADC $00E2
  STA $00E0
  LDA $0312
  BEQ e_done
  LDX $041E
  LDA $0422
  CMP $9B1A,X
  BCS e_column
  JSR $CA75
  LDA $0422
  CMP $9B1A,X
  BCS e_column
  SEP #$20
  LDA #$1B
  STA $012F
  LDA #$05
  STA $012D
  LDX $0E
  STZ $AE,X
  STZ $02E4
  STZ $0FC1
  REP #$20
  STZ $011A
  STZ $011B
  STZ $011C
  STZ $011D
e_column:
  LDX #$05
  STX $0017
  LDA #$0000
  SEC
  SBC $0422
  AND #$01F8
  LSR A
  LSR A
  LSR A
  STA $00
  LDA $042A
  SEC
  SBC $00
  AND #$141F
  STA $0116
e_done:
  SEP #$20
  RTS
  .dw $1234, $4321, $5678, $8765
  .a16
  LDA $1A            ; $C969
  AND #$0001
  ASL A
  TAX
  LDA $01C961,X
  STA $011A
  LDA $01C965,X
  STA $011C
  LDX $0E
  LDY $AE,X
  BNE s_done
  STZ $011A
  STZ $011C
s_done:
  RTS
  REP #$20           ; $C98B
  LDA $041A
  BNE w_moving
  JSR $CA17
  BRA w_store
w_moving:
  LDX #$01
  STX $0FC1
  JSR $C969
  JSR $CA66
w_store:
  STA $0312
  CLC
  ADC $0422
  STA $0422
  CLC
  ADC $E2
  STA $E0
  LDA $0312
  BEQ w_done
  LDX $041E
  LDA $0422
  CMP $9B2A,X
  BCC w_column
  JSR $CA75
  LDA $0422
  CMP $9B2A,X
  BCC w_column
  SEP #$20
  LDA #$1B
  STA $012F
  LDA #$05
  STA $012D
  LDX $0E
  STZ $AE,X
  STZ $02E4
  STZ $0FC1
  REP #$20
  STZ $011A
  STZ $011B
  STZ $011C
  STZ $011D
w_column:
  LDX #$05
  STX $0017
  LDA $0422
  AND #$01F8
  LSR A
  LSR A
  LSR A
  STA $00
  LDA $042A
  CLC
  ADC $00
  STA $0116
  AND #$1020
  BEQ w_done
  EOR #$0420
  STA $0116
w_done:
  SEP #$20
  RTS
  .a16
  REP #$10           ; $CA17
  .i16
  LDA $0642
  AND #$00FF
  BNE t_start
  LDX #$0000
  STZ $00
t_torch:
  LDA $0540,X
  BPL t_next
  INC $00
t_next:
  INX
  INX
  CPX #$0020
  BNE t_torch
  LDA $00
  CMP #$0004
  BCC t_out
t_start:
  INC $041A
  STZ $0642
  SEP #$20
  LDA $000E
  ASL A
  TAX
  LDA $0403
  ORA $98C7,X
  STA $0403
  LDA #$07
  STA $012D
  LDA #$01
  STA $02E4
  STA $0FC1
  REP #$20
t_out:
  LDA #$0000
  SEP #$10
  RTS
  LDA $041C          ; $CA66
  CLC
  ADC #$2200
  STA $041C
  LDA #$0000
  ROL A
  RTS
  LDX $0E            ; $CA75
  LDY $AE,X
  CPY #$20
  BCS g_stop
  SEP #$20
  STZ $046C
  LDA #$16
  STA $1C
  REP #$20
g_stop:
  LDA $041E
  CPY #$20
  BCS g_done
  ADC #$0008
g_done:
  TAX
  RTS
)";

void build(GameFixture &fx) {
  fx.code(0x01C8D4, kSource);
  // Stopping words at [$041E] = 2 and 2 + 8: east $0040 then $0030, west
  // $0050 then $0060; event masks $10 (slot 0) and $20 (slot 1).
  fx.rom().put16(0x019B1C, 0x0040);
  fx.rom().put16(0x019B24, 0x0030);
  fx.rom().put16(0x019B2C, 0x0050);
  fx.rom().put16(0x019B34, 0x0060);
  fx.rom().put_bytes(0x0198C7, {0x10, 0x00, 0x20});
  fx.start(kRows, kRowCount);
}

// A room whose wall tag sits in the slot $0E with widths w.
struct Room {
  uint8_t slot = 0, tag = 0x25;
  uint16_t started = 1, accumulator = 0xDE00, offset = 0x0041;
  uint16_t switch_state = 0, lit = 0;  // number of lit torches among the 16
  uint16_t frame = 0;
};

void set_up_room(GameFixture &f, GameWidth w, const Room &r) {
  f.set_width(w);
  f.cpu().DB = 0x01;
  f.wram8(0x7E000E, r.slot);
  f.wram8(0x7E00AE + r.slot, r.tag);
  f.wram16(0x7E041A, r.started);
  f.wram16(0x7E041C, r.accumulator);
  f.wram16(0x7E0422, r.offset);
  f.wram8(0x7E041E, 0x02);
  f.wram16(0x7E042A, 0x1000);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E0642, r.switch_state);
  f.wram16(0x7E001A, r.frame);
  f.wram8(0x7E0017, 0x99);
  f.wram16(0x7E0116, 0x7777);
  f.wram8(0x7E046C, 0x03);
  f.wram8(0x7E001C, 0x17);
  f.wram8(0x7E011E, 0x44);
  for (uint16_t t = 0; t < 16; ++t) f.wram16(0x7E0540 + 2 * t, t < r.lit ? 0x8000 : 0x0001);
  f.wram16(0x7E0560, 0x8000);  // past the 16 torch words: never counted
}

// Runs the tag from both entry widths, native against the interpreter, and
// hands the last native run's machine to check.
void run_both(uint32_t entry, const Room &r, const std::function<void(GameFixture &)> &check) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx);
    ASSERT_TRUE(fx.has_native(entry, w));
    set_up_room(fx, w, r);
    fx.call(entry, w);
    EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
    check(fx);
    const auto set_up = [w, r](GameFixture &f) { set_up_room(f, w, r); };
    EXPECT_EQ(fx.compare_with_interpreter(entry, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(MovingWalls, WaitsForTheSwitchLowByteOrFourLitTorches) {
  struct Case {
    uint16_t switch_state, lit;
    bool starts;
  };
  const Case cases[] = {{0x0100, 3, false}, {0x0001, 0, true}, {0x0000, 3, false},
                        {0x0000, 4, true}};
  for (uint32_t entry : {kEast, kWest}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " switch " << c.switch_state
                                      << " lit " << c.lit);
      Room r;
      r.started = 0;
      r.slot = 1;
      r.switch_state = c.switch_state;
      r.lit = c.lit;
      run_both(entry, r, [&](GameFixture &fx) {
        EXPECT_EQ(fx.wram16(0x7E041A), c.starts ? 1 : 0);
        EXPECT_EQ(fx.wram16(0x7E0642), c.starts ? 0 : c.switch_state);
        EXPECT_EQ(fx.wram8(0x7E0403), c.starts ? 0x20 : 0x00);
        EXPECT_EQ(fx.wram8(0x7E012D), c.starts ? 7 : 0);
        EXPECT_EQ(fx.wram8(0x7E02E4), c.starts ? 1 : 0);
        EXPECT_EQ(fx.wram8(0x7E0FC1), c.starts ? 1 : 0);
        // The starting run moves nothing and requests no upload.
        EXPECT_EQ(fx.wram16(0x7E0312), 0);
        EXPECT_EQ(fx.wram16(0x7E0422), 0x0041);
        EXPECT_EQ(fx.wram16(0x7E00E0), 0x0141);
        EXPECT_EQ(fx.wram8(0x7E0017), 0x99);
        EXPECT_EQ(fx.wram16(0x7E041C), 0xDE00);
      });
    }
  }
}

TEST(MovingWalls, FrameWithoutAStepShakesButMovesNothing) {
  Room r;
  r.accumulator = 0x1000;
  r.frame = 1;
  run_both(kEast, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram16(0x7E041C), 0x3200);
    EXPECT_EQ(fx.wram16(0x7E0312), 0);
    EXPECT_EQ(fx.wram16(0x7E0422), 0x0041);
    EXPECT_EQ(fx.wram8(0x7E0017), 0x99);
    EXPECT_EQ(fx.wram16(0x7E0116), 0x7777);
    EXPECT_EQ(fx.wram8(0x7E0FC1), 1);
    EXPECT_EQ(fx.wram16(0x7E011A), 0x4321);  // odd frame: the second entries
    EXPECT_EQ(fx.wram16(0x7E011C), 0x8765);
  });
}

TEST(MovingWalls, EastStepAtTheStoppingWordGoesOnAndUploadsAColumn) {
  Room r;  // $0041 - 1 = $0040: not below the stop, so the wall goes on
  run_both(kEast, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram16(0x7E041C), 0x0000);
    EXPECT_EQ(fx.wram16(0x7E0312), 1);
    EXPECT_EQ(fx.wram16(0x7E0422), 0x0040);
    EXPECT_EQ(fx.wram16(0x7E00E0), 0x0140);
    EXPECT_EQ(fx.wram8(0x7E0017), 5);
    EXPECT_EQ(fx.wram16(0x7E0000), 0x0038);  // ((0 - $40) AND $1F8) >> 3
    EXPECT_EQ(fx.wram16(0x7E0116), 0x0408);  // ($1000 - $38) AND $141F
    EXPECT_EQ(fx.wram8(0x7E00AE), 0x25);
    EXPECT_EQ(fx.wram16(0x7E011A), 0x1234);  // even frame: the first entries
  });
}

TEST(MovingWalls, EastStopsOnePixelBelowItsStoppingWord) {
  Room r;
  r.offset = 0x0040;
  run_both(kEast, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram16(0x7E0422), 0x003F);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx.wram8(0x7E012D), 5);
    EXPECT_EQ(fx.wram8(0x7E00AE), 0);
    EXPECT_EQ(fx.wram8(0x7E02E4), 0);
    EXPECT_EQ(fx.wram8(0x7E0FC1), 0);
    for (uint32_t a = 0x7E011A; a <= 0x7E011E; ++a) EXPECT_EQ(fx.wram8(a), 0) << std::hex << a;
    EXPECT_EQ(fx.wram8(0x7E0017), 5);  // the column of the last frame still goes up
    EXPECT_EQ(fx.wram16(0x7E041A), 1);
    // A tag of $20 or above is no gigantic wall.
    EXPECT_EQ(fx.wram8(0x7E046C), 0x03);
    EXPECT_EQ(fx.wram8(0x7E001C), 0x17);
  });
}

TEST(MovingWalls, GiganticWallGoesOnToItsSecondStop) {
  Room r;
  r.tag = 0x10;
  r.offset = 0x0040;
  run_both(kEast, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram16(0x7E0422), 0x003F);
    EXPECT_EQ(fx.wram8(0x7E046C), 0x00);
    EXPECT_EQ(fx.wram8(0x7E001C), 0x16);
    EXPECT_EQ(fx.wram8(0x7E00AE), 0x10);  // still running
    EXPECT_EQ(fx.wram8(0x7E0FC1), 1);
  });
}

TEST(MovingWalls, WestStopsOnReachingItsStoppingWord) {
  Room r;
  r.offset = 0x004F;
  run_both(kWest, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram16(0x7E0422), 0x0050);
    EXPECT_EQ(fx.wram16(0x7E00E0), 0x0150);
    EXPECT_EQ(fx.wram8(0x7E00AE), 0);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    // Column $0A: $1000 + $0A has bit 12 set, so the word becomes $1420.
    EXPECT_EQ(fx.wram16(0x7E0000), 0x000A);
    EXPECT_EQ(fx.wram16(0x7E0116), 0x1420);
  });
  r.offset = 0x0046;  // $47 goes on; $1000 + 8 keeps bit 12: $1420 again
  run_both(kWest, r, [](GameFixture &fx) {
    EXPECT_EQ(fx.wram8(0x7E00AE), 0x25);
    EXPECT_EQ(fx.wram16(0x7E0116), 0x1420);
  });
}

TEST(MovingWalls, WideShakeTestsTheSlotWord) {
  // Slot byte 0 with the byte after it set: the 16-bit index variant keeps the
  // shake words, the 8-bit one clears them.
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx);
    const auto set_up = [w](GameFixture &f) {
      f.set_width(w);
      f.cpu().DB = 0x01;
      f.wram8(0x7E000E, 0);
      f.wram8(0x7E00AE, 0);
      f.wram8(0x7E00AF, 0x31);
    };
    set_up(fx);
    fx.call(kShake, w);
    EXPECT_EQ(fx.wram16(0x7E011A), w == kM0X0 ? 0x1234 : 0x0000);
    EXPECT_EQ(fx.wram16(0x7E011C), w == kM0X0 ? 0x5678 : 0x0000);
    EXPECT_EQ(fx.compare_with_interpreter(kShake, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
