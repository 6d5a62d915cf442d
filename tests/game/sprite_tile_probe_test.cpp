// The sprite tile probe and the direction probes: the probe point indoors and
// outdoors with the room and area bounds, the removal of a sprite that leaves
// them, the two attribute tables, the per-type exceptions, slopes, the
// attributes $44 and $20, the collision bits and the push-back. Natively and
// against the interpreter running the same instructions; the attribute reader,
// the slope test and the damage routine are stand-ins, the tables invented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/sprite_tile_code.h"

int Sprite_CheckForTileInDirection_horizontal_M1X0(CpuState *cpu);
int Sprite_CheckForTileInDirection_horizontal_M1X1(CpuState *cpu);
int bank_06_E5DA_M1X0(CpuState *cpu);
int bank_06_E5DA_M1X1(CpuState *cpu);
int Sprite_CheckForTileInDirection_vertical_M1X0(CpuState *cpu);
int Sprite_CheckForTileInDirection_vertical_M1X1(CpuState *cpu);
int bank_06_E610_M1X0(CpuState *cpu);
int bank_06_E610_M1X1(CpuState *cpu);
int Sprite_CheckTileInDirection_M1X0(CpuState *cpu);
int Sprite_CheckTileInDirection_M1X1(CpuState *cpu);
int Sprite_CheckTileProperty_M0X0(CpuState *cpu);
int Sprite_CheckTileProperty_M0X1(CpuState *cpu);
int Sprite_CheckTileProperty_M1X0(CpuState *cpu);
int Sprite_CheckTileProperty_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06E5B8,
     {nullptr, nullptr, Sprite_CheckForTileInDirection_horizontal_M1X0,
      Sprite_CheckForTileInDirection_horizontal_M1X1},
     0},
    {0x06E5DA, {nullptr, nullptr, bank_06_E5DA_M1X0, bank_06_E5DA_M1X1}, 0},
    {0x06E5EE,
     {nullptr, nullptr, Sprite_CheckForTileInDirection_vertical_M1X0,
      Sprite_CheckForTileInDirection_vertical_M1X1},
     0},
    {0x06E610, {nullptr, nullptr, bank_06_E610_M1X0, bank_06_E610_M1X1}, 0},
    {0x06E72F,
     {nullptr, nullptr, Sprite_CheckTileInDirection_M1X0, Sprite_CheckTileInDirection_M1X1},
     0},
    {0x06E73C,
     {Sprite_CheckTileProperty_M0X0, Sprite_CheckTileProperty_M0X1, Sprite_CheckTileProperty_M1X0,
      Sprite_CheckTileProperty_M1X1},
     0},
};

constexpr uint8_t kSlot = 4;

// Invented tables: probe offsets (54 words each), direction bits and push
// offsets, the alternate classes (attribute AND 7) and the general classes
// (0 below 8 and for $12, else 1).
int16_t x_offset(int entry) { return int16_t(entry * 3 - 40); }
int16_t y_offset(int entry) { return int16_t(30 - entry * 2); }
const uint8_t kDirBit[4] = {0x08, 0x04, 0x02, 0x01};
const int16_t kPush[4] = {2, -2, 0x101, -1};

