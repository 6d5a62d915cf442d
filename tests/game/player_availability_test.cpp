// Whether the player is free: for a follower's message, for a sprite's
// interaction and for a pipe (which first ends a Dozov spark); and the relic
// room's automatic walk up to the pedestal with its countdown. Natively
// against the interpreter running the same instructions, and against expected
// answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Follower_ValidateMessageFreedom_M1X0(CpuState *cpu);
int Follower_ValidateMessageFreedom_M1X1(CpuState *cpu);
int DaduzodeRoom_RuzaApproachDaduzode_M1X0(CpuState *cpu);
int DaduzodeRoom_RuzaApproachDaduzode_M1X1(CpuState *cpu);
int Sprite_CheckIfRuzaIsBusy_M1X1(CpuState *cpu);
int Pipe_ValidateEntry_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kFollower = 0x07F46F, kApproach = 0x07F49C, kBusy = 0x07F4D0, kPipe = 0x07F4F1;

const DispatchEntry kRows[] = {
    {kFollower,
     {nullptr, nullptr, Follower_ValidateMessageFreedom_M1X0, Follower_ValidateMessageFreedom_M1X1},
     0},
    {kApproach,
     {nullptr, nullptr, DaduzodeRoom_RuzaApproachDaduzode_M1X0,
      DaduzodeRoom_RuzaApproachDaduzode_M1X1},
     0},
    {kBusy, {nullptr, nullptr, nullptr, Sprite_CheckIfRuzaIsBusy_M1X1}, 0},
    {kPipe, {nullptr, nullptr, nullptr, Pipe_ValidateEntry_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:F46F-$07:F513.
const char *kFollowerSource = R"(
        LDA $5D
        BEQ ok
        CMP #$04
        BEQ ok
        CMP #$11
        BNE no
ok:     LDA $3A
        AND #$80
        ORA $0377
        ORA $0301
        ORA $037A
        ORA $02EC
        ORA $0314
        ORA $0308
        ORA $0376
        BNE no
        SEC
        RTL
no:     CLC
        RTL
)";
const char *kApproachSource = R"(
        PHB
        PHK
        PLB
        LDA $20
        CMP #$98
        BCC stand
        CMP #$A9
        BCS walk
        LDA #$14
        STA $5E
walk:   LDA #$08
        STA $67
        STA $26
        STZ $2F
        LDA #$40
        STA $3D
        BRA done
stand:  STZ $2E
        STZ $67
        STZ $26
        DEC $3D
        BNE done
        LDA #$02
        STA $02DA
        INC $B0
done:   PLB
        RTL
)";
const char *kBusySource = R"(
        PHX
        LDA $4D
        ORA $02DA
        BNE busy
        LDA $0308
        BMI busy
        LDX #$04
loop:   LDA $0C4A,X
        CMP #$27
        BEQ busy
        DEX
        BPL loop
        PLX
        CLC
        RTL
busy:   PLX
        SEC
        RTL
)";
const char *kPipeSource = R"(
        LDX #$04
loop:   LDA $0C4A,X
        CMP #$31
        BNE next
        STZ $037A
        STZ $50
        STZ $0C4A,X
        BRA check
next:   DEX
        BPL loop
check:  LDA $0308
        AND #$80
        ORA $4D
        BEQ free
        SEC
        RTL
free:   CLC
        RTL
)";

class PlayerAvailability : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kFollower, kFollowerSource);
    fx_.code(kApproach, kApproachSource);
    fx_.code(kBusy, kBusySource);
    fx_.code(kPipe, kPipeSource);
    fx_.start(kRows, kRowCount);
  }
  bool ask(uint32_t entry, GameWidth w = kM1X1) {
    fx_.cpu().DB = 0x7E;
    fx_.cpu().c = 0;
    fx_.call(entry, w, GameFixture::Via::Jsl);
    return fx_.cpu().c != 0;
  }
  GameFixture fx_;
};

TEST_F(PlayerAvailability, FollowerMessageNeedsAFreePlayer) {
  struct Case {
    const char *what;
    uint8_t state;
    uint32_t byte;
    uint8_t value;
    bool may_speak;
  };
  const Case cases[] = {
      {"dashing, all clear", 0x11, 0, 0, true},
      {"swimming, all clear", 0x04, 0, 0, true},
      {"other state", 0x01, 0, 0, false},
      {"button bits 0-6 only", 0x00, 0x7E003A, 0x7F, true},
      {"button bit 7", 0x00, 0x7E003A, 0x80, false},
      {"$0377", 0x00, 0x7E0377, 0x01, false},
      {"$0301", 0x00, 0x7E0301, 0x01, false},
      {"$037A", 0x00, 0x7E037A, 0x01, false},
      {"$02EC", 0x00, 0x7E02EC, 0x01, false},
      {"$0314", 0x00, 0x7E0314, 0x01, false},
      {"$0308", 0x00, 0x7E0308, 0x01, false},
      {"$0376", 0x00, 0x7E0376, 0x40, false},
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM1X1, kM1X0}) {
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E005D, c.state);
      if (c.byte) fx_.wram8(c.byte, c.value);
      fx_.cpu().X = 0x1234 & (w & 1 ? 0xFF : 0xFFFF);
      EXPECT_EQ(ask(kFollower, w), c.may_speak) << c.what;
      EXPECT_EQ(fx_.cpu().X, 0x1234 & (w & 1 ? 0xFF : 0xFFFF)) << c.what;
      fx_.expect_wram_changes({});
    }
}

