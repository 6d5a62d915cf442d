// Door registration: the three door tables, door_count, the open type taken
// from the room's door bits and the carry that tells the drawer to draw. The
// slot masks at $00:98C0 and the open types at $00:9A02 are invented values.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomDraw_FlagDoorsAndGetFinalType_M0X0(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01B0DA, {RoomDraw_FlagDoorsAndGetFinalType_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:B0DA-$01:B190.
const char kFlagDoors[] =
    ".a16\n.i16\n"
    "STA $19C0,X\nTYA\nSTA $19A0,X\nTXA\nLSR A\nXBA\nORA $04\nSTA $1980,X\n"
    "TXA\nAND #$000F\nTAY\nCPY #$0008\nBCS final\n"
    "LDA $068C\nAND $98C0,Y\nBEQ final\n"
    "LDA $1980,X\nAND #$00FF\nCMP #$0018\nBEQ shutter\n"
    "CMP #$0044\nBNE open\n"
    "shutter: LDA $0468\nBNE final\n"
    "open: PHX\nLDX $04\nLDA $9A02,X\nSTA $0A\nPLX\nLDA $1980,X\nAND #$00FF\nCMP #$0018\n"
    "BEQ final\n"
    "CMP #$0044\nBEQ final\nCMP #$001A\nBCC final\nCMP #$0040\nBEQ final\nCMP #$0046\n"
    "BEQ final\n"
    "LDA $0400\nORA $98C0,X\nSTA $0400\n"
    "final: LDY $0A\nINX\nINX\nSTX $0460\nCPY #$0032\nBEQ clear\n"
    "CPY #$0008\nBEQ clear\n"
    "LDA $04\nCMP #$001A\nBNE set\n"
    "LDA $2F\nAND #$00FF\nSTA $0A\nDEX\nDEX\nTXA\nXBA\nSTA $0436\nLDA $00\nAND #$0003\n"
    "ASL A\nORA $0436\nSTA $0436\nAND #$00FF\nCMP $0A\nBEQ clear\n"
    "EOR #$0002\nCMP $0A\nBEQ clear\n"
    "LDA $068C\nORA $98C0,X\nSTA $068C\nLDY #$0000\n"
    "set: SEC\nRTS\n"
    "clear: CLC\nRTS\n";

uint16_t mask(uint16_t slot_index) {
  return uint16_t(0x8000u >> (slot_index / 2));
}

struct Case {
  const char *what;
  uint16_t slot, type, dir, open_bits, shutter, facing;
  uint16_t final_type;
  bool carry;
  uint16_t room_bits, open_bits_after;
};

class DoorRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01B0DA, kFlagDoors);
    for (uint16_t k = 0; k < 0x20; k += 2) fx_.rom().put16(0x0098C0 + k, mask(k));
    const std::pair<uint16_t, uint16_t> open_types[] = {{0x1C, 0x2C}, {0x18, 0x32}, {0x44, 0x4E},
                                                        {0x12, 0x08}, {0x20, 0x22}, {0x1A, 0x2A}};
    for (auto [type, open] : open_types) fx_.rom().put16(0x009A02 + type, open);
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, const Case &c) {
    f.cpu().DB = 0x00;
    f.set_width(kM0X0);
    f.cpu().A = c.dir;
    f.cpu().X = c.slot;
    f.cpu().Y = 0x0A94;
    f.wram16(0x7E0000, uint16_t(0x7700 | c.dir));
    f.wram16(0x7E0004, c.type);
    f.wram16(0x7E000A, c.type);
    f.wram16(0x7E002F, uint16_t(0x5500 | c.facing));
    f.wram16(0x7E0400, 0x0001);
    f.wram16(0x7E068C, c.open_bits);
    f.wram16(0x7E0468, c.shutter);
    f.wram16(0x7E0460, 0x0BAD);
  }
  GameFixture fx_;
};

