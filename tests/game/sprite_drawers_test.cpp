// The single-entry drawers and the shadow: OAM bytes and extended bytes for
// the 16x16, 8x8 and thin-and-tall layouts, the vertical band, the character
// lookup, the shadow's forms and the cases that leave it out, the long
// entries, and the return past the drawer off screen. Natively and against the
// interpreter running the same instructions; tables invented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"

#define DECLARE_VARIANTS(Name)       \
  int Name##_M0X1(CpuState *cpu);    \
  int Name##_M1X0(CpuState *cpu);    \
  int Name##_M1X1(CpuState *cpu);
int bank_06_DBF0_M0X1(CpuState *cpu);
int bank_06_DBF0_M1X1(CpuState *cpu);
int bank_06_DBF8_M0X1(CpuState *cpu);
int bank_06_DBF8_M1X1(CpuState *cpu);
int SpriteDraw_SingleLarge_M0X1(CpuState *cpu);
int SpriteDraw_SingleLarge_M1X1(CpuState *cpu);
int Sprite_PrepAndDrawSingleLargeNoPrep_M1X0(CpuState *cpu);
int Sprite_PrepAndDrawSingleLargeNoPrep_M1X1(CpuState *cpu);
int bank_06_DC54_M1X1(CpuState *cpu);
int SpriteDraw_Shadow_custom_M1X0(CpuState *cpu);
int SpriteDraw_Shadow_custom_M1X1(CpuState *cpu);
int SpriteDraw_Shadow_M1X0(CpuState *cpu);
int SpriteDraw_Shadow_M1X1(CpuState *cpu);
int bank_06_DC66_M1X0(CpuState *cpu);
int bank_06_DC66_M1X1(CpuState *cpu);
int SpriteDraw_SingleSmall_M0X1(CpuState *cpu);
int SpriteDraw_SingleSmall_M1X1(CpuState *cpu);
int bank_06_DD38_M0X1(CpuState *cpu);
int bank_06_DD38_M1X1(CpuState *cpu);
int Sprite_DrawThinAndTall_M0X1(CpuState *cpu);
int Sprite_DrawThinAndTall_M1X1(CpuState *cpu);
int bank_06_E41A_M0X1(CpuState *cpu);
int bank_06_E41A_M1X1(CpuState *cpu);
int Sprite_PrepOamCoordOrDoubleRet_M0X1(CpuState *cpu);
int Sprite_PrepOamCoordOrDoubleRet_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06DBF0, {nullptr, bank_06_DBF0_M0X1, nullptr, bank_06_DBF0_M1X1}, 0},
    {0x06DBF8, {nullptr, bank_06_DBF8_M0X1, nullptr, bank_06_DBF8_M1X1}, 0},
    {0x06DC10, {nullptr, SpriteDraw_SingleLarge_M0X1, nullptr, SpriteDraw_SingleLarge_M1X1}, 0},
    {0x06DC13,
     {nullptr, nullptr, Sprite_PrepAndDrawSingleLargeNoPrep_M1X0,
      Sprite_PrepAndDrawSingleLargeNoPrep_M1X1},
     0},
    {0x06DC54, {nullptr, nullptr, nullptr, bank_06_DC54_M1X1}, 0},
    {0x06DC5C, {nullptr, nullptr, SpriteDraw_Shadow_custom_M1X0, SpriteDraw_Shadow_custom_M1X1}, 0},
    {0x06DC64, {nullptr, nullptr, SpriteDraw_Shadow_M1X0, SpriteDraw_Shadow_M1X1}, 0},
    {0x06DC66, {nullptr, nullptr, bank_06_DC66_M1X0, bank_06_DC66_M1X1}, 0},
    {0x06DCEF, {nullptr, SpriteDraw_SingleSmall_M0X1, nullptr, SpriteDraw_SingleSmall_M1X1}, 0},
    {0x06DD38, {nullptr, bank_06_DD38_M0X1, nullptr, bank_06_DD38_M1X1}, 0},
    {0x06DD40, {nullptr, Sprite_DrawThinAndTall_M0X1, nullptr, Sprite_DrawThinAndTall_M1X1}, 0},
    {0x06E41A, {nullptr, bank_06_E41A_M0X1, nullptr, bank_06_E41A_M1X1}, 0},
    {0x06E41E,
     {nullptr, Sprite_PrepOamCoordOrDoubleRet_M0X1, nullptr, Sprite_PrepOamCoordOrDoubleRet_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kSlot = 3;
constexpr uint16_t kOam = 0x0840, kOamExt = 0x0A30;
// Main routines that call a drawer (JSR from $06:F0x0 or JSL), then mark $1F10.
constexpr uint32_t kCallLarge = 0x06F000, kCallSmall = 0x06F010, kCallThin = 0x06F020;
constexpr uint32_t kLongLarge = 0x06F030, kLongSmall = 0x06F040, kLongThin = 0x06F050;

uint8_t base_of(uint8_t type) { return uint8_t(type * 7 + 0x30); }
uint8_t char_at(uint8_t index) { return uint8_t(index ^ 0x5A); }

void build(GameFixture &fx, uint8_t base_override_type = 0xFF, uint8_t base_override = 0) {
  std::vector<uint8_t> bases(0xE0), chars(256);
  for (int t = 0; t < 0xE0; t++) bases[size_t(t)] = base_of(uint8_t(t));
  if (base_override_type != 0xFF) bases[base_override_type] = base_override;
  for (int i = 0; i < 256; i++) chars[size_t(i)] = char_at(uint8_t(i));
  fx.rom().put_bytes(0x06DA09, chars);
  fx.rom().put_bytes(0x06DB04, bases);
  for (const auto &[origin, source] : sprite_draw_code::sources()) fx.code(origin, source);
  fx.code(kCallLarge, "JSR $DC10\nINC $1F10\nRTS");
  fx.code(kCallSmall, "JSR $DCEF\nINC $1F10\nRTS");
  fx.code(kCallThin, "JSR $DD40\nINC $1F10\nRTS");
  fx.code(kLongLarge, "JSL $06DBF0\nPHB\nPLA\nSTA $1F11\nINC $1F10\nRTS");
  fx.code(kLongSmall, "JSL $06DBF8\nPHB\nPLA\nSTA $1F11\nINC $1F10\nRTS");
  fx.code(kLongThin, "JSL $06DD38\nPHB\nPLA\nSTA $1F11\nINC $1F10\nRTS");
  fx.code(0x09F1F8, "RTL");
  fx.start(kRows, kRowCount);
}

struct Sprite {
  int dx = 0x40, dy = 0x40;  // screen position (z = 0)
  uint8_t type = 0x12, frame = 2, props60 = 0, props40 = 1, state = 9, carry_step = 0;
  uint8_t paused_flags = 0;  // $0CAA: kept alive off screen
  uint8_t z = 0;
  uint8_t db = 0x06;
};

std::function<void(GameFixture &)> set_up(const Sprite &s) {
  return [s](GameFixture &f) {
    const uint16_t cam_x = 0x0300, cam_y = 0x0200;
    const uint16_t x = uint16_t(cam_x + s.dx), y = uint16_t(cam_y + s.dy + s.z);
    f.wram16(0x7E0FD8, x);
    f.wram16(0x7E0FDA, y);
    f.wram8(0x7E0D00 + kSlot, uint8_t(y));
    f.wram8(0x7E0D20 + kSlot, uint8_t(y >> 8));
    f.wram16(0x7E00E2, cam_x);
    f.wram16(0x7E00E8, cam_y);
    f.wram8(0x7E0F70 + kSlot, s.z);
    f.wram8(0x7E0CAA + kSlot, s.paused_flags);
    f.wram8(0x7E0F50 + kSlot, 0xC7);
    f.wram8(0x7E0B89 + kSlot, 0x30);
    f.wram8(0x7E0E20 + kSlot, s.type);
    f.wram8(0x7E0E21 + kSlot, 0x00);
    f.wram8(0x7E0DC0 + kSlot, s.frame);
    f.wram8(0x7E0E60 + kSlot, s.props60);
    f.wram8(0x7E0E40 + kSlot, s.props40);
    f.wram8(0x7E0DD0 + kSlot, s.state);
    f.wram8(0x7FFA1C + kSlot, s.carry_step);
    f.wram16(0x7E0090, kOam);
    f.wram16(0x7E0092, kOamExt);
    for (int i = 0; i < 0x100; i++) f.wram8(0x7E0000 + kOam + i, 0x55);
    for (int i = 0; i < 0x20; i++) f.wram8(0x7E0000 + kOamExt + i, 0x55);
    f.cpu().DB = s.db;
    f.cpu().X = kSlot;
  };
}

uint8_t oam(GameFixture &fx, int i) { return fx.wram8(0x7E0000 + kOam + i); }
uint8_t ext(GameFixture &fx, int i) { return fx.wram8(0x7E0000 + kOamExt + i); }
uint8_t expected_char(const Sprite &s) { return char_at(uint8_t(base_of(s.type) + s.frame)); }

void compare(GameFixture &fx, uint32_t entry, GameWidth w, const Sprite &s) {
  const auto prep = [&](GameFixture &f) {
    set_up(s)(f);
    f.set_width(w);
  };
  EXPECT_EQ(fx.compare_with_interpreter(entry, w, prep), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  EXPECT_EQ(fx.wram8(0x7E1F10), 1);
}

TEST(SpriteDrawers, SingleEntriesAndTheBand) {
  GameFixture fx;
  build(fx);
  struct C {
    int dx, dy;
    uint8_t x0, ext_large, ext_small;
    bool shown;
  };
  const C cases[] = {
      {-8, 0x40, 0xF8, 0x03, 0x01, true}, {0x100, 0x40, 0x00, 0x03, 0x01, true},
      {0x40, 239, 0x40, 0x02, 0x00, true}, {0x40, 240, 0x40, 0x02, 0x00, false},
      {0x40, -16, 0x40, 0x02, 0x00, true}, {0x40, -17, 0x40, 0x02, 0x00, false},
  };
  for (const C &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (w == kM1X1 ? " M1X1" : " M0X1"));
      Sprite s;
      s.dx = c.dx;
      s.dy = c.dy;
      for (bool large : {true, false}) {
        compare(fx, large ? kCallLarge : kCallSmall, w, s);
        EXPECT_EQ(oam(fx, 0), c.x0);
        EXPECT_EQ(ext(fx, 0), large ? c.ext_large : c.ext_small);
        EXPECT_EQ(oam(fx, 1), c.shown ? uint8_t(c.dy) : 0x55);
        EXPECT_EQ(oam(fx, 2), c.shown ? expected_char(s) : 0x55);
        EXPECT_EQ(oam(fx, 3), c.shown ? 0xC7 ^ 0x30 : 0x55);
        EXPECT_EQ(oam(fx, 4), 0x55);  // nothing past the entry, no shadow
        EXPECT_EQ(ext(fx, 1), 0x55);
      }
    }
  }
}

TEST(SpriteDrawers, CharacterLookupWrapsAtEightBits) {
  GameFixture fx;
  build(fx, 0x21, 0xFA);
  Sprite s;
  s.type = 0x21;
  s.frame = 9;
  compare(fx, kCallLarge, kM1X1, s);
  EXPECT_EQ(oam(fx, 2), char_at(0x03));
  // Thin and tall: T = $F5 gives $05 below.
  GameFixture fx2;
  build(fx2, 0x21, 0xEC);
  compare(fx2, kCallThin, kM1X1, s);
  EXPECT_EQ(oam(fx2, 2), char_at(0xF5));
  EXPECT_EQ(oam(fx2, 6), uint8_t(char_at(0xF5) + 0x10));
}

TEST(SpriteDrawers, ThinAndTall) {
  GameFixture fx;
  build(fx);
  struct C {
    int dx, dy;
    uint8_t y0, y1, ext;
  };
  const C cases[] = {
      {0x40, 0x40, 0x40, 0x48, 0x00}, {0x40, 235, 0xEB, 0xF0, 0x00},
      {-3, -20, 0xF0, 0xF4, 0x01},    {0x40, 232, 0xE8, 0xF0, 0x00},
      {0x40, 231, 0xE7, 0xEF, 0x00},
  };
  for (const C &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE(c.dy);
      Sprite s;
      s.dx = c.dx;
      s.dy = c.dy;
      compare(fx, kCallThin, w, s);
      EXPECT_EQ(oam(fx, 0), uint8_t(c.dx));
      EXPECT_EQ(oam(fx, 4), uint8_t(c.dx));
      EXPECT_EQ(oam(fx, 1), c.y0);
      EXPECT_EQ(oam(fx, 5), c.y1);
      EXPECT_EQ(oam(fx, 2), expected_char(s));
      EXPECT_EQ(oam(fx, 6), uint8_t(expected_char(s) + 0x10));
      EXPECT_EQ(oam(fx, 3), 0xC7 ^ 0x30);
      EXPECT_EQ(oam(fx, 7), 0xC7 ^ 0x30);
      EXPECT_EQ(ext(fx, 0), c.ext);
      EXPECT_EQ(ext(fx, 1), c.ext);
      EXPECT_EQ(oam(fx, 8), 0x55);
    }
  }
}

