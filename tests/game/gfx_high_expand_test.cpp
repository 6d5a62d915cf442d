// The high 3bpp-to-4bpp expansion to VRAM and the decompressor's byte fetch:
// tile counts by the 8-bit Y, the colour rule on single rows, the scratch words
// it leaves, the fetch's step into the next bank, and both against the
// interpreter running the game's instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/gfx_game_code.h"
#include "support/gfx_sheets.h"
#include "support/gfx_tileset_code.h"

namespace {

using namespace gfx_test;

void install_code(GameFixture &fx) {
  fx.code(0x00E583, kGfxSheetLoadersSource);
  fx.code(0x00E63C, kGfxDo3To4LowSource);
  fx.code(0x00E75C, kGfxDecompressorSource);
}

// VMAIN $80 and the VRAM word address.
void vram_at(GameFixture &fx, uint16_t word) {
  cpu_write8(&fx.cpu(), 0, 0x2115, 0x80);
  cpu_write8(&fx.cpu(), 0, 0x2116, uint8_t(word));
  cpu_write8(&fx.cpu(), 0, 0x2117, uint8_t(word >> 8));
}

Bytes vram_tile(GameFixture &fx, uint16_t word) {
  Bytes t(32);
  for (int w = 0; w < 16; w++) {
    const uint16_t v = fx.vram(uint16_t(word + w));
    t[2 * w] = uint8_t(v);
    t[2 * w + 1] = uint8_t(v >> 8);
  }
  return t;
}

TEST(GfxHighExpand, TileCountFollowsTheEightBitY) {
  struct {
    uint8_t y;
    int tiles;
  } cases[] = {{0x00, 1}, {0x3F, 64}, {0x80, 129}, {0x81, 1}, {0xFF, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "Y=" << int(c.y));
    GameFixture fx;
    install_code(fx);
    fx.start();
    fx.wram_bytes(0x7E2000, tiles3(130, 0));
    fx.wram_bytes(0x7E0000, {0x00, 0x20, 0x7E});
    fx.set_width(kM0X1);
    vram_at(fx, 0x1000);
    fx.cpu().Y = c.y;
    fx.call(0x00E5AF, kM0X1);
    for (int t : {0, c.tiles - 1})
      EXPECT_EQ(vram_tile(fx, uint16_t(0x1000 + 16 * t)), tile4(t, true)) << "tile " << t;
    EXPECT_EQ(fx.vram(uint16_t(0x1000 + 16 * c.tiles)), 0) << "one tile too many";
    EXPECT_EQ(fx.cpu().X, 0xFE);
    EXPECT_EQ(fx.cpu().Y, c.y >= 0x81 ? c.y - 1 : 0xFF);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    // The pointer moved 24 bytes a tile; the scratch holds the last tile's rows.
    const Bytes last = tile3(c.tiles - 1);
    std::vector<std::pair<uint32_t, uint8_t>> changes;
    const uint16_t end = uint16_t(0x2000 + 24 * c.tiles);
    if ((end & 0xFF) != 0x00) changes.push_back({0x7E0000, uint8_t(end)});
    if ((end >> 8) != 0x20) changes.push_back({0x7E0001, uint8_t(end >> 8)});
    changes.push_back({0x7E00BD, last[23]});
    for (int r = 0; r < 8; r++)
      changes.push_back({0x7E00BF + 14 - 2 * r, uint8_t(last[2 * r] | last[2 * r + 1])});
    // A zero scratch byte stays at its old zero.
    changes.erase(
        std::remove_if(changes.begin(), changes.end(),
                       [](const auto &p) { return p.first >= 0x7E00BD && p.second == 0; }),
        changes.end());
    fx.expect_wram_changes(changes);
  }
}

// Plane 3 is the OR of planes 0-2; a blank row stays blank.
TEST(GfxHighExpand, SingleRowsTakeTheUpperColours) {
  struct {
    uint8_t p0, p1, p2;
    uint16_t word01, word23;
  } rows[] = {{0x81, 0x18, 0x24, 0x1881, 0xBD24},
              {0x80, 0x00, 0x00, 0x0080, 0x8000},
              {0x00, 0x00, 0x01, 0x0000, 0x0101},
              {0x00, 0x00, 0x00, 0x0000, 0x0000}};
  for (const auto &row : rows) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(row.p0) << " " << int(row.p1) << " " << int(row.p2));
    GameFixture fx;
    install_code(fx);
    fx.start();
    Bytes tile(25, 0);
    tile[2 * 5] = row.p0;  // row 5
    tile[2 * 5 + 1] = row.p1;
    tile[16 + 5] = row.p2;
    tile[24] = 0x77;  // the byte after the tile: read, never used
    fx.wram_bytes(0x7E3000, tile);
    fx.wram_bytes(0x7E0000, {0x00, 0x30, 0x7E});
    fx.set_width(kM0X1);
    vram_at(fx, 0x0800);
    fx.cpu().Y = 0;
    fx.call(0x00E5AF, kM0X1);
    for (int r = 0; r < 8; r++) {
      EXPECT_EQ(fx.vram(uint16_t(0x0800 + r)), r == 5 ? row.word01 : 0) << "row " << r;
      EXPECT_EQ(fx.vram(uint16_t(0x0808 + r)), r == 5 ? row.word23 : 0) << "row " << r;
    }
  }
}

