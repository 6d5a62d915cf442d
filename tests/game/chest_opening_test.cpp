// Chests and lock blocks: OpenChestForItem finds a chest's item by room in the
// item records, opens lock blocks and big chests with the dungeon's unlock bit,
// redraws the block and queues it (stripe list, or the overlay list for a big
// chest), marks the room's chest bits and saves the room. The stripe records'
// addresses come from RoomTag_BuildChestStripes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/chest_code.h"
#include "support/game_fixture.h"

namespace {

using namespace chest_code;

TEST(ChestOpening, InstructionsFitTheirEntries) {
  struct Span {
    uint32_t origin, end;
    const char *source;
  };
  const Span spans[] = {{kOpen, kBig, kOpenSource},
                        {kBig, 0x01EDA3, kBigSource},  // the eight prizes follow
                        {kMini, kStripes, kMiniSource},
                        {kStripes, 0x01EF34, kStripesSource}};
  for (const Span &p : spans) {
    Asm816 a(p.origin);
    ASSERT_TRUE(a.assemble(p.source) && a.finish()) << a.error();
    EXPECT_LE(a.pc(), p.end) << std::hex << p.origin;
  }
  Asm816 mini(kMini);
  ASSERT_TRUE(mini.assemble(kMiniSource) && mini.finish());
  EXPECT_EQ(mini.label("prizes32"), 0x01EED7u);
}

// Room $0104 of dungeon 2 (unlock bit $0002): chests 0-2 and a lock block;
// chest 1 is a big chest (bit 15 of its record's room word); chest 2 takes
// the room's third record, past a record of another room.
const std::vector<Record> kRecords = {
    {0, 0x0104, 0x11}, {1, 0x0055, 0x99}, {2, 0x8104, 0x22}, {5, 0x0104, 0x33}};

void set_up(GameFixture &f, uint8_t attr, bool unlocked, uint8_t sfx3 = 0) {
  f.set_width(kM1X1);
  f.cpu().A = attr;
  f.cpu().DB = 0x7E;
  f.wram16(0x7E00A0, 0x0104);
  f.wram16(0x7E040C, 0x0002);
  f.wram16(0x7EF366, unlocked ? 0x0003 : 0x0001);
  f.wram16(0x7E046A, 0x0100);
  f.wram16(0x7E0402, 0x8001);
  f.wram8(0x7E012F, sfx3);
  f.wram16(0x7E1000, 0x0004);
  f.wram16(0x7E000C, 0x5555);
  const uint16_t list[5] = {0x0204, 0x0410, 0x0A3C, 0x8C20, 0x0100};
  for (uint32_t i = 0; i < 5; ++i) f.wram16(0x7E06E0 + 2 * i, list[i]);
  f.wram16(0x7F2610, 0x5B5B);  // the lock block's attributes
  f.wram16(0x7F2650, 0x5B5B);
}

void run(GameFixture &fx, uint8_t attr, bool unlocked, uint8_t sfx3 = 0) {
  build(fx, kRecords);
  set_up(fx, attr, unlocked, sfx3);
  fx.call(kOpen, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(ChestOpening, ChestTakesTheRoomsRecordAtItsPlace) {
  GameFixture fx;
  run(fx, 0x5A, false);
  EXPECT_TRUE(fx.cpu().c);
  EXPECT_EQ(fx.wram8(0x7E000C), 0x33);
  EXPECT_EQ(fx.wram8(0x7E000D), 0x77);  // the word also takes the next ROM byte
  EXPECT_EQ(fx.wram16(0x7E0072), 0x0A3C);
  EXPECT_EQ(fx.wram16(0x7E0402), 0x8005);
  EXPECT_EQ(fx.wram8(0x7E012F), 0x0E);
  EXPECT_EQ(fx.wram8(0x7E0014), 0x01);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({2}));
  EXPECT_EQ(fx.wram16(0x7E2A3C), 0xC101);
  EXPECT_EQ(fx.wram16(0x7E2ABC), 0xC102);
  EXPECT_EQ(fx.wram16(0x7E2A3E), 0xC103);
  EXPECT_EQ(fx.wram16(0x7E2ABE), 0xC104);
  EXPECT_EQ(fx.wram16(0x7F251E), 0x2727);
  EXPECT_EQ(fx.wram16(0x7F255E), 0x2727);
  // Stripes from list offset 4: row 20, column 30 is video word $029E.
  const uint16_t words[13] = {0x9E02, 0x0100, 0xC101, 0xBE02, 0x0100, 0xC102, 0x9F02,
                              0x0100, 0xC103, 0xBF02, 0x0100, 0xC104, 0xFFFF};
  for (uint32_t k = 0; k < 13; ++k) EXPECT_EQ(fx.wram16(0x7E1006 + 2 * k), words[k]) << k;
  EXPECT_EQ(fx.wram16(0x7E1000), 0x001C);
}

TEST(ChestOpening, BusySoundQueueKeepsItsSound) {
  GameFixture fx;
  run(fx, 0x58, false, 0x21);
  EXPECT_TRUE(fx.cpu().c);
  EXPECT_EQ(fx.wram8(0x7E000C), 0x11);
  EXPECT_EQ(fx.wram8(0x7E012F), 0x21);
}

TEST(ChestOpening, LockBlockNeedsTheUnlockBitAndBecomesFloor) {
  GameFixture fx;
  run(fx, 0x5B, false);
  EXPECT_FALSE(fx.cpu().c);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({1}));
  EXPECT_EQ(fx.wram16(0x7E1CF0), 0x007A);
  EXPECT_EQ(fx.wram16(0x7E0402), 0x8001);
  EXPECT_EQ(fx.wram16(0x7F2610), 0x5B5B);

  GameFixture open;
  run(open, 0x5B, true);
  EXPECT_TRUE(open.cpu().c);
  EXPECT_EQ(open.wram16(0x7E000C), 0x5555);  // no item for a lock block
  EXPECT_EQ(open.wram16(0x7E0072), 0x0C20);
  EXPECT_EQ(open.wram16(0x7E0402), 0x8009);
  EXPECT_EQ(open.wram8(0x7E012E), 0x29);
  EXPECT_EQ(open.wram8(0x7E012F), 0x15);  // so no $0E
  EXPECT_EQ(open.wram16(0x7E2C20), 0xF100);
  EXPECT_EQ(open.wram16(0x7E2CA2), 0xF103);
  EXPECT_EQ(open.wram16(0x7F2610), 0x0000);
  EXPECT_EQ(open.wram16(0x7F2650), 0x0000);
  EXPECT_EQ(open.wram16(0x7E1010), 0xF101);  // second record's data word
}

TEST(ChestOpening, BigChestDrawsTwelveTilesAndQueuesOneOverlayBlock) {
  GameFixture locked;
  run(locked, 0x59, false);
  EXPECT_FALSE(locked.cpu().c);
  EXPECT_EQ(callee_log::logged(locked), std::vector<uint8_t>({1}));
  EXPECT_EQ(locked.wram8(0x7E000C), 0x22);
  EXPECT_EQ(locked.wram16(0x7E2410), 0x0000);

  GameFixture fx;
  run(fx, 0x59, true, 0x21);
  EXPECT_TRUE(fx.cpu().c);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3, 2}));
  for (uint32_t col = 0; col < 4; ++col)
    for (uint32_t row = 0; row < 3; ++row)
      EXPECT_EQ(fx.wram16(0x7E2410 + 2 * col + 0x80 * row), 0xB000 + 3 * col + row);
  EXPECT_EQ(fx.wram16(0x7E1130), 0xFFFF);
  EXPECT_EQ(fx.wram16(0x7E000C), 0x7722);  // item and the next ROM byte
  EXPECT_EQ(fx.wram16(0x7E0072), 0x0412);
  for (uint32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(fx.wram16(0x7F2208 + 0x40 * row), 0x2727);
    EXPECT_EQ(fx.wram16(0x7F220A + 0x40 * row), 0x2727);
  }
  EXPECT_EQ(fx.wram16(0x7E0402), 0x8003);
  EXPECT_EQ(fx.wram8(0x7E012F), 0x0E);  // whatever it held
  EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0B9E), 0x01);
  EXPECT_EQ(fx.wram16(0x7E1000), 0x0004);  // no stripes
}