void build(GameFixture &fx) {
  std::vector<uint8_t> xs, ys;
  for (int i = 0; i < 54; i++) {
    xs.push_back(uint8_t(x_offset(i)));
    xs.push_back(uint8_t(uint16_t(x_offset(i)) >> 8));
    ys.push_back(uint8_t(y_offset(i)));
    ys.push_back(uint8_t(uint16_t(y_offset(i)) >> 8));
  }
  fx.rom().put_bytes(0x06E64B, xs);
  fx.rom().put_bytes(0x06E6B7, ys);
  std::vector<uint8_t> dirs(kDirBit, kDirBit + 4);
  for (int d = 0; d < 4; d++) dirs.push_back(uint8_t(kPush[d]));
  for (int d = 0; d < 4; d++) dirs.push_back(uint8_t(uint16_t(kPush[d]) >> 8));
  fx.rom().put_bytes(0x06E723, dirs);
  // The general table runs on past 256 entries (an index with a high byte
  // reaches there), blocking attribute $105.
  std::vector<uint8_t> alt(256), general(512);
  for (int a = 0; a < 512; a++) {
    if (a < 256) alt[size_t(a)] = uint8_t(a & 7);
    general[size_t(a)] = (a & 0xFF) < 8 || (a & 0xFF) == 0x12 ? 0 : 1;
  }
  general[0x105] = 1;
  fx.rom().put_bytes(0x0DB971, alt);
  fx.rom().put_bytes(0x1DF6CF, general);
  fx.code(sprite_tile_code::kDirectionOrigin, sprite_tile_code::kDirection);
  fx.code(sprite_tile_code::kProbeOrigin, sprite_tile_code::kProbe);
  // Stand-ins: the attribute reader answers $1F30, the slope test answers
  // bit 0 of $1F31 (and counts in $1F34), the damage routine counts in $1F32
  // and leaves $1F33 as the damage timer.
  fx.code(0x06E883, "LDA $1F30\nSTA $0FA5\nLDY $1F36\nRTS");
  fx.code(0x06E8FE, "INC $1F34\nLDA $1F31\nLSR A\nLDY $1F36\nRTS");
  fx.code(0x06ECE0, "INC $1F32\nLDA $1F33\nSTA $0EF0,X\nRTL");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

struct Probe {
  uint8_t indoors = 1;
  uint16_t x16 = 0x0150, y16 = 0x0120;
  uint8_t attr = 0x09, flags0caa = 0, flags0be0 = 0, type = 0x40, aux0e90 = 0, props0e40 = 0;
  uint8_t recoil = 0, hitbox = 0, ce2 = 0, damage = 0, slope = 0, state = 9;
  uint16_t area_x = 0x0100, area_y = 0x0100, area_w = 0x0100, area_h = 0x0100;
};

std::function<void(GameFixture &)> set_up(const Probe &p, GameWidth w, uint16_t y,
                                         uint16_t scratch08) {
  return [=](GameFixture &f) {
    f.wram8(0x7E001B, p.indoors);
    f.wram8(0x7E001C, 0);
    f.wram16(0x7E0FD8, p.x16);
    f.wram16(0x7E0FDA, p.y16);
    f.wram16(0x7E0FB8, p.area_w);
    f.wram16(0x7E0FBA, p.area_h);
    f.wram16(0x7E0FBC, p.area_x);
    f.wram16(0x7E0FBE, p.area_y);
    f.wram8(0x7E1F30, p.attr);
    f.wram8(0x7E1F31, p.slope);
    f.wram8(0x7E1F33, p.damage);
    f.wram16(0x7E1F36, 0x5A77);  // the stand-ins load Y from here
    f.wram8(0x7E0CAA + kSlot, p.flags0caa);
    f.wram8(0x7E0BE0 + kSlot, p.flags0be0);
    f.wram8(0x7E0E20 + kSlot, p.type);
    f.wram8(0x7E0E90 + kSlot, p.aux0e90);
    f.wram8(0x7E0E40 + kSlot, p.props0e40);
    f.wram8(0x7E0EA0 + kSlot, p.recoil);
    f.wram8(0x7E0B6B + kSlot, p.hitbox);
    f.wram8(0x7E0CE2 + kSlot, p.ce2);
    f.wram8(0x7E0DD0 + kSlot, p.state);
    f.wram16(0x7E0008, scratch08);
    f.set_width(w);
    f.cpu().DB = 0x06;
    f.cpu().A = 0;  // its high byte takes part in 16-bit-index transfers
    f.cpu().X = kSlot;
    f.cpu().Y = y;
  };
}

TEST(SpriteTileProbe, LayoutOfTheInstructions) {
  Asm816 a(sprite_tile_code::kProbeOrigin);
  ASSERT_TRUE(a.assemble(sprite_tile_code::kProbe)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"probe", 0x06E73C},  {"outdoor", 0x06E773}, {"bounds", 0x06E797}, {"gone", 0x06E7A6},
      {"inside", 0x06E7AB}, {"ablock", 0x06E7D8},  {"alt4", 0x06E7DA},   {"apass", 0x06E7E3},
      {"types", 0x06E7E5},  {"others", 0x06E802},  {"only89", 0x06E812}, {"only9", 0x06E81C},
      {"general", 0x06E820}, {"flat", 0x06E83D},   {"a44", 0x06E853},    {"blockd", 0x06E872},
      {"pass", 0x06E877},   {"exit", 0x06E878}};
  for (const auto &[name, at] : labels) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x06E87Bu);
  Asm816 b(sprite_tile_code::kDirectionOrigin);
  ASSERT_TRUE(b.assemble(sprite_tile_code::kDirection)) << b.error();
  ASSERT_TRUE(b.finish()) << b.error();
  EXPECT_EQ(b.label("hpush"), 0x06E5DAu);
  EXPECT_EQ(b.label("hret"), 0x06E5EDu);
  EXPECT_EQ(b.label("vpush"), 0x06E610u);
  EXPECT_EQ(b.label("vret"), 0x06E623u);
  EXPECT_EQ(b.pc(), 0x06E624u);
}

