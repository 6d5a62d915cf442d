// Pot item reveal: the room's secret list searched for a tile object's
// position; items remembered once per entry, fixed replacement tiles, and the
// group replacement with its sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

constexpr uint16_t kRoom = 0x0021;

class PotItemReveal : public InteractiveTiles {
 protected:
  // Room $21's list at $01:E800: 3-byte entries, $FFFF at the end.
  void list(const std::vector<std::pair<uint16_t, uint8_t>> &entries) {
    fx_.rom().put_bytes(0x01DB69 + 2 * kRoom, {0x00, 0xE8});
    std::vector<uint8_t> bytes;
    for (const auto &[pos, code] : entries) {
      bytes.push_back(uint8_t(pos));
      bytes.push_back(uint8_t(pos >> 8));
      bytes.push_back(code);
    }
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    fx_.rom().put_bytes(0x01E800, bytes);
    // Group blocks at $00:9B52 + $05BA: tile word $7000 + byte offset.
    for (uint16_t o = 0; o < 32; o += 2)
      fx_.rom().put_bytes(0x009B52 + 0x05BA + o, {uint8_t(o), 0x70});
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
    fx_.wram16(0x7E00A0, kRoom);
  }
  void reveal(uint16_t pos) {
    fx_.cpu().A = pos;
    fx_.call(kRevealPotItem, kM0X0);
  }
};

TEST_F(PotItemReveal, ItemIsRevealedOnlyOnce) {
  list({{0x0104, 0x03}, {0x0208, 0x0B}, {0x8208, 0x0C}});
  fx_.wram16(0x7E0B9C, 0x5577);
  reveal(0x0208);
  EXPECT_EQ(fx_.wram16(0x7E0B9C), 0x550B);
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0x0002);
  reveal(0x0208);
  EXPECT_EQ(fx_.wram16(0x7E0B9C), 0x5500);
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0x0002);
}

TEST_F(PotItemReveal, CodeEightIsNeverRemembered) {
  list({{0x0104, 0x08}});
  reveal(0x0104);
  reveal(0x0104);
  EXPECT_EQ(fx_.wram8(0x7E0B9C), 0x08);
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0);
}

TEST_F(PotItemReveal, EntryBitsWrapEveryseventeenEntries) {
  std::vector<std::pair<uint16_t, uint8_t>> entries;
  for (uint16_t n = 0; n < 18; n++) entries.push_back({uint16_t(0x0100 + 2 * n), 0x01});
  list(entries);
  reveal(0x0100 + 2 * 16);  // entry 16: no bit
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0);
  EXPECT_EQ(fx_.wram8(0x7E0B9C), 0x01);
  reveal(0x0100 + 2 * 17);  // entry 17: bit 0
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0x0001);
}

TEST_F(PotItemReveal, NotFoundOrCodeZeroOnlyClearsTheCode) {
  list({{0x0104, 0x00}, {0x0208, 0x05}});
  fx_.wram16(0x7E0B9C, 0x1234);
  reveal(0x0104);
  EXPECT_EQ(fx_.wram16(0x7E0B9C), 0x1200);
  reveal(0x8208);  // bit 15 of the input is compared
  EXPECT_EQ(fx_.wram16(0x7E0B9C), 0x1200);
  EXPECT_EQ(fx_.wram16(0x7EF580 + 2 * kRoom), 0);
}

TEST_F(PotItemReveal, FixedTilesForCode88) {
  list({{0x0104, 0x88}});
  fx_.wram16(0x7E042C, 0x0006);
  fx_.wram8(0x7E012F, 0x44);
  reveal(0x0104);
  EXPECT_EQ(fx_.wram16(0x7E0566), 0x0D0B);
  EXPECT_EQ(fx_.wram16(0x7E0586), 0x0D1B);
  EXPECT_EQ(fx_.wram16(0x7E05A6), 0x4D0B);
  EXPECT_EQ(fx_.wram16(0x7E05C6), 0x4D1B);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x0006);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x44);
}

TEST_F(PotItemReveal, GroupCodeFillsTheFourSlotsOfTheGroup) {
  list({{0x0104, 0x90}});
  fx_.wram16(0x7E0006, 0x0123);
  fx_.wram8(0x7F2123, 0x77);          // slot 7
  fx_.wram16(0x7E050E, 0x2023);       // member 3: the group starts at slot 4
  reveal(0x0104);
  EXPECT_EQ(fx_.wram16(0x7E042C), 0x0008);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
  for (uint16_t part = 0; part < 4; part++)
    for (uint16_t k = 0; k < 4; k++)
      EXPECT_EQ(fx_.wram16(0x7E0560 + 0x20 * k + 0x08 + 2 * part), 0x7000 + 8 * part + 2 * k);
  EXPECT_EQ(fx_.wram8(0x7E0B9C), 0);
}

TEST_F(PotItemReveal, MatchesTheInterpreter) {
  list({{0x0104, 0x03}, {0x0208, 0x08}, {0x030C, 0x88}, {0x0410, 0xA0}, {0x0514, 0x00}});
  for (const uint16_t pos : {0x0104, 0x0208, 0x030C, 0x0410, 0x0514, 0x0600})
    expect_same_as_interpreter(kRevealPotItem, kM0X0, [=](GameFixture &f) {
      f.wram16(0x7E00A0, kRoom);
      f.wram16(0x7EF580 + 2 * kRoom, 0x8000);
      f.wram16(0x7E0006, 0x0123);
      f.wram8(0x7F2123, 0x76);
      f.wram16(0x7E050C, 0x2022);
      f.wram16(0x7E042C, 0x0002);
      f.cpu().A = pos;
    });
}

}  // namespace