TEST(ChestOpening, MissingRecordLeavesEverythingClosed) {
  GameFixture fx;
  run(fx, 0x5C, true);
  EXPECT_FALSE(fx.cpu().c);
  EXPECT_TRUE(callee_log::logged(fx).empty());
  fx.expect_wram_changes({{0x7E000E, 0x02}});  // 5 less the room's three records
}

TEST(ChestOpening, MatchesTheInterpreter) {
  struct Case {
    uint8_t attr;
    bool unlocked;
    uint8_t sfx3;
  };
  const Case cases[] = {{0x58, false, 0}, {0x5A, false, 0x21}, {0x5B, false, 0}, {0x5B, true, 0},
                        {0x59, false, 0}, {0x59, true, 0},     {0x5C, true, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << " " << c.unlocked);
    GameFixture fx;
    build(fx, kRecords);
    const auto s = [c](GameFixture &f) { set_up(f, c.attr, c.unlocked, c.sfx3); };
    EXPECT_EQ(fx.compare_with_interpreter(kOpen, kM1X1, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(ChestStripes, VideoAddressOfAChestListPosition) {
  struct Case {
    uint16_t offset, entry, returned;
  };
  // Row 0 column 33; row 33; the second layer; a lock-block entry (bits 14
  // and 15 ignored); an odd position; a sum that wraps at 16 bits.
  const Case cases[] = {{0x0000, 0x0042, 0x0104}, {0x0000, 0x1080, 0x2008},
                        {0x0000, 0x2000, 0x0010}, {0x0080, 0xC042, 0x2104},
                        {0x0002, 0x0041, 0x0104}, {0x0082, 0xFFFE, 0x2000}};
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " " << c.entry);
      GameFixture fx;
      build(fx, kRecords);
      const auto s = [w, c](GameFixture &f) {
        f.set_width(w);
        f.cpu().DB = 0x7E;
        f.cpu().A = c.offset;
        f.cpu().Y = 0x0006;
        f.wram16(0x7E06E6, c.entry);
      };
      s(fx);
      fx.call(kStripes, w);
      EXPECT_EQ(fx.cpu().A, c.returned);
      EXPECT_FALSE(fx.cpu().c);
      EXPECT_EQ(fx.wram16(0x7E000E), uint16_t(c.offset + c.entry));
      EXPECT_EQ(fx.compare_with_interpreter(kStripes, w, s), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
