// Dungeon room-to-room scrolling: the scroll targets of a transition, one
// frame of the room scroll (camera, second layer, player after the delay,
// arrival) and the vertical camera scroll in steps of 4; exact effects and the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int DungeonTransition_AdjustCamera_X_M0X1(CpuState *cpu);
int DungeonTransition_AdjustCamera_X_M1X1(CpuState *cpu);
int DungeonTransition_AdjustCamera_Y_M0X1(CpuState *cpu);
int DungeonTransition_AdjustCamera_Y_M1X1(CpuState *cpu);
int DungeonTransition_ScrollRoom_M0X1(CpuState *cpu);
int DungeonTransition_ScrollRoom_M1X1(CpuState *cpu);
int Module07_11_0A_ScrollCamera_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kTargetsX = 0x02BDC8, kTargetsY = 0x02BDE2, kScrollRoom = 0x02BE03,
                   kScrollCamera = 0x02BE75;

// Only these rows are native: the quadrant marking ($02:B8CB) and the tilemap
// step ($00:91C4) are stand-ins that count their calls, interpreted on both
// sides.
const DispatchEntry kRows[] = {
    {kTargetsX,
     {nullptr, DungeonTransition_AdjustCamera_X_M0X1, nullptr,
      DungeonTransition_AdjustCamera_X_M1X1},
     0},
    {kTargetsY,
     {nullptr, DungeonTransition_AdjustCamera_Y_M0X1, nullptr,
      DungeonTransition_AdjustCamera_Y_M1X1},
     0},
    {kScrollRoom,
     {nullptr, DungeonTransition_ScrollRoom_M0X1, nullptr, DungeonTransition_ScrollRoom_M1X1},
     0},
    {kScrollCamera, {nullptr, nullptr, nullptr, Module07_11_0A_ScrollCamera_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kTargetsXSource = R"(
        ASL A
        ASL A
        TAY
        LDX #$00
copy:   LDA $BDC0,Y
        STA $0614,X
        INY
        INX
        CPX #$04
        BNE copy
        RTS
)";

const char *kTargetsYSource = R"(
        ASL A
        TAY
        LDX #$00
copy:   LDA $BDDA,Y
        STA $0610,X
        INY
        INX
        CPX #$04
        BNE copy
        RTS
)";

const char *kScrollRoomSource = R"(
        PHB
        PHK
        PLB
        INC $0126
        LDA $0418
        ASL A
        TAY
        REP #$20
        STZ $011A
        STZ $011C
        LDX #$06
        CPY #$04
        BCC camera
        LDX #$00
camera: LDA $E2,X
        CLC
        ADC $BDF3,Y
        AND #$FFFE
        STA $E2,X
        STA $E0,X
        STA $00
        LDX #$00
        CPY #$04
        BCC player
        LDX #$02
player: LDA $0126
        AND #$00FF
        CMP $BDFB,Y
        BCC target
        LDA $20,X
        CLC
        ADC $BDF3,Y
        STA $20,X
target: LDA $00
        AND #$01FC
        CMP $0610,Y
        BEQ arrived
        PLB
        SEP #$20
        RTS
arrived:
        SEP #$20
        JSL $02B8CB
        PLB
        INC $B0
        STZ $0126
        LDA $11
        CMP #$02
        BNE done
        JSL $0091C4
done:   RTS
)";

const char *kScrollCameraSource = R"(
        PHB
        PHK
        PLB
        LDA #$0C
        STA $4B
        STA $02F9
        LDA $0418
        ASL A
        TAX
        REP #$20
        LDA $E8
        CLC
        ADC $BDF3,X
        AND #$FFFC
        STA $E8
        STA $E6
        AND #$01FC
        CMP $0610,X
        BNE done
        LDY $11
        CPY #$12
        BCC offset
        INX
        INX
        INX
        INX
offset: LDA $20
        CLC
        ADC $BE6D,X
        STA $20
        SEP #$20
        STZ $4B
        STZ $02F9
        INC $B0