const Case kCases[] = {
    {"slot 8 never opens", 0x08, 0x1C, 0, 0xFFFF, 0, 0, 0x1C, true, 0x0001, 0xFFFF},
    {"slot $12 tests mask 2, marks mask $12", 0x12, 0x1C, 1, 0x4000, 0, 0, 0x2C, true,
     0x0001 | 0x0040, 0x4000},
    {"bit clear keeps the type", 0x04, 0x20, 3, 0xDFFF, 0, 0, 0x20, true, 0x0001, 0xDFFF},
    {"type $18 waits for the shutter", 0x02, 0x18, 0, 0x4000, 1, 0, 0x18, true, 0x0001, 0x4000},
    {"type $18 opens to $32, not drawn", 0x02, 0x18, 0, 0x4000, 0, 0, 0x32, false, 0x0001, 0x4000},
    {"type $44 opens, adds no room bit", 0x06, 0x44, 2, 0x1000, 0, 0, 0x4E, true, 0x0001, 0x1000},
    {"type below $1A opens to $08", 0x00, 0x12, 0, 0x8000, 7, 0, 0x08, false, 0x0001, 0x8000},
    {"type $1A facing along west axis", 0x0C, 0x1A, 2, 0x0000, 0, 4, 0x1A, false, 0x0001, 0x0000},
    {"type $1A facing away on the axis", 0x0C, 0x1A, 2, 0x0000, 0, 6, 0x1A, false, 0x0001, 0x0000},
    {"type $1A across the axis opens", 0x0C, 0x1A, 2, 0x0000, 0, 0, 0x00, true, 0x0001, 0x0200},
    {"type $1A facing 2 opens", 0x0C, 0x1A, 2, 0x0000, 0, 2, 0x00, true, 0x0001, 0x0200},
};

TEST_F(DoorRegistration, FinalTypeCarryAndBits) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c);
    fx_.call(0x01B0DA, kM0X0);
    EXPECT_EQ(fx_.cpu().Y, c.final_type);
    EXPECT_EQ(bool(fx_.cpu().c), c.carry);
    EXPECT_EQ(fx_.wram16(0x7E0460), c.slot + 2);
    EXPECT_EQ(fx_.wram16(0x7E1980 + c.slot), (c.slot / 2) << 8 | c.type);
    EXPECT_EQ(fx_.wram16(0x7E19A0 + c.slot), 0x0A94);
    EXPECT_EQ(fx_.wram16(0x7E19C0 + c.slot), c.dir);
    EXPECT_EQ(fx_.wram16(0x7E0400), c.room_bits);
    EXPECT_EQ(fx_.wram16(0x7E068C), c.open_bits_after);
    if (c.type == 0x1A) {
      EXPECT_EQ(fx_.cpu().X, c.slot);
      EXPECT_EQ(fx_.wram16(0x7E0436), c.slot << 8 | 4);
      EXPECT_EQ(fx_.wram16(0x7E000A), c.facing);
    } else {
      EXPECT_EQ(fx_.cpu().X, c.slot + 2);
      EXPECT_EQ(fx_.wram16(0x7E000A), c.final_type);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(0x01B0DA, kM0X0, [&](GameFixture &f) { set_up(f, c); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Exactly the slot's words, door_count and the open type's scratch change.
TEST_F(DoorRegistration, WritesOnlyItsWords) {
  const Case c = kCases[1];
  set_up(fx_, c);
  fx_.call(0x01B0DA, kM0X0);
  fx_.expect_wram_changes({{0x7E000A, 0x2C},
                           {0x7E0400, 0x41},
                           {0x7E0460, 0x14},
                           {0x7E0461, 0x00},
                           {0x7E1992, 0x1C},
                           {0x7E1993, 0x09},
                           {0x7E19B2, 0x94},
                           {0x7E19B3, 0x0A},
                           {0x7E19D2, 0x01}});
}

}  // namespace
