// Decoding of one dungeon room object entry. The entry lies in work RAM at
// $7E:1800 + Y (the list pointer at $B7); the routine tables of bank $01 all
// point at a stand-in that counts in $0052, except the element the entry
// selects, which points at one counting in $0050. The jump to the shape
// routine runs in the interpreter, which also runs the stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomData_DrawObject_M0X0(CpuState *cpu);
int RoomData_DrawObject_M0X1(CpuState *cpu);
int RoomData_DrawObject_M1X0(CpuState *cpu);
int RoomData_DrawObject_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01893C,
     {RoomData_DrawObject_M0X0, RoomData_DrawObject_M0X1, RoomData_DrawObject_M1X0,
      RoomData_DrawObject_M1X1},
     0},
};
constexpr uint32_t kRowCount = 1;

// The routine as the console holds it, $01:893C-$01:89DB.
const char kWalker[] =
    "SEP #$20\nAND #$FC\nCMP #$FC\nBEQ sub2\n"
    "STA $08\nLDA $00\nAND #$03\nSTA $B2\nLDA $01\nAND #$03\nSTA $B4\n"
    "INY\nINY\nLDA [$B7],Y\nSTA $04\nINY\nSTY $BA\n"
    "LDA $01\nLSR A\nLSR A\nLSR A\nROR $08\nSTA $09\nSTZ $03\nSTZ $05\n"
    "REP #$20\nLDA $04\nASL A\nCMP #$01F0\nBCS sub3\n"
    "sub1: TAX\nLDA $018200,X\nSTA $0E\nLDA $018000,X\nTAX\nLDY $08\n"
    "jmp1: JMP ($000E)\n"
    "sub2: REP #$20\nLDA $00\nXBA\nAND #$03F0\nLSR A\nLSR A\nLSR A\nSTA $08\n"
    "INY\nLDA [$B7],Y\nXBA\nAND #$0FC0\nASL A\nORA $08\nSTA $08\n"
    "LDA [$B7],Y\nXBA\nAND #$003F\nINY\nINY\nSTY $BA\nASL A\nTAX\n"
    "LDA $018470,X\nSTA $0E\nLDA $0183F0,X\nTAX\nLDY $08\n"
    "jmp2: JMP ($000E)\n"
    "sub3: AND #$000E\nASL A\nASL A\nASL A\nSTA $04\nLDA $B4\nASL A\nASL A\nORA $B2\n"
    "TSB $04\nLDA $04\nASL A\nTAX\nLDA $0185F0,X\nSTA $0E\nLDA $0184F0,X\nTAX\nLDY $08\n"
    "jmp3: JMP ($000E)\n";

constexpr uint16_t kChosen = 0xE000;  // INC $0050
constexpr uint16_t kOther = 0xE010;   // INC $0052

enum Table { kSub1, kSub2, kSub3 };
struct TableSet {
  uint32_t routines, data;
  uint16_t count, tag;  // data word of element e: tag | e
};
constexpr TableSet kTables[] = {
    {0x018200, 0x018000, 248, 0x4000},
    {0x018470, 0x0183F0, 64, 0x5000},
    {0x0185F0, 0x0184F0, 128, 0x6000},
};

// ROM: the walker, both stand-ins, every table filled; element `chosen` of
// `table` routed to the counting stand-in.
void fill_rom(GameFixture &fx, Table table, uint16_t chosen) {
  // Stale high size bytes index past the tables: those words lead to the
  // other stand-in too.
  for (uint32_t a = 0x0186F0; a < 0x019000; a += 2) fx.rom().put16(a, kOther);
  fx.code(0x01893C, kWalker);
  fx.code(0x01E000, ".a16\nINC $0050\nRTS\n");
  fx.code(0x01E010, ".a16\nINC $0052\nRTS\n");
  for (int t = 0; t < 3; t++) {
    const TableSet &s = kTables[t];
    for (uint16_t e = 0; e < s.count; e++) {
      fx.rom().put16(s.routines + 2u * e, (t == table && e == chosen) ? kChosen : kOther);
      fx.rom().put16(s.data + 2u * e, uint16_t(s.tag | e));
    }
  }
}

// Direct page as the object loop leaves it: the entry at $7E:1800 + y, its
// first word in $00-$01, the untouched cells at $AA, $B3 and $B5 as given.
void set_up(GameFixture &f, GameWidth w, const std::vector<uint8_t> &entry, uint16_t y,
            uint8_t b3 = 0, uint8_t b5 = 0) {
  for (uint32_t a = 0x7E0002; a <= 0x7E000F; a++) f.wram8(a, 0xAA);
  f.wram_bytes(0x7E00B2, {0xAA, b3, 0xAA, b5});
  f.wram_bytes(0x7E00B7, {0x00, 0x18, 0x7E, 0xAA, 0xAA});
  if (w & 1) y &= 0xFF;  // 8-bit index registers hold only a low byte
  f.wram_bytes(0x7E1800 + y, entry);
  f.wram8(0x7E0000, entry[0]);
  f.wram8(0x7E0001, entry[1]);
  f.cpu().DB = 0x00;
  f.set_width(w);
  f.cpu().A = uint16_t(0x3300 | entry[0]);
  f.cpu().Y = y;
}