struct Case {
  const char *what;
  Probe p;
  bool blocked;
};

Probe with(std::function<void(Probe &)> change) {
  Probe p;
  change(p);
  return p;
}

TEST(SpriteTileProbe, AnswersAgainstTheInterpreter) {
  const Case cases[] = {
      {"general class 0", with([](Probe &p) { p.attr = 0x05; }), false},
      {"general class 1", with([](Probe &p) { p.attr = 0x30; }), true},
      {"slope, test says blocked", with([](Probe &p) { p.attr = 0x11; p.slope = 1; }), true},
      {"slope, test says free", with([](Probe &p) { p.attr = 0x13; p.slope = 0; }), false},
      {"slope with class 0", with([](Probe &p) { p.attr = 0x12; p.slope = 1; }), false},
      {"$44 damages a recoiling sprite",
       with([](Probe &p) { p.attr = 0x44; p.recoil = 5; p.damage = 3; }), true},
      {"$44 no damage dealt", with([](Probe &p) { p.attr = 0x44; p.recoil = 5; }), true},
      {"$44 not recoiling", with([](Probe &p) { p.attr = 0x44; p.damage = 3; }), true},
      {"$44 $0CE2 bit 7", with([](Probe &p) { p.attr = 0x44; p.recoil = 5; p.ce2 = 0x80; }), true},
      {"$20 recoiling with bit 0", with([](Probe &p) { p.attr = 0x20; p.recoil = 1; p.hitbox = 0x31; }), false},
      {"$20 without bit 0", with([](Probe &p) { p.attr = 0x20; p.recoil = 1; p.hitbox = 0x30; }), true},
      {"$20 not recoiling", with([](Probe &p) { p.attr = 0x20; p.hitbox = 0x01; }), true},
      {"alternate class 4 outdoors",
       with([](Probe &p) { p.indoors = 0; p.flags0caa = 0x08; p.attr = 0x0C; }), false},
      {"alternate class 4 indoors", with([](Probe &p) { p.flags0caa = 0x08; p.attr = 0x0C; }), false},
      {"alternate class 0", with([](Probe &p) { p.flags0caa = 0x08; p.attr = 0x30; }), false},
      {"alternate class 1", with([](Probe &p) { p.flags0caa = 0x08; p.attr = 0x09; }), true},
      {"alternate slope", with([](Probe &p) { p.flags0caa = 0x08; p.attr = 0x11; p.slope = 1; }), true},
      {"type $94 attribute 8", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x94; p.attr = 8; }), false},
      {"type $94 attribute 5", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x94; p.attr = 5; }), true},
      {"type $94 busy: general",
       with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x94; p.aux0e90 = 1; p.attr = 5; }), false},
      {"type $D2 attribute 9", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0xD2; p.attr = 9; }), false},
      {"type $8A attribute 8: general",
       with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x8A; p.attr = 8; }), true},
      {"type $81 attribute 9", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x81; p.attr = 9; }), false},
      {"type $9A attribute 3", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x9A; p.attr = 3; }), true},
      {"type $E3 without the flag", with([](Probe &p) { p.type = 0xE3; p.attr = 9; }), true},
      {"below the room", with([](Probe &p) { p.y16 = 0x01F7; p.attr = 0x05; }), true},
      {"below the room, removed",
       with([](Probe &p) { p.y16 = 0x01F7; p.attr = 0x05; p.props0e40 = 0x40; }), false},
      {"left of the room", with([](Probe &p) { p.x16 = 0x0000; p.attr = 0x05; }), true},
      {"outdoors inside", with([](Probe &p) { p.indoors = 0; p.x16 = 0x0180; p.y16 = 0x0180; p.attr = 5; }), false},
      {"outdoors right of the area",
       with([](Probe &p) { p.indoors = 0; p.x16 = 0x0210; p.y16 = 0x0180; p.attr = 5; }), true},
      {"outdoors above the area",
       with([](Probe &p) { p.indoors = 0; p.x16 = 0x0180; p.y16 = 0x00F0; p.attr = 5; }), true},
  };
  GameFixture fx;
  build(fx);
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE(std::string(c.what) + (w == kM1X1 ? " M1X1" : " M0X1"));
      EXPECT_EQ(fx.compare_with_interpreter(0x06E73C, w, set_up(c.p, w, 0x14, 0x0003)), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.cpu().c, c.blocked ? 1 : 0);
      EXPECT_EQ(fx.cpu().Y, 0x03);
      EXPECT_EQ(fx.cpu().m, 1);
    }
  }
}

