// The lift, carry and throw of a liftable ancilla: the player's lift target
// (contact, floor and facing), the drop when the player loses it, the timed
// lift steps with their sound, the carry with its throws and the pit fall,
// the throw's flight with two ground contacts, the Y correction of flagged
// ancillae and the halving of the speeds, and the drop's bounce; exact
// work-RAM results and the interpreter running the same instructions, with
// stand-in services and latches.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ancilla_HandleLiftLogic_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kLift = 0x089976;

const DispatchEntry kRows[] = {
    {kLift, {nullptr, nullptr, nullptr, Ancilla_HandleLiftLogic_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine's three stretches around the latch routines, whose RTSs at
// $9A94 and $9C3D it also uses.
const char *kStretch1 = R"(
        LDA $03EA,X
        BEQ thrown
        JMP $9C3E
thrown: LDA $0385,X
        BEQ ready
        JMP $9AE4
ready:  STX $00
        LDA $02EC
        BEQ target
        DEC A
        CMP $00
        BEQ droptest
ret:    RTS
droptest: LDA $037B
        BNE locked
        LDA $46
        BNE drop
locked: LDA $03FD
        BNE drop
        LDA $4D
        CMP #$01
        BEQ drop
        LDA $0308
        BMI lift
        BRA target
drop:   LDA #$01
        STA $03EA,X
        STZ $0294,X
        STZ $02EC
        STZ $0BF0,X
        JMP $9C3E
target: STZ $02EC
        LDA $0C5E,X
        BNE ret
        LDA $0308
        BNE ret
        LDY #$00
        JSR $F76B
        BCC ret
        LDA $0C7C,X
        CMP $EE
        BNE ret
        LDA $08
        CMP #$10
        BCS facing
        LDA $0A
        CMP #$0C
        BCC become
facing: LDA $08
        CMP $0A
        BCC across
        LDY #$00
        LDA $04
        BPL class
        INY
        BRA class
across: LDY #$02
        LDA $06
        BPL class
        INY
class:  LDA $9972,Y
        CMP $2F
        BEQ become
        RTS
become: TXA
        INC A
        STA $02EC
        LDA #$00
        STA $0380,X
        TAY
        LDA $9943,Y
        STA $03B1,X
        STZ $0385,X
        STZ $029E,X
        RTS
lift:   LDA $0309
        CMP #$02
        BEQ $9A95
        LDA $0380,X
        CMP #$03
        BEQ $9A95
        LDY $0380,X
        BNE timer
        LDA $03B1,X
        CMP #$10
        BNE timer
        LDA #$1D
        JSR $8027
timer:  DEC $03B1,X
        BPL $9A6A
        INY
        TYA
        STA $0380,X
        LDA $9943,Y
        STA $03B1,X
        CPY #$03
        BNE $9A6A
)";
const char *kStretch2 = R"(
carry:  LDA $0380,X
        CMP #$03
        BNE $9A94
        LDA $0309
        CMP #$02
        BEQ throw
        LDA $11
        BNE held
        LDA $F6
        ORA $F4
        AND #$80
        BNE throw
held:   JMP $9BCD
throw:  LDA $2F
        LSR A
        STA $0C72,X
        TAY
        LDA #$18
        STA $0294,X
        LDA $9952,Y
        STA $0C22,X
        LDA $9956,Y
        STA $0C2C,X
        LDA #$02
        STA $0309
        DEC A
        STA $0385,X
        STZ $02EC
        STZ $0BF0,X
        STZ $0380,X
        STZ $0280,X
        LDA #$13
        JSR $802E
flight: LDA $0C5E,X
        BEQ fly
        RTS
fly:    LDA $0294,X
        SEC
        SBC #$02
        STA $0294,X
        JSR $908B
        JSR $9080
        LDA $029E,X
        STA $00
        JSR $90B7
        LDA $0BF0,X
        BEQ land
        LDA $0C72,X
        CMP #$01
        BNE land
        LDA $0BFA,X
        STA $0C
        LDA $0C0E,X
        STA $0D
        LDA $029E,X
        BMI land
        SEC
        SBC $00
        STA $0E
        REP #$20
        LDA $0E
        AND #$00FF
        CMP #$0080
        BCC rise
        ORA #$FF00
rise:   CLC
        ADC $0C
        STA $0C
        SEP #$20
        LDA $0C
        STA $0BFA,X
        LDA $0D
        STA $0C0E,X
land:   LDA $029E,X
        CMP #$80
        BCC aloft
        CMP #$FF
        BNE contact
aloft:  RTS
contact: STZ $029E,X
        LDA #$21
        JSR $8027
        INC $0385,X
        LDA $0385,X
        CMP #$03
        BNE bounce
        STZ $029E,X
        STZ $0385,X
        STZ $0BF0,X
        STZ $5E
        STZ $0C22,X
        STZ $0C2C,X
        STZ $0294,X
        LDA $03D5,X
        BEQ landed
        STA $0C7C,X
        STZ $03D5,X
landed: RTS
bounce: LDY #$00
        LDA $0C22,X
        BPL half_y
        EOR #$FF
        INC A
        LDY #$01
half_y: LSR A
        CPY #$01
        BNE store_y
        EOR #$FF
        INC A
store_y: STA $0C22,X
        LDY #$00
        LDA $0C2C,X
        BPL half_x
        EOR #$FF
        INC A
        LDY #$01
half_x: LSR A
        CPY #$01
        BNE store_x
        EOR #$FF
        INC A
store_x: STA $0C2C,X
        LDA $996A,Y
        STA $0294,X
        LDA $0BF0,X
        BEQ bounced
        STZ $0BF0,X
bounced: RTS
)";
const char *kStretch3 = R"(
carried: LDA $0C5E,X
        BNE $9BBB
        LDA $5B
        CMP #$02
        BCC keep
        STZ $5E
        STZ $02EC
        STZ $0C4A,X
        RTS
deep:   STZ $0308
        JMP $9AB2
keep:   LDA $0345
        ORA $02E0
        BNE deep
)";
const char *kStretch4 = R"(
dropfall: LDA $0C5E,X
        BNE $9C3D
        LDA $0380,X
        CMP #$03
        BNE settle
        LDA $0294,X
        SEC
        SBC #$02
        STA $0294,X
        JSR $90B7
        LDA $029E,X
        BEQ ground
        CMP #$FC
        BCS ground
        RTS
