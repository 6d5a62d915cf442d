// Door routines of the dungeon room builder: the lower-layer south door check,
// the north ranged, high-range and stair-mask doors, and the west door sort.
// Each routine is assembled at its own address and compared with the
// interpreter; callees are stand-ins that log their calls and the registers
// they were handed, and the registration stand-in fills the door slot as the
// game's does, returning a final type and carry chosen by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/revoze_ops.h"
#include "runtime/revoze_stack.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Door_Up_StairMaskLocked_M0X0(CpuState *cpu);
int RoomDraw_NormalRangedDoors_North_M0X0(CpuState *cpu);
int RoomDraw_CheckIfLowerLayerDoors_Y_M0X0(CpuState *cpu);
int RoomDraw_Door_West_M0X0(CpuState *cpu);
int RoomDraw_HighRangeDoor_North_M0X0(CpuState *cpu);
int bank_01_AA80_M0X0(CpuState *cpu);

namespace {

using callee_log::Ret;

const DispatchEntry kRows[] = {
    {0x01A892, {Door_Up_StairMaskLocked_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01A90F, {RoomDraw_NormalRangedDoors_North_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01AA66, {RoomDraw_CheckIfLowerLayerDoors_Y_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01AA80, {bank_01_AA80_M0X0, nullptr, nullptr, nullptr}, 0},  // type 8 calls it
    {0x01AAD7, {RoomDraw_Door_West_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01AD41, {RoomDraw_HighRangeDoor_North_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Work RAM the stand-ins use.
constexpr uint32_t kFinalType = 0x7E1F10;  // word: final type the registration returns
constexpr uint32_t kCarry = 0x7E1F12;      // byte: bit 0 = carry it returns
constexpr uint16_t kRecords = 0x1F20;      // 6 bytes per stand-in id: A, X, Y at entry

constexpr uint32_t kDoorCount = 0x7E0460;
constexpr uint32_t kTypeTable = 0x7E1980;
constexpr uint32_t kPosTable = 0x7E19A0;
constexpr uint32_t kDirTable = 0x7E19C0;
constexpr uint32_t kOpenBits = 0x7E068C;

// Stand-in ids.
enum : uint8_t {
  kPartsY = 1,     // RoomDraw_MakeDoorPartsHighPriority_Y $01:B1A4
  kPrioritize,     // Door_PrioritizeCurDoor $01:A8FA
  kShuttersNorth,  // RoomDraw_OneSidedShutters_North $01:A932
  kLowerSouth,     // RoomDraw_OneSidedLowerShutters_South $01:ADD4
  kPriorityNorth,  // RoomDraw_MakeDoorHighPriority_North $01:AF8B
  kLayerToggle,    // RoomDraw_MarkLayerToggleDoor $01:B09F
  kDungeonToggle,  // RoomDraw_MarkDungeonToggleDoor $01:B092
  kWestTail,       // shared west tail $01:B00D
  kPartsX,         // RoomDraw_MakeDoorPartsHighPriority_X $01:B1E7
  kRangedWest,     // RoomDraw_NormalRangedDoors_West $01:AB1F
  kHighWest,       // RoomDraw_HighRangeDoor_West $01:AE40
  kRegister,       // RoomDraw_FlagDoorsAndGetFinalType $01:B0DA
};

uint16_t record_addr(uint8_t id) {
  return uint16_t(kRecords + 6 * id);
}
uint16_t record_a(const GameFixture &fx, uint8_t id) {
  return fx.wram16(0x7E0000 | record_addr(id));
}
uint16_t record_x(const GameFixture &fx, uint8_t id) {
  return fx.wram16(0x7E0000 | uint16_t(record_addr(id) + 2));
}
uint16_t record_y(const GameFixture &fx, uint8_t id) {
  return fx.wram16(0x7E0000 | uint16_t(record_addr(id) + 4));
}

// The log entry of a stand-in: its id appended to the call log, registers and
// the carry left as they were (N and Z follow the reloads).
std::string log_entry(uint8_t id) {
  char text[160];
  snprintf(text, sizeof text,
           "PHP\nSEP #$30\nLDX $1F00\nLDA #$%02X\nSTA $1F01,X\nINX\nSTX $1F00\nPLP\n"
           ".a16\n.i16\nLDA $%04X\nLDX $%04X\nLDY $%04X\n",
           id, record_addr(id), record_addr(id) + 2, record_addr(id) + 4);
  return text;
}

// A stand-in that records A, X and Y (16-bit on entry), logs its id and returns.
std::string recording_stub(uint8_t id) {
  char prefix[96];
  snprintf(prefix, sizeof prefix, ".a16\n.i16\nSTA $%04X\nSTX $%04X\nSTY $%04X\n", record_addr(id),
           record_addr(id) + 2, record_addr(id) + 4);
  return prefix + log_entry(id) + "RTS\n";
}

// The registration: direction, position and type word into slot X, the count
// advanced to X + 2, then the test's final type in Y and its carry.
std::string registration_stub() {
  char record[64];
  snprintf(record, sizeof record, "STA $%04X\nSTX $%04X\nSTY $%04X\n", record_addr(kRegister),
           record_addr(kRegister) + 2, record_addr(kRegister) + 4);
  return std::string(".a16\n.i16\n") +
         "STA $19C0,X\nTYA\nSTA $19A0,X\nTXA\nLSR A\nXBA\nORA $04\nSTA $1980,X\n"
         "INX\nINX\nSTX $0460\n" +
         record + log_entry(kRegister) + "LDY $1F10\nLDA $1F12\nLSR A\nRTS\n";
}

uint16_t tile_word(uint16_t offset) {
  return uint16_t(0x4000 + offset);
}
uint16_t south_offset(uint16_t type) {
  return uint16_t(0x20 + type * 2);
}
uint16_t north_offset(uint16_t type) {
  return uint16_t(0x100 + type * 2);
}

// Tables in bank $00 (DB = $00): offsets by final type, tile words, positions.
void put_tables(GameFixture &fx) {
  std::string south = ".dw", north = ".dw";
  for (uint16_t t = 0; t < 0x50; t += 2) {
    char w[16];
    snprintf(w, sizeof w, "%s$%04X", t ? ", " : " ", south_offset(t));
    south += w;
    snprintf(w, sizeof w, "%s$%04X", t ? ", " : " ", north_offset(t));
    north += w;
  }
  fx.code(0x00CE06, south);
  fx.code(0x00CD9E, north);
  std::string data;
  for (uint16_t o = 0; o < 0x240; o += 2) {
    char line[24];
    snprintf(line, sizeof line, ".dw $%04X\n", tile_word(o));
    data += line;
  }
  fx.code(0x009B52, data);
  // Position tables $997E-$99DD: word k = $0400 + k * $10 (even, distinct).
  std::string pos;
  for (int k = 0; k < 48; k++) {
    char line[24];
    snprintf(line, sizeof line, ".dw $%04X\n", 0x0400 + k * 0x10);
    pos += line;
  }
  fx.code(0x00997E, pos);
  // Slot masks: bit k for slot offset 2k.
  std::string masks;
  for (int k = 0; k < 8; k++) {
    char line[24];
    snprintf(line, sizeof line, ".dw $%04X\n", 1 << k);
    masks += line;
  }
  fx.code(0x0098C0, masks);
}
uint16_t position_word(uint16_t table, uint16_t index) {
  return uint16_t(0x0400 + ((table - 0x997E) + index) / 2 * 0x10);
}

// Each stand-in lives at $01:E000 + $80 x id; the callee's address holds a
// JMP to it (the door code leaves little room between some callees).
void put_stub(GameFixture &fx, uint16_t callee, uint8_t id, const std::string &source) {
  const uint16_t at = uint16_t(0xE000 + 0x80 * id);
  char jump[16];
  snprintf(jump, sizeof jump, "JMP $%04X\n", at);
  fx.code(0x010000 | callee, jump);
  fx.code(0x010000 | at, source);
}

void put_stubs(GameFixture &fx) {
  put_stub(fx, 0xB0DA, kRegister, registration_stub());
  const std::pair<uint16_t, uint8_t> stubs[] = {
      {0xB1A4, kPartsY},        {0xA8FA, kPrioritize},    {0xA932, kShuttersNorth},
      {0xADD4, kLowerSouth},    {0xAF8B, kPriorityNorth}, {0xB09F, kLayerToggle},
      {0xB092, kDungeonToggle}, {0xB00D, kWestTail},      {0xB1E7, kPartsX},
      {0xAE40, kHighWest},      {0xAB1F, kRangedWest},
  };
  for (const auto &[callee, id] : stubs) put_stub(fx, callee, id, recording_stub(id));
}

// Door state as the door step leaves it: 16-bit registers, DB = $00, type in
// A and dp $04/$0A, position index x 2 in X and dp $02, three row pointers of
// the first column at rows 1-3 of the first buffer.
void door_state(GameFixture &f, uint16_t type, uint16_t index2, uint16_t position,
                uint16_t final_type, bool carry, uint16_t count = 0x0004) {
  f.set_width(kM0X0);
  f.cpu().DB = 0x00;
  f.cpu().A = type;
  f.cpu().X = index2;
  f.cpu().Y = position;
  f.wram16(0x7E0002, index2);
  f.wram16(0x7E0004, type);
  f.wram16(0x7E000A, type);
  f.wram16(0x7E0008, position);
  const uint32_t ptrs[3][2] = {{0xCB, 0x7E2080}, {0xD7, 0x7E2100}, {0xDA, 0x7E2180}};
  for (const auto &p : ptrs) {
    f.wram16(0x7E0000 | p[0], uint16_t(p[1]));
    f.wram8(0x7E0000 | (p[0] + 2), uint8_t(p[1] >> 16));
  }
  f.wram16(kDoorCount, count);
  f.wram16(kFinalType, final_type);
  f.wram8(kCarry, carry ? 1 : 0);
}

GameFixture &prepared(GameFixture &fx, uint32_t code_at, const char *code) {
  put_tables(fx);
  put_stubs(fx);
  fx.code(code_at, code);
  fx.start(kRows, kRowCount);
  return fx;
}

// ---------------------------------------------------------------------------
// RoomDraw_CheckIfLowerLayerDoors_Y and the south drawer's code it runs into.

const char kLowerLayerCode[] =
    ".a16\n.i16\n"
    "CMP #$0002\nBNE not2\nTYA\nCLC\nADC #$0200\nJSR $B1A4\nBRA south\n"
    "not2: CMP #$0008\nBNE south\nJSR $AA80\nJMP $A8FA\n"
    "south: STY $08\nLDX $0460\nLDA #$0001\nJSR $B0DA\nBCC done\n"
    "LDA #$0000\nCPY #$001E\nBEQ subst\nCPY #$0036\nBEQ subst\n"
    "LDA #$0018\nCPY #$0038\nBNE draw\n"
    "subst: STA $0E\nLDA $197E,X\nAND #$FF00\nORA $0E\nSTA $197E,X\nLDY $0E\n"
    "draw: LDX $CE06,Y\nLDY $08\nLDA #$0004\nSTA $0E\n"
    "col: LDA $9B52,X\nSTA [$CB],Y\nLDA $9B54,X\nSTA [$D7],Y\nLDA $9B56,X\nSTA [$DA],Y\n"
    "TXA\nCLC\nADC #$0006\nTAX\nINY\nINY\nDEC $0E\nBNE col\n"
    "done: RTS\n";

struct LowerLayerCase {
  uint16_t type, final_type;
  bool carry;
  uint16_t drawn_type;  // 0xFFFF: nothing drawn
  bool parts, prioritized;
};

TEST(LowerLayerDoorCheck, RegistersSubstitutesAndDrawsLikeTheInterpreter) {
  const LowerLayerCase cases[] = {
      {0x02, 0x02, true, 0x02, true, false},     // strip raised, then drawn
      {0x02, 0x02, false, 0xFFFF, true, false},  // strip stays, nothing drawn
      {0x08, 0x08, true, 0x08, false, true},     // drawn, then lower layer
      {0x08, 0x08, false, 0xFFFF, false, true},  // marked even with carry clear
      {0x0C, 0x1E, true, 0x00, false, false},    // $1E -> 0
      {0x0C, 0x36, true, 0x00, false, false},    // $36 -> 0
      {0x0C, 0x38, true, 0x18, false, false},    // $38 -> $18
      {0x0C, 0x1C, true, 0x1C, false, false},    // kept
  };
  constexpr uint16_t kPos = 0x0A10;
  for (const LowerLayerCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << " final " << c.final_type << " carry " << c.carry);
    GameFixture fx;
    prepared(fx, 0x01AA66, kLowerLayerCode);
    const auto set_up = [&](GameFixture &f) {
      door_state(f, c.type, 0x06, kPos, c.final_type, c.carry);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x01AA66, kM0X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    std::vector<uint8_t> expected_log;
    if (c.parts) expected_log.push_back(kPartsY);
    expected_log.push_back(kRegister);
    if (c.prioritized) expected_log.push_back(kPrioritize);
    EXPECT_EQ(callee_log::logged(fx), expected_log);
    if (c.parts) {
      EXPECT_EQ(record_a(fx, kPartsY), kPos + 0x0200);
    }
    // Slot 4 (slot index 2) with direction 1 and the door's position.
    EXPECT_EQ(fx.wram16(kDirTable + 4), 1);
    EXPECT_EQ(fx.wram16(kPosTable + 4), kPos);
    EXPECT_EQ(fx.wram16(kDoorCount), 6);
    EXPECT_EQ(fx.wram16(0x7E0008), kPos);
    const bool substituted =
        c.carry && (c.final_type == 0x1E || c.final_type == 0x36 || c.final_type == 0x38);
    const uint16_t low = substituted ? c.drawn_type : c.type;
    EXPECT_EQ(fx.wram16(kTypeTable + 4), 0x0200 | low);
    for (int col = 0; col < 4; col++) {
      const uint32_t at = uint32_t(kPos + 2 * col);
      for (int row = 0; row < 3; row++) {
        const uint16_t want =
            c.drawn_type == 0xFFFF
                ? 0
                : tile_word(uint16_t(south_offset(c.drawn_type) + 6 * col + 2 * row));
        EXPECT_EQ(fx.wram16(0x7E2080 + 0x80 * row + at), want) << "col " << col << " row " << row;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// North ranged doors, high-range doors and stair masks.

const char kStairMaskCode[] =
    ".a16\n.i16\n"
    "LDX $0460\nLDA #$0000\nSTA $19C0,X\nTYA\nSTA $19A0,X\nTXA\nLSR A\nXBA\nORA $04\n"
    "STA $1980,X\nTXA\nAND #$000F\nTAY\nLDA $98C0,Y\nLDY $08\nAND $068C\nBEQ closed\n"
    "INX\nINX\nSTX $0460\nRTS\n"
    "closed: LDA $04\nCMP #$0024\nBCC $A932\n"
    "STY $08\nLDX $0460\nLDA #$0000\nJSR $B0DA\n"
    "LDA $CD9E,Y\nTAY\nLDX $08\nLDA #$0004\nSTA $0E\n"
    "col: LDA $9B52,Y\nSTA $7E4000,X\nLDA $9B54,Y\nSTA $7E4080,X\nLDA $9B56,Y\nSTA $7E4100,X\n"
    "TYA\nCLC\nADC #$0006\nTAY\nINX\nINX\nDEC $0E\nBNE col\n";

const char kRangedNorthCode[] =
    ".a16\n.i16\n"
    "LDX $02\nCPX #$000C\nBCC $A932\n"
    "PHY\nLDA $0460\nPHA\nORA #$0010\nSTA $0460\nLDY $998A,X\nLDA $04\nJSR $AA66\n"
    "PLA\nSTA $0460\nPLY\nLDA $04\nSTA $0A\n";

const char kHighRangeNorthCode[] =
    ".a16\n.i16\n"
    "LDX $02\nCPX #$000C\nBCC own\nLDA $04\nCMP #$0046\nBEQ own\n"
    "PHY\nLDA $0460\nPHA\nORA #$0010\nSTA $0460\nLDY $998A,X\nJSR $ADD4\nPLA\nSTA $0460\nPLY\n"
    "own: STY $08\nLDX $0460\nLDA #$0000\nJSR $B0DA\n"
    "LDA #$0044\nCPY #$0048\nBEQ subst\nLDA #$0040\nCPY #$004A\nBNE draw\n"
    "subst: STA $0E\nLDA $197E,X\nAND #$FF00\nORA $0E\nSTA $197E,X\nLDY $0E\n"
    "draw: LDA $CD9E,Y\nTAY\nLDX $08\nLDA #$0004\nSTA $0E\n"
    "col: LDA $9B52,Y\nSTA $7E2000,X\nLDA $9B54,Y\nSTA $7E4080,X\nLDA $9B56,Y\nSTA $7E4100,X\n"
    "TYA\nCLC\nADC #$0006\nTAY\nINX\nINX\nDEC $0E\nBNE col\n"
    "LDA $04\nCMP #$0046\nBEQ mark\nLDA $08\nJSR $AF8B\n"
    "mark: LDX $0460\nLDA $199E,X\nORA #$2000\nSTA $199E,X\nRTS\n";

// The north tiles of final type t at column c, row r.
uint16_t north_tile(uint16_t t, int c, int r) {
  return tile_word(uint16_t(north_offset(t) + 6 * c + 2 * r));
}

struct StairCase {
  uint16_t type, count, open_bits;
  bool recorded_only, to_shutters;
};

TEST(StairMaskDoor, RecordsTestsTheSlotBitAndDrawsLikeTheInterpreter) {
  constexpr uint16_t kPos = 0x0310;
  const StairCase cases[] = {
      {0x20, 0x0004, 0x0004, true, false},   // slot offset 4: bit 2 set
      {0x26, 0x0012, 0x0002, true, false},   // offset $12 tests the bit of offset 2
      {0x26, 0x0012, 0x0004, false, false},  // another slot's bit: drawn
      {0x20, 0x0004, 0x0000, false, true},   // ordinary north drawer
      {0x22, 0x0004, 0x00FB, false, true},  {0x24, 0x0004, 0x0000, false, false},  // second buffer
  };
  for (const StairCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.count);
    GameFixture fx;
    put_tables(fx);
    put_stubs(fx);
    fx.code(0x01A892, kStairMaskCode);
    fx.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      door_state(f, c.type, 0x06, kPos, 0x0A, true, c.count);
      f.wram16(kOpenBits, c.open_bits);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x01A892, kM0X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    // The slot is written before the bit is tested.
    EXPECT_EQ(fx.wram16(kDirTable + c.count), 0);
    EXPECT_EQ(fx.wram16(kPosTable + c.count), kPos);
    EXPECT_EQ(fx.wram16(kTypeTable + c.count), uint16_t((c.count / 2) << 8 | c.type));
    if (c.recorded_only) {
      EXPECT_TRUE(callee_log::logged(fx).empty());
      EXPECT_EQ(fx.wram16(kDoorCount), c.count + 2);
      EXPECT_EQ(fx.wram16(0x7E4000 + kPos), 0);
    } else if (c.to_shutters) {
      EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{kShuttersNorth});
      EXPECT_EQ(record_y(fx, kShuttersNorth), kPos);
      EXPECT_EQ(fx.wram16(kDoorCount), c.count);  // the drawer registers it again
    } else {
      EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kRegister, kPrioritize}));
      EXPECT_EQ(record_x(fx, kRegister), c.count + 2);
      for (int col = 0; col < 4; col++)
        for (int row = 0; row < 3; row++)
          EXPECT_EQ(fx.wram16(0x7E4000 + 0x80 * row + kPos + 2 * col), north_tile(0x0A, col, row))
              << "col " << col << " row " << row;
      EXPECT_EQ(fx.wram16(0x7E2000 + kPos), 0);
    }
  }
}

TEST(RangedNorthDoor, PairsPositionsSixToElevenWithASouthDoor) {
  constexpr uint16_t kPos = 0x0210;
  const uint16_t indexes[] = {0x0A, 0x0C, 0x16};
  for (uint16_t index2 : indexes) {
    SCOPED_TRACE(testing::Message() << "index x2 " << index2);
    GameFixture fx;
    put_tables(fx);
    put_stubs(fx);
    fx.code(0x01A90F, kRangedNorthCode);
    fx.code(0x01AA66, kLowerLayerCode);
    fx.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      door_state(f, 0x0C, index2, kPos, 0x38, true, 0x0004);
      f.wram16(0x7E000A, 0x0055);  // changed by an earlier registration
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x01A90F, kM0X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(record_y(fx, kShuttersNorth), kPos);
    EXPECT_EQ(fx.wram16(kDoorCount), 0x0004);  // the paired slot does not count
    if (index2 < 0x0C) {
      EXPECT_EQ(fx.wram16(0x7E000A), 0x0055);
      EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{kShuttersNorth});
      continue;
    }
    EXPECT_EQ(fx.wram16(0x7E000A), 0x000C);  // the entry type again
    EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kRegister, kShuttersNorth}));
    // The south door at $998A + X ($9996 for index 6, $99A0 for 11) in slot $14.
    const uint16_t south = position_word(0x998A, index2);
    EXPECT_EQ(fx.wram16(kPosTable + 0x14), south);
    EXPECT_EQ(fx.wram16(kDirTable + 0x14), 1);
    EXPECT_EQ(fx.wram16(kTypeTable + 0x14), 0x0A18);  // $38 -> $18 in the paired slot
    EXPECT_EQ(fx.wram16(0x7E2080 + south), tile_word(south_offset(0x18)));
  }
}

struct HighRangeCase {
  uint16_t type, index2, final_type, drawn;
  bool paired, raised;
};

TEST(HighRangeNorthDoor, DrawsOverBothBuffersAndMarksTheDoor) {
  constexpr uint16_t kPos = 0x0510;
  const HighRangeCase cases[] = {
      {0x40, 0x0C, 0x48, 0x44, true, true},
      {0x42, 0x16, 0x4A, 0x40, true, true},
      {0x46, 0x0C, 0x46, 0x46, false, false},  // no pair, no raise, still marked
      {0x44, 0x04, 0x42, 0x42, false, true},
  };
  for (const HighRangeCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " index x2 " << c.index2);
    GameFixture fx;
    put_tables(fx);
    put_stubs(fx);
    fx.code(0x01AD41, kHighRangeNorthCode);
    fx.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      door_state(f, c.type, c.index2, kPos, c.final_type, true, 0x0006);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x01AD41, kM0X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    std::vector<uint8_t> log;
    if (c.paired) log.push_back(kLowerSouth);
    log.push_back(kRegister);
    if (c.raised) log.push_back(kPriorityNorth);
    EXPECT_EQ(callee_log::logged(fx), log);
    if (c.paired) {
      EXPECT_EQ(record_y(fx, kLowerSouth), position_word(0x998A, c.index2));
    }
    if (c.raised) {
      EXPECT_EQ(record_a(fx, kPriorityNorth), kPos);
    }
    EXPECT_EQ(record_x(fx, kRegister), 0x0008);  // registered in slot 6, not 6 | $10
    const uint16_t low =
        c.final_type != c.drawn ? c.drawn : c.type;  // substituted or as registered
    EXPECT_EQ(fx.wram16(kTypeTable + 6), uint16_t(0x0300 | low));
    EXPECT_EQ(fx.wram16(kPosTable + 6), kPos | 0x2000);
    EXPECT_EQ(fx.cpu().X, 0x0008);
    EXPECT_EQ(fx.cpu().A, kPos | 0x2000);
    for (int col = 0; col < 4; col++) {
      EXPECT_EQ(fx.wram16(0x7E2000 + kPos + 2 * col), north_tile(c.drawn, col, 0));
      EXPECT_EQ(fx.wram16(0x7E4080 + kPos + 2 * col), north_tile(c.drawn, col, 1));
      EXPECT_EQ(fx.wram16(0x7E4100 + kPos + 2 * col), north_tile(c.drawn, col, 2));
    }
    EXPECT_EQ(fx.wram16(0x7E4000 + kPos), 0);
  }
}

// ---------------------------------------------------------------------------
// West door sort.

const char kWestCode[] =
    ".a16\n.i16\n"
    "LDY $99AE,X\nSTY $08\nCMP #$0016\nBNE n16\nTYA\nCLC\nADC #$007C\nJMP $B09F\n"
    "n16: CMP #$0006\nBNE n6\nJMP $B00D\n"
    "n6: CMP #$0014\nBNE n14\nTYA\nCLC\nADC #$007C\nJMP $B092\n"
    "n14: CMP #$0002\nBNE n2\nTYA\nAND #$FFC0\nJSR $B1E7\nBRA $AB1F\n"
    "n2: CMP #$0008\nBNE n8\nJSR $AB1F\nJMP $A8FA\n"
    "n8: CMP #$0040\nBCC $AB1F\nJMP $AE40\n";

struct WestCase {
  uint16_t type;
  std::vector<uint8_t> log;
  uint8_t handed;  // the stand-in whose entry A, X, Y are checked
  uint16_t a;      // expected A at it (X and Y: entry X and the position)
};

TEST(WestDoor, SortsTheDoorByTypeLikeTheInterpreter) {
  constexpr uint16_t kIndex2 = 0x1C;  // reads $99CA, the east table's third word
  const uint16_t pos = position_word(0x99AE, kIndex2);
  const WestCase cases[] = {
      {0x16, {kLayerToggle}, kLayerToggle, uint16_t(pos + 0x7C)},
      {0x06, {kWestTail}, kWestTail, 0x06},
      {0x14, {kDungeonToggle}, kDungeonToggle, uint16_t(pos + 0x7C)},
      {0x02, {kPartsX, kRangedWest}, kPartsX, uint16_t(pos & 0xFFC0)},
      {0x08, {kRangedWest, kPrioritize}, kRangedWest, 0x08},
      {0x12, {kRangedWest}, kRangedWest, 0x12},
      {0x3E, {kRangedWest}, kRangedWest, 0x3E},
      {0x40, {kHighWest}, kHighWest, 0x40},
      {0xFE, {kHighWest}, kHighWest, 0xFE},
  };
  for (const WestCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    GameFixture fx;
    put_tables(fx);
    put_stubs(fx);
    fx.code(0x01AAD7, kWestCode);
    fx.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      door_state(f, c.type, kIndex2, 0x0000, 0x00, true);
      f.wram16(0x7E0008, 0xFFFF);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x01AAD7, kM0X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram16(0x7E0008), pos);
    EXPECT_EQ(record_a(fx, c.handed), c.a);
    EXPECT_EQ(record_x(fx, c.handed), kIndex2);
    EXPECT_EQ(record_y(fx, c.handed), pos);
    EXPECT_EQ(fx.wram16(kDoorCount), 0x0004);  // nothing registered here
  }
}

// The south drawer's code runs as part of the check's body when the check runs
// into it (no name of its own), and through its own entry when type 8 calls it.
std::vector<std::string> g_names_at_registration;

// A native stand-in of the registration: notes the routine name on top of the
// name stack, returns with the carry clear (nothing drawn) as RTS would.
int registration_noting_the_caller(CpuState *cpu) {
  g_names_at_registration.push_back(g_revoze_stack[g_revoze_stack_top - 1]);
  cpu->S = uint16_t(cpu->S + 2);
  revoze_set_c(cpu, false);
  return 0;
}

TEST(LowerLayerDoorCheck, RunsIntoTheSouthDrawerWithoutItsName) {
  const DispatchEntry rows[] = {
      {0x01A8FA, {nullptr, nullptr, nullptr, nullptr}, 0},
      {0x01AA66, {RoomDraw_CheckIfLowerLayerDoors_Y_M0X0, nullptr, nullptr, nullptr}, 0},
      {0x01AA80, {bank_01_AA80_M0X0, nullptr, nullptr, nullptr}, 0},
      {0x01B0DA, {registration_noting_the_caller, nullptr, nullptr, nullptr}, 0},
  };
  const std::pair<uint16_t, const char *> cases[] = {
      {0x0C, "RoomDraw_CheckIfLowerLayerDoors_Y_M0X0"},
      {0x08, "bank_01_AA80_M0X0"},
  };
  for (const auto &[type, name] : cases) {
    GameFixture fx;
    put_tables(fx);
    put_stubs(fx);
    fx.code(0x01AA66, kLowerLayerCode);
    fx.start(rows, sizeof rows / sizeof rows[0]);
    door_state(fx, type, 0x06, 0x0A10, 0, false);
    g_names_at_registration.clear();
    fx.call(0x01AA66, kM0X0);
    EXPECT_EQ(g_names_at_registration, std::vector<std::string>{name}) << "type " << type;
    EXPECT_EQ(fx.wram16(0x7E0008), 0x0A10);
  }
}

}  // namespace
