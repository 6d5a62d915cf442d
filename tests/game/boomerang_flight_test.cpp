// The boomerang's per-frame handler: the freeze while an item is received,
// the flight hum, the wait for release and its abandon, the launch point, the
// sparkle trail, the outward turn at sprites, walls, the screen edge and the
// end of the countdown with the speed adjustment of the last outward frames,
// and the homing return with its floor-0 tile test and the catch; the
// interpreter running the same instructions with stand-in services, and exact
// results for the main cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ancilla05_Boomerang_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kBoomerang = 0x0890FC;

const DispatchEntry kRows[] = {
    {kBoomerang, {nullptr, nullptr, nullptr, Ancilla05_Boomerang_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kBoomerangSource = R"(
        LDY #$04
freeze: LDA $0C4A,Y
        CMP #$22
        BEQ draw0
        DEY
        BPL freeze
        LDA $11
        BNE draw0
        LDA $1A
        AND #$07
        BNE flying
        LDA #$09
        JSR $8027
flying: LDA $03B1,X
        BNE out
        LDA $3C
        CMP #$09
        BCS release
        LDA $0300
        BNE release
        LDA $02E0
        ORA $4D
        BEQ draw0
        JMP $92F5
draw0:  JMP $9338
release: LDY $03CF,X
        REP #$20
        LDA $20
        CLC
        ADC #$0008
        CLC
        ADC $90DC,Y
        STA $00
        LDA $22
        CLC
        ADC $90EC,Y
        STA $02
        SEP #$20
        LDA $00
        STA $0BFA,X
        LDA $01
        STA $0C0E,X
        LDA $02
        STA $0C04,X
        LDA $03
        STA $0C18,X
        INC $03B1,X
out:    LDA $0394,X
        BEQ trail
        LDA $1A
        AND #$01
        BNE trail
        PHX
        JSL $099757
        PLX
trail:  LDA $0C5E,X
        BEQ adjust
        LDA $0380,X
        BEQ aim
        INC $0380,X
aim:    REP #$20
        LDA $20
        STA $038A,X
        CLC
        ADC #$0008
        STA $20
        SEP #$20
        LDA $03C5,X
        JSR $8EED
        JSL $06809F
        LDA $00
        STA $0C22,X
        LDA $01
        STA $0C2C,X
        REP #$20
        LDA $038A,X
        STA $20
        SEP #$20
adjust: LDA $0C22,X
        BEQ movey
        CLC
        ADC $0380,X
        STA $0C22,X
movey:  JSR $908B
        LDA $0C2C,X
        BEQ movex
        CLC
        ADC $0380,X
        STA $0C2C,X
movex:  JSR $9080
        JSR $8D68
        LDA $0C5E,X
        BNE back
        BCS turn
        JSR $8981
        BCC edge
        PHX
        JSL $099478
        PLX
        LDA #$05
        LDY $03E4,X
        CPY #$F0
        BNE clink
        LDA #$06
clink:  JSR $8027
        BRA turn
edge:   JSR $924B
        BCS turn
        DEC $0C54,X
        BEQ turn
        LDA $0C54,X
        CMP #$05
        BCS draw
        DEC $0380,X
        BRA draw
turn:   LDA $0C5E,X
        EOR #$01
        STA $0C5E,X
        BRA draw
back:   LDA $0280,X
        PHA
        LDA $0C7C,X
        PHA
        STZ $0C7C,X
        JSR $8981
        PLA
        STA $0C7C,X
        PLA
        STA $0280,X
        JSR $92AB
draw:   JMP $9338
)";

// Stand-in ids in the call log; a sound logs its own number instead.
enum : uint8_t {
  kProject = 0xA1,
  kCheat = 0xA2,
  kMoveY = 0xA3,
  kMoveX = 0xA4,
  kSprite = 0xA5,
  kTile = 0xA6,
  kSparkle = 0xA7,
  kClink = 0xA8,
  kEdge = 0xA9,
  kStop = 0xAA,
  kTerminate = 0xAB,
  kDraw = 0xAC,
};

// Stand-in services (interpreted on both sides), steered by work RAM: the
// sprite test hits when $45 is non-zero, the tile test when $47 is non-zero
// (attribute from $48), the edge test when $4B is non-zero and the catch test
// frees the slot when $4C is non-zero; the projection returns $40/$41 and
// records its magnitude and the player's Y as it finds them, the override
// records the player's Y it sees, the tile test the floor it runs on. The two
// spawners change X, which the handler must restore.
void load_image(GameFixture &fx) {
  fx.code(kBoomerang, kBoomerangSource);
  fx.code(0x088027, "PHP\nSEP #$30\nPHX\nLDX $1F00\nSTA $1F01,X\nINX\nSTX $1F00\nPLX\nPLP\nRTS");
  fx.code(0x088EED, stub(kProject, Ret::Rts,
                         "STA $1E92\nLDA $20\nSTA $1E90\nLDA $21\nSTA $1E91\n"
                         "LDA $40\nSTA $00\nLDA $41\nSTA $01\n"));
  fx.code(0x06809F, stub(kCheat, Ret::Rtl, "LDA $20\nSTA $1E93\n"));
  fx.code(0x08908B, stub(kMoveY, Ret::Rts));
  fx.code(0x089080, "JMP $E000");  // the Y mover's stand-in follows closely
  fx.code(0x08E000, stub(kMoveX, Ret::Rts));
  fx.code(0x088D68, stub(kSprite, Ret::Rts, "LDY #$0B\nLDA $45\nCMP #$01\n"));
  fx.code(0x088981, stub(kTile, Ret::Rts,
                         "LDA $0C7C,X\nSTA $1E96\nLDA $0280,X\nSTA $1E97\nLDA $48\n"
                         "STA $03E4,X\nINC $0280,X\nLDA $47\nCMP #$01\n"));
  fx.code(0x099757, stub(kSparkle, Ret::Rtl, "LDX #$07\n"));
  fx.code(0x099478, stub(kClink, Ret::Rtl, "LDX #$08\n"));
  fx.code(0x08924B, stub(kEdge, Ret::Rts, "LDA $4B\nCMP #$01\n"));
  fx.code(0x0892AB, stub(kStop, Ret::Rts, "LDA $4C\nBEQ *+5\nSTZ $0C4A,X\n"));
  fx.code(0x0892F5, stub(kTerminate, Ret::Rts, "STZ $0C4A,X\n"));
  fx.code(0x089338, stub(kDraw, Ret::Rts));
  fx.start(kRows, kRowCount);
}

constexpr int kSlot = 2;

struct Frame {
  const char *name;
  int receipt_slot;  // slot holding an item-receipt ancilla, -1 none
  uint8_t submodule, frame_counter, released, charge, item_anim, bunny, aux;
  uint8_t level, step, countdown, adjust, speed_y, speed_x;
  uint8_t sprite_hit, tile_hit, tile_attr, edge, caught;
  // Expected.
  std::vector<uint8_t> log;
  uint8_t out_step, out_countdown, out_adjust, out_speed_y, out_speed_x, out_type;
};

void set_up_frame(GameFixture &f, const Frame &c) {
  f.cpu().DB = 0x08;
  f.cpu().X = kSlot;
  f.wram8(0x7E0FA0, kSlot);
  f.wram8(0x7E0C4A + kSlot, 0x05);
  if (c.receipt_slot >= 0) f.wram8(0x7E0C4A + uint32_t(c.receipt_slot), 0x22);
  f.wram8(0x7E0C4A + 1, 0x21);  // an ancilla of another type never freezes it
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E001A, c.frame_counter);
  f.wram8(0x7E03B1 + kSlot, c.released);
  f.wram8(0x7E003C, c.charge);
  f.wram8(0x7E0300, c.item_anim);
  f.wram8(0x7E02E0, c.bunny);
  f.wram8(0x7E004D, c.aux);
  f.wram8(0x7E0394 + kSlot, c.level);
  f.wram8(0x7E0C5E + kSlot, c.step);
  f.wram8(0x7E0C54 + kSlot, c.countdown);
  f.wram8(0x7E0380 + kSlot, c.adjust);
  f.wram8(0x7E0C22 + kSlot, c.speed_y);
  f.wram8(0x7E0C2C + kSlot, c.speed_x);
  f.wram8(0x7E0045, c.sprite_hit);
  f.wram8(0x7E0047, c.tile_hit);
  f.wram8(0x7E0048, c.tile_attr);
  f.wram8(0x7E004B, c.edge);
  f.wram8(0x7E004C, c.caught);
  f.wram8(0x7E03C5 + kSlot, 0x20);
  f.wram8(0x7E03CF + kSlot, 0x04);
  f.wram8(0x7E0C7C + kSlot, 0x01);
  f.wram8(0x7E0280 + kSlot, 0x00);
  f.wram16(0x7E0020, 0x0480);
  f.wram16(0x7E0022, 0x0900);
  f.wram8(0x7E0040, 0x10);  // projected speeds
  f.wram8(0x7E0041, 0xF0);
  f.wram8(0x7E0BFA + kSlot, 0x40);
  f.wram8(0x7E0C0E + kSlot, 0x04);
  f.wram8(0x7E0C04 + kSlot, 0x30);
  f.wram8(0x7E0C18 + kSlot, 0x09);
}

const std::vector<uint8_t> kOutward = {kMoveY, kMoveX, kSprite, kTile, kEdge, kDraw};
const std::vector<uint8_t> kBack = {kProject, kCheat, kMoveY, kMoveX, kSprite, kTile, kStop, kDraw};

// clang-format off
// name, receipt, submodule, frame counter, released, charge, item animation,
// bunny, aux, level, step, countdown, adjustment, speed Y, speed X, sprite hit,
// tile hit, attribute, edge, caught; log, step, countdown, adjustment, speeds, type
const Frame kFrames[] = {
    {"receipt in slot 4 freezes", 4, 0, 0x08, 1, 0, 0, 0, 0, 1, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {kDraw}, 0, 9, 0, 0x20, 0x00, 0x05},
    {"receipt in slot 5 does not", 5, 0, 0x08, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {0x09, kMoveY, kMoveX, kSprite, kTile, kEdge, kDraw}, 0, 8, 0, 0x20,
     0x00, 0x05},
    {"submodule freezes", -1, 1, 0x08, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {kDraw}, 0, 9, 0, 0x20, 0x00, 0x05},
    {"waiting hums and is drawn", -1, 0, 0x10, 0, 8, 0, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {0x09, kDraw}, 0, 9, 0, 0x20, 0x00, 0x05},
    {"bunny abandons", -1, 0, 0x01, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {kTerminate}, 0, 9, 0, 0x20, 0x00, 0x00},
    {"aux state abandons", -1, 0, 0x01, 0, 0, 0, 0, 2, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, {kTerminate}, 0, 9, 0, 0x20, 0x00, 0x00},
    {"charged sword releases over bunny", -1, 0, 0x01, 0, 9, 0, 1, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, kOutward, 0, 8, 0, 0x20, 0x00, 0x05},
    {"item animation releases", -1, 0, 0x01, 0, 8, 1, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, kOutward, 0, 8, 0, 0x20, 0x00, 0x05},
    {"sparkle on even frames above level 1", -1, 0, 0x02, 1, 0, 0, 0, 0, 1, 0, 9, 0, 0x20,
     0x00, 0, 0, 0, 0, 0, {kSparkle, kMoveY, kMoveX, kSprite, kTile, kEdge, kDraw}, 0, 8, 0,
     0x20, 0x00, 0x05},
    {"no sparkle on odd frames", -1, 0, 0x03, 1, 0, 0, 0, 0, 1, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, kOutward, 0, 8, 0, 0x20, 0x00, 0x05},
    {"sprite hit turns without a tile test", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20,
     0x00, 1, 1, 0, 0, 0, {kMoveY, kMoveX, kSprite, kDraw}, 1, 9, 0, 0x20, 0x00, 0x05},
    {"wall clinks with sound 5", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 1, 0x20, 0, 0, {kMoveY, kMoveX, kSprite, kTile, kClink, 0x05, kDraw}, 1, 9, 0, 0x20,
     0x00, 0x05},
    {"wall of attribute F0 clinks with sound 6", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20,
     0x00, 0, 1, 0xF0, 0, 0, {kMoveY, kMoveX, kSprite, kTile, kClink, 0x06, kDraw}, 1, 9, 0,
     0x20, 0x00, 0x05},
    {"screen edge turns", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0x20, 0x00,
     0, 0, 0, 1, 0, kOutward, 1, 9, 0, 0x20, 0x00, 0x05},
    {"countdown to 5 keeps the adjustment", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 6, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, kOutward, 0, 5, 0, 0x20, 0x00, 0x05},
    {"countdown to 4 lowers it", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 5, 0, 0x20, 0x00,
     0, 0, 0, 0, 0, kOutward, 0, 4, 0xFF, 0x20, 0x00, 0x05},
    {"adjustment bends both signs", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 2, 0xFE, 0x20, 0xE0,
     0, 0, 0, 0, 0, kOutward, 0, 1, 0xFD, 0x1E, 0xDE, 0x05},
    {"countdown to 0 turns and keeps it", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 0, 1, 0xFD, 0x00,
     0x20, 0, 0, 0, 0, 0, kOutward, 1, 0, 0xFD, 0x00, 0x1D, 0x05},
    {"return aims and winds the adjustment back", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 1, 0, 0xFC,
     0x30, 0x30, 1, 1, 0, 1, 0, kBack, 1, 0, 0xFD, 0x0D, 0xED, 0x05},
    {"return with no adjustment", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 1, 0, 0x00, 0x30, 0x30,
     0, 0, 0, 0, 0, kBack, 1, 0, 0x00, 0x10, 0xF0, 0x05},
    {"catch frees the slot and still draws", -1, 0, 0x01, 1, 0, 0, 0, 0, 0, 1, 0, 0x00, 0x30,
     0x30, 0, 0, 0, 0, 1, kBack, 1, 0, 0x00, 0x10, 0xF0, 0x00},
};
// clang-format on

TEST(BoomerangFlight, FrameResults) {
  GameFixture fx;
  load_image(fx);
  for (const Frame &c : kFrames) {
    SCOPED_TRACE(c.name);
    fx.start(kRows, kRowCount);
    set_up_frame(fx, c);
    fx.call(kBoomerang, kM1X1);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.cpu().X, kSlot);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.wram8(0x7E0C5E + kSlot), c.out_step);
    EXPECT_EQ(fx.wram8(0x7E0C54 + kSlot), c.out_countdown);
    EXPECT_EQ(fx.wram8(0x7E0380 + kSlot), c.out_adjust);
    EXPECT_EQ(fx.wram8(0x7E0C22 + kSlot), c.out_speed_y);
    EXPECT_EQ(fx.wram8(0x7E0C2C + kSlot), c.out_speed_x);
    EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), c.out_type);
    EXPECT_EQ(fx.wram16(0x7E0020), 0x0480) << "player Y restored";
  }
}