ground: LDA #$00
        STA $029E,X
        LDA $03EA,X
        INC A
        STA $03EA,X
        CMP #$03
        BNE rebound
        STZ $0380,X
settle: STZ $03EA,X
        STZ $5E
        RTS
rebound: LDA #$18
        STA $0294,X
        RTS
)";

enum : uint8_t {
  kContact = 0xA1,
  kMoveY = 0xA3,
  kMoveX = 0xA4,
  kMoveZ = 0xA5,
  kLatchAbove = 0xB1,
  kLatchAt = 0xB2,
  kLatchCarried = 0xB3,
};
// Sounds log their number; the queue-3 stand-in sets bit 7 of it.
constexpr uint8_t kLiftSound = 0x1D, kGroundSound = 0x21, kThrowSound = 0x93;

constexpr int kSlot = 3;
constexpr uint32_t kContactY = 0x7E1E80, kAboveY = 0x7E1E81, kAtY = 0x7E1E82;

// Stand-ins (interpreted on both sides): the contact test hits when $45 is
// non-zero and hands back the distances in $50-$53 as scratch $04/$06/$08/$0A;
// the altitude mover sets the altitude to $4E; the latches and the contact
// test record the Y they are entered with.
void load_image(GameFixture &fx) {
  fx.code(0x089976, kStretch1);
  fx.code(0x089A94, "RTS");
  fx.code(0x089A95, kStretch2);
  fx.code(0x089BCD, kStretch3);
  fx.code(0x089C3D, "RTS");
  fx.code(0x089C3E, kStretch4);
  fx.code(0x08F76B, stub(kContact, Ret::Rts,
                         "STY $1E80\nLDA $50\nSTA $04\nLDA $51\nSTA $06\nLDA $52\nSTA $08\n"
                         "LDA $53\nSTA $0A\nLDA $45\nCMP #$01\n"));
  const char *sound = "PHP\nSEP #$30\nPHX\nLDX $1F00\nSTA $1F01,X\nINX\nSTX $1F00\nPLX\nPLP\nRTS";
  fx.code(0x088027, "JMP $E100");  // the two entries lie 7 bytes apart
  fx.code(0x08802E, "JMP $E120");
  fx.code(0x08E100, sound);
  fx.code(0x08E120, std::string("ORA #$80\n") + sound);
  fx.code(0x08908B, stub(kMoveY, Ret::Rts));
  fx.code(0x089080, "JMP $E000");  // the Y mover's stand-in follows closely
  fx.code(0x08E000, stub(kMoveX, Ret::Rts));
  fx.code(0x0890B7, stub(kMoveZ, Ret::Rts, "LDA $4E\nSTA $029E,X\n"));
  fx.code(0x089A4F, stub(kLatchAbove, Ret::Rts, "STY $1E81\n"));
  fx.code(0x089A6A, stub(kLatchAt, Ret::Rts, "STY $1E82\n"));
  fx.code(0x089BEF, stub(kLatchCarried, Ret::Rts));
  fx.rom().put_bytes(0x089943, {0x11, 0x06, 0x04, 0x20});  // lift step frames
  fx.rom().put_bytes(0x089952, {0xD0, 0x30, 0x02, 0xFE});  // throw Y speeds
  fx.rom().put_bytes(0x089956, {0x01, 0xF1, 0xC8, 0x38});  // throw X speeds
  fx.rom().put_bytes(0x08996A, {0x0C, 0x0A});              // bounce altitude speeds
  fx.rom().put_bytes(0x089972, {0x04, 0x00, 0x06, 0x02});  // facing per class
  fx.start(kRows, kRowCount);
}