// Exact effects of a few answers.
TEST(SpriteTileProbe, EffectsOnTheSlot) {
  GameFixture fx;
  build(fx);
  // Probe entry 10: offsets (-10, +10) from the masked room position.
  Probe p = with([](Probe &q) { q.attr = 0x44; q.recoil = 5; q.damage = 3; });
  set_up(p, kM1X1, 0x14, 0x0002)(fx);
  fx.call(0x06E73C, kM1X1);
  fx.expect_wram_changes({{0x7E0000, 0x2A},  // Y: $128 + 10 - 8 = $12A
                          {0x7E0001, 0x01},
                          {0x7E0002, 0x46},  // X: $158 - 10 - 8 = $146
                          {0x7E0003, 0x01},
                          {0x7E0FA5, 0x44},
                          {0x7E1F32, 0x01},
                          {0x7E0EF0 + kSlot, 0x99},
                          {0x7E0EA0 + kSlot, 0x00}});
  // Out of the room with bit 6: the slot is freed, no attribute read.
  p = with([](Probe &q) { q.y16 = 0x01F7; q.props0e40 = 0x40; });
  set_up(p, kM1X1, 0x14, 0x0002)(fx);
  fx.wram8(0x7E0FA5, 0x66);
  fx.call(0x06E73C, kM1X1);
  EXPECT_EQ(fx.cpu().c, 0);
  EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), 0);
  EXPECT_EQ(fx.wram8(0x7E0FA5), 0x66);
  // Alternate class 4 outdoors marks $0E90.
  p = with([](Probe &q) { q.indoors = 0; q.x16 = 0x0180; q.y16 = 0x0180; q.flags0caa = 8; q.attr = 0x0C; });
  set_up(p, kM1X1, 0x14, 0x0002)(fx);
  fx.call(0x06E73C, kM1X1);
  EXPECT_EQ(fx.cpu().c, 0);
  EXPECT_EQ(fx.wram8(0x7E0E90 + kSlot), 4);
}

// With 16-bit index registers the save of X and the loads and compares of Y
// stay byte-wide: Y comes back as the byte of scratch_08.
TEST(SpriteTileProbe, SixteenBitIndexVariants) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X0, kM0X0}) {
    for (const Case &c : {Case{"type $94 attribute 9", with([](Probe &p) { p.flags0be0 = 0x40; p.type = 0x94; p.attr = 9; }), false},
                          Case{"general class 1", with([](Probe &p) { p.attr = 0x30; }), true},
                          Case{"general class 0, but the index has high byte 1", with([](Probe &p) { p.attr = 0x05; }), true}}) {
      SCOPED_TRACE(c.what);
      set_up(c.p, w, 0x0014, 0xAB03)(fx);
      fx.call(0x06E73C, w);
      EXPECT_EQ(fx.cpu().c, c.blocked ? 1 : 0);
      EXPECT_EQ(fx.cpu().Y, 0x0003);
      EXPECT_EQ(fx.cpu().X, kSlot);
    }
  }
}

