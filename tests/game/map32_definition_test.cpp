// The map32 definition parser: the four quadrant tables of 6-byte group
// records decoded into the cache at DB:$4400, the group key at $4440, and the
// four map16 words stored through the row pointers [$00] and [$03] at Y.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Overworld_ParseMap32Definition_M0X0(CpuState *cpu);
int Overworld_ParseMap32Definition_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02F691, {Overworld_ParseMap32Definition_M0X0, Overworld_ParseMap32Definition_M0X1,
                nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = 1;

constexpr uint32_t kTables[4] = {0x038000, 0x03B400, 0x048000, 0x04B400};
constexpr uint16_t kCache[4] = {0x4400, 0x4410, 0x4420, 0x4430};

// The routine as the console holds it at $02:F691 (it ends at $02:F7CA).
std::string parser_source() {
  std::string s =
      ".a16\nPHA\nAND #$FFF8\nCMP $4440\nBNE decode\nJMP stores\n"
      "decode:\nSTA $4440\nLSR A\nSTA $4442\nLSR A\nADC $4442\nTAX\nSEP #$20\n";
  char line[160];
  for (int t = 0; t < 4; t++) {
    for (int k = 0; k < 4; k++) {
      snprintf(line, sizeof line, "LDA $%06X,X\nSTA $%04X\n", kTables[t] + k, kCache[t] + 2 * k);
      s += line;
    }
    for (int k = 0; k < 2; k++) {
      snprintf(line, sizeof line,
               "LDA $%06X,X\nPHA\nLSR A\nLSR A\nLSR A\nLSR A\nSTA $%04X\nPLA\nAND #$0F\nSTA $%04X\n",
               kTables[t] + 4 + k, kCache[t] + 4 * k + 1, kCache[t] + 4 * k + 3);
      s += line;
    }
  }
  s += "REP #$30\nstores:\nPLA\nAND #$0007\nTAX\n"
       "LDA $4400,X\nSTA [$00],Y\nLDA $4420,X\nSTA [$03],Y\nINY\nINY\n"
       "LDA $4410,X\nSTA [$00],Y\nLDA $4430,X\nSTA [$03],Y\nINY\nINY\nRTS\n";
  return s;
}

// One group record: four 12-bit entries packed as the tables hold them.
void put_record(GameFixture &fx, uint32_t at, const std::array<uint16_t, 4> &e) {
  fx.rom().put_bytes(at, {uint8_t(e[0]), uint8_t(e[1]), uint8_t(e[2]), uint8_t(e[3]),
                          uint8_t((e[0] >> 8) << 4 | (e[1] >> 8)),
                          uint8_t((e[2] >> 8) << 4 | (e[3] >> 8))});
}

// Group 2 (record offset 12) of the four tables, upper left first.
const std::array<uint16_t, 4> kGroup2[4] = {{0xA12, 0x534, 0x056, 0xF78},
                                            {0x19A, 0x2BC, 0x3DE, 0x4F0},
                                            {0x621, 0x743, 0x865, 0x987},
                                            {0xB01, 0xC02, 0xD03, 0xE04}};

class Map32Definition : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02F691, parser_source());
    for (int t = 0; t < 4; t++) {
      put_record(fx_, kTables[t] + 12, kGroup2[t]);
      // Bytes 2-7 of each table: what an 8-bit index reaches for group 43.
      fx_.rom().put_bytes(kTables[t] + 2, {uint8_t(0xC0 + t), uint8_t(0xD0 + t),
                                           uint8_t(0xE0 + t), uint8_t(0xF0 + t), 0x12, 0x34});
      // Group 43's own record (offset $102): never reached with 8-bit index.
      put_record(fx_, kTables[t] + 0x102, {0xFFF, 0xFFF, 0xFFF, 0xFFF});
    }
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t a, uint16_t key, uint16_t y) {
    f.cpu().DB = 0x7E;
    f.wram16(0x7E4440, key);
    for (uint16_t i = 0; i < 0x40; i += 2) f.wram16(0x7E4400 + i, uint16_t(0x7000 + i));
    f.wram16(0x7E0000, 0x5000);  // upper row pointer $7E:5000
    f.wram8(0x7E0002, 0x7E);
    f.wram16(0x7E0003, 0x5100);  // lower row pointer $7E:5100
    f.wram8(0x7E0005, 0x7E);
    f.set_width(w);
    f.cpu().A = a;
    f.cpu().Y = y;
  }
  GameFixture fx_;
};

TEST(Map32DefinitionLayout, RoutineEndsBeforeTheNextOne) {
  Asm816 a(0x02F691);
  ASSERT_TRUE(a.assemble(parser_source())) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("stores"), 0x02F7ADu);
  EXPECT_EQ(a.pc(), 0x02F7CBu);
}

