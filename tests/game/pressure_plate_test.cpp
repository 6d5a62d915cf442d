// The pressure plate: the count of frames (a byte, or a word with a 16-bit
// accumulator), and on the last frame the player moved back up, the plate tile
// redrawn at the pixel position taken from its tile position, and the kept
// submodule restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kPlate = 0x0297C8;

const char *kPlateSource = R"(
w97c8:  DEC $B0
        BNE w97f9
        REP #$30
        LDA $20
        SEC
        SBC #$0002
        STA $20
        LDA $04B6
        LSR A
        LSR A
        LSR A
        AND #$01F8
        STA $02
        LDA $04B6
        AND #$003F
        ASL A
        ASL A
        ASL A
        STA $00
        SEP #$30
        LDY #$0E
        JSL $01E7A9
        LDA $010C
        STA $11
w97f9:  RTS
w97fa:
)";

const std::vector<DispatchEntry> &plate_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      if (g_dispatch_table[i].pc24 == kPlate) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx) {
  fx.code(0x0297C8, kPlateSource);
  // The tile replacer records the common tile in Y and the register widths it
  // was called with.
  fx.code(0x01E7A9, "STY $1F44\nPHP\nPLA\nAND #$30\nSTA $1F45\nRTL");
  fx.start(plate_rows().data(), uint32_t(plate_rows().size()));
}

void put_plate(GameFixture &fx, uint16_t count, uint16_t tilePosition = 0x0041) {
  fx.wram16(0x7E00B0, count);
  fx.wram16(0x7E0020, 0x0152);
  fx.wram16(0x7E04B6, tilePosition);
  fx.wram8(0x7E010C, 0x05);
  fx.wram8(0x7E0011, 0x17);
  fx.wram16(0x7E0000, 0xEEEE);
  fx.wram16(0x7E0002, 0xEEEE);
}

TEST(PressurePlateCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x0297C8);
  ASSERT_TRUE(a.assemble(kPlateSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("w97f9"), 0x0297F9u);
  EXPECT_EQ(a.label("w97fa"), 0x0297FAu);
}

TEST(PressurePlate, NativeAtEveryWidth) {
  GameFixture fx;
  fx.start();
  for (int w = 0; w < 4; w++) EXPECT_TRUE(fx.has_native(kPlate, GameWidth(w))) << w;
}

struct CountCase {
  const char *name;
  GameWidth width;
  uint16_t count;
  int calls;  // the call on which the plate is released
};

TEST(PressurePlate, ReleaseComesWhenTheCountRunsOut) {
  const CountCase cases[] = {
      {"$20, 8-bit", kM1X1, 0x0020, 32},
      {"$20, 8-bit A, 16-bit index", kM1X0, 0x0020, 32},
      {"$20, 16-bit", kM0X0, 0x0020, 32},
      {"$20, 16-bit A, 8-bit index", kM0X1, 0x0020, 32},
      {"1 releases at once", kM1X1, 0x0001, 1},
      {"0 wraps to $FF", kM1X0, 0x0000, 256},
      {"the byte ignores $B1", kM1X1, 0x0120, 32},
      {"the word counts $B1", kM0X0, 0x0120, 0x120},
      {"the word counts $B1, 8-bit index", kM0X1, 0x0103, 0x103},
  };
  for (const CountCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    put_plate(fx, c.count);
    for (int call = 1; call < c.calls; call++) {
      fx.call(kPlate, c.width);
      ASSERT_EQ(fx.wram8(0x7E0011), 0x17) << "call " << call;
      ASSERT_EQ(fx.wram16(0x7E0020), 0x0152) << "call " << call;
    }
    fx.call(kPlate, c.width);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {0x7E00B0, 0x00}, {0x7E0020, 0x50}, {0x7E0000, 0x08}, {0x7E0001, 0x00},
        {0x7E0002, 0x08}, {0x7E0003, 0x00}, {0x7E0011, 0x05}, {0x7E1F44, 0x0E},
        {0x7E1F45, 0x30}};
    fx.expect_wram_changes(expected);
    // The word count leaves $B1 at 0 too; the byte count leaves it alone.
    const bool word = c.width == kM0X0 || c.width == kM0X1;
    EXPECT_EQ(fx.wram8(0x7E00B1), word ? 0 : c.count >> 8);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(PressurePlate, EarlierFramesOnlyCount) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    start(fx);
    put_plate(fx, 0x0020);
    fx.call(kPlate, w);
    fx.expect_wram_changes({{0x7E00B0, 0x1F}});
  }
}

TEST(PressurePlate, PixelPositionFromTheTilePosition) {
  const struct {
    uint16_t tile, x, y;
  } cases[] = {{0x0FFF, 0x01F8, 0x01F8},
               {0x0041, 0x0008, 0x0008},
               {0xF000, 0x0000, 0x0000},
               {0x0A85, 0x0028, 0x0150},
               {0xFFBF, 0x01F8, 0x01F0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tile);
    GameFixture fx;
    start(fx);
    put_plate(fx, 1, c.tile);
    fx.call(kPlate, kM1X1);
    EXPECT_EQ(fx.wram16(0x7E0000), c.x);
    EXPECT_EQ(fx.wram16(0x7E0002), c.y);
  }
}

TEST(PressurePlate, MatchesTheInterpreter) {
  const struct {
    GameWidth width;
    uint16_t count, playerY, tile;
    uint8_t saved;
  } runs[] = {{kM1X1, 0x0001, 0x0152, 0x0FFF, 0x05}, {kM1X1, 0x0002, 0x0152, 0x0041, 0x05},
              {kM1X0, 0x0101, 0x0001, 0x0A85, 0x00}, {kM1X0, 0x0000, 0x0152, 0x0041, 0x05},
              {kM0X0, 0x0001, 0x0000, 0xFFFF, 0x99}, {kM0X0, 0x0101, 0x0152, 0x0041, 0x05},
              {kM0X1, 0x0001, 0x8001, 0x0123, 0x03}};
  for (const auto &r : runs) {
    SCOPED_TRACE(testing::Message() << "width " << int(r.width) << " count " << r.count);
    GameFixture fx;
    start(fx);
    const auto set_up = [&r](GameFixture &g) {
      put_plate(g, r.count, r.tile);
      g.wram16(0x7E0020, r.playerY);
      g.wram8(0x7E010C, r.saved);
      g.cpu().Y = 0x0044 & (r.width & 1 ? 0xFF : 0xFFFF);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kPlate, r.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