TEST(SpriteDrawers, OffScreenWritesNothingAndReturnsPastTheDrawer) {
  GameFixture fx;
  build(fx);
  for (uint32_t entry : {kCallLarge, kCallSmall, kCallThin, kLongLarge, kLongSmall, kLongThin}) {
    SCOPED_TRACE(entry);
    Sprite s;
    s.dx = 0x200;
    s.props60 = 0x10;
    s.db = entry >= kLongLarge ? 0x7E : 0x06;
    compare(fx, entry, kM1X1, s);
    for (int i = 0; i < 12; i++) EXPECT_EQ(oam(fx, i), 0x55);
    EXPECT_EQ(ext(fx, 0), 0x55);
    EXPECT_EQ(fx.wram8(0x7E0F00 + kSlot), 1);
    if (entry >= kLongLarge) {
      EXPECT_EQ(fx.wram8(0x7E1F11), 0x7E);
    }
  }
}

TEST(SpriteDrawers, LongEntriesDrawWithBank06AndRestoreTheBank) {
  GameFixture fx;
  build(fx);
  for (uint32_t entry : {kLongLarge, kLongSmall, kLongThin}) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      Sprite s;
      s.db = 0x7E;
      s.props60 = 0x10;
      compare(fx, entry, w, s);
      EXPECT_EQ(fx.wram8(0x7E1F11), 0x7E);
      EXPECT_EQ(oam(fx, 2), expected_char(s));
    }
  }
}

