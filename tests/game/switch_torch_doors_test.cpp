// The switch-held and toggle doors, the pressure plate and the torch-puzzle
// door: each keeps the shutter state $0468 in step with its condition and
// starts the shutter step (or the plate step first) when the state changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int RoomTag_SwitchTrigger_HoldDoor_M0X0(CpuState *cpu);
int RoomTag_SwitchTrigger_HoldDoor_M0X1(CpuState *cpu);
int RoomTag_SwitchTrigger_HoldDoor_M1X0(CpuState *cpu);
int RoomTag_SwitchTrigger_HoldDoor_M1X1(CpuState *cpu);
int RoomTag_SwitchTrigger_ToggleDoor_M0X0(CpuState *cpu);
int RoomTag_SwitchTrigger_ToggleDoor_M0X1(CpuState *cpu);
int RoomTag_SwitchTrigger_ToggleDoor_M1X0(CpuState *cpu);
int RoomTag_SwitchTrigger_ToggleDoor_M1X1(CpuState *cpu);
int PushPressurePlate_M1X1(CpuState *cpu);
int RoomTag_TorchPuzzleDoor_M0X0(CpuState *cpu);
int RoomTag_TorchPuzzleDoor_M0X1(CpuState *cpu);
int RoomTag_TorchPuzzleDoor_M1X0(CpuState *cpu);
int RoomTag_TorchPuzzleDoor_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHold = 0x01C541;
constexpr uint32_t kToggle = 0x01C599;
constexpr uint32_t kPlate = 0x01C5CF;
constexpr uint32_t kTorch = 0x01C629;

const DispatchEntry kRows[] = {
    {kHold,
     {RoomTag_SwitchTrigger_HoldDoor_M0X0, RoomTag_SwitchTrigger_HoldDoor_M0X1,
      RoomTag_SwitchTrigger_HoldDoor_M1X0, RoomTag_SwitchTrigger_HoldDoor_M1X1},
     0},
    {kToggle,
     {RoomTag_SwitchTrigger_ToggleDoor_M0X0, RoomTag_SwitchTrigger_ToggleDoor_M0X1,
      RoomTag_SwitchTrigger_ToggleDoor_M1X0, RoomTag_SwitchTrigger_ToggleDoor_M1X1},
     0},
    {kPlate, {nullptr, nullptr, nullptr, PushPressurePlate_M1X1}, 0},
    {kTorch,
     {RoomTag_TorchPuzzleDoor_M0X0, RoomTag_TorchPuzzleDoor_M0X1, RoomTag_TorchPuzzleDoor_M1X0,
      RoomTag_TorchPuzzleDoor_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *const kHoldSource = R"(
  REP #$30
  LDA #$0005
  LDX #$FFFE
object:
  INX
  INX
  CPX $0478
  BEQ holders
  CMP $0500,X
  BNE object
  LDX $0466
  CPX #$FFFF
  BNE compare
holders:
  LDX #$0000
  LDA $0646
  AND #$00FF
  BNE compare
  LDA $0642
  AND #$00FF
  BNE compare
  JSR $CDCC
  LDX #$0000
  BCS compare
  INX
compare:
  CPX $0468
  BEQ done
  STX $0468
  STZ $068E
  STZ $0690
  SEP #$30
  TXA
  BNE submodule
  LDA #$25
  STA $012F
submodule:
  LDA #$05
  STA $11
done:
  SEP #$30
  RTS
)";

const char *const kToggleSource = R"(
  REP #$30
  LDA $0430
  BNE latched
  JSR $CD39
  BCC done
  STZ $068E
  STZ $0690
  SEP #$30
  LDA #$25
  STA $012F
  LDA #$05
  JSR $C5CF
  LDA $0468
  EOR #$01
  STA $0468
  INC $0430
  BRA done
latched:
  JSR $CD39
  BCS done
  STZ $0430
done:
  SEP #$30
  RTS
)";

const char *const kPlateSource = R"(
  STA $11
  LDX $0C
  CPX #$23
  BEQ done
  LDA $04B6
  ORA $04B7
  BEQ done
  LDA $11
  STA $010C
  LDA #$17
  STA $11
  LDA #$20
  STA $B0
  REP #$30
  LDA $0020
  CLC
  ADC #$0002
  STA $20
  LDX $04B6
  LDA $7F2000,X
  AND #$FE00
  CMP #$2400
  BEQ position
  INX
position:
  STX $04B6
  STX $00
  TXA
  LSR A
  LSR A
  LSR A
  AND #$01F8
  STA $02
  TXA
  AND #$003F
  ASL A
  ASL A
  ASL A
  STA $00
  SEP #$30
  LDY #$10
  JSL $01E7A9
done:
  SEP #$30
  RTS
)";

const char *const kTorchSource = R"(
  REP #$30
  LDX #$0000
  STX $00
