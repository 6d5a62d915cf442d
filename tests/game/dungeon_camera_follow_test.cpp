// The dungeon camera follow: one-pixel steps per axis between the trigger
// lines and the quadrant's limit words, the second layer at half speed and the
// final mirror; exact effects and the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t kHandleCamera = 0x02BA31;

// $02:BA31-$02:BB7A, then MirrorBg1Bg2Offs at $02:BB7B.
const char *kCameraSource = R"(
        REP #$20
        LDA #$0001
        STA $00
        STZ $0E
        LDA $78
        AND #$00FF
        BEQ no_alt
z_read: LDA $24
        CMP #$FFFF
        BEQ no_alt
alt:    STA $0E
no_alt: LDA $20
        SEC
        SBC $0E
        AND #$01FF
        CLC
        ADC #$000C
        STA $0E
        LDA $30
        AND #$00FF
        BEQ horizontal
v_sign: CMP #$0080
        BCC v_count
v_neg:  EOR #$00FF
        INC A
        DEC $00
        DEC $00
v_count:
        TAY
v_loop: LDX $A7
        LDA $30
        AND #$00FF
        CMP #$0080
        BCC v_down
v_up:   LDA $0618
        CMP $0E
        BCC v_next
v_bra:  BRA v_limit
v_down: LDA $0E
        CMP $061A
        BCC v_next
v_inx:  INX
        INX
        INX
        INX
v_limit:
        LDA $E8
        CMP $0600,X
        BEQ v_next
v_move: CLC
        ADC $00
        STA $E8
        LDA $A0
        CMP #$FFFF
        BEQ v_next
v_frac: STZ $04
        LDA $00
        LSR A
        ROR $04
        CMP #$7000
        BCC v_half
v_ora:  ORA #$F000
v_half: STA $06
        LDA $0622
        CLC
        ADC $04
        STA $0622
        LDA $E6
        ADC $06
        STA $E6
        LDA $0618
        CLC
        ADC $00
        STA $0618
        CLC
        ADC #$0002
        STA $061A
v_next: DEY
        BNE v_loop
horizontal:
        LDA #$0001
        STA $00
        LDA $22
        AND #$01FF
        CLC
        ADC #$0008
        STA $0E
        LDA $31
        AND #$00FF
        BEQ finish
h_sign: CMP #$0080
        BCC h_count
h_neg:  EOR #$00FF
        INC A
        DEC $00
        DEC $00
h_count:
        TAY
h_loop: LDX $A6
        LDA $31
        AND #$00FF
        CMP #$0080
        BCC h_right
h_up:   LDA $061C
        CMP $0E
        BCC h_next
h_bra:  BRA h_limit
h_right:
        LDA $0E
        CMP $061E
        BCC h_next
h_inx:  INX
        INX
        INX
        INX
h_limit:
        LDA $E2
        CMP $0608,X
        BEQ h_next
h_move: CLC
        ADC $00
        STA $E2
        LDA $A0
        CMP #$FFFF
        BEQ h_next
h_frac: STZ $04
        LDA $00
        LSR A
        ROR $04
        CMP #$7000
        BCC h_half
h_ora:  ORA #$F000
h_half: STA $06
        LDA $0620
        CLC
        ADC $04
        STA $0620
        LDA $E0
        ADC $06
        STA $E0
        LDA $061C
        CLC
        ADC $00
        STA $061C
        CLC
        ADC #$0002
        STA $061E
h_next: DEY
        BNE h_loop
finish: LDA $A0
        INC A
        BEQ keep
layer:  LDX $0414
        BEQ mirror
c6:     CPX #$06
        BCS mirror
c4:     CPX #$04
        BEQ mirror
c3:     CPX #$03
        BEQ mirror
c2:     CPX #$02
        BEQ mirror
keep:   SEP #$20
        RTS
mirror:
        REP #$20
        LDA $E2
        STA $E0
        LDA $E8
        STA $E6
        SEP #$20
        RTS
)";

TEST(DungeonCameraCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kHandleCamera);
  ASSERT_TRUE(a.assemble(kCameraSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("no_alt"), 0x02BA4Au);
  EXPECT_EQ(a.label("v_sign"), 0x02BA5Fu);
  EXPECT_EQ(a.label("horizontal"), 0x02BAD3u);
  EXPECT_EQ(a.label("h_sign"), 0x02BAEAu);
  EXPECT_EQ(a.label("h_next"), 0x02BB5Bu);
  EXPECT_EQ(a.label("finish"), 0x02BB5Eu);
  EXPECT_EQ(a.label("keep"), 0x02BB78u);
  EXPECT_EQ(a.label("mirror"), 0x02BB7Bu);  // MirrorBg1Bg2Offs
}