// The shadow after the drawers: offset 10 for 16x16 and thin-and-tall, 2 for
// the single 8x8 entry; entry n = $0E40 bits 0-4.
TEST(SpriteDrawers, DrawersEndWithTheShadow) {
  GameFixture fx;
  build(fx);
  struct C {
    uint32_t entry;
    uint8_t n, props60;
    int offset;
  };
  const C cases[] = {{kCallLarge, 1, 0x10, 10},
                     {kCallSmall, 1, 0x30, 2},
                     {kCallThin, 2, 0x10, 10},
                     {kCallLarge, 1, 0x30, 10}};
  for (const C &c : cases) {
    Sprite s;
    s.props40 = c.n;
    s.props60 = c.props60;
    s.z = 0x20;  // the shadow stays on the ground
    compare(fx, c.entry, kM1X1, s);
    const bool small = c.props60 & 0x20;
    const int at = 4 * c.n;
    EXPECT_EQ(oam(fx, at), 0x40);
    EXPECT_EQ(oam(fx, at + 1), uint8_t(0x40 + 0x20 + c.offset + (small ? 1 : 0)));
    EXPECT_EQ(oam(fx, at + 2), small ? 0x38 : 0x6C);
    EXPECT_EQ(oam(fx, at + 3), ((0xC7 ^ 0x30) & 0x30) | 0x08);
    EXPECT_EQ(ext(fx, c.n), small ? 0x00 : 0x02);
  }
}