// A new group: all four records decoded (the $A5-style nibble bytes split into
// the high bytes), the key stored, entry 0 written to both rows.
TEST_F(Map32Definition, DecodesANewGroup) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0x0010, 0x0028, 0x0006);
    fx_.call(0x02F691, w);
    for (int t = 0; t < 4; t++)
      for (int k = 0; k < 4; k++)
        EXPECT_EQ(fx_.wram16(0x7E0000 | (kCache[t] + 2 * k)), kGroup2[t][k]) << t << " " << k;
    EXPECT_EQ(fx_.wram16(0x7E4401), 0x340A);  // byte $A5: high bytes $0A and $05
    EXPECT_EQ(fx_.wram16(0x7E4440), 0x0010);
    EXPECT_EQ(fx_.wram16(0x7E4442), 0x0008);
    EXPECT_EQ(fx_.wram16(0x7E5006), 0x0A12);
    EXPECT_EQ(fx_.wram16(0x7E5008), 0x019A);
    EXPECT_EQ(fx_.wram16(0x7E5106), 0x0621);
    EXPECT_EQ(fx_.wram16(0x7E5108), 0x0B01);
    EXPECT_EQ(fx_.cpu().A, 0x0B01);
    EXPECT_EQ(fx_.cpu().X, 0x0000);
    EXPECT_EQ(fx_.cpu().Y, 0x000A);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, 0);  // the decode leaves 16-bit index registers
  }
}

// A group whose key is stored: the cache is used as it stands (the ROM holds
// other numbers), entry 3 of it for A = $0016.
TEST_F(Map32Definition, CachedGroupReadsNoRom) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0x0016, 0x0010, 0x0020);
    fx_.call(0x02F691, w);
    fx_.expect_wram_changes({{0x7E5020, 0x06}, {0x7E5021, 0x70},    // $4406
                             {0x7E5022, 0x16}, {0x7E5023, 0x70},    // $4416
                             {0x7E5120, 0x26}, {0x7E5121, 0x70},    // $4426
                             {0x7E5122, 0x36}, {0x7E5123, 0x70}});  // $4436
    EXPECT_EQ(fx_.cpu().A, 0x7036);
    EXPECT_EQ(fx_.cpu().X, 0x0006);
    EXPECT_EQ(fx_.cpu().Y, 0x0024);
    EXPECT_EQ(fx_.cpu().x, w == kM0X1 ? 1 : 0);
  }
}

// An odd A reads words that straddle two cache entries.
TEST_F(Map32Definition, OddOffsetStraddlesEntries) {
  set_up(fx_, kM0X0, 0x0003, 0x0000, 0x0000);
  fx_.call(0x02F691, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E5000), 0x0470);  // $4403: high byte of word 1, low of word 2
  EXPECT_EQ(fx_.wram16(0x7E5100), 0x2470);
  EXPECT_EQ(fx_.wram16(0x7E5002), 0x1470);
  EXPECT_EQ(fx_.wram16(0x7E5102), 0x3470);
  EXPECT_EQ(fx_.cpu().X, 0x0003);
}

// 8-bit index, group 43 (6g = $0102): the records are read at table + 2, and
// the routine returns with 16-bit index registers.
TEST_F(Map32Definition, EightBitIndexKeepsTheLowByteOfTheRecordOffset) {
  set_up(fx_, kM0X1, 0x0158, 0x0000, 0x0000);
  fx_.call(0x02F691, kM0X1);
  for (int t = 0; t < 4; t++) {
    SCOPED_TRACE(t);
    // Bytes 2-7 as one record: low bytes $C0+t .. $F0+t, high nibbles 1-4.
    EXPECT_EQ(fx_.wram16(0x7E0000 | kCache[t]), uint16_t(0x0100 | (0xC0 + t)));
    EXPECT_EQ(fx_.wram16(0x7E0000 | (kCache[t] + 2)), uint16_t(0x0200 | (0xD0 + t)));
    EXPECT_EQ(fx_.wram16(0x7E0000 | (kCache[t] + 4)), uint16_t(0x0300 | (0xE0 + t)));
    EXPECT_EQ(fx_.wram16(0x7E0000 | (kCache[t] + 6)), uint16_t(0x0400 | (0xF0 + t)));
  }
  EXPECT_EQ(fx_.wram16(0x7E4440), 0x0158);
  EXPECT_EQ(fx_.cpu().x, 0);
  EXPECT_EQ(fx_.cpu().Y, 0x0004);
}

// 8-bit index, cached group, Y = $FE: the second pair wraps to the pointers.
TEST_F(Map32Definition, EightBitIndexCachedWrapsY) {
  set_up(fx_, kM0X1, 0x0010, 0x0010, 0x00FE);
  fx_.call(0x02F691, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E50FE), 0x7000);
  EXPECT_EQ(fx_.wram16(0x7E51FE), 0x7020);
  EXPECT_EQ(fx_.wram16(0x7E5000), 0x7010);
  EXPECT_EQ(fx_.wram16(0x7E5100), 0x7030);
  EXPECT_EQ(fx_.cpu().Y, 0x0002);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(Map32Definition, MatchesTheInterpreter) {
  struct Case {
    GameWidth w;
    uint16_t a, key, y;
  };
  const Case cases[] = {{kM0X0, 0x0010, 0x0000, 0x0006}, {kM0X1, 0x0010, 0x0000, 0x0006},
                        {kM0X0, 0x0016, 0x0010, 0x0040}, {kM0X1, 0x0016, 0x0010, 0x00FE},
                        {kM0X0, 0x0003, 0x0000, 0x0000}, {kM0X1, 0x0158, 0x0010, 0x0010},
                        {kM0X0, 0x0158, 0x0010, 0x0010}, {kM0X0, 0x0013, 0x0000, 0xFFFE}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.w) << " " << std::hex << c.a << " " << c.key);
    ASSERT_TRUE(fx_.has_native(0x02F691, c.w));
    EXPECT_EQ(fx_.compare_with_interpreter(
                  0x02F691, c.w, [&](GameFixture &f) { set_up(f, c.w, c.a, c.key, c.y); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