TEST_F(PlayerAvailability, SpriteBusyCheck) {
  struct Case {
    const char *what;
    uint32_t byte;
    uint8_t value;
    bool busy;
  };
  const Case cases[] = {
      {"free", 0, 0, false},
      {"carry $7F", 0x7E0308, 0x7F, false},
      {"carry $80", 0x7E0308, 0x80, true},
      {"hit", 0x7E004D, 0x01, true},
      {"receiving", 0x7E02DA, 0x01, true},
      {"bird in slot 4", 0x7E0C4E, 0x27, true},
      {"bird in slot 0", 0x7E0C4A, 0x27, true},
      {"bird in slot 5", 0x7E0C4F, 0x27, false},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    if (c.byte) fx_.wram8(c.byte, c.value);
    fx_.cpu().X = 0x09;
    EXPECT_EQ(ask(kBusy), c.busy) << c.what;
    EXPECT_EQ(fx_.cpu().X, 0x09) << c.what;
  }
}

TEST_F(PlayerAvailability, PipeEndsOneSparkAndAnswersBusy) {
  // Sparks in slots 1 and 3: only slot 3's ends.
  fx_.wram_bytes(0x7E0C4A, {0x05, 0x31, 0x00, 0x31, 0x07});
  fx_.wram8(0x7E037A, 0x03);
  fx_.wram8(0x7E0050, 0x81);
  fx_.wram8(0x7E0308, 0x7F);
  EXPECT_FALSE(ask(kPipe));
  fx_.expect_wram_changes({{0x7E0C4D, 0x00}, {0x7E037A, 0x00}, {0x7E0050, 0x00}});
  EXPECT_EQ(fx_.cpu().X, 3);
  // No spark: nothing changes, X ends $FF; busy by carry bit 7 or $4D.
  for (const auto &[byte, value] :
       std::vector<std::pair<uint32_t, uint8_t>>{{0x7E0308, 0x80}, {0x7E004D, 0x02}}) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E037A, 0x03);
    fx_.wram8(byte, value);
    EXPECT_TRUE(ask(kPipe));
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().X, 0xFF);
  }
}

TEST_F(PlayerAvailability, RelicRoomApproach) {
  struct Case {
    uint8_t y, timer;
    uint8_t speed_after, timer_after, pose_after, step_after, directions_after;
  };
  const Case cases[] = {
      {0xA9, 0x05, 0x00, 0x40, 0x00, 0x01, 0x08},  // walks, speed untouched
      {0xA8, 0x05, 0x14, 0x40, 0x00, 0x01, 0x08},  // walks at speed set $14
      {0x97, 0x05, 0x00, 0x04, 0x00, 0x01, 0x00},  // stands and counts
      {0x97, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00},  // the 64th frame
      {0x97, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x00},  // wraps: 256 more frames
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM1X1, kM1X0}) {
      fx_.start(kRows, kRowCount);
      fx_.wram16(0x7E0020, uint16_t(0x0100 | c.y));
      fx_.wram8(0x7E003D, c.timer);
      fx_.wram8(0x7E00B0, 0x01);
      fx_.wram8(0x7E002E, 0x03);
      fx_.wram8(0x7E002F, 0x04);
      fx_.wram8(0x7E0067, 0x02);
      fx_.wram8(0x7E0026, 0x02);
      ask(kApproach, w);
      EXPECT_EQ(fx_.wram8(0x7E005E), c.speed_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E003D), c.timer_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E02DA), c.pose_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E00B0), c.step_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E0067), c.directions_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E0026), c.directions_after) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E002F), c.y >= 0x98 ? 0x00 : 0x04) << int(c.y);
      EXPECT_EQ(fx_.wram8(0x7E002E), c.y >= 0x98 ? 0x03 : 0x00) << int(c.y);
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
    }
}

TEST_F(PlayerAvailability, MatchesTheInterpreter) {
  for (uint32_t entry : {kFollower, kApproach, kBusy, kPipe})
    for (uint8_t v : {0x00, 0x01, 0x80}) {
      const auto set_up = [v](GameFixture &f) {
        f.wram8(0x7E0020, uint8_t(0x97 + v));
        f.wram8(0x7E003D, v);
        f.wram8(0x7E0308, v);
        f.wram8(0x7E005D, uint8_t(v == 1 ? 0x11 : v));
        f.wram_bytes(0x7E0C4A, {0x31, 0x27, v, 0x31});
        f.cpu().DB = 0x7E;
        f.cpu().X = 0x44;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, kM1X1, set_up, GameFixture::Via::Jsl), "")
          << std::hex << entry << " " << int(v);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << entry;
    }
}

}  // namespace
