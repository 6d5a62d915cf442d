// The door priority strips: bit $2000 set in every tile word of a rectangle of
// room_tilemap_buffer ($7E:2000), all other bits kept. The tile map holds
// invented words with the priority bit clear except where a test sets it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomDraw_MakeDoorHighPriority_West_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorHighPriority_West_M0X1(CpuState *cpu);
int RoomDraw_MakeDoorHighPriority_East_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorHighPriority_East_M0X1(CpuState *cpu);
int RoomDraw_MakeDoorPartsHighPriority_Y_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorPartsHighPriority_Y_M0X1(CpuState *cpu);
int RoomDraw_MakeDoorPartsHighPriority_X_M0X0(CpuState *cpu);
int RoomDraw_MakeDoorPartsHighPriority_X_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01B017,
     {RoomDraw_MakeDoorHighPriority_West_M0X0, RoomDraw_MakeDoorHighPriority_West_M0X1, nullptr,
      nullptr},
     0},
    {0x01B05C,
     {RoomDraw_MakeDoorHighPriority_East_M0X0, RoomDraw_MakeDoorHighPriority_East_M0X1, nullptr,
      nullptr},
     0},
    {0x01B1A4,
     {RoomDraw_MakeDoorPartsHighPriority_Y_M0X0, RoomDraw_MakeDoorPartsHighPriority_Y_M0X1, nullptr,
      nullptr},
     0},
    {0x01B1E7,
     {RoomDraw_MakeDoorPartsHighPriority_X_M0X0, RoomDraw_MakeDoorPartsHighPriority_X_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

#define MARK(base) "LDA " base ",X\nORA #$2000\nSTA " base ",X\n"
#define ROWS MARK("$7E2000") MARK("$7E2080") MARK("$7E2100") MARK("$7E2180")
#define COLS MARK("$7E2000") MARK("$7E2002") MARK("$7E2004") MARK("$7E2006")

const char kWest[] =
    ".a16\nSTA $02\nAND #$FFC0\nTAX\nloop: " ROWS "INX\nINX\nCPX $02\nBNE loop\nRTS\n";
const char kEast[] = ".a16\nTAX\nloop: " ROWS "INX\nINX\nTXA\nAND #$003F\nBNE loop\nRTS\n";
const char kPartsY[] = ".a16\nTAX\nLDA #$0007\nSTA $0E\nloop: " COLS
                       "TXA\nCLC\nADC #$0080\nTAX\nDEC $0E\nBNE loop\nret: RTS\n";
const char kPartsX[] =
    ".a16\nTAX\nLDA #$0005\nSTA $0E\nloop: " ROWS "INX\nINX\nDEC $0E\nBNE loop\nret: RTS\n";

uint16_t tile(uint32_t offset) {
  return uint16_t(0x4C01 + offset * 3) & 0xDFFF;
}

struct Case {
  const char *what;
  uint32_t entry;
  GameWidth width;
  uint16_t a;
  std::vector<uint16_t> marked;  // tile-map byte offsets
  uint16_t x_after;
};

class DoorPriorityStrips : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01B017, kWest);
    fx_.code(0x01B05C, kEast);
    fx_.code(0x01B1A4, kPartsY);
    fx_.code(0x01B1E7, kPartsX);
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, const Case &c) {
    f.cpu().DB = 0x7E;
    f.set_width(c.width);
    f.cpu().A = c.a;
    f.cpu().X = 0x0055;
    f.wram16(0x7E000E, 0x0101);
    for (uint32_t t = 0; t < 0x800; t += 2) f.wram16(0x7E2000 + t, tile(t));
    f.wram16(0x7E2000 + 0x0282, uint16_t(tile(0x0282) | 0x2000));  // already high
  }
  GameFixture fx_;
};

std::vector<uint16_t> block(uint16_t first, int columns, int rows) {
  std::vector<uint16_t> out;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < columns; c++) out.push_back(uint16_t(first + r * 0x80 + c * 2));
  return out;
}

TEST(DoorPriorityStripsLayout, Addresses) {
  const std::pair<uint32_t, const char *> parts[] = {
      {0x01B04F, kWest}, {0x01B091, kEast}, {0x01B1E0, kPartsY}, {0x01B21F, kPartsX}};
  const uint32_t entries[] = {0x01B017, 0x01B05C, 0x01B1A4, 0x01B1E7};
  const uint32_t loops[] = {0x01B01D, 0x01B05D, 0x01B1AA, 0x01B1ED};
  for (int i = 0; i < 4; i++) {
    Asm816 a(entries[i]);
    ASSERT_TRUE(a.assemble(parts[i].second)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    EXPECT_EQ(a.label("loop"), loops[i]);
    EXPECT_EQ(a.pc(), parts[i].first + 1);
  }
}

TEST_F(DoorPriorityStrips, MarksItsRectangle) {
  const Case cases[] = {
      {"west $0108", 0x01B017, kM0X0, 0x0108, block(0x0100, 4, 4), 0x0108},
      {"west $0142", 0x01B017, kM0X0, 0x0142, block(0x0140, 1, 4), 0x0142},
      {"west M0X1 $0108: low bytes only", 0x01B017, kM0X1, 0x0108, block(0x0000, 4, 4), 0x0008},
      {"east $0138", 0x01B05C, kM0X0, 0x0138, block(0x0138, 4, 4), 0x0140},
      {"east $0140: the whole half-row", 0x01B05C, kM0X0, 0x0140, block(0x0140, 32, 4), 0x0180},
      {"east M0X1 $0238", 0x01B05C, kM0X1, 0x0238, block(0x0038, 4, 4), 0x0040},
      {"parts Y $0200", 0x01B1A4, kM0X0, 0x0200, block(0x0200, 4, 7), 0x0580},
      {"parts X $0200", 0x01B1E7, kM0X0, 0x0200, block(0x0200, 5, 4), 0x020A},
      {"parts X M0X1 $0280", 0x01B1E7, kM0X1, 0x0280, block(0x0080, 5, 4), 0x008A},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c);
    fx_.call(c.entry, c.width);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint16_t t : std::set<uint16_t>(c.marked.begin(), c.marked.end()))
      if (t != 0x0282) want.push_back({0x7E2001u + t, uint8_t((tile(t) | 0x2000) >> 8)});
    if (c.entry == 0x01B017) {
      want.push_back({0x7E0002, uint8_t(c.a)});
      want.push_back({0x7E0003, uint8_t(c.a >> 8)});
    } else if (c.entry != 0x01B05C) {  // the strips count their passes down to 0
      want.push_back({0x7E000E, 0x00});
      want.push_back({0x7E000F, 0x00});
    }
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, c.x_after);
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.width, [&](GameFixture &f) { set_up(f, c); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