torch:
  LDA $0540,X
  BPL next
  INC $00
next:
  INX
  INX
  CPX #$0020
  BNE torch
  LDX #$0001
  LDA $00
  CMP #$0004
  BCC compare
  LDX #$0000
compare:
  CPX $0468
  BEQ done
  STX $0468
  STZ $068E
  STZ $0690
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$05
  STA $11
done:
  SEP #$30
  RTS
)";

// Stand-ins: the switch tests answer with bit 0 of a test cell in the carry;
// the tile redraw counts its calls and keeps the tile number it was given.
const char *const kPressedSwitchStandIn = "LDA $0060\nLSR A\nRTS";
const char *const kShutterSwitchStandIn = "LDA $0062\nLSR A\nRTS";
const char *const kCommonTileStandIn = "INC $0064\nSTY $0066\nRTL";

class SwitchDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kHold, kHoldSource);
    fx_.code(kToggle, kToggleSource);
    fx_.code(kPlate, kPlateSource);
    fx_.code(kTorch, kTorchSource);
    fx_.code(0x01CDCC, kPressedSwitchStandIn);
    fx_.code(0x01CD39, kShutterSwitchStandIn);
    fx_.code(0x01E7A9, kCommonTileStandIn);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct HoldCase {
  const char *what;
  std::vector<uint16_t> objects;  // $0500..
  uint16_t end;                   // $0478
  uint16_t forced;                // $0466
  uint8_t doridar, sprite, player;
  uint16_t before;  // $0468
  uint16_t state;   // expected $0468
};
const HoldCase kHoldCases[] = {
    {"nothing holds: shut", {}, 0, 0xFFFF, 0, 0, 0, 0x0000, 0x0001},
    {"player holds: open", {}, 0, 0xFFFF, 0, 0, 1, 0x0001, 0x0000},
    {"player holds, already open", {}, 0, 0xFFFF, 0, 0, 1, 0x0000, 0x0000},
    {"Doridar block holds", {}, 0, 0xFFFF, 1, 0, 0, 0x0001, 0x0000},
    {"sprite holds", {}, 0, 0xFFFF, 0, 0x80, 0, 0x0001, 0x0000},
    {"pushed block forces its state", {3, 5, 7}, 6, 0x0001, 1, 1, 1, 0x0000, 0x0001},
    {"pushed block forces a high-byte state", {5}, 2, 0x0100, 0, 0, 0, 0x0001, 0x0100},
    {"pushed block without a state", {5}, 2, 0xFFFF, 0, 0, 0, 0x0000, 0x0001},
    {"object past the end offset", {1, 2, 5}, 4, 0x0000, 0, 0, 1, 0x0001, 0x0000},
};

void set_up_hold(GameFixture &f, GameWidth w, const HoldCase &c) {
  for (uint32_t a = 0x7E0500; a < 0x7E0520; a++) f.wram8(a, 0x11);
  for (size_t i = 0; i < c.objects.size(); i++) f.wram16(0x7E0500 + 2 * i, c.objects[i]);
  f.wram16(0x7E0478, c.end);
  f.wram16(0x7E0466, c.forced);
  f.wram16(0x7E0646, uint16_t(0x5A00 | c.doridar));
  f.wram16(0x7E0642, uint16_t(0xA500 | c.sprite));
  f.wram16(0x7E0060, c.player);
  f.wram16(0x7E0468, c.before);
  f.wram16(0x7E068E, 0x1234);
  f.wram16(0x7E0690, 0x5678);
  f.wram8(0x7E012F, 0x00);
  f.wram8(0x7E0011, 0x00);
  f.cpu().DB = 0x01;
  f.set_width(w);
}