TEST(SpriteShadow, FormsAndOmissions) {
  GameFixture fx;
  build(fx);
  struct C {
    const char *what;
    int sy;  // screen Y of the shadow (world Y + offset - camera)
    uint8_t n, props60, state, carry_step, paused, x_hi;
    bool drawn;
  };
  const C cases[] = {
      {"large", 0x50, 0, 0x00, 9, 0, 0, 0, true},
      {"small", 0x50, 0, 0x20, 9, 0, 0, 0, true},
      {"bottom edge", 239, 0, 0x00, 9, 0, 0, 0, true},
      {"past bottom", 240, 0, 0x00, 9, 0, 0, 0, false},
      {"top edge large", -16, 0, 0x00, 9, 0, 0, 0, true},
      {"top edge small", -16, 0, 0x20, 9, 0, 0, 0, true},
      {"past top", -17, 0, 0x00, 9, 0, 0, 0, false},
      {"small at -1", -1, 0, 0x20, 9, 0, 0, 0, true},
      {"paused", 0x50, 0, 0x00, 9, 0, 1, 0, false},
      {"carried step 3", 0x50, 0, 0x00, 0x0A, 3, 0, 0, false},
      {"carried step 2", 0x50, 0, 0x00, 0x0A, 2, 0, 0, true},
      {"step 3 not carried", 0x50, 0, 0x00, 9, 3, 0, 0, true},
      {"last entry", 0x50, 31, 0x00, 9, 0, 0, 0, true},
      {"x high bits dropped", 0x50, 2, 0x00, 9, 0, 0, 0xFE, true},
      {"x bit 8", 0x50, 2, 0x20, 9, 0, 0, 0x01, true},
  };
  for (const C &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(std::string(c.what) + (w == kM1X1 ? " M1X1" : " M1X0"));
      const auto prep = [&](GameFixture &f) {
        Sprite s;
        s.dy = c.sy - 10;
        s.props40 = uint8_t(0xE0 | c.n);
        s.props60 = c.props60;
        s.state = c.state;
        s.carry_step = c.carry_step;
        set_up(s)(f);
        for (int i = 0x80; i < 0x100; i++) f.wram8(0x7E0000 + kOam + i, 0x55);
        f.wram8(0x7E0F00 + kSlot, c.paused);
        f.wram8(0x7E0000, 0x77);
        f.wram8(0x7E0001, c.x_hi);
        f.wram8(0x7E0005, 0xFF);
        f.set_width(w);
        f.cpu().Y = 0x44;
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06DC64, w, prep), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      const bool small = c.props60 & 0x20;
      const int at = 4 * c.n;
      EXPECT_EQ(oam(fx, at), c.drawn ? 0x77 : 0x55);
      EXPECT_EQ(oam(fx, at + 1), c.drawn ? uint8_t(c.sy + (small ? 1 : 0)) : 0x55);
      EXPECT_EQ(oam(fx, at + 2), c.drawn ? (small ? 0x38 : 0x6C) : 0x55);
      EXPECT_EQ(oam(fx, at + 3), c.drawn ? 0x38 : 0x55);
      EXPECT_EQ(ext(fx, c.n), c.drawn ? ((c.x_hi & 1) | (small ? 0 : 2)) : 0x55);
      if (c.drawn) {
        EXPECT_EQ(fx.cpu().Y, c.n);
      }
      if (c.paused) {
        EXPECT_EQ(fx.cpu().Y, 0x44);
        EXPECT_EQ(fx.wram16(0x7E0002), uint16_t(0x0200 + c.sy));  // world Y + offset
      }
    }
  }
}