// A room: quadrant offsets, limit words, trigger lines, camera, player.
struct Room {
  uint16_t player_y = 0x0150, player_x = 0x0160, z = 0x0000;
  uint8_t altitude_flag = 0, dy = 0, dx = 0, a6 = 0, a7 = 0, layer_mode = 0;
  uint16_t room = 0x0012;
  uint16_t camera_y = 0x0100, camera_x = 0x0100;
  uint16_t bg_y = 0x0080, bg_x = 0x0070, frac_y = 0x0000, frac_x = 0x0000;
  uint16_t t618 = 0x0150, t61c = 0x0160;
  uint16_t limits[8] = {0x0000, 0x0100, 0x0110, 0x0210, 0x0000, 0x0100, 0x0100, 0x0200};
};

void set_room(GameFixture &f, const Room &r) {
  f.wram16(0x7E0020, r.player_y);
  f.wram16(0x7E0022, r.player_x);
  f.wram16(0x7E0024, r.z);
  f.wram8(0x7E0078, r.altitude_flag);
  f.wram8(0x7E0079, 0x5A);
  f.wram8(0x7E0030, r.dy);
  f.wram8(0x7E0031, r.dx);
  f.wram8(0x7E00A6, r.a6);
  f.wram8(0x7E00A7, r.a7);
  f.wram16(0x7E00A0, r.room);
  f.wram8(0x7E0414, r.layer_mode);
  f.wram16(0x7E00E8, r.camera_y);
  f.wram16(0x7E00E2, r.camera_x);
  f.wram16(0x7E00E6, r.bg_y);
  f.wram16(0x7E00E0, r.bg_x);
  f.wram16(0x7E0622, r.frac_y);
  f.wram16(0x7E0620, r.frac_x);
  f.wram16(0x7E0618, r.t618);
  f.wram16(0x7E061A, uint16_t(r.t618 + 2));
  f.wram16(0x7E061C, r.t61c);
  f.wram16(0x7E061E, uint16_t(r.t61c + 2));
  for (int i = 0; i < 8; ++i) f.wram16(0x7E0600 + 2 * i, r.limits[i]);
}

class DungeonCamera : public ::testing::Test {
 protected:
  void SetUp() override { fx_.code(kHandleCamera, kCameraSource); }
  void run(const Room &r, GameWidth w = kM1X1) {
    fx_.start();
    set_room(fx_, r);
    fx_.call(kHandleCamera, w);
  }
  GameFixture fx_;
};

TEST_F(DungeonCamera, MatchesTheInterpreter) {
  struct Case {
    const char *name;
    Room r;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Room r;
    edit(r);
    cases.push_back({name, r});
  };
  add("still", [](Room &) {});
  add("down 3 from the line", [](Room &r) { r.dy = 3; r.t618 = 0x015B; });
  add("down $7F", [](Room &r) { r.dy = 0x7F; r.t618 = 0x0100; });
  add("up $80", [](Room &r) { r.dy = 0x80; r.t618 = 0x0170; r.limits[0] = 0x00C0; });
  add("up into the limit", [](Room &r) { r.dy = 0xF0; r.t618 = 0x0170; r.limits[0] = 0x00F8; });
  add("altitude", [](Room &r) { r.dy = 4; r.altitude_flag = 1; r.z = 0x0010; r.t618 = 0x0130; });
  add("no altitude", [](Room &r) { r.dy = 4; r.altitude_flag = 1; r.z = 0xFFFF; r.t618 = 0x0150; });
  add("right, lower quadrant", [](Room &r) { r.dx = 5; r.a6 = 2; r.t61c = 0x0160; });
  add("left, odd fraction", [](Room &r) { r.dx = 0xFB; r.t61c = 0x0190; r.frac_x = 0x8000; });
  add("room $FFFF", [](Room &r) { r.dx = 6; r.dy = 0xFE; r.room = 0xFFFF; r.t618 = 0x0180; });
  add("layer mode 1", [](Room &r) { r.dx = 2; r.layer_mode = 1; });
  add("layer mode 5", [](Room &r) { r.dy = 2; r.layer_mode = 5; r.t618 = 0x0158; });
  add("layer mode 6", [](Room &r) { r.dy = 2; r.layer_mode = 6; });
  add("both axes", [](Room &r) { r.dx = 0x81; r.dy = 0x11; r.a7 = 2; r.t618 = 0x0100; r.t61c = 0x01F0; });
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << " width " << w);
      EXPECT_EQ(fx_.compare_with_interpreter(kHandleCamera, w,
                                             [&](GameFixture &f) { set_room(f, c.r); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
    }
  }
}