done:   SEP #$20
        PLB
        RTS
)";

TEST(DungeonRoomScrollCode, AssembledLayoutFillsTheSpacesBetweenTheTables) {
  const struct {
    uint32_t origin;
    const char *source;
    uint32_t end;
  } parts[] = {{kTargetsX, kTargetsXSource, 0x02BDDA},
               {kTargetsY, kTargetsYSource, 0x02BDF3},
               {kScrollRoom, kScrollRoomSource, 0x02BE6D},
               {kScrollCamera, kScrollCameraSource, 0x02BEBA}};
  for (const auto &p : parts) {
    Asm816 a(p.origin);
    ASSERT_TRUE(a.assemble(p.source) && a.finish()) << a.error();
    EXPECT_EQ(a.pc(), p.end) << std::hex << p.origin;
  }
  Asm816 room(kScrollRoom);
  ASSERT_TRUE(room.assemble(kScrollRoomSource) && room.finish());
  EXPECT_EQ(room.label("camera"), 0x02BE1Eu);
  EXPECT_EQ(room.label("player"), 0x02BE35u);
  EXPECT_EQ(room.label("target"), 0x02BE48u);
  EXPECT_EQ(room.label("arrived"), 0x02BE56u);
  EXPECT_EQ(room.label("done"), 0x02BE6Cu);
  Asm816 camera(kScrollCamera);
  ASSERT_TRUE(camera.assemble(kScrollCameraSource) && camera.finish());
  EXPECT_EQ(camera.label("offset"), 0x02BEA5u);
  EXPECT_EQ(camera.label("done"), 0x02BEB6u);
}

// Invented tables: targets, steps (down +4, up -4, right +8, left -2),
// delays and landing offsets.
const std::vector<uint8_t> kTargetsXTable = {0x10, 0x01, 0x20, 0x02, 0x30, 0x03, 0x40, 0x04};
const std::vector<uint8_t> kTargetsYTable = {0x50, 0x05, 0x60, 0x06, 0x70, 0x07, 0x80, 0x08};
const std::vector<uint8_t> kSteps = {0x04, 0x00, 0xFC, 0xFF, 0x08, 0x00, 0xFE, 0xFF};
const std::vector<uint8_t> kDelays = {0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x00};
const std::vector<uint8_t> kOffsets = {0x10, 0x00, 0xF0, 0xFF, 0x18, 0x00, 0xE8, 0xFF};

class DungeonRoomScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kTargetsX, kTargetsXSource);
    fx_.code(kTargetsY, kTargetsYSource);
    fx_.code(kScrollRoom, kScrollRoomSource);
    fx_.code(kScrollCamera, kScrollCameraSource);
    fx_.code(0x02B8CB, "INC $1F21\nRTL");
    fx_.code(0x0091C4, "INC $1F22\nRTL");
    fx_.rom().put_bytes(0x02BDC0, kTargetsXTable);
    fx_.rom().put_bytes(0x02BDDA, kTargetsYTable);
    fx_.rom().put_bytes(0x02BDF3, kSteps);
    fx_.rom().put_bytes(0x02BDFB, kDelays);
    fx_.rom().put_bytes(0x02BE6D, kOffsets);
  }
  void start() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