// The offset in A: unsigned, through the long entry too; DB kept.
TEST(SpriteShadow, CustomOffsetAndLongEntries) {
  GameFixture fx;
  build(fx);
  fx.code(0x06F060, "LDA $1F20\nJSL $06DC5C\nPHB\nPLA\nSTA $1F11\nINC $1F10\nRTS");
  fx.code(0x06F070, "JSL $06DC54\nPHB\nPLA\nSTA $1F11\nINC $1F10\nRTS");
  fx.start(kRows, kRowCount);
  for (uint8_t offset : {0x00, 0x30, 0xFF}) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      const auto prep = [&](GameFixture &f) {
        Sprite s;
        s.dy = 0x10;
        s.db = 0x7E;
        s.props40 = 0;
        set_up(s)(f);
        f.wram8(0x7E1F20, offset);
        f.set_width(w);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06F060, w, prep), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E1F11), 0x7E);
      if (offset < 0xE0) {
        EXPECT_EQ(oam(fx, 1), uint8_t(0x10 + offset));
      } else {
        EXPECT_EQ(oam(fx, 1), 0x55);  // 16 + 255 lies below the band
      }
    }
  }
  const auto prep = [](GameFixture &f) {
    Sprite s;
    s.dy = 0x10;
    s.db = 0x7E;
    s.props40 = 0;
    set_up(s)(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(0x06F070, kM1X1, prep), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  EXPECT_EQ(oam(fx, 1), 0x1A);
  EXPECT_EQ(fx.wram8(0x7E1F11), 0x7E);
}

// The drawer's second entry after the caller moved the pointers: offset Y.
TEST(SpriteDrawers, NoPrepEntryAtOffsetY) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X1, kM1X0}) {
    const auto prep = [&](GameFixture &f) {
      Sprite s;
      set_up(s)(f);
      f.wram16(0x7E0000, 0x0123);
      f.wram16(0x7E0002, 0x0030);
      f.wram8(0x7E0005, 0x21);
      f.set_width(w);
      f.cpu().Y = 8;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06DC13, w, prep), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(oam(fx, 8), 0x23);
    EXPECT_EQ(oam(fx, 9), 0x30);
    EXPECT_EQ(oam(fx, 10), expected_char(Sprite{}));
    EXPECT_EQ(oam(fx, 11), 0x21);
    EXPECT_EQ(ext(fx, 0), 0x03);
  }
}

}  // namespace