TEST(RoomObjectWalkerLayout, JumpsSitAtTheirAddresses) {
  Asm816 a(0x01893C);
  ASSERT_TRUE(a.assemble(kWalker)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("sub1"), 0x018972u);
  EXPECT_EQ(a.label("jmp1"), 0x018980u);
  EXPECT_EQ(a.label("sub2"), 0x018983u);
  EXPECT_EQ(a.label("jmp2"), 0x0189B5u);
  EXPECT_EQ(a.label("sub3"), 0x0189B8u);
  EXPECT_EQ(a.label("jmp3"), 0x0189D9u);
  EXPECT_EQ(a.pc(), 0x0189DCu);
}

struct DecodeCase {
  const char *what;
  std::vector<uint8_t> entry;
  Table table;
  uint16_t element;
  uint16_t offset08;          // row x $80 + column x 2
  int w, h;                   // -1: not written (subtype 2)
  int obj04, obj05;           // -1: not written
};

// The three subtypes at the 16-bit index widths: exact direct-page writes, the
// shape routine reached and the registers it is handed.
TEST(RoomObjectWalker, DecodesEachSubtype) {
  const DecodeCase cases[] = {
      // byte 0 $29: column 10, w 1; byte 1 $56: row 21, h 2; object $42.
      {"subtype 1", {0x29, 0x56, 0x42}, kSub1, 0x42, 0x0A94, 1, 2, 0x42, 0},
      // Column 62 (byte 0 $F8 is not subtype 2), row 63, the last object $F7.
      {"subtype 1 last", {0xF8, 0xFF, 0xF7}, kSub1, 0xF7, 0x1FFC, 0, 3, 0xF7, 0},
      // Column 3, w 1; row 4, h 3; k = 2: index 2 x 16 + 3 x 4 + 1 = $2D.
      {"subtype 3", {0x0D, 0x13, 0xFA}, kSub3, 0x2D, 0x0206, 1, 3, 0x2D, 0},
      // k = 0, w = h = 0: index 0.
      {"subtype 3 first", {0x00, 0x00, 0xF8}, kSub3, 0x00, 0x0000, 0, 0, 0x00, 0},
      // k = 7, w = 2, h = 1: index $70 + 4 + 2.
      {"subtype 3 last row", {0x82, 0x81, 0xFF}, kSub3, 0x76, 0x1000 + 0x40, 2, 1, 0x76, 0},
      // Column 2 x 16 + $A = 42, row 7 x 4 + 3 = 31, object 5.
      {"subtype 2", {0xFE, 0xA7, 0xC5}, kSub2, 0x05, 0x0FD4, -1, -1, -1, -1},
      {"subtype 2 corner", {0xFF, 0xFF, 0xFF}, kSub2, 0x3F, 0x1FFE, -1, -1, -1, -1},
      {"subtype 2 origin", {0xFC, 0x00, 0x00}, kSub2, 0x00, 0x0000, -1, -1, -1, -1},
  };
  for (const DecodeCase &c : cases) {
    for (GameWidth w : {kM0X0, kM1X0}) {
      SCOPED_TRACE(testing::Message() << c.what << " width " << int(w));
      GameFixture fx;
      fill_rom(fx, c.table, c.element);
      fx.start(kRows, kRowCount);
      set_up(fx, w, c.entry, 0x0106);
      fx.call(0x01893C, w);
      const uint16_t data = uint16_t(kTables[c.table].tag | c.element);
      std::vector<std::pair<uint32_t, uint8_t>> want = {
          {0x7E0008, uint8_t(c.offset08)}, {0x7E0009, uint8_t(c.offset08 >> 8)}};
      if (c.w >= 0) {
        want.push_back({0x7E00B2, uint8_t(c.w)});
        want.push_back({0x7E00B4, uint8_t(c.h)});
        want.push_back({0x7E0003, 0x00});
        want.push_back({0x7E0004, uint8_t(c.obj04)});
        want.push_back({0x7E0005, uint8_t(c.obj05)});
      }
      want.push_back({0x7E000E, uint8_t(kChosen)});
      want.push_back({0x7E000F, uint8_t(kChosen >> 8)});
      want.push_back({0x7E00BA, 0x09});
      want.push_back({0x7E00BB, 0x01});
      want.push_back({0x7E0050, 0x01});
      // Values equal to the $AA fill do not show as changes.
      std::vector<std::pair<uint32_t, uint8_t>> changed;
      for (auto &p : want)
        if (p.second != 0xAA) changed.push_back(p);
      fx.expect_wram_changes(changed);
      EXPECT_EQ(fx.cpu().X, data);
      EXPECT_EQ(fx.cpu().A, data);
      EXPECT_EQ(fx.cpu().Y, c.offset08);
      EXPECT_EQ(fx.cpu().m, 0);
      EXPECT_EQ(fx.cpu().c, 0);
    }
  }
}

