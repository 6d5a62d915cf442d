// Torch and door processing: lit torches burn down and go out; the door in
// front of the player opens with a key or the dungeon's bit, breaks under a
// dash, or shows its message once; the eye-watch door follows where the player
// stands and looks; the sword breaks 2 x 2 objects and opens doors of type $32.
// The routine is one body whose steps can each end the call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dungeon_ProcessTorchesAndDoors_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::Writes;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kEntry = 0x01CE70;

const DispatchEntry kRows[] = {
    {kEntry, {nullptr, nullptr, nullptr, Dungeon_ProcessTorchesAndDoors_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine's instructions, as the native blocks charge them.
const char *const kSource = R"(
  LDA $1A             ; $CE70: torch step
  AND #$03
  BNE door
  LDA $0112
  BNE door
  LDX #$00
torch_next:
  LDA $04F0,X
  BEQ torch_skip
  DEC $04F0,X
  BNE torch_skip
  PHX
  TXA
  ORA #$C0
  STA $0333
  JSL $01F4A6
  PLX
torch_skip:
  INX
  CPX #$10
  BNE torch_next
door:                 ; $CE98: door step
  LDA $02E4
  BEQ door_look
  JMP eye
door_look:
  REP #$21
  LDA $2F
  AND #$00FF
  STA $08
  TAY
  LDA $20
  ADC $99EA,Y
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $00
  CLC
  LDA $22
  ADC $99F2,Y
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $00
  LDX $EE
  BEQ door_layer
  ORA #$1000
door_layer:
  REP #$10
  TAX
  LDA $7F2000,X
  AND #$00F0
  CMP #$00F0
  BEQ door_found
  TXA
  CLC
  ADC $99FA,Y
  TAX
  LDA $7F2000,X
  AND #$00F0
  CMP #$00F0
  BEQ door_found
  JMP door_none
door_found:
  LDA $7F2000,X
  AND #$000F
  ASL A
  STA $0694
  TAY
  LDA $19C0,Y
  AND #$0003
  ASL A
  CMP $08
  BEQ door_facing
  JMP door_none
door_facing:
  LDA $1980,Y
  AND #$00FE
  CMP #$0028
  BEQ door_dash
  CMP #$001E
  BEQ door_bit
  CMP #$001C
  BCC door_pass
  CMP #$002A
  BCC door_key
door_pass:
  JMP eye
  .a16
  .i16
door_key:
  SEP #$20
  LDA $7EF36F
  REP #$20
  BEQ door_pass
  LDA $7EF36F
  DEC A
  STA $7EF36F
  BRA door_unlock
door_bit:
  STZ $0690
  STX $068E
  LDY $040C
  LDA $7EF366
  AND $98C0,Y
  BNE door_unlock
  LDA $04B8
  BNE door_pass
  INC $04B8
  LDA #$007A
  STA $1CF0
  SEP #$30
  JSL $0FFDAA
  REP #$30
  JMP eye
door_unlock:
  STZ $0690
  STX $068E
  SEP #$30
  LDA #$04
  STA $11
  LDA #$14
  STA $00
  LDX $0694
  LDA $19C0,X
  AND #$03
  TAX
  LDA $01CE6C,X
  ORA $00
  STA $012F
  RTL
  .a16
  .i16
door_dash:
  LDA $0372
  AND #$00FF
  BEQ door_pass
  LDA $02F1
  CMP #$003F
  BCS door_pass
  STX $068E
  SEP #$30
  TYA
  STA $00
  JSL $099C38
  BCS door_bounce
  LDY $00
  LDA $19C0,Y
  AND #$03
  STA $03BE,X
  TXA
  ASL A
  TAX
  REP #$20
  LDA $19A0,Y
  AND #$007E
  ASL A
  ASL A
  CLC
  ADC $062C
  STA $03B6,X
  LDA $19A0,Y
  AND #$1F80
  LSR A
  LSR A
  LSR A
  LSR A
  CLC
  ADC $062E
  STA $03BA,X
door_bounce:
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$09
  STA $11
  JSL $079291
  RTL
  .a16
  .i16
door_none:
  STZ $04B8
eye:                  ; $CFEA: eye-watch step
  SEP #$30
  LDA $0436
  BMI sword
  LDA $6C
  BNE sword
  LDA $23
  CMP #$0C
  BNE sword
  LDY $0437
  LDX $0436
  CPX $2F
  BEQ eye_shut
  LDA $2F
  CMP $01CE5C,X
  BNE eye_shut
  REP #$20
  LDA $068C
  ORA $98C0,Y
  BRA eye_apply
eye_shut:
  REP #$20
  LDA $068C
  AND $98E0,Y
eye_apply:
  CMP $068C
  BEQ sword
  STA $068C
  STZ $0C
  REP #$10
  LDA $0437
  AND #$00FF
  TAY
  JSR $D33A
  JSR $F764
  LDY $0460
  JSR $D51C
  LDY $0C
  LDA #$FFFF
  STA $1100,Y
  SEP #$30
  LDA #$01
  STA $18
  LDA #$15
  STA $012F
  RTL
sword:                ; $D052: sword step
  SEP #$30
  LDA $3A
  BPL sword_rtl
  LDA $3C
  CMP #$04
  BEQ sword_probe
sword_rtl:
  RTL
sword_probe:
  REP #$31
  LDA $44
  AND #$00FF
  BIT #$0080
  BEQ sword_down
  ORA #$FF00
sword_down:
  ADC $20
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $00
  LDA $45
  AND #$00FF
  BIT #$0080
  BEQ sword_right
  ORA #$FF00
sword_right:
  CLC
  ADC $22
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $00
  TAX
  LDY #$0041
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_hit
  AND #$00F0
  CMP #$00F0
  BEQ sword_hit
  INX
  LDY #$0040
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_hit
  AND #$00F0
  CMP #$00F0
  BEQ sword_hit
  TXA
  CLC
  ADC #$003F
  TAX
  LDY #$0001
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_hit
  AND #$00F0
  CMP #$00F0
  BEQ sword_hit
  INX
  LDY #$0000
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_hit
  AND #$00F0
  CMP #$00F0
  BEQ sword_hit
sword_miss:
  SEP #$30
  RTL
  .a16
  .i16
sword_hit:
  STZ $000C
  CMP #$006C
  BEQ sword_object
sword_door:
  LDA $7F2000,X
  AND #$000F
  ASL A
  TAY
  STX $068E
  LDA $1980,Y
  AND #$00FE
  CMP #$0032
  BNE sword_miss
  SEP #$20
  LDA #$1B
  STA $012F
  REP #$20
  LDA $19A0,Y
  STA $08
  TYX
  LDA $068C
  ORA $98C0,X
  STA $068C
  LDA $0400
  ORA $98C0,X
  STA $0400
  STZ $0692
  JSR $D365
  LDY $0460
  JSR $D51C
  JMP sword_upload
sword_object:
  STY $0E
  CPY #$0040
  BCC sword_left
  TYA
  AND #$000F
  STA $0E
  TXA
  SEC
  SBC #$0040
  TAX
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_left
  TXA
  CLC
  ADC #$0040
  TAX
sword_left:
  LDA $0E
  BEQ sword_corner
  DEX
  LDA $7F2000,X
  AND #$00FC
  CMP #$006C
  BEQ sword_corner
  INX
sword_corner:
  TXA
  SEC
  SBC #$0041
  ASL A
  STA $08
  LDA $7F2000,X
  PHA
  LDA #$0202
  STA $7F2000,X
  STA $7F2040,X
  PLA
  AND #$0003
  ASL A
  TAX
  LDA $01CE64,X
  TAY
  LDX $08
  LDA #$0004
  STA $0E
sword_column:
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2080,X
  LDA $9B56,Y
  STA $7E2100,X
  LDA $9B58,Y
  STA $7E2180,X
  TYA
  CLC
  ADC #$0008
  TAY
  INX
  INX
  DEC $0E
  BNE sword_column
sword_upload:
  JSR $F764
  SEP #$30
  LDA $08
  AND #$7F
  ASL A
  JSL $0DBBD0
  ORA #$1E
  STA $012E
  REP #$30
  LDY $0C
  LDA #$FFFF
  STA $1100,Y
  SEP #$30
  LDA #$01
  STA $18
  RTL
end:
)";

// Ids of the stand-ins in the call log. The torch stand-in logs the byte it
// finds in $0333 instead.
constexpr uint8_t kIdMessage = 0x01, kIdDebris = 0x02, kIdRepel = 0x03, kIdDrawEye = 0x04,
                  kIdPrep = 0x05, kIdAttr = 0x06, kIdDrawDoor = 0x07;

// Cells the stand-ins read or record.
constexpr uint32_t kDebrisSlot = 0x7E1F10;  // slot handed out; bit 7 set: none free
constexpr uint32_t kPanIn = 0x7E1F12;       // A handed to the pan routine
constexpr uint32_t kPanOut = 0x7E1F13;      // pan bits it returns
constexpr uint32_t kAttrY = 0x7E1F20;       // Y handed to the attribute reload

constexpr uint8_t kDataBank = 0x02;
constexpr uint32_t kData = uint32_t(kDataBank) << 16;

// Door tables by facing (0, 2, 4, 6): first probe's Y and X offsets, second
// probe's step.
constexpr uint16_t kProbeY[4] = {0xFFF8, 0x0018, 0x0010, 0x0010};
constexpr uint16_t kProbeX[4] = {0x0008, 0x0008, 0xFFFC, 0x0014};
constexpr uint16_t kProbeStep[4] = {0x0001, 0x0001, 0x0040, 0x0040};
constexpr uint8_t kUnlockPan[4] = {0x40, 0x80, 0xC0, 0x00};              // $01:CE6C
constexpr uint8_t kEyeFacing[8] = {0x06, 0, 0x04, 0, 0x04, 0, 0x02, 0};  // $01:CE5C
constexpr uint16_t kPatternStart[4] = {0x0000, 0x0020, 0x0040, 0x0060};  // $01:CE64

// Mask tables at $98C0 (door bits, dungeon bits) and $98E0 (door clear masks).
uint16_t open_mask(uint16_t offset) {
  return uint16_t(1u << ((offset / 2) & 15));
}
// Replacement tile words at $9B52: word i holds $A000 + i.
uint16_t pattern_word(uint16_t index) {
  return uint16_t(0xA000 + index);
}

void build(GameFixture &fx) {
  fx.code(kEntry, kSource);
  for (int f = 0; f < 4; ++f) {
    fx.rom().put16(kData | uint32_t(0x99EA + 2 * f), kProbeY[f]);
    fx.rom().put16(kData | uint32_t(0x99F2 + 2 * f), kProbeX[f]);
    fx.rom().put16(kData | uint32_t(0x99FA + 2 * f), kProbeStep[f]);
    fx.rom().put16(0x01CE64 + 2 * uint32_t(f), kPatternStart[f]);
  }
  fx.rom().put_bytes(0x01CE6C, {kUnlockPan[0], kUnlockPan[1], kUnlockPan[2], kUnlockPan[3]});
  fx.rom().put_bytes(0x01CE5C, std::vector<uint8_t>(kEyeFacing, kEyeFacing + 8));
  for (uint16_t o = 0; o < 0x20; o += 2) {
    fx.rom().put16(kData | uint32_t(0x98C0 + o), open_mask(o));
    fx.rom().put16(kData | uint32_t(0x98E0 + o), uint16_t(~open_mask(o)));
  }
  for (uint16_t i = 0; i < 0x40; ++i)
    fx.rom().put16(kData | uint32_t(0x9B52 + 2 * i), pattern_word(i));

  // Dungeon_ExtinguishTorch: logs $0333, clears the timer and $0333, and
  // leaves a foreign X (the caller keeps its own).
  fx.code(0x01F4A6,
          "SEP #$30\nLDX $1F00\nLDA $0333\nSTA $1F01,X\nINX\nSTX $1F00\nAND #$0F\nTAX\n"
          "STZ $04F0,X\nSTZ $0333\nLDX #$5A\nRTL");
  fx.code(0x0FFDAA, callee_log::stub(kIdMessage, Ret::Rtl));
  fx.code(0x099C38, "LDA $1F10\nBMI full\nTAX\nCLC\nBRA log\nfull:\nSEC\nlog:\n" +
                        callee_log::stub(kIdDebris, Ret::Rtl));
  fx.code(0x079291, callee_log::stub(kIdRepel, Ret::Rtl));
  // DrawEyeWatchDoor and bank_01_D365: $0460 = Y, $0008 = a door position.
  fx.code(0x01D33A,
          ".a16\n.i16\nSTY $0460\nLDA #$0246\nSTA $08\n" + callee_log::stub(kIdDrawEye, Ret::Rts));
  fx.code(0x01D365, ".a16\n.i16\nSTY $0460\nLDA $19A0,Y\nSTA $08\n" +
                        callee_log::stub(kIdDrawDoor, Ret::Rts));
  // Dungeon_PrepOverlayDma_nextPrep: four records of 8 bytes, $08 four rows on.
  fx.code(0x01F764,
          ".a16\n.i16\nLDA $0C\nCLC\nADC #$0020\nSTA $0C\nLDA $08\nCLC\nADC #$0200\nSTA $08\n" +
              callee_log::stub(kIdPrep, Ret::Rts));
  fx.code(0x01D51C, ".a16\n.i16\nSTY $1F20\n" + callee_log::stub(kIdAttr, Ret::Rts));
  // CalculateSfxPan_Arbitrary: records A, returns the byte at $1F13.
  fx.code(0x0DBBD0, "STA $1F12\nLDA $1F13\nRTL");
  fx.start(kRows, kRowCount);
}

// A room where no step does anything: the torch timers are not due, the player
// is held (door step), there is no eye-watch door and the sword is not swung.
void quiet_room(GameFixture &fx) {
  fx.set_width(kM1X1);
  fx.cpu().DB = kDataBank;
  fx.wram8(0x7E001A, 0x01);
  fx.wram8(0x7E02E4, 0x01);
  fx.wram8(0x7E0436, 0x80);
  fx.wram8(0x7E003A, 0x00);
  fx.wram16(0x7E0000, 0xEEEE);  // scratch with a mark, to show what is written
  fx.wram16(0x7E0008, 0xEEEE);
  fx.wram16(0x7E000C, 0xEEEE);
  fx.wram16(0x7E000E, 0xEEEE);
  fx.wram8(kPanOut, 0x40);
}

void expect_same_as_interpreter(GameFixture &fx, const std::function<void(GameFixture &)> &set_up) {
  EXPECT_EQ(fx.compare_with_interpreter(kEntry, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(TorchesAndDoors, OnlyTheEightBitEntryIsNative) {
  GameFixture fx;
  build(fx);
  EXPECT_TRUE(fx.has_native(kEntry, kM1X1));
  for (GameWidth w : {kM0X0, kM0X1, kM1X0}) EXPECT_FALSE(fx.has_native(kEntry, w));
}

// ---------------------------------------------------------------------------
// Torch step.

void burning_torches(GameFixture &fx) {
  quiet_room(fx);
  fx.wram8(0x7E001A, 0x04);
  fx.wram8(0x7E04F0, 0x01);
  fx.wram8(0x7E04F2, 0x05);
  fx.wram8(0x7E04F5, 0x01);
  fx.wram8(0x7E04FE, 0xFF);
  fx.wram8(0x7E04FF, 0x01);
}

TEST(TorchesAndDoors, TimersBurnDownAndRunOutTorchesGoOutInOrder) {
  GameFixture fx;
  build(fx);
  burning_torches(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  // Torches 0, 5 and 15 reach 0 and go out, each handed over as $C0 + n;
  // a timer at 0 stays 0 (no wrap).
  fx.expect_wram_changes({{0x7E04F0, 0x00},
                          {0x7E04F2, 0x04},
                          {0x7E04F5, 0x00},
                          {0x7E04FE, 0xFE},
                          {0x7E04FF, 0x00},
                          {0x7E1F00, 0x03},
                          {0x7E1F01, 0xC0},
                          {0x7E1F02, 0xC5},
                          {0x7E1F03, 0xCF}});
  EXPECT_EQ(fx.wram8(0x7E0333), 0x00);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
  expect_same_as_interpreter(fx, burning_torches);
}

TEST(TorchesAndDoors, TimersRestOffBeatAndWhileTheGameIsHeld) {
  const struct {
    uint8_t frame, held;
  } cases[] = {{0x01, 0x00}, {0x02, 0x00}, {0x07, 0x00}, {0x08, 0x01}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << int(c.frame) << " held " << int(c.held));
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      burning_torches(f);
      f.wram8(0x7E001A, c.frame);
      f.wram8(0x7E0112, c.held);
    };
    set_up(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes({});
    expect_same_as_interpreter(fx, set_up);
  }
}

// ---------------------------------------------------------------------------
// Door step. The player stands at Y $0100, X $0080 facing north: the first
// probe is row ($100 - 8) / 8 = $1F, column ($80 + 8) / 8 = $11, index $07D1;
// the second is $07D2. Door slot 3 (S2 = 6) lies at tile-map position $0A46.

constexpr uint16_t kProbe1 = 0x07D1, kProbe2 = 0x07D2;

void door_room(GameFixture &fx, uint16_t type, uint16_t probe = kProbe1) {
  quiet_room(fx);
  fx.wram8(0x7E02E4, 0x00);
  fx.wram16(0x7E0020, 0x0100);
  fx.wram16(0x7E0022, 0x0080);
  fx.wram16(0x7E002F, 0xAA00);  // facing north; the byte above is not part of it
  fx.wram8(0x7F2000 + probe, 0xF3);
  fx.wram16(0x7E1980 + 6, type);
  fx.wram16(0x7E19A0 + 6, 0x0A46);
  fx.wram16(0x7E19C0 + 6, 0x0004);  // direction 0 (north) in bits 0-1
  fx.wram16(0x7E0690, 0x1234);
  fx.wram16(0x7E068E, 0x5678);
  fx.wram16(0x7E04B8, 0x0001);
  fx.wram8(0x7EF36F, 0x03);
  fx.wram8(0x7EF370, 0x44);
  fx.wram16(0x7E062C, 0x1000);
  fx.wram16(0x7E062E, 0x2000);
  // An open eye-watch door that the player's facing would shut: the call
  // must end before it.
  fx.wram16(0x7E068C, 0x0008);
  fx.wram8(0x7E0436, 0x02);
  fx.wram8(0x7E0437, 0x06);
  fx.wram8(0x7E0023, 0x0C);
}

// What every door found facing the player leaves: the row part in $0000, the
// facing in $0008 and the slot x 2 in $0694.
Writes door_scratch() {
  return Writes().word(0x7E0000, 0x07C0).word(0x7E0008, 0x0000).word(0x7E0694, 0x0006);
}

TEST(TorchesAndDoors, KeyDoorsTakeAKeyAndStartTheUnlock) {
  for (uint16_t type : {0x001C, 0x001D, 0x0020, 0x0026, 0x0127}) {
    SCOPED_TRACE(testing::Message() << std::hex << type);
    GameFixture fx;
    build(fx);
    const auto set_up = [type](GameFixture &f) { door_room(f, type); };
    set_up(fx);
    const Changes want = door_scratch()
                             .byte(0x7E0000, 0x14)
                             .byte(0x7E0011, 0x04)
                             .word(0x7E0690, 0x0000)
                             .word(0x7E068E, kProbe1)
                             .byte(0x7EF36F, 0x02)
                             .changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.wram8(0x7E012F), kUnlockPan[0] | 0x14);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, KeyDoorWithoutKeysPassesOn) {
  GameFixture fx;
  build(fx);
  const auto set_up = [](GameFixture &f) {
    door_room(f, 0x0022);
    f.wram8(0x7E0436, 0x80);
    f.wram8(0x7EF36F, 0x00);
  };
  set_up(fx);
  const Changes want = door_scratch().changes(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(want);
  expect_same_as_interpreter(fx, set_up);
}

TEST(TorchesAndDoors, SecondProbeOnTheLowerLayer) {
  GameFixture fx;
  build(fx);
  const auto set_up = [](GameFixture &f) {
    door_room(f, 0x001C, 0x1000 + kProbe2);
    f.wram8(0x7E00EE, 0x01);
    f.wram8(0x7F2000 + kProbe1, 0xF3);  // the same tile on the upper layer is not read
  };
  set_up(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E068E), 0x1000 + kProbe2);
  EXPECT_EQ(fx.wram8(0x7E0011), 0x04);
  expect_same_as_interpreter(fx, set_up);
}

void dungeon_bit_door(GameFixture &fx, uint16_t dungeon, uint16_t bits, uint16_t shown) {
  door_room(fx, 0x001E);
  fx.wram8(0x7E0436, 0x80);
  fx.wram16(0x7E040C, dungeon);
  fx.wram16(0x7EF366, bits);
  fx.wram16(0x7E04B8, shown);
}

TEST(TorchesAndDoors, DungeonBitDoorOpensWithTheBitAndKeepsTheKeys) {
  GameFixture fx;
  build(fx);
  // Dungeon 4 reads the mask at $98C4 ($0004).
  const auto set_up = [](GameFixture &f) { dungeon_bit_door(f, 0x0004, 0x0004, 0x0000); };
  set_up(fx);
  const Changes want = door_scratch()
                           .byte(0x7E0000, 0x14)
                           .byte(0x7E0011, 0x04)
                           .word(0x7E0690, 0x0000)
                           .word(0x7E068E, kProbe1)
                           .changes(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes(want);
  EXPECT_EQ(fx.wram8(0x7E012F), kUnlockPan[0] | 0x14);
  expect_same_as_interpreter(fx, set_up);
}

TEST(TorchesAndDoors, DungeonBitDoorShowsItsMessageOnce) {
  const struct {
    const char *name;
    uint16_t dungeon, bits, shown;
    bool message;
  } cases[] = {
      {"bit clear", 0x0004, 0xFFFB, 0x0000, true},
      {"already shown", 0x0004, 0x0000, 0x0001, false},
      // $040D counts: the mask is read at $98C0 + $0104, a word of 0.
      {"high byte of the dungeon word", 0x0104, 0xFFFF, 0x0000, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) { dungeon_bit_door(f, c.dungeon, c.bits, c.shown); };
    set_up(fx);
    Writes want = door_scratch().word(0x7E0690, 0x0000).word(0x7E068E, kProbe1);
    if (c.message) want.word(0x7E04B8, 0x0001).word(0x7E1CF0, 0x007A).log({kIdMessage});
    const Changes expected = want.changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, NoFacingDoorInFrontClearsTheMessageFlag) {
  const struct {
    const char *name;
    uint8_t attr;
    uint16_t direction, facing, slot2;
  } cases[] = {
      {"door faces south", 0xF3, 0x0001, 0x0000, 0x0006},
      {"no door tile", 0xE3, 0x0000, 0x0000, 0xEEEE},
      // An odd facing never equals a direction x 2.
      {"odd facing", 0xF3, 0x0000, 0x0001, 0x0006},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      door_room(f, 0x001C);
      f.wram8(0x7E0436, 0x80);
      f.wram16(0x7E0694, 0xEEEE);
      f.wram8(0x7F2000 + kProbe1, c.attr);
      f.wram16(0x7E19C0 + 6, c.direction);
      f.wram8(0x7E002F, uint8_t(c.facing));
      // Facing 1 reads the tables between their entries: offsets $18FF down
      // and $0800 right put the first probe at row $3F, column $10 ($0FD0).
      f.wram8(0x7F2000 + 0x0FD0, c.attr);
    };
    set_up(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(0x7E04B8), 0x0000);
    EXPECT_EQ(fx.wram16(0x7E0694), c.slot2);
    EXPECT_EQ(fx.wram8(0x7EF36F), 0x03);
    EXPECT_EQ(fx.wram8(0x7E0011), 0x00);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, DoorsOfOtherTypesPassOn) {
  for (uint16_t type : {0x0000, 0x001A, 0x002A, 0x002B, 0x002C, 0x0032, 0x00FE}) {
    SCOPED_TRACE(testing::Message() << std::hex << type);
    GameFixture fx;
    build(fx);
    const auto set_up = [type](GameFixture &f) {
      door_room(f, type);
      f.wram8(0x7E0436, 0x80);
    };
    set_up(fx);
    const Changes want = door_scratch().changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(want);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, HeldPlayerSkipsTheDoorStep) {
  GameFixture fx;
  build(fx);
  const auto set_up = [](GameFixture &f) {
    door_room(f, 0x001C);
    f.wram8(0x7E0436, 0x80);
    f.wram8(0x7E02E4, 0x01);
  };
  set_up(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({});
  expect_same_as_interpreter(fx, set_up);
}

void dash_door(GameFixture &fx, uint8_t slot) {
  door_room(fx, 0x0029);
  fx.wram16(0x7E0372, 0xFF01);  // only the low byte counts
  fx.wram16(0x7E02F1, 0x003E);
  fx.wram8(kDebrisSlot, slot);
  fx.wram8(0x7E012F, 0x77);
}

TEST(TorchesAndDoors, DashDoorBreaksWithDebrisAndBounce) {
  for (uint8_t slot : {0x02, 0x80}) {
    SCOPED_TRACE(int(slot));
    GameFixture fx;
    build(fx);
    const auto set_up = [slot](GameFixture &f) { dash_door(f, slot); };
    set_up(fx);
    Writes want = door_scratch()
                      .byte(0x7E0000, 0x06)
                      .byte(0x7E0011, 0x09)
                      .word(0x7E068E, kProbe1)
                      .log({kIdDebris, kIdRepel});
    if (slot == 0x02) {
      // Column $23 x 8 + $1000 and row $14 x 8 + $2000; direction north.
      want.byte(0x7E03BE + 2, 0x00).word(0x7E03B6 + 4, 0x1118).word(0x7E03BA + 4, 0x20A0);
      // A foreign direction byte first, so the write shows.
      fx.wram8(0x7E03BE + 2, 0x55);
    }
    const Changes expected = want.changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    expect_same_as_interpreter(fx, [slot](GameFixture &f) {
      dash_door(f, slot);
      f.wram8(0x7E03BE + 2, 0x55);
    });
  }
}

TEST(TorchesAndDoors, DashDoorHoldsWithoutADashOrPastTheLimit) {
  const struct {
    const char *name;
    uint16_t dash, limit;
  } cases[] = {
      {"no dash", 0xFF00, 0x0000},
      {"limit reached", 0x0001, 0x003F},
      {"high byte $02F2", 0x0001, 0x0100},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      dash_door(f, 0x02);
      f.wram8(0x7E0436, 0x80);
      f.wram16(0x7E0372, c.dash);
      f.wram16(0x7E02F1, c.limit);
    };
    set_up(fx);
    const Changes want = door_scratch().changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x77);
    expect_same_as_interpreter(fx, set_up);
  }
}

// ---------------------------------------------------------------------------
// Eye-watch step. The door faces south ($0436 = 2) in slot 3 ($0437 = 6, bit
// $0008 in the masks); the table at $01:CE5C gives facing 4 (west) for it.

void eye_room(GameFixture &fx, uint8_t facing, uint16_t state) {
  quiet_room(fx);
  fx.wram8(0x7E0436, 0x02);
  fx.wram16(0x7E0437, 0xFF06);  // the byte above $0437 never reaches the callees
  fx.wram8(0x7E002F, facing);
  fx.wram8(0x7E0023, 0x0C);
  fx.wram16(0x7E068C, state);
  fx.wram16(0x7E0460, 0xEEEE);
  fx.wram8(0x7E012F, 0x77);
  // A swung sword with an object at its point: the call must end before it.
  fx.wram8(0x7E003A, 0x80);
  fx.wram8(0x7E003C, 0x04);
  fx.wram8(0x7F2000, 0x6C);
}

TEST(TorchesAndDoors, EyeWatchDoorFollowsTheFacing) {
  const struct {
    const char *name;
    uint8_t facing;
    uint16_t before, after;
  } cases[] = {
      {"opens facing west", 0x04, 0x0101, 0x0109},
      {"shuts facing north", 0x00, 0x0109, 0x0101},
      {"shuts facing its own direction", 0x02, 0x000F, 0x0007},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) { eye_room(f, c.facing, c.before); };
    set_up(fx);
    // The list restarts at 0; the stand-in upload leaves its end at $20.
    const Changes want = Writes()
                             .word(0x7E068C, c.after)
                             .word(0x7E000C, 0x0020)
                             .word(0x7E0008, 0x0446)
                             .word(0x7E0460, 0x0006)
                             .word(kAttrY, 0x0006)
                             .word(0x7E1120, 0xFFFF)
                             .byte(0x7E0018, 0x01)
                             .log({kIdDrawEye, kIdPrep, kIdAttr})
                             .changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x15);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, EyeWatchDoorKeepsItsStateAndPassesOn) {
  const struct {
    const char *name;
    uint8_t facing, column, axis, door;
    uint16_t state;
  } cases[] = {
      {"already open", 0x04, 0x0C, 0x00, 0x02, 0x0008},
      {"already shut", 0x06, 0x0C, 0x00, 0x02, 0x0000},
      {"outside the column", 0x06, 0x0D, 0x00, 0x02, 0x0008},
      {"in a doorway", 0x06, 0x0C, 0x01, 0x02, 0x0008},
      {"no eye-watch door", 0x04, 0x0C, 0x00, 0x82, 0x0000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      eye_room(f, c.facing, c.state);
      f.wram8(0x7E0023, c.column);
      f.wram8(0x7E006C, c.axis);
      f.wram8(0x7E0436, c.door);
      f.wram8(0x7E003A, 0x00);
    };
    set_up(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes({});
    EXPECT_EQ(fx.wram8(0x7E012F), 0x77);
    expect_same_as_interpreter(fx, set_up);
  }
}

// ---------------------------------------------------------------------------
// Sword step. The player at Y $0100, X $0080 with the sword point $10 down and
// $08 right: row $22, column $11, probe index $0891.

constexpr uint16_t kPoint = 0x0891;

void sword_room(GameFixture &fx) {
  quiet_room(fx);
  fx.wram8(0x7E003A, 0x80);
  fx.wram8(0x7E003C, 0x04);
  fx.wram16(0x7E0020, 0x0100);
  fx.wram16(0x7E0022, 0x0080);
  fx.wram16(0x7E0044, 0x0810);
  fx.wram8(0x7E012E, 0x77);
  fx.wram8(0x7E012F, 0x77);
}

void put_object(GameFixture &fx, uint16_t top_left, uint8_t attr) {
  for (uint16_t at :
       {top_left, uint16_t(top_left + 1), uint16_t(top_left + 0x40), uint16_t(top_left + 0x41)})
    fx.wram8(0x7F2000 + at, attr);
}

TEST(TorchesAndDoors, SwordBreaksTheObjectAtTheFirstProbeThatReachesIt) {
  const struct {
    const char *name;
    uint16_t top_left;
    uint8_t attr;
    uint16_t y_offset;  // the word at $0044 ($44 down, $45 right)
  } cases[] = {
      {"probe (a) at the top-left tile", kPoint, 0x6C, 0x0810},
      {"probe (a) at the bottom-right tile", kPoint - 0x41, 0x6D, 0x0810},
      {"probe (b)", kPoint + 1, 0x6E, 0x0810},
      {"probe (c)", kPoint + 0x3F, 0x6F, 0x0810},
      {"probe (d)", kPoint + 0x41, 0x6D, 0x0810},
      // $F0 up: row $1E, column $11 with $F8 right ... sign-extended offsets.
      {"negative offsets", 0x0790 - 0x0001, 0x6C, 0xF8F0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      sword_room(f);
      f.wram16(0x7E0044, c.y_offset);
      f.wram8(0x7E00EE, 0x01);  // the sword always probes the first layer
      put_object(f, c.top_left, c.attr);
    };
    set_up(fx);
    const uint16_t corner = uint16_t((c.top_left - 0x41) * 2);
    const uint16_t start = kPatternStart[c.attr & 3];
    Writes want;
    want.word(0x7E000C, 0x0020).word(0x7E1120, 0xFFFF).byte(0x7E0018, 0x01);
    want.word(0x7E0008, uint16_t(corner + 0x200)).word(0x7E000E, 0x0000);
    want.log({kIdPrep});
    for (uint16_t at : {c.top_left, uint16_t(c.top_left + 1), uint16_t(c.top_left + 0x40),
                        uint16_t(c.top_left + 0x41)})
      want.byte(0x7F2000 + at, 0x02);
    for (uint16_t col = 0; col < 4; ++col)
      for (uint16_t row = 0; row < 4; ++row)
        want.word(0x7E2000 + uint32_t(corner + 2 * col + 0x80 * row),
                  pattern_word(uint16_t(start / 2 + 4 * col + row)));
    want.byte(kPanIn, uint8_t(((corner + 0x200) & 0x7F) << 1));
    const Changes expected = want.changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    const Changes got = fx.wram_changes();
    // $0000 holds the row part of the probe: check the rest exactly.
    Changes rest;
    for (const auto &p : got)
      if (p.first != 0x7E0000 && p.first != 0x7E0001) rest.push_back(p);
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(fx.wram8(0x7E012E), 0x40 | 0x1E);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x77);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, SwordSearchStepsIntoANeighbouringObject) {
  // Probe (c) hits an object's top-left tile; another object's tile left of
  // it makes the search take that tile as the top-left one.
  GameFixture fx;
  build(fx);
  const auto set_up = [](GameFixture &f) {
    sword_room(f);
    put_object(f, kPoint + 0x40, 0x6C);
    f.wram8(0x7F2000 + kPoint + 0x3F, 0x6D);
  };
  set_up(fx);
  fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(0x7E0008), uint16_t((kPoint + 0x3F - 0x41) * 2 + 0x200));
  EXPECT_EQ(fx.wram16(0x7F2000 + kPoint + 0x3F), 0x0202);
  EXPECT_EQ(fx.wram16(0x7F2000 + kPoint + 0x7F), 0x0202);
  EXPECT_EQ(fx.wram8(0x7F2000 + kPoint + 0x41), 0x6C);  // the struck object's right column stays
  expect_same_as_interpreter(fx, set_up);
}

void sword_door(GameFixture &fx, uint16_t type) {
  sword_room(fx);
  fx.wram8(0x7F2000 + kPoint, 0xF5);  // slot 5: S2 = $0A
  fx.wram16(0x7E1980 + 0x0A, type);
  fx.wram16(0x7E19A0 + 0x0A, 0x0C48);
  fx.wram16(0x7E068C, 0x0003);
  fx.wram16(0x7E0400, 0x8001);
  fx.wram16(0x7E0692, 0x1234);
  fx.wram16(0x7E0460, 0xEEEE);
  fx.wram16(0x7E068E, 0xEEEE);
}

TEST(TorchesAndDoors, SwordOpensADoorOfType32) {
  for (uint16_t type : {0x0032, 0x0033}) {
    SCOPED_TRACE(type);
    GameFixture fx;
    build(fx);
    const auto set_up = [type](GameFixture &f) { sword_door(f, type); };
    set_up(fx);
    // The door's bit $0020 (mask at $98CA); the block queued from the door's
    // position, the pan taken four rows on: ($0E48 AND $7F) x 2 = $90.
    const Changes want = Writes()
                             .word(0x7E068E, kPoint)
                             .word(0x7E068C, 0x0023)
                             .word(0x7E0400, 0x8021)
                             .word(0x7E0692, 0x0000)
                             .word(0x7E0460, 0x000A)
                             .word(kAttrY, 0x000A)
                             .word(0x7E0008, 0x0E48)
                             .word(0x7E000C, 0x0020)
                             .word(0x7E1120, 0xFFFF)
                             .byte(0x7E0018, 0x01)
                             .byte(kPanIn, 0x90)
                             .log({kIdDrawDoor, kIdAttr, kIdPrep})
                             .changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    Changes rest;
    for (const auto &p : fx.wram_changes())
      if (p.first != 0x7E0000 && p.first != 0x7E0001) rest.push_back(p);
    EXPECT_EQ(rest, want);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx.wram8(0x7E012E), 0x40 | 0x1E);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, SwordEndsWithOnlyScratchWhenNothingBreaks) {
  const struct {
    const char *name;
    uint16_t type;
    bool door;
    bool object_behind;
  } cases[] = {
      {"door of type $30", 0x0030, true, false},
      // The first probe's door decides even with an object at the next probe.
      {"door before an object", 0x0034, true, true},
      {"nothing at the point", 0x0032, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    build(fx);
    const auto set_up = [c](GameFixture &f) {
      sword_door(f, c.type);
      if (!c.door) f.wram8(0x7F2000 + kPoint, 0x00);
      if (c.object_behind) put_object(f, kPoint + 1, 0x6C);
    };
    set_up(fx);
    Writes want;
    if (c.door) want.word(0x7E068E, kPoint).word(0x7E000C, 0x0000);
    const Changes expected = want.changes(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    Changes rest;
    for (const auto &p : fx.wram_changes())
      if (p.first != 0x7E0000 && p.first != 0x7E0001) rest.push_back(p);
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(fx.wram16(0x7E0000), 0x0880);  // row $22 x 64
    EXPECT_EQ(fx.wram8(0x7E012E), 0x77);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    expect_same_as_interpreter(fx, set_up);
  }
}

TEST(TorchesAndDoors, SwordRestsUnlessSwungAndCharged) {
  for (uint16_t state : {0x047F, 0x0380, 0x0580}) {
    SCOPED_TRACE(state);
    GameFixture fx;
    build(fx);
    const auto set_up = [state](GameFixture &f) {
      sword_room(f);
      put_object(f, kPoint, 0x6C);
      f.wram8(0x7E003A, uint8_t(state));
      f.wram8(0x7E003C, uint8_t(state >> 8));
    };
    set_up(fx);
    fx.call(kEntry, kM1X1, GameFixture::Via::Jsl);
    fx.expect_wram_changes({});
    expect_same_as_interpreter(fx, set_up);
  }
}

}  // namespace