// Slot fields of the slot under test and the player's fields.
constexpr uint32_t kDropState = 0x7E03EA + kSlot, kThrowState = 0x7E0385 + kSlot,
                   kLiftStep = 0x7E0380 + kSlot, kTimer = 0x7E03B1 + kSlot,
                   kStep = 0x7E0C5E + kSlot, kZ = 0x7E029E + kSlot, kZSpeed = 0x7E0294 + kSlot,
                   kSpeedY = 0x7E0C22 + kSlot, kSpeedX = 0x7E0C2C + kSlot,
                   kDirection = 0x7E0C72 + kSlot, kYLo = 0x7E0BFA + kSlot, kYHi = 0x7E0C0E + kSlot,
                   kFlag0BF0 = 0x7E0BF0 + kSlot, kPriority = 0x7E0280 + kSlot,
                   kLandingLayer = 0x7E03D5 + kSlot, kLayer = 0x7E0C7C + kSlot,
                   kType = 0x7E0C4A + kSlot;
constexpr uint32_t kTarget = 0x7E02EC, kCarryState = 0x7E0308, kLiftState = 0x7E0309,
                   kInvulnerable = 0x7E037B, kInputLock = 0x7E0046, kWram03FD = 0x7E03FD,
                   kAux = 0x7E004D, kPit = 0x7E005B, kSpeedSelect = 0x7E005E, kDeepWater = 0x7E0345,
                   kBunny = 0x7E02E0, kPlayerLayer = 0x7E00EE, kFacing = 0x7E002F,
                   kSubmodule = 0x7E0011, kNewF4 = 0x7E00F4, kNewF6 = 0x7E00F6, kNewZ = 0x7E004E,
                   kHit = 0x7E0045;
constexpr uint8_t kOwnTarget = kSlot + 1;

using Bytes = std::vector<std::pair<uint32_t, uint8_t>>;

struct Case {
  const char *name;
  Bytes in;    // work RAM before the call
  Bytes want;  // bytes after it (those equal to their old value drop out)
  std::vector<uint8_t> log;
};

void set_up_case(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x08;
  f.cpu().X = kSlot;
  f.wram8(0x7E0FA0, kSlot);
  f.wram8(kType, 0x07);
  f.wram8(kSpeedSelect, 0x0C);
  f.wram8(kAtY, 0xEE);
  f.wram8(kAboveY, 0xEE);
  f.wram8(kContactY, 0xEE);
  for (const auto &[a, v] : c.in) f.wram8(a, v);
}