// The four bytes of the entry go to the targets of the axis; with a 16-bit
// accumulator the last word also writes the byte after them.
TEST_F(DungeonRoomScroll, TargetsComeFromTheEntryOfTheHalf) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t a;
    uint32_t dest;
    std::vector<uint8_t> bytes;  // from dest on
    uint8_t y;
  } cases[] = {
      {kTargetsX, kM1X1, 1, 0x7E0614, {0x30, 0x03, 0x40, 0x04}, 0x08},
      {kTargetsX, kM0X1, 0, 0x7E0614, {0x10, 0x01, 0x20, 0x02, 0x30}, 0x04},
      {kTargetsY, kM1X1, 2, 0x7E0610, {0x70, 0x07, 0x80, 0x08}, 0x08},
      {kTargetsY, kM0X1, 0, 0x7E0610, {0x50, 0x05, 0x60, 0x06, 0x70}, 0x04},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << c.w);
    start();
    fx_.cpu().DB = 0x02;
    fx_.cpu().A = c.a;
    fx_.call(c.pc, c.w);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (uint32_t i = 0; i < c.bytes.size(); ++i) expected.push_back({c.dest + i, c.bytes[i]});
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().X, 4);
    EXPECT_EQ(fx_.cpu().Y, c.y);
    const auto set_up = [&](GameFixture &f) {
      f.cpu().DB = 0x02;
      f.cpu().A = c.a;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

struct ScrollState {
  uint8_t direction, counter, counter_hi = 0, submodule = 0x02;
  uint16_t camera_y = 0x0100, camera_x = 0x0200;
  uint16_t target = 0x0000;  // written at $0610 + 2 * direction
};

void set_scroll(GameFixture &f, const ScrollState &s) {
  f.wram8(0x7E0418, s.direction);
  f.wram8(0x7E0126, s.counter);
  f.wram8(0x7E0127, s.counter_hi);
  f.wram8(0x7E0011, s.submodule);
  f.wram8(0x7E00B0, 0x04);
  f.wram16(0x7E00E8, s.camera_y);
  f.wram16(0x7E00E2, s.camera_x);
  f.wram16(0x7E00E6, 0x1111);
  f.wram16(0x7E00E0, 0x2222);
  f.wram16(0x7E0020, 0x0150);
  f.wram16(0x7E0022, 0x0160);
  f.wram16(0x7E011A, 0x0003);
  f.wram16(0x7E011C, 0x0005);
  f.wram16(0x7E0610 + 2 * s.direction, s.target);
  f.cpu().DB = 0x7E;
}

TEST_F(DungeonRoomScroll, ScrollRoomMatchesTheInterpreter) {
  const ScrollState cases[] = {
      {0, 0x00, 0, 0x02, 0x0100, 0x0200, 0x0104},  // down, arrives, submodule 2
      {0, 0x05, 0, 0x01, 0x01FD, 0x0200, 0x0000},  // odd camera rounds down, arrives
      {1, 0x00, 0, 0x02, 0x0100, 0x0200, 0x0000},  // up, no delay
      {2, 0x00, 0, 0x02, 0x0100, 0x0201, 0x0208},  // right, first frame moves the player
      {3, 0xFE, 0, 0x02, 0x0100, 0x0200, 0x01FC},  // left, delay $FF reached
      {3, 0xFF, 0, 0x02, 0x0100, 0x0200, 0x01FC},  // counter wraps to 0 (or $0100)
  };
  for (const ScrollState &s : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(s.direction) << " " << int(s.counter) << " " << w);
      start();
      EXPECT_EQ(fx_.compare_with_interpreter(kScrollRoom, w,
                                             [&](GameFixture &f) { set_scroll(f, s); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
  }
}

// An ordinary frame: the shake words cleared, the camera and second layer
// moved and rounded to even, the player moved once the delay is reached.
TEST_F(DungeonRoomScroll, AFrameMovesTheCameraAndAfterTheDelayThePlayer) {
  struct Case {
    const char *name;
    uint8_t counter;
    bool player_moves;
  } cases[] = {{"before the delay", 0x01, false}, {"at the delay", 0x02, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    ScrollState s{0, c.counter};
    s.camera_y = 0x0103;
    s.target = 0x0000;
    set_scroll(fx_, s);
    fx_.call(kScrollRoom, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E00E8, 0x06}, {0x7E00E6, 0x06},
                                                          {0x7E00E7, 0x01}, {0x7E0000, 0x06},
                                                          {0x7E0001, 0x01}};
    if (c.player_moves) expected.push_back({0x7E0020, 0x54});
    fx_.expect_wram_changes(expected);
    // The page $0100-$01FF is outside the diff.
    EXPECT_EQ(fx_.wram8(0x7E0126), c.counter + 1);
    EXPECT_EQ(fx_.wram16(0x7E011A), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E011C), 0x0000);
  }
}

// Arrival: the quadrant is marked, the counter cleared and the step advanced;
// the tilemap step only in submodule 2.
TEST_F(DungeonRoomScroll, ArrivalMarksTheQuadrantAndAdvancesTheStep) {
  for (uint8_t submodule : {0x02, 0x01}) {
    start();
    ScrollState s{2, 0x00};
    s.submodule = submodule;
    s.camera_x = 0x01FE;
    s.target = 0x0004;  // ($01FE + 8) & $01FC
    set_scroll(fx_, s);
    fx_.call(kScrollRoom, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E1F21), 1);
    EXPECT_EQ(fx_.wram8(0x7E1F22), submodule == 2 ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0126), 0);
    EXPECT_EQ(fx_.wram8(0x7E00B0), 5);
    EXPECT_EQ(fx_.wram16(0x7E00E2), 0x0206);
    EXPECT_EQ(fx_.wram16(0x7E00E0), 0x0206);
    EXPECT_EQ(fx_.wram16(0x7E0022), 0x0168);  // delay 1: moves from the first frame
  }
}