TEST(BoomerangFlight, MatchesTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  for (const Frame &c : kFrames) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&c](GameFixture &f) { set_up_frame(f, c); };
    fx.start(kRows, kRowCount);
    EXPECT_EQ(fx.compare_with_interpreter(kBoomerang, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// The release frame: the launch point from player Y + 8 and X plus the offset
// words of the throw direction, each sum wrapping at 16 bits; the same frame
// already moves and tests the boomerang.
TEST(BoomerangFlight, ReleasePlacesTheBoomerangAtTheLaunchPoint) {
  struct Case {
    uint8_t index;  // twice the throw direction
    uint16_t player_y, player_x, y_offset, x_offset, y, x;
  };
  const Case cases[] = {
      {0x00, 0x0480, 0x0900, 0x0004, 0xFFF8, 0x048C, 0x08F8},
      {0x0E, 0x0480, 0x0900, 0xFFF0, 0x0010, 0x0478, 0x0910},
      {0x06, 0xFFF4, 0xFFFC, 0x0002, 0x0008, 0xFFFE, 0x0004},  // Y passes $FFFF, X too
      {0x06, 0x0002, 0x00FF, 0x0002, 0x0001, 0x000C, 0x0100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << int(c.index));
    GameFixture fx;
    fx.rom().put_bytes(0x0890DC + c.index, {uint8_t(c.y_offset), uint8_t(c.y_offset >> 8)});
    fx.rom().put_bytes(0x0890EC + c.index, {uint8_t(c.x_offset), uint8_t(c.x_offset >> 8)});
    load_image(fx);
    Frame f = kFrames[6];  // charged sword: release
    set_up_frame(fx, f);
    fx.wram8(0x7E03CF + kSlot, c.index);
    fx.wram16(0x7E0020, c.player_y);
    fx.wram16(0x7E0022, c.player_x);
    const auto want = callee_log::Writes()
                          .word(0x7E0000, c.y)
                          .word(0x7E0002, c.x)
                          .byte(0x7E0BFA + kSlot, uint8_t(c.y))
                          .byte(0x7E0C0E + kSlot, uint8_t(c.y >> 8))
                          .byte(0x7E0C04 + kSlot, uint8_t(c.x))
                          .byte(0x7E0C18 + kSlot, uint8_t(c.x >> 8))
                          .byte(0x7E03B1 + kSlot, 1)
                          .byte(0x7E0C54 + kSlot, 8)
                          .byte(0x7E0280 + kSlot, 1)  // the stand-in tile test's mark
                          .byte(0x7E1E96, 0x01)
                          .log(kOutward)
                          .changes(fx);
    fx.call(kBoomerang, kM1X1);
    fx.expect_wram_changes(want);
  }
}

// A returning frame: the projection and its override see the player's Y
// raised by 8 and the return magnitude, the player's Y comes back from its
// copy at $038A,X, and the tile test runs on floor 0 with the floor and the
// priority flag restored afterwards.
TEST(BoomerangFlight, ReturnAimsBelowThePlayerAndKeepsItsFloor) {
  GameFixture fx;
  load_image(fx);
  const Frame &c = kFrames[18];  // return aims and winds the adjustment back
  set_up_frame(fx, c);
  fx.wram8(0x7E0280 + kSlot, 0x01);
  const auto want = callee_log::Writes()
                        .word(0x7E0000, 0xF010)  // the projection's speeds
                        .word(0x7E038A + kSlot, 0x0480)
                        .byte(0x7E0380 + kSlot, 0xFD)
                        .byte(0x7E0C22 + kSlot, 0x0D)
                        .byte(0x7E0C2C + kSlot, 0xED)
                        .word(0x7E1E90, 0x0488)
                        .byte(0x7E1E92, 0x20)
                        .byte(0x7E1E93, 0x88)
                        .byte(0x7E1E96, 0x00)  // floor seen by the tile test
                        .byte(0x7E1E97, 0x01)
                        .log(kBack)
                        .changes(fx);
  fx.call(kBoomerang, kM1X1);
  fx.expect_wram_changes(want);
}

}  // namespace