// Distances from the contact test: scratch $04, $06, $08, $0A.
Bytes contact(uint8_t dy, uint8_t dx, uint8_t ady, uint8_t adx) {
  return {{kHit, 1}, {0x7E0050, dy}, {0x7E0051, dx}, {0x7E0052, ady}, {0x7E0053, adx}};
}
Bytes operator+(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// What becoming the target writes (step and timer of step 0, altitude 0).
const Bytes kBecome = {{kTarget, kOwnTarget}, {kLiftStep, 0}, {kTimer, 0x11},
                       {kThrowState, 0},      {kZ, 0},        {0x7E0000, kSlot}};
// A target lifting (bit 7) or carrying (step 3) this slot.
const Bytes kCarrying = {{kTarget, kOwnTarget}, {kCarryState, 0x80}, {kLiftStep, 3}, {kZ, 0x11}};
const Bytes kSlotIn0 = {{0x7E0000, kSlot}};

// A throw in direction d from facing 2d, followed by the same frame's flight
// with the altitude mover landing at $14.
Bytes thrown(uint8_t d, uint8_t speed_y, uint8_t speed_x) {
  return {{kDirection, d}, {kZSpeed, 0x16},  {kSpeedY, speed_y}, {kSpeedX, speed_x},
          {kLiftState, 2}, {kThrowState, 1}, {kTarget, 0},       {kFlag0BF0, 0},
          {kLiftStep, 0},  {kPriority, 0},   {0x7E0000, 0x11},   {kZ, 0x14}};
}
const std::vector<uint8_t> kThrowLog = {kThrowSound, kMoveY, kMoveX, kMoveZ};
const std::vector<uint8_t> kFlightLog = {kMoveY, kMoveX, kMoveZ};

// clang-format off
const Case kCases[] = {
    // Target test.
    {"another slot is the target", {{kTarget, kSlot + 2}}, kSlotIn0, {}},
    {"own target with a step is dropped untested", {{kTarget, kOwnTarget}, {kStep, 1}},
     {{kTarget, 0}, {0x7E0000, kSlot}}, {}},
    {"carrying something else: no test", {{kCarryState, 0x01}}, kSlotIn0, {}},
    {"no contact", {{0x7E0052, 0x05}}, {{0x7E0000, kSlot}, {0x7E0008, 0x05}, {kContactY, 0}},
     {kContact}},
    {"other floor", contact(0, 0, 0x02, 0x02) + Bytes{{kLayer, 1}},
     {{0x7E0000, kSlot}, {0x7E0008, 0x02}, {0x7E000A, 0x02}, {kContactY, 0}}, {kContact}},
    {"same upper floor", contact(0, 0, 0x01, 0x01) + Bytes{{kLayer, 1}, {kPlayerLayer, 1}},
     kBecome + Bytes{{0x7E0008, 0x01}, {0x7E000A, 0x01}, {kContactY, 0}}, {kContact}},
    {"near contact whatever the facing", contact(0, 0, 0x0F, 0x0B) + Bytes{{kFacing, 6}, {kLiftStep, 2}, {kZ, 5}},
     kBecome + Bytes{{0x7E0008, 0x0F}, {0x7E000A, 0x0B}, {kContactY, 0}}, {kContact}},
    {"near vertically only needs the facing", contact(0, 0, 0x0F, 0x0C) + Bytes{{kFacing, 6}},
     {{0x7E0000, kSlot}, {0x7E0008, 0x0F}, {0x7E000A, 0x0C}, {kContactY, 0}}, {kContact}},
    {"vertical, player below, facing class 0", contact(0x10, 0, 0x20, 0x10) + Bytes{{kFacing, 4}},
     kBecome + Bytes{{0x7E0004, 0x10}, {0x7E0008, 0x20}, {0x7E000A, 0x10}, {kContactY, 0}}, {kContact}},
    {"vertical, player above, class 1", contact(0xF0, 0, 0x20, 0x10) + Bytes{{kFacing, 0}},
     kBecome + Bytes{{0x7E0004, 0xF0}, {0x7E0008, 0x20}, {0x7E000A, 0x10}, {kContactY, 0}}, {kContact}},
    {"vertical, player above, facing class 0 fails", contact(0xF0, 0, 0x20, 0x10) + Bytes{{kFacing, 4}},
     {{0x7E0000, kSlot}, {0x7E0004, 0xF0}, {0x7E0008, 0x20}, {0x7E000A, 0x10}, {kContactY, 0}}, {kContact}},
    {"horizontal, player left, class 3", contact(0, 0xF0, 0x10, 0x20) + Bytes{{kFacing, 2}},
     kBecome + Bytes{{0x7E0006, 0xF0}, {0x7E0008, 0x10}, {0x7E000A, 0x20}, {kContactY, 0}}, {kContact}},
    {"horizontal, player right, class 2", contact(0xF0, 0x10, 0x10, 0x20) + Bytes{{kFacing, 6}},
     kBecome + Bytes{{0x7E0004, 0xF0}, {0x7E0006, 0x10}, {0x7E0008, 0x10}, {0x7E000A, 0x20}, {kContactY, 0}}, {kContact}},
    {"a tie counts as vertical", contact(0, 0, 0x20, 0x20) + Bytes{{kFacing, 6}},
     {{0x7E0000, kSlot}, {0x7E0008, 0x20}, {0x7E000A, 0x20}, {kContactY, 0}}, {kContact}},

    // Drop test.
    {"input lock drops a carried ancilla", kCarrying + Bytes{{kInputLock, 5}, {kFlag0BF0, 1}, {kNewZ, 0x10}},
     {{kDropState, 1}, {kZSpeed, 0xFE}, {kTarget, 0}, {kFlag0BF0, 0}, {kZ, 0x10}, {0x7E0000, kSlot}}, {kMoveZ}},
    {"invulnerable: the input lock keeps it", kCarrying + Bytes{{kInputLock, 5}, {kInvulnerable, 1}},
     kSlotIn0, {kLatchCarried}},
    {"invulnerable: $03FD still drops it", kCarrying + Bytes{{kInvulnerable, 1}, {kWram03FD, 1}, {kNewZ, 0x10}},
     {{kDropState, 1}, {kZSpeed, 0xFE}, {kTarget, 0}, {kZ, 0x10}, {0x7E0000, kSlot}}, {kMoveZ}},
    {"aux state 1 drops it", kCarrying + Bytes{{kAux, 1}, {kNewZ, 0x10}},
     {{kDropState, 1}, {kZSpeed, 0xFE}, {kTarget, 0}, {kZ, 0x10}, {0x7E0000, kSlot}}, {kMoveZ}},
    {"aux state 2 does not", kCarrying + Bytes{{kAux, 2}}, kSlotIn0, {kLatchCarried}},
    {"a drop during the lift ends at once", kCarrying + Bytes{{kLiftStep, 1}, {kAux, 1}, {kZSpeed, 8}},
     {{kTarget, 0}, {kZSpeed, 0}, {kSpeedSelect, 0}, {0x7E0000, kSlot}}, {}},

    // Lift.
    {"step 0 at $10 plays the lift sound", kCarrying + Bytes{{kLiftStep, 0}, {kTimer, 0x10}},
     {{kTimer, 0x0F}, {kAtY, 0}, {0x7E0000, kSlot}}, {kLiftSound, kLatchAt}},
    {"step 0 below $10 is silent", kCarrying + Bytes{{kLiftStep, 0}, {kTimer, 0x0F}},
     {{kTimer, 0x0E}, {kAtY, 0}, {0x7E0000, kSlot}}, {kLatchAt}},
    {"step 1 counts down", kCarrying + Bytes{{kLiftStep, 1}, {kTimer, 0x05}},
     {{kTimer, 0x04}, {kAtY, 1}, {0x7E0000, kSlot}}, {kLatchAt}},
    {"step 0 runs out into step 1", kCarrying + Bytes{{kLiftStep, 0}, {kTimer, 0x00}},
     {{kLiftStep, 1}, {kTimer, 0x06}, {kAtY, 1}, {0x7E0000, kSlot}}, {kLatchAt}},
    {"step 2 runs out above the head", kCarrying + Bytes{{kLiftStep, 2}, {kTimer, 0x00}},
     {{kLiftStep, 3}, {kTimer, 0x20}, {kAboveY, 3}, {0x7E0000, kSlot}}, {kLatchAbove}},
    {"a throw request during the lift is ignored", kCarrying + Bytes{{kLiftStep, 1}, {kTimer, 4}, {kLiftState, 2}},
     kSlotIn0, {}},

    // Carry.
    {"carried above the player", kCarrying, kSlotIn0, {kLatchCarried}},
    {"a new B press throws", kCarrying + Bytes{{kNewF4, 0x80}, {kFacing, 4}, {kPriority, 1}, {kFlag0BF0, 1}, {kNewZ, 0x14}},
     thrown(2, 0x02, 0xC8), kThrowLog},
    {"a new A press throws", kCarrying + Bytes{{kNewF6, 0xC0}, {kFacing, 6}, {kNewZ, 0x14}},
     thrown(3, 0xFE, 0x38), kThrowLog},
    {"presses wait while a submodule runs", kCarrying + Bytes{{kNewF4, 0x80}, {kSubmodule, 1}},
     kSlotIn0, {kLatchCarried}},
    {"a throw request throws in a submodule", kCarrying + Bytes{{kLiftState, 2}, {kSubmodule, 1}, {kNewZ, 0x14}},
     thrown(0, 0xD0, 0x01), kThrowLog},
    {"a pit fall takes it away", kCarrying + Bytes{{kPit, 2}},
     {{kSpeedSelect, 0}, {kTarget, 0}, {kType, 0}, {0x7E0000, kSlot}}, {}},
    {"a throw wins over the pit fall", kCarrying + Bytes{{kPit, 2}, {kNewF4, 0x80}, {kFacing, 2}, {kNewZ, 0x14}},
     thrown(1, 0x30, 0xF1), kThrowLog},
    {"pit state 1 keeps the carry", kCarrying + Bytes{{kPit, 1}}, kSlotIn0, {kLatchCarried}},
    {"deep water throws", kCarrying + Bytes{{kDeepWater, 1}, {kFacing, 2}, {kNewZ, 0x14}},
     thrown(1, 0x30, 0xF1) + Bytes{{kCarryState, 0}}, kThrowLog},
    {"bunny form throws", kCarrying + Bytes{{kBunny, 1}, {kFacing, 2}, {kNewZ, 0x14}},
     thrown(1, 0x30, 0xF1) + Bytes{{kCarryState, 0}}, kThrowLog},
    {"a busy ancilla is neither thrown nor placed", kCarrying + Bytes{{kStep, 1}, {kDeepWater, 1}}, kSlotIn0, {}},

    // Flight.
    {"in the air", {{kThrowState, 1}, {kZSpeed, 0x10}, {kZ, 0x20}, {kNewZ, 0x24}},
     {{kZSpeed, 0x0E}, {0x7E0000, 0x20}, {kZ, 0x24}}, kFlightLog},
    {"altitude $FF is still in the air", {{kThrowState, 1}, {kZ, 0x02}, {kNewZ, 0xFF}},
     {{kZSpeed, 0xFE}, {0x7E0000, 0x02}, {kZ, 0xFF}}, kFlightLog},
    {"first contact halves the speeds", {{kThrowState, 1}, {kZ, 0x02}, {kNewZ, 0x80}, {kSpeedY, 0x80}, {kSpeedX, 0x7F}},
     {{kZSpeed, 0x0C}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 2}, {kSpeedY, 0xC0}, {kSpeedX, 0x3F}},
     {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"a negative X speed picks the second altitude speed", {{kThrowState, 1}, {kZ, 0x02}, {kNewZ, 0xFE}, {kSpeedY, 0x01}, {kSpeedX, 0xFF}, {kFlag0BF0, 1}},
     {{kZSpeed, 0x0A}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 2}, {kSpeedY, 0}, {kSpeedX, 0}, {kFlag0BF0, 0}},
     {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"the Y speed's sign plays no part", {{kThrowState, 1}, {kZ, 0x02}, {kNewZ, 0xC0}, {kSpeedY, 0xFF}, {kSpeedX, 0x01}},
     {{kZSpeed, 0x0C}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 2}, {kSpeedY, 0}, {kSpeedX, 0}},
     {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"second contact ends the flight on the landing floor",
     {{kThrowState, 2}, {kZ, 0x02}, {kNewZ, 0xF8}, {kSpeedY, 0x10}, {kSpeedX, 0xF0}, {kZSpeed, 0x04}, {kLandingLayer, 1}},
     {{kZSpeed, 0}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 0}, {kSpeedY, 0}, {kSpeedX, 0}, {kSpeedSelect, 0},
      {kLayer, 1}, {kLandingLayer, 0}},
     {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"second contact without a landing floor", {{kThrowState, 2}, {kZ, 0x02}, {kNewZ, 0xF8}, {kLayer, 1}},
     {{kZSpeed, 0}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 0}, {kSpeedSelect, 0}}, {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"a busy ancilla does not fly", {{kThrowState, 1}, {kStep, 1}, {kZ, 0x10}}, {}, {}},
    {"a flagged rise moves Y down", {{kThrowState, 1}, {kFlag0BF0, 1}, {kDirection, 1}, {kZ, 0x10}, {kNewZ, 0x14}, {kYLo, 0x00}, {kYHi, 0x01}},
     {{kZSpeed, 0xFE}, {0x7E0000, 0x10}, {kZ, 0x14}, {kYLo, 0x04}, {0x7E000C, 0x04}, {0x7E000D, 0x01}, {0x7E000E, 0x04}},
     kFlightLog},
    {"a flagged fall moves Y up across a page", {{kThrowState, 1}, {kFlag0BF0, 1}, {kDirection, 1}, {kZ, 0x10}, {kNewZ, 0x0C}, {kYLo, 0x02}, {kYHi, 0x01}, {0x7E000F, 0x55}},
     {{kZSpeed, 0xFE}, {0x7E0000, 0x10}, {kZ, 0x0C}, {kYLo, 0xFE}, {kYHi, 0x00}, {0x7E000C, 0xFE}, {0x7E000D, 0x00}, {0x7E000E, 0xFC}},
     kFlightLog},
    {"a flagged landing copies Y only", {{kThrowState, 1}, {kFlag0BF0, 1}, {kDirection, 1}, {kZ, 0x02}, {kNewZ, 0xF0}, {kYLo, 0x02}, {kYHi, 0x01}},
     {{kZSpeed, 0x0C}, {0x7E0000, 0x02}, {kZ, 0}, {kThrowState, 2}, {kFlag0BF0, 0}, {0x7E000C, 0x02}, {0x7E000D, 0x01}},
     {kMoveY, kMoveX, kMoveZ, kGroundSound}},
    {"other directions keep Y", {{kThrowState, 1}, {kFlag0BF0, 1}, {kDirection, 0}, {kZ, 0x10}, {kNewZ, 0x14}, {kYLo, 0x00}, {kYHi, 0x01}},
     {{kZSpeed, 0xFE}, {0x7E0000, 0x10}, {kZ, 0x14}}, kFlightLog},

    // Drop fall.
    {"falling", {{kDropState, 1}, {kLiftStep, 3}, {kZSpeed, 0x04}, {kZ, 0x10}, {kNewZ, 0x08}},
     {{kZSpeed, 0x02}, {kZ, 0x08}}, {kMoveZ}},
    {"ground at 0 bounces", {{kDropState, 1}, {kLiftStep, 3}, {kZSpeed, 0xF0}, {kZ, 0x02}, {kNewZ, 0x00}},
     {{kZSpeed, 0x18}, {kZ, 0}, {kDropState, 2}}, {kMoveZ}},
    {"ground at $FC bounces", {{kDropState, 1}, {kLiftStep, 3}, {kZSpeed, 0xF0}, {kZ, 0x02}, {kNewZ, 0xFC}},
     {{kZSpeed, 0x18}, {kZ, 0}, {kDropState, 2}}, {kMoveZ}},
    {"$FB is no ground", {{kDropState, 1}, {kLiftStep, 3}, {kZSpeed, 0xF0}, {kZ, 0x02}, {kNewZ, 0xFB}},
     {{kZSpeed, 0xEE}, {kZ, 0xFB}}, {kMoveZ}},
    {"second ground contact settles", {{kDropState, 2}, {kLiftStep, 3}, {kZSpeed, 0xF0}, {kZ, 0x02}, {kNewZ, 0xFE}},
     {{kZSpeed, 0xEE}, {kZ, 0}, {kDropState, 0}, {kLiftStep, 0}, {kSpeedSelect, 0}}, {kMoveZ}},
    {"a busy ancilla does not fall", {{kDropState, 1}, {kLiftStep, 3}, {kStep, 1}, {kZ, 0x10}}, {}, {}},
};
// clang-format on

TEST(LiftCarryThrowAncilla, FrameResults) {
  GameFixture fx;
  load_image(fx);
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    fx.start(kRows, kRowCount);
    set_up_case(fx, c);
    callee_log::Writes want;
    for (const auto &[a, v] : c.want) want.byte(a, v);
    want.log(c.log);
    const Bytes changes = want.changes(fx);
    fx.call(kLift, kM1X1);
    fx.expect_wram_changes(changes);
    EXPECT_EQ(fx.cpu().X, kSlot);
  }
}

TEST(LiftCarryThrowAncilla, MatchesTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&c](GameFixture &f) { set_up_case(f, c); };
    fx.start(kRows, kRowCount);
    EXPECT_EQ(fx.compare_with_interpreter(kLift, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