// The pointer's low word wraps inside its bank.
TEST(GfxHighExpand, PointerWrapsInsideItsBank) {
  GameFixture fx;
  install_code(fx);
  fx.start();
  const Bytes t = tile3(5);
  fx.wram_bytes(0x7FFFF4, Bytes(t.begin(), t.begin() + 12));
  fx.wram_bytes(0x7F0000, Bytes(t.begin() + 12, t.end()));
  fx.wram_bytes(0x7E0000, {0xF4, 0xFF, 0x7F});
  fx.set_width(kM0X1);
  vram_at(fx, 0x2000);
  fx.cpu().Y = 0;
  fx.call(0x00E5AF, kM0X1);
  EXPECT_EQ(vram_tile(fx, 0x2000), tile4(5, true));
  EXPECT_EQ(fx.wram16(0x7E0000), 0x000C);
  EXPECT_EQ(fx.wram8(0x7E0002), 0x7F);
}

TEST(GfxHighExpand, MatchesTheInterpreter) {
  GameFixture fx;
  install_code(fx);
  fx.start();
  for (uint8_t y : {0x02, 0x81}) {
    SCOPED_TRACE(int(y));
    const auto set_up = [y](GameFixture &f) {
      Bytes noise(0x200);
      for (size_t i = 0; i < noise.size(); i++) noise[i] = uint8_t(i * 73 + (i >> 3));
      f.wram_bytes(0x7F4000, noise);
      f.wram_bytes(0x7E0000, {0x10, 0x40, 0x7F});
      f.set_width(kM0X1);
      vram_at(f, 0x5000);
      f.cpu().A = 0x1234;
      f.cpu().Y = y;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x00E5AF, kM0X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// ---------------------------------------------------------------------------
// The decompressor's byte fetch.

TEST(GfxByteFetch, StepsIntoTheNextBankAfterFFFF) {
  struct {
    uint32_t from;
    uint32_t next;
  } cases[] = {{0x12FFFF, 0x138000}, {0x7F7FFF, 0x7F8000}, {0x7E20FF, 0x7E2100}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.from);
    GameFixture fx;
    install_code(fx);
    if (c.from < 0x400000) fx.rom().put8(c.from, 0xA5);
    fx.start();
    if (c.from >= 0x7E0000) fx.wram8(c.from, 0xA5);
    fx.wram_bytes(0x7E00C8, {uint8_t(c.from), uint8_t(c.from >> 8), uint8_t(c.from >> 16)});
    fx.set_width(kM1X0);
    fx.cpu().A = 0x3300;
    fx.call(0x00E843, kM1X0);
    EXPECT_EQ(fx.cpu().A, 0x33A5);
    EXPECT_EQ(fx.cpu().X, c.next & 0xFFFF);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 0);
    std::vector<std::pair<uint32_t, uint8_t>> changes;
    if (uint8_t(c.next) != uint8_t(c.from)) changes.push_back({0x7E00C8, uint8_t(c.next)});
    if (uint8_t(c.next >> 8) != uint8_t(c.from >> 8))
      changes.push_back({0x7E00C9, uint8_t(c.next >> 8)});
    if (uint8_t(c.next >> 16) != uint8_t(c.from >> 16))
      changes.push_back({0x7E00CA, uint8_t(c.next >> 16)});
    fx.expect_wram_changes(changes);
  }
}

TEST(GfxByteFetch, MatchesTheInterpreter) {
  GameFixture fx;
  install_code(fx);
  fx.rom().put8(0x12FFFF, 0x5C);
  fx.rom().put8(0x128000, 0x3D);
  fx.start();
  for (uint32_t from : {0x12FFFFu, 0x128000u}) {
    SCOPED_TRACE(from);
    const auto set_up = [from](GameFixture &f) {
      f.wram_bytes(0x7E00C8, {uint8_t(from), uint8_t(from >> 8), uint8_t(from >> 16)});
      f.set_width(kM1X0);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x00E843, kM1X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