// No movement: nothing moves, but the second layer is set to the camera.
TEST_F(DungeonCamera, WithoutMovementOnlyTheMirrorRuns) {
  Room r;
  run(r);
  fx_.expect_wram_changes({{0x7E0000, 0x01},
                           {0x7E000E, 0x68},
                           {0x7E000F, 0x01},
                           {0x7E00E0, 0x00},
                           {0x7E00E1, 0x01},
                           {0x7E00E6, 0x00},
                           {0x7E00E7, 0x01}});
}

// The camera follows until the reference lies between the lines (line 1 above
// and 1 below); the second layer moves half as far.
TEST_F(DungeonCamera, CameraFollowsUntilTheReferenceIsBetweenTheLines) {
  Room r;
  r.dy = 8;
  r.t618 = 0x0158;  // reference $0150 + 12 = $015C
  r.layer_mode = 1;
  run(r);
  // Steps: lines $0158/$015A -> $015B/$015D (3 steps move), then stop.
  EXPECT_EQ(fx_.wram16(0x7E00E8), 0x0103);
  EXPECT_EQ(fx_.wram16(0x7E0618), 0x015B);
  EXPECT_EQ(fx_.wram16(0x7E061A), 0x015D);
  EXPECT_EQ(fx_.wram16(0x7E00E6), 0x0081);  // 1.5 pixels
  EXPECT_EQ(fx_.wram16(0x7E0622), 0x8000);

  r = Room();
  r.dy = 0xF8;  // up 8
  r.t618 = 0x0160;
  r.layer_mode = 5;
  run(r);
  EXPECT_EQ(fx_.wram16(0x7E00E8), 0x00FB);
  EXPECT_EQ(fx_.wram16(0x7E0618), 0x015B);
  EXPECT_EQ(fx_.wram16(0x7E061A), 0x015D);
  EXPECT_EQ(fx_.wram16(0x7E00E6), 0x007D);  // -2.5 pixels: $007D.8000
  EXPECT_EQ(fx_.wram16(0x7E0622), 0x8000);
}

// The limit test is for equality, on the limit word of the quadrant and
// direction.
TEST_F(DungeonCamera, TheLimitWordStopsTheCameraOnlyOnEquality) {
  Room r;
  r.dx = 4;
  r.a6 = 2;
  r.t61c = 0x0100;
  r.limits[7] = 0x0102;  // $060E: right limit with $A6 = 2
  r.layer_mode = 1;
  run(r);
  EXPECT_EQ(fx_.wram16(0x7E00E2), 0x0102);
  EXPECT_EQ(fx_.wram16(0x7E061C), 0x0102);
  r.camera_x = 0x0103;  // already past: keeps moving
  run(r);
  EXPECT_EQ(fx_.wram16(0x7E00E2), 0x0107);
}

// Room $FFFF: the lines stay, so the camera moves the whole count; neither the
// second layer nor the mirror is touched.
TEST_F(DungeonCamera, RoomFFFFMovesTheCameraOnly) {
  Room r;
  r.room = 0xFFFF;
  r.dx = 5;
  r.t61c = 0x0100;
  r.limits[6] = 0x0200;
  run(r);
  fx_.expect_wram_changes({{0x7E0000, 0x01},
                           {0x7E000E, 0x68},
                           {0x7E000F, 0x01},
                           {0x7E00E2, 0x05}});
}

// The vertical reference subtracts the altitude when $78 is set and Z is not
// $FFFF: here the line at $0148 is reached only with the altitude subtracted.
TEST_F(DungeonCamera, AltitudeLowersTheVerticalReference) {
  struct Case {
    uint8_t flag;
    uint16_t z;
    uint16_t camera;
  } cases[] = {{0, 0x0020, 0x0100}, {1, 0x0020, 0x00FF}, {1, 0xFFFF, 0x0100}};
  for (const Case &c : cases) {
    Room r;
    r.dy = 0xFF;  // up 1
    r.t618 = 0x0148;
    r.altitude_flag = c.flag;
    r.z = c.z;
    run(r);
    EXPECT_EQ(fx_.wram16(0x7E00E8), c.camera) << int(c.flag) << " " << c.z;
  }
}

TEST_F(DungeonCamera, SixteenBitIndexRunsInTheInterpreter) {
  fx_.start();
  EXPECT_TRUE(fx_.has_native(kHandleCamera, kM0X1));
  EXPECT_FALSE(fx_.has_native(kHandleCamera, kM1X0));
}

}  // namespace