// The counter: a byte in the 8-bit entry, a word in the 16-bit one.
TEST_F(DungeonRoomScroll, SixteenBitEntryIncrementsTheCounterAsAWord) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    start();
    ScrollState s{1, 0xFF};
    s.target = 0x0100;
    set_scroll(fx_, s);
    fx_.call(kScrollRoom, w);
    EXPECT_EQ(fx_.wram8(0x7E0126), 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0127), w == kM0X1 ? 0x01 : 0x00);
  }
}

TEST_F(DungeonRoomScroll, ScrollCameraMatchesTheInterpreterAndLandsThePlayer) {
  struct Case {
    uint8_t direction, submodule;
    uint16_t camera, target;
    bool arrives;
    uint16_t player;
  } cases[] = {{0, 0x11, 0x0102, 0x0104, true, 0x0160},
               {0, 0x12, 0x0102, 0x0104, true, 0x0168},
               {1, 0x11, 0x0106, 0x0100, true, 0x0140},
               {1, 0x20, 0x0106, 0x0100, true, 0x0138},
               {1, 0x20, 0x0106, 0x00FC, false, 0x0150}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " " << int(c.submodule));
    const auto set_up = [&](GameFixture &f) {
      f.wram8(0x7E0418, c.direction);
      f.wram8(0x7E0011, c.submodule);
      f.wram16(0x7E00E8, c.camera);
      f.wram16(0x7E0610 + 2 * c.direction, c.target);
      f.wram16(0x7E0020, 0x0150);
      f.wram8(0x7E00B0, 0x02);
      f.cpu().DB = 0x7E;
    };
    start();
    set_up(fx_);
    fx_.call(kScrollCamera, kM1X1);
    const int step = c.direction ? -4 : 4;  // the invented steps of directions 0 and 1
    EXPECT_EQ(fx_.wram16(0x7E00E8), uint16_t((c.camera + step) & 0xFFFC));
    EXPECT_EQ(fx_.wram16(0x7E00E6), fx_.wram16(0x7E00E8));
    EXPECT_EQ(fx_.wram16(0x7E0020), c.player);
    EXPECT_EQ(fx_.wram8(0x7E004B), c.arrives ? 0x00 : 0x0C);
    EXPECT_EQ(fx_.wram8(0x7E02F9), c.arrives ? 0x00 : 0x0C);
    EXPECT_EQ(fx_.wram8(0x7E00B0), c.arrives ? 3 : 2);
    EXPECT_EQ(fx_.compare_with_interpreter(kScrollCamera, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
