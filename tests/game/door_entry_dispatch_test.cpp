// The decoding of a room's door entries: position index, door type and wall,
// and the jump to the wall's door routine (stand-ins here, run by the
// interpreter, that log their wall and record X, A and Y).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RoomData_DrawObject_Door_M0X0(CpuState *cpu);
int RoomData_DrawObject_Door_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kDoorEntry = 0x018916;

const DispatchEntry kRows[] = {
    {kDoorEntry,
     {RoomData_DrawObject_Door_M0X0, RoomData_DrawObject_Door_M0X1, nullptr, nullptr},
     0},
};

// The routine as the console holds it, up to its indirect jump at $01:8939.
const char kSource[] = R"(
.a16
        AND #$00F0
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $00
        XBA
        AND #$00FF
        STA $0A
        STA $04
        LDA $00
        AND #$0003
        ASL A
        TAX
        LDA $0186F0,X
        STA $0E
        LDX $02
        LDA $04
jump:   JMP ($000E)
)";

// Invented door routine addresses of the four walls.
constexpr uint16_t kWallRoutine[4] = {0xD100, 0xD200, 0xD300, 0xD400};

class DoorEntryDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorEntry, kSource);
    fx_.code(0x0186F0, ".dw $D100, $D200, $D300, $D400");
    for (int wall = 0; wall < 4; wall++)
      fx_.code(0x010000 | kWallRoutine[wall],
               callee_log::stub(uint8_t(wall + 1), callee_log::Ret::Rts,
                                "STX $1F10\nSTA $1F12\nSTY $1F14\n"));
    fx_.start(kRows, 1);
  }
  static void set_up(GameFixture &f, uint16_t entry) {
    f.wram16(0x7E0000, entry);
    f.wram16(0x7E000A, 0x5555);
    f.cpu().A = entry;
    f.cpu().Y = 0x0123;
  }
  GameFixture fx_;
};

TEST(DoorEntryDispatchLayout, JumpSitsInFrontOfTheObjectWalker) {
  Asm816 a(kDoorEntry);
  ASSERT_TRUE(a.assemble(kSource)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("jump"), 0x018939u);
  EXPECT_EQ(a.pc(), 0x01893Cu);
}

struct DoorCase {
  uint16_t entry;
  uint16_t p2;  // position index x 2
  uint16_t type;
  int wall;
};
// Bits 3-2 of byte 0 play no part; position 15 and type $FE pass untested.
const DoorCase kCases[] = {
    {0x2043, 0x08, 0x20, 3}, {0x0000, 0x00, 0x00, 0}, {0x06FD, 0x1E, 0x06, 1},
    {0xFE8E, 0x10, 0xFE, 2}, {0x3281, 0x10, 0x32, 1},
};

TEST_F(DoorEntryDispatch, HandsPositionAndTypeToTheWallRoutine) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const DoorCase &c : kCases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.entry << " width " << int(w));
      fx_.start(kRows, 1);
      set_up(fx_, c.entry);
      const uint16_t routine = kWallRoutine[c.wall];
      const auto want = callee_log::Writes()
                            .word(0x7E0002, c.p2)
                            .word(0x7E0004, c.type)
                            .word(0x7E000A, c.type)
                            .word(0x7E000E, routine)
                            .word(0x7E1F10, c.p2)
                            .word(0x7E1F12, c.type)
                            .word(0x7E1F14, w == kM0X1 ? 0x0023 : 0x0123)
                            .log({uint8_t(c.wall + 1)})
                            .changes(fx_);
      fx_.call(kDoorEntry, w);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, 0);
      EXPECT_EQ(fx_.cpu().x, w == kM0X1 ? 1 : 0);
    }
  }
}

TEST_F(DoorEntryDispatch, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const DoorCase &c : kCases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.entry << " width " << int(w));
      ASSERT_TRUE(fx_.has_native(kDoorEntry, w));
      EXPECT_EQ(
          fx_.compare_with_interpreter(kDoorEntry, w, [&](GameFixture &f) { set_up(f, c.entry); }),
          "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