// The bytes the interpreter runs are 8-bit-index code: the 16-bit-index
// variants, whose byte-wide saves and loads differ from those bytes, run
// natively only.
void check_run(GameFixture &fx, uint32_t entry, GameWidth w,
               const std::function<void(GameFixture &)> &prep) {
  if (w == kM1X1) {
    EXPECT_EQ(fx.compare_with_interpreter(entry, w, prep), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  } else {
    prep(fx);
    fx.call(entry, w);
  }
}

TEST(SpriteTileProbe, DirectionProbeIndex) {
  GameFixture fx;
  build(fx);
  // Class 0 direction 3 probes entry 3; class 12 direction 0 entry 48:
  // the point shows which offsets were used.
  for (auto [hitbox, dir, entry] : {std::tuple{0x00, 3, 3}, std::tuple{0xC0, 0, 48}, std::tuple{0x51, 2, 22}}) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      Probe p = with([&](Probe &q) { q.hitbox = uint8_t(hitbox); q.attr = 5; });
      check_run(fx, 0x06E72F, w, set_up(p, w, uint16_t(dir), 0));
      EXPECT_EQ(fx.wram16(0x7E0000), uint16_t(0x128 + y_offset(entry) - 8));
      EXPECT_EQ(fx.wram16(0x7E0002), uint16_t(0x158 + x_offset(entry) - 8));
      EXPECT_EQ(fx.cpu().Y, uint16_t(dir));
      EXPECT_EQ(fx.wram8(0x7E0008), uint8_t(dir));
    }
  }
}

TEST(SpriteTileProbe, CollisionBitsAndPushBack) {
  struct C {
    const char *what;
    uint32_t entry;
    uint8_t dir, attr, subtype, recoil, before;
    int pushes;
  };
  const C cases[] = {
      {"free right", 0x06E5B8, 3, 0x06, 0, 0, 0x10, 0},
      {"blocked right", 0x06E5B8, 3, 0x30, 0, 0, 0x10, 1},
      {"blocked left recoiling", 0x06E5B8, 2, 0x30, 0, 7, 0x04, 3},
      {"blocked, subtype 5", 0x06E5B8, 3, 0x30, 0x0D, 7, 0x00, 0},
      {"blocked, subtype 4", 0x06E5B8, 3, 0x30, 0x0C, 0, 0x00, 1},
      {"blocked up", 0x06E5EE, 0, 0x30, 0, 0, 0x01, 1},
      {"blocked down recoiling", 0x06E5EE, 1, 0x30, 0, 1, 0x00, 3},
      {"blocked down, subtype 7", 0x06E5EE, 1, 0x30, 0xFF, 0, 0x00, 0},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(std::string(c.what) + (w == kM1X1 ? " M1X1" : " M1X0"));
      Probe p = with([&](Probe &q) { q.attr = c.attr; q.recoil = c.recoil; });
      const auto prep = [&](GameFixture &f) {
        set_up(p, w, c.dir, 0)(f);
        f.wram8(0x7E0E30 + kSlot, c.subtype);
        f.wram8(0x7E0E70 + kSlot, c.before);
        f.wram8(0x7E0D10 + kSlot, 0xFF);
        f.wram8(0x7E0D30 + kSlot, 0x01);
        f.wram8(0x7E0D00 + kSlot, 0x80);
        f.wram8(0x7E0D20 + kSlot, 0x02);
      };
      check_run(fx, c.entry, w, prep);
      const bool blocked = c.attr >= 8;
      EXPECT_EQ(fx.wram8(0x7E0E70 + kSlot), uint8_t(c.before | (blocked ? kDirBit[c.dir] : 0)));
      const bool horizontal = c.entry == 0x06E5B8;
      const uint16_t x = uint16_t(0x01FF + (horizontal ? c.pushes * kPush[c.dir] : 0));
      const uint16_t y = uint16_t(0x0280 + (horizontal ? 0 : c.pushes * kPush[c.dir]));
      EXPECT_EQ(fx.wram8(0x7E0D10 + kSlot) | fx.wram8(0x7E0D30 + kSlot) << 8, x);
      EXPECT_EQ(fx.wram8(0x7E0D00 + kSlot) | fx.wram8(0x7E0D20 + kSlot) << 8, y);
      EXPECT_EQ(fx.cpu().Y, c.dir);
    }
  }
}

}  // namespace