TEST_F(SwitchDoors, HoldDoorMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const HoldCase &c : kHoldCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << ": " << c.what);
      const auto set_up = [&](GameFixture &f) { set_up_hold(f, w, c); };
      EXPECT_EQ(fx_.compare_with_interpreter(kHold, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The state each holder gives, and the writes of a change: the state word, the
// shutter words zeroed, sound $25 only for a state whose low byte is 0, $0011 = 5.
TEST_F(SwitchDoors, HoldDoorFollowsItsHolders) {
  for (const HoldCase &c : kHoldCases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up_hold(fx_, kM1X1, c);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    if (c.state != c.before) {
      expected = {
          {0x7E0011, 0x05}, {0x7E068E, 0x00}, {0x7E068F, 0x00}, {0x7E0690, 0x00}, {0x7E0691, 0x00}};
      if ((c.state & 0xFF) != (c.before & 0xFF)) expected.push_back({0x7E0468, uint8_t(c.state)});
      if ((c.state >> 8) != (c.before >> 8)) expected.push_back({0x7E0469, uint8_t(c.state >> 8)});
      std::sort(expected.begin(), expected.end());
    }
    fx_.call(kHold, kM1X1);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram16(0x7E0468), c.state);
    // The sound byte lies in the stack page, outside the diff.
    EXPECT_EQ(fx_.wram8(0x7E012F), (c.state != c.before && (c.state & 0xFF) == 0) ? 0x25 : 0x00);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// An odd end offset is never met exactly: the search stops once past it
// instead of running round the bank.
TEST_F(SwitchDoors, HoldDoorStopsAtAnOddEndOffset) {
  HoldCase c = kHoldCases[1];
  set_up_hold(fx_, kM0X0, c);
  fx_.wram16(0x7E0478, 0x0003);
  for (uint32_t a = 0x7E0500; a < 0x7E0600; a++) fx_.wram8(a, 0x11);
  fx_.call(kHold, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E0468), 0x0000);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x25);
}

struct ToggleStep {
  uint8_t on_switch;
  uint16_t latch_after;
  uint16_t state_after;
  uint8_t sound;
};

// Standing on the switch flips once; stepping off re-arms; stepping on again
// flips back. $0469 is never touched.
TEST_F(SwitchDoors, ToggleDoorFlipsOncePerStep) {
  fx_.wram16(0x7E0430, 0x0000);
  fx_.wram16(0x7E0468, 0x7700);
  fx_.wram8(0x7E000C, 0x23);
  fx_.wram16(0x7E04B6, 0x0345);
  const ToggleStep steps[] = {{0, 0x0000, 0x7700, 0}, {1, 0x0001, 0x7701, 0x25},
                              {1, 0x0001, 0x7701, 0}, {1, 0x0001, 0x7701, 0},
                              {0, 0x0000, 0x7701, 0}, {1, 0x0001, 0x7700, 0x25}};
  for (const ToggleStep &s : steps) {
    SCOPED_TRACE(testing::Message() << "on " << int(s.on_switch) << " state " << s.state_after);
    fx_.wram16(0x7E0062, s.on_switch);
    fx_.wram8(0x7E012F, 0x00);
    fx_.wram8(0x7E0011, 0x00);
    fx_.wram16(0x7E068E, 0x1111);
    fx_.cpu().DB = 0x01;
    fx_.set_width(kM0X0);
    fx_.call(kToggle, kM0X0);
    EXPECT_EQ(fx_.wram16(0x7E0430), s.latch_after);
    EXPECT_EQ(fx_.wram16(0x7E0468), s.state_after);
    EXPECT_EQ(fx_.wram8(0x7E012F), s.sound);
    EXPECT_EQ(fx_.wram8(0x7E0011), s.sound ? 0x05 : 0x00);  // a switch of $23 tiles
    EXPECT_EQ(fx_.wram16(0x7E068E), s.sound ? 0x0000 : 0x1111);
    EXPECT_EQ(fx_.wram8(0x7E0064), 0x00);  // no plate pressed
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

struct PlateCase {
  const char *what;
  uint8_t attribute;    // $000C
  uint16_t index;       // $04B6
  uint16_t right_tile;  // the attribute word at $7F:2000 + index
  bool pressed;
  uint16_t index_after;
};
const PlateCase kPlateCases[] = {
    {"switch tiles", 0x23, 0x0345, 0x2424, false, 0x0345},
    {"plate at index 0", 0x24, 0x0000, 0x2424, false, 0x0000},
    {"plate, left tile", 0x24, 0x0345, 0x2424, true, 0x0345},
    {"plate, next tile $25", 0x24, 0x0345, 0x2524, true, 0x0345},
    {"plate, right edge", 0x24, 0x0345, 0x0124, true, 0x0346},
    {"plate, index high byte only", 0x24, 0x0100, 0x0024, true, 0x0101},
};

void set_up_toggle_onto(GameFixture &f, GameWidth w, const PlateCase &c) {
  f.wram16(0x7E0430, 0x0000);
  f.wram16(0x7E0062, 1);
  f.wram16(0x7E0468, 0x0001);
  f.wram8(0x7E000C, c.attribute);
  f.wram8(0x7E000D, 0x99);
  f.wram16(0x7E04B6, c.index);
  f.wram16(0x7F2000 + c.index, c.right_tile);
  f.wram16(0x7E0020, 0x01FF);
  f.wram16(0x7E0000, 0xAAAA);
  f.wram16(0x7E0002, 0xBBBB);
  f.wram8(0x7E00B0, 0x03);
  f.wram8(0x7E010C, 0x07);
  f.cpu().DB = 0x01;
  f.set_width(w);
}

TEST_F(SwitchDoors, ToggleDoorAndPlateMatchTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const PlateCase &c : kPlateCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << ": " << c.what);
      const auto set_up = [&](GameFixture &f) { set_up_toggle_onto(f, w, c); };
      EXPECT_EQ(fx_.compare_with_interpreter(kToggle, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Stepping onto a plate runs the plate step first ($17 for $20 frames, then the
// shutter step), moves the player down 2 pixels and redraws the plate tile with
// common tile $10 at its pixel position.
TEST_F(SwitchDoors, PressurePlateIsPressedOnlyOnPlateTiles) {
  for (const PlateCase &c : kPlateCases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up_toggle_onto(fx_, kM1X1, c);
    fx_.call(kToggle, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0468), 0x0000);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x25);
    if (c.pressed) {
      EXPECT_EQ(fx_.wram8(0x7E0011), 0x17);
      EXPECT_EQ(fx_.wram8(0x7E010C), 0x05);
      EXPECT_EQ(fx_.wram8(0x7E00B0), 0x20);
      EXPECT_EQ(fx_.wram16(0x7E0020), 0x0201);
      EXPECT_EQ(fx_.wram16(0x7E04B6), c.index_after);
      EXPECT_EQ(fx_.wram16(0x7E0000), uint16_t((c.index_after & 0x3F) * 8));
      EXPECT_EQ(fx_.wram16(0x7E0002), uint16_t((c.index_after >> 3) & 0x1F8));
      EXPECT_EQ(fx_.wram8(0x7E0064), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E0066), 0x10);
    } else {
      EXPECT_EQ(fx_.wram8(0x7E0011), 0x05);
      EXPECT_EQ(fx_.wram8(0x7E010C), 0x07);
      EXPECT_EQ(fx_.wram8(0x7E00B0), 0x03);
      EXPECT_EQ(fx_.wram16(0x7E0020), 0x01FF);
      EXPECT_EQ(fx_.wram16(0x7E0000), 0xAAAA);
      EXPECT_EQ(fx_.wram8(0x7E0064), 0x00);
    }
  }
}

void set_up_torches(GameFixture &f, GameWidth w, const std::vector<uint16_t> &torches,
                    uint16_t before) {
  for (uint32_t a = 0x7E0540; a < 0x7E0562; a++) f.wram8(a, 0x00);
  for (size_t i = 0; i < torches.size(); i++) f.wram16(0x7E0540 + 2 * i, torches[i]);
  f.wram16(0x7E0560, 0x8000);  // past the 16 entries: never counted
  f.wram16(0x7E0468, before);
  f.wram16(0x7E068E, 0x1234);
  f.wram16(0x7E0690, 0x5678);
  f.wram8(0x7E012F, 0x00);
  f.wram8(0x7E0011, 0x00);
  f.cpu().DB = 0x01;
  f.set_width(w);
}

struct TorchCase {
  const char *what;
  std::vector<uint16_t> torches;
  uint16_t before, state;
};
const TorchCase kTorchCases[] = {
    {"four lit: open", {0x8000, 0, 0xFFFF, 0x8123, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8001}, 1, 0},
    {"three lit: shut", {0x8000, 0x7FFF, 0xFFFF, 0x8123}, 0, 1},
    {"three lit, already shut", {0x8000, 0, 0, 0, 0x8000, 0x8000}, 1, 1},
    {"sixteen lit, already open", std::vector<uint16_t>(16, 0x8000), 0, 0},
};

TEST_F(SwitchDoors, TorchDoorMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const TorchCase &c : kTorchCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << ": " << c.what);
      const auto set_up = [&](GameFixture &f) { set_up_torches(f, w, c.torches, c.before); };
      EXPECT_EQ(fx_.compare_with_interpreter(kTorch, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(SwitchDoors, TorchDoorOpensAtFourLitTorches) {
  for (const TorchCase &c : kTorchCases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up_torches(fx_, kM1X1, c.torches, c.before);
    uint16_t lit = 0;
    for (uint16_t t : c.torches) lit += (t & 0x8000) ? 1 : 0;
    std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0000, uint8_t(lit)},
                                                          {0x7E0001, 0x00}};
    if (c.state != c.before)
      expected.insert(expected.end(), {{0x7E0011, 0x05},
                                       {0x7E0468, uint8_t(c.state)},
                                       {0x7E068E, 0x00},
                                       {0x7E068F, 0x00},
                                       {0x7E0690, 0x00},
                                       {0x7E0691, 0x00}});
    std::vector<std::pair<uint32_t, uint8_t>> changed;
    for (const auto &e : expected)
      if (fx_.wram8(e.first) != e.second) changed.push_back(e);
    fx_.call(kTorch, kM1X1);
    fx_.expect_wram_changes(changed);
    EXPECT_EQ(fx_.wram16(0x7E0468), c.state);
    EXPECT_EQ(fx_.wram8(0x7E012F), c.state != c.before ? 0x1B : 0x00);  // stack page
  }
}

}  // namespace