// A subtype-2 entry leaves the size cells and the object number of the object
// before it: $B2, $B4 and $03-$05 keep their values.
TEST(RoomObjectWalker, SubtypeTwoKeepsThePreviousSizes) {
  GameFixture fx;
  fill_rom(fx, kSub2, 0x05);
  fx.start(kRows, kRowCount);
  set_up(fx, kM0X0, {0xFE, 0xA7, 0xC5}, 0);
  fx.wram_bytes(0x7E0003, {0x00, 0x17, 0x00});
  fx.wram8(0x7E00B2, 0x02);
  fx.wram8(0x7E00B4, 0x01);
  fx.call(0x01893C, kM0X0);
  EXPECT_EQ(fx.wram8(0x7E00B2), 0x02);
  EXPECT_EQ(fx.wram8(0x7E00B4), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0004), 0x17);
  EXPECT_EQ(fx.wram16(0x7E00BA), 0x0003);
}

// The subtype-3 index takes the whole words at $B2 and $B4: a stale $B3
// reaches $05 and moves the table element by $100 words.
TEST(RoomObjectWalker, SubtypeThreeTakesTheHighSizeBytes) {
  GameFixture fx;
  fill_rom(fx, kSub3, 0x2D);
  // Element $12D of the subtype-3 routine table, beyond its 128 words.
  fx.rom().put16(0x0185F0 + 2 * 0x12D, kChosen);
  fx.rom().put16(0x0184F0 + 2 * 0x12D, 0x7ABC);
  fx.start(kRows, kRowCount);
  set_up(fx, kM0X0, {0x0D, 0x13, 0xFA}, 0, 0x01, 0x00);
  fx.call(0x01893C, kM0X0);
  EXPECT_EQ(fx.wram8(0x7E0004), 0x2D);
  EXPECT_EQ(fx.wram8(0x7E0005), 0x01);
  EXPECT_EQ(fx.wram16(0x7E0050), 1);
  EXPECT_EQ(fx.cpu().X, 0x7ABC);
}

// With 8-bit index registers: only $BA is written, the shape routine gets the
// low byte of $08-$09 in Y and of the data word in X; the element is the low
// byte of index x 2.
TEST(RoomObjectWalker, EightBitIndexRegisters) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    // Object $F7: element $1EE truncates to $EE, i.e. object $77's words.
    fill_rom(fx, kSub1, 0x77);
    fx.start(kRows, kRowCount);
    set_up(fx, w, {0x29, 0x56, 0xF7}, 0xFE);
    fx.wram8(0x7E1800, 0xF7);  // byte 2 as read once Y has wrapped to 0
    fx.call(0x01893C, w);
    EXPECT_EQ(fx.wram16(0x7E0008), 0x0A94);
    EXPECT_EQ(fx.wram8(0x7E00BA), 0x01);
    EXPECT_EQ(fx.wram8(0x7E00BB), 0xAA);
    EXPECT_EQ(fx.wram16(0x7E0050), 1);
    EXPECT_EQ(fx.cpu().X, 0x0077);
    EXPECT_EQ(fx.cpu().Y, 0x0094);
    EXPECT_EQ(fx.cpu().A, 0x4077);
  }
}

// State and cycles against the interpreter running the same bytes, every
// subtype at every width, with stale high bytes at $B3/$B5.
TEST(RoomObjectWalker, MatchesTheInterpreter) {
  struct Case {
    std::vector<uint8_t> entry;
    uint8_t b3, b5;
  };
  const Case cases[] = {{{0x29, 0x56, 0x42}, 0, 0},  {{0xF8, 0xFF, 0xF7}, 0, 0},
                        {{0x0D, 0x13, 0xFA}, 0, 0},  {{0x82, 0x81, 0xFF}, 0, 1},
                        {{0xFE, 0xA7, 0xC5}, 0, 0},  {{0xFF, 0xFF, 0xFF}, 0, 0},
                        {{0x0D, 0x13, 0xFA}, 1, 0}};
  for (const Case &c : cases) {
    GameFixture fx;
    fill_rom(fx, kSub1, 0x42);
    fx.start(kRows, kRowCount);
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      for (uint16_t y : {0x0000, 0x00FD, 0x0240}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.entry[0]) << " " << int(c.entry[2])
                                        << " w" << int(w) << " y" << y);
        ASSERT_TRUE(fx.has_native(0x01893C, w));
        EXPECT_EQ(fx.compare_with_interpreter(
                      0x01893C, w, [&](GameFixture &f) { set_up(f, w, c.entry, y, c.b3, c.b5); }),
                  "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    }
  }
}

}  // namespace
