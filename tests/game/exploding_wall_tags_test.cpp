// The exploding-wall tags: two triggers (a floor switch under the player, the
// sprite-switch counter) and the explosion they run on into, which finds the
// room's blast wall, leaves the explosion point and orientation for the blast
// effect, ends the running tag and spawns the blast. Callees are stand-ins that
// log their calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RoomTag_Switch_ExplodingWall_M0X0(CpuState *cpu);
int RoomTag_Switch_ExplodingWall_M0X1(CpuState *cpu);
int RoomTag_Switch_ExplodingWall_M1X0(CpuState *cpu);
int RoomTag_Switch_ExplodingWall_M1X1(CpuState *cpu);
int RoomTag_PullSwitchExplodingWall_M0X0(CpuState *cpu);
int RoomTag_PullSwitchExplodingWall_M0X1(CpuState *cpu);
int RoomTag_PullSwitchExplodingWall_M1X0(CpuState *cpu);
int RoomTag_PullSwitchExplodingWall_M1X1(CpuState *cpu);
int Dung_TagRoutine_BlastWallStuff_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kSwitch = 0x01C67A;
constexpr uint32_t kPull = 0x01C685;
constexpr uint32_t kBlast = 0x01C68C;

const DispatchEntry kRows[] = {
    {kSwitch,
     {RoomTag_Switch_ExplodingWall_M0X0, RoomTag_Switch_ExplodingWall_M0X1,
      RoomTag_Switch_ExplodingWall_M1X0, RoomTag_Switch_ExplodingWall_M1X1},
     0},
    {kPull,
     {RoomTag_PullSwitchExplodingWall_M0X0, RoomTag_PullSwitchExplodingWall_M0X1,
      RoomTag_PullSwitchExplodingWall_M1X0, RoomTag_PullSwitchExplodingWall_M1X1},
     0},
    {kBlast, {Dung_TagRoutine_BlastWallStuff_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kShutterCheckId = 1, kBlastSpawnId = 2;

// $01:C666-$01:C6FB: the orientation and position-adjustment tables (invented
// words) and the three routines.
const char *const kCode = R"(
  .dw $1111, $2222, $3333, $4444, $5555
  .dw $0002, $FFFE, $0080, $7777, $FF80
  REP #$30
  JSR $CD39
  BCC done
  REP #$30
  BRA blast
  LDA $0642
  BEQ done
  REP #$30
blast:
  LDY #$FFFE
search:
  INY
  INY
  LDA $1980,Y
  AND #$00FE
  CMP #$0030
  BNE search
  STY $0456
  LDA $19C0,Y
  LSR A
  LSR A
  BCC vertical
  LDA $23
  ASL A
  AND #$0002
  BRA oriented
vertical:
  LDA $21
  AND #$0001
  INC A
  ASL A
  ASL A
oriented:
  TAX
  LDA $01C666,X
  STA $7F001C
  LDA $19A0,Y
  CLC
  ADC $01C670,X
  TAY
  ASL A
  ASL A
  AND #$01F8
  CLC
  ADC $062C
  STA $7F001A
  TYA
  LSR A
  LSR A
  LSR A
  LSR A
  AND #$01F8
  CLC
  ADC $062E
  STA $7F0018
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$01
  STA $0454
  LDX $0E
  STZ $AE,X
  JSL $099692
done:
  SEP #$30
  RTS
)";

// Answer of the shutter-check stand-in: carry = bit 0 of this byte.
constexpr uint32_t kShutterAnswer = 0x7E1E80;

constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

struct Room {
  uint16_t types[3];  // door slots 0-2
  uint16_t dir;       // direction word of slot 1 and 2
  uint8_t y_hi, x_hi;  // $21 and $23
  uint8_t slot;        // $0E
};

class ExplodingWallTags : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01C666, kCode);
    fx_.code(0x01CD39, callee_log::stub(kShutterCheckId, callee_log::Ret::Rts,
                                        "STZ $0C\nLDA $1E80\nLSR A\n"));
    fx_.code(0x099692, callee_log::stub(kBlastSpawnId, callee_log::Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  static void room(GameFixture &f, const Room &r, GameWidth w) {
    f.wram8(callee_log::kCount, 0);
    f.wram16(0x7E000C, 0x1357);
    for (int i = 0; i < 3; ++i) {
      f.wram16(0x7E1980 + 2 * i, r.types[i]);
      f.wram16(0x7E19A0 + 2 * i, uint16_t(0x0528 + 0x100 * i));
      f.wram16(0x7E19C0 + 2 * i, r.dir);
    }
    f.wram8(0x7E0021, r.y_hi);
    f.wram8(0x7E0022, 0xC3);  // bits above $21 and $23 must not count
    f.wram8(0x7E0023, r.x_hi);
    f.wram8(0x7E0024, 0xFF);
    f.wram16(0x7E062C, 0x0400);
    f.wram16(0x7E062E, 0x0200);
    f.wram8(0x7E000E, r.slot);
    f.wram8(0x7E00AE, 0x28);
    f.wram8(0x7E00AF, 0x29);
    f.wram16(0x7E0456, 0xBEEF);
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0x4321;
    f.cpu().X = 0x2468;
    f.cpu().Y = 0x1357;
    f.set_width(w);
  }
  GameFixture fx_;
};

const Room kRooms[] = {
    {{0x0030, 0x0032, 0x0031}, 0x0000, 0x00, 0x00, 0},  // slot 0, upper half: k = 4
    {{0x0032, 0x0031, 0x0030}, 0x0000, 0x01, 0x00, 1},  // first match is slot 1; lower half: k = 8
    {{0x0131, 0x0000, 0x0000}, 0x0002, 0x00, 0x00, 0},  // high byte of the type is ignored; left: k = 0
    {{0x0033, 0x002F, 0x0030}, 0x0003, 0x01, 0x01, 1},  // neighbours of $30/$31 are no wall; right: k = 2
};

TEST_F(ExplodingWallTags, MatchTheInterpreter) {
  for (GameWidth w : kWidths) {
    for (const Room &r : kRooms) {
      for (uint8_t trigger : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "width " << w << " types " << r.types[0]
                                        << " trigger " << int(trigger));
        const auto set_up = [&](GameFixture &f) {
          room(f, r, w);
          f.wram16(kShutterAnswer, trigger & 1);
          // trigger 2: only the high byte of the counter is set
          f.wram16(0x7E0642, trigger == 2 ? 0x0100 : trigger);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(kSwitch, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        EXPECT_EQ(fx_.compare_with_interpreter(kPull, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
      const auto set_up = [&](GameFixture &f) { room(f, r, kM0X0); };
      EXPECT_EQ(fx_.compare_with_interpreter(kBlast, kM0X0, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The explosion point worked by hand from the tile-map layout. $012F lies in
// the stack page, which the diff leaves out: it is checked directly.
TEST_F(ExplodingWallTags, ExplosionPointOrientationAndTagCell) {
  fx_.start(kRows, kRowCount);
  // Slot 1: position $0628 (row 12, column 20); lower half, wall across the
  // room, so k = 8: orientation $5555, adjustment $FF80 (one row up).
  room(fx_, {{0x0032, 0x0031, 0x0030}, 0x0000, 0x01, 0x00, 1}, kM0X0);
  fx_.wram16(0x7E0642, 0x0001);
  fx_.call(kPull, kM0X0);
  // P = $0628 - $80 = $05A8: row 11, column 20.
  fx_.expect_wram_changes({{0x7E0456, 0x02},
                           {0x7E0457, 0x00},
                           {0x7F001C, 0x55},
                           {0x7F001D, 0x55},
                           {0x7F001A, 0xA0},  // $0400 + 20 * 8
                           {0x7F001B, 0x04},
                           {0x7F0018, 0x58},  // $0200 + 11 * 8
                           {0x7F0019, 0x02},
                           {0x7E0454, 0x01},
                           {0x7E00AF, 0x00},
                           {callee_log::kCount, 1},
                           {callee_log::kIds, kBlastSpawnId}});
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
  EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
}

TEST_F(ExplodingWallTags, TriggersThatHaveNotFiredWriteNothing) {
  for (GameWidth w : kWidths) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fx_.start(kRows, kRowCount);
    room(fx_, kRooms[0], w);
    fx_.wram16(0x7E0642, 0x0100);  // fires only where A is 16 bits wide
    fx_.call(kPull, w);
    const bool wide = w == kM0X0 || w == kM0X1;
    EXPECT_EQ(fx_.wram8(0x7E012F), wide ? 0x1B : 0x00);
    if (!wide) fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);

    fx_.start(kRows, kRowCount);
    room(fx_, kRooms[0], w);
    fx_.wram16(kShutterAnswer, 0);
    fx_.call(kSwitch, w);
    fx_.expect_wram_changes(
        {{0x7E000C, 0x00}, {0x7E000D, 0x00}, {callee_log::kCount, 1}, {callee_log::kIds, kShutterCheckId}});
    EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
  }
}

// A room without a blast wall: the search stops at the end of the door table
// and the routine returns without exploding.
TEST_F(ExplodingWallTags, NoBlastWallEndsTheSearchAtTheDoorTable) {
  room(fx_, {{0x0000, 0x0000, 0x0000}, 0x0000, 0x00, 0x00, 0}, kM0X0);
  fx_.wram16(0x7E1980 + 0x20, 0x0030);  // just past the table: not a door
  fx_.call(kBlast, kM0X0);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
}

}  // namespace
