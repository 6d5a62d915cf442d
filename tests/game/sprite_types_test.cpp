// The sprite types among the shared sprite routines: the Deduzodadad babies,
// the damage exchange, the Divevivi, the Vezizor head and the leaping fish.
// Natively and against the interpreter running the same instructions; the
// callees of other subsystems are stand-ins, the tables invented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"
#include "support/sprite_types_code.h"

namespace {

uint32_t label(uint32_t origin, const char *source, const char *name) {
  Asm816 a(origin);
  EXPECT_TRUE(a.assemble(source)) << a.error();
  EXPECT_TRUE(a.finish()) << a.error();
  return name ? a.label(name) : a.pc();
}

TEST(SpriteTypes, LayoutOfTheInstructions) {
  using namespace sprite_types_code;
  struct L {
    uint32_t origin;
    const char *source, *name;
    uint32_t at;
  };
  const L labels[] = {
      {kBabiesOrigin, kBabies, "spawn", 0x06D818}, {kBabiesOrigin, kBabies, "next", 0x06D83E},
      {kBabyOrigin, kBaby, "alive", 0x06D85B},     {kBabyOrigin, kBaby, "draw", 0x06D863},
      {kBabyOrigin, kBaby, "nodraw", 0x06D866},    {kBabyOrigin, kBaby, "air", 0x06D882},
      {kBabyOrigin, kBaby, "exchange", 0x06D88B},  {kBabyOrigin, kBaby, nullptr, 0x06D892},
      {kDivevividOrigin, kDivevivi, "plain", 0x06D8AE},
      {kDivevividOrigin, kDivevivi, "frame", 0x06D8C9},
      {kDivevividOrigin, kDivevivi, "run", 0x06D8DD},
      {kDivevividOrigin, kDivevivi, "still", 0x06D8E5},
      {kDivevividOrigin, kDivevivi, nullptr, 0x06D8EE},
      {kSelectOrigin, kSelect, nullptr, 0x06D920}, {kDrawOrigin, kDraw, "piece", 0x06D964},
      {kDrawOrigin, kDraw, "yok", 0x06D98F},       {kDrawOrigin, kDraw, "tile", 0x06D9A2},
      {kDrawOrigin, kDraw, nullptr, 0x06D9C0},     {kHeadOrigin, kHead, "region", 0x06DDC7},
      {kHeadOrigin, kHead, "move", 0x06DDFA},      {kHeadOrigin, kHead, "retreat", 0x06DE10},
      {kHeadOrigin, kHead, "steer", 0x06DE2A},     {kHeadOrigin, kHead, "ydown", 0x06DE38},
      {kHeadOrigin, kHead, "xs", 0x06DE3B},        {kHeadOrigin, kHead, "xdown", 0x06DE48},
      {kHeadOrigin, kHead, "done", 0x06DE4B},      {kFishOrigin, kFish, "done", 0x06E2A6},
  };
  for (const L &l : labels) EXPECT_EQ(label(l.origin, l.source, l.name), l.at) << (l.name ? l.name : "end");
}

}  // namespace

int Deduzodadad_FormBabby_M1X1(CpuState *cpu);
int Sprite_10_DeduzodadadBaby_M1X1(CpuState *cpu);
int bank_06_D88B_M1X1(CpuState *cpu);
int Sprite_0D_Divevivi_M1X1(CpuState *cpu);
int Divevivi_SelectNewDirection_M1X0(CpuState *cpu);
int Divevivi_SelectNewDirection_M1X1(CpuState *cpu);
int DiveVivi_Draw_M0X1(CpuState *cpu);
int DiveVivi_Draw_M1X1(CpuState *cpu);
int Sprite_02_VezizorHead_M1X1(CpuState *cpu);
int Sprite_SpawnLeapingFish_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06D80E, {nullptr, nullptr, nullptr, ::Deduzodadad_FormBabby_M1X1}, 0},
    {0x06D853, {nullptr, nullptr, nullptr, ::Sprite_10_DeduzodadadBaby_M1X1}, 0},
    {0x06D88B, {nullptr, nullptr, nullptr, ::bank_06_D88B_M1X1}, 0},
    {0x06D89A, {nullptr, nullptr, nullptr, ::Sprite_0D_Divevivi_M1X1}, 0},
    {0x06D906,
     {nullptr, nullptr, ::Divevivi_SelectNewDirection_M1X0, ::Divevivi_SelectNewDirection_M1X1},
     0},
    {0x06D953, {nullptr, ::DiveVivi_Draw_M0X1, nullptr, ::DiveVivi_Draw_M1X1}, 0},
    {0x06DDB7, {nullptr, nullptr, nullptr, ::Sprite_02_VezizorHead_M1X1}, 0},
    {0x06E286, {nullptr, nullptr, nullptr, ::Sprite_SpawnLeapingFish_M1X1}, 0},
};

constexpr uint8_t kSlot = 3;

std::vector<uint8_t> pattern(int n, int mul, int add) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; i++) v.push_back(uint8_t(i * mul + add));
  return v;
}

void build(GameFixture &fx) {
  using namespace sprite_types_code;
  for (const auto &[origin, source] : sprite_draw_code::sources()) fx.code(origin, source);
  fx.code(kBabiesOrigin, kBabies);
  fx.code(kBabyOrigin, kBaby);
  fx.code(kDivevividOrigin, kDivevivi);
  fx.code(kSelectOrigin, kSelect);
  fx.code(kDrawOrigin, kDraw);
  fx.code(kHeadOrigin, kHead);
  fx.code(kFishOrigin, kFish);
  // Invented tables.
  fx.rom().put_bytes(0x06D802, {0x10, 0x20, 0x30, 0xF0, 0xE0, 0xD0, 0x01, 0x02, 0x03, 0xFF, 0xFE, 0xFD});
  fx.rom().put_bytes(0x06D892, {0x00, 0x01, 0x02, 0x01, 0x02, 0x04, 0x06, 0x08});
  fx.rom().put_bytes(0x06D8EE, pattern(24, 7, 0xF3));
  fx.rom().put_bytes(0x06D920, {0xF8, 0xFF, 0x00, 0x00, 0x08, 0x00, 0xFC, 0xFF, 0x04, 0x00, 0x00, 0x01});
  std::vector<uint8_t> tiles = pattern(18, 3, 0x40);
  tiles[4] = 0;  // frame 1 piece 1 hidden
  fx.rom().put_bytes(0x06D92C, tiles);
  fx.rom().put_bytes(0x06D93E, pattern(18, 0x10, 0x01));
  fx.rom().put_bytes(0x06D950, {0x02, 0x00, 0x02});
  fx.rom().put_bytes(0x06DDAF, {0x00, 0x40, 0x01, 0x41, 0x20, 0x21, 0x22, 0x23});
  fx.rom().put_bytes(0x06DA09, pattern(256, 1, 0));
  fx.rom().put_bytes(0x06DB04, pattern(0xE0, 1, 0));
  // Stand-ins.
  fx.code(0x0DBB7C, "STA $012E\nRTL");
  fx.code(0x1DF65D,
          "LDY #$0F\nlook: LDA $0DD0,Y\nBEQ found\nDEY\nBPL look\nLDA #$FF\nRTL\n"
          "found: LDA #$09\nSTA $0DD0,Y\nLDA $1F66\nSTA $0E20,Y\nTYA\nRTL");
  fx.code(0x09AE64, "LDA $0D10,X\nSTA $0D10,Y\nRTL");
  fx.code(0x06FF78, "RTS");
  fx.code(0x06E96C, "LDA $0F80,X\nCLC\nADC $0F70,X\nSTA $0F70,X\nRTS");
  fx.code(0x06E92C, "INC $1F60\nRTS");
  fx.code(0x06E4AB, "LDA $1F61\nSTA $0E70,X\nRTS");
  fx.code(0x06F2B4, "INC $1F62\nRTS");
  fx.code(0x06F145, "INC $1F63\nRTS");
  fx.code(0x1AFA0C, "RTL");
  fx.code(0x0DBA71, "LDA $1F64\nRTL");
  fx.code(0x06E991, "LDA #$F6\nSTA $00\nLDA #$0A\nSTA $01\nRTS");
  fx.code(0x06CF5D, "STZ $0D40,X\nSTZ $0D50,X\nRTS");
  fx.code(0x0DBA88, "INC $1F65\nRTL");
  fx.code(0x09F1F8, "RTL");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

// A slot on screen, active and not paused.
void on_screen(GameFixture &f) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram16(0x7E0FD8, 0x0140);
  f.wram16(0x7E0FDA, 0x0130);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E00E8, 0x0100);
  f.wram8(0x7E0DD0 + kSlot, 9);
  f.wram8(0x7E0D00 + kSlot, 0x30);
  f.wram8(0x7E0D20 + kSlot, 0x01);
  f.wram16(0x7E0090, 0x0820);
  f.wram16(0x7E0092, 0x0A28);
  f.wram8(0x7E0E40 + kSlot, 3);
}

void compare(GameFixture &fx, uint32_t entry, const std::function<void(GameFixture &)> &set_up,
             GameWidth w = kM1X1) {
  EXPECT_EQ(fx.compare_with_interpreter(entry, w, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(DeduzodadadBabies, SixBabiesFromTheTables) {
  GameFixture fx;
  build(fx);
  for (int free_slots : {16, 2}) {
    SCOPED_TRACE(free_slots);
    compare(fx, 0x06D80E, [&](GameFixture &f) {
      on_screen(f);
      f.wram8(0x7E1F66, 0x10);
      for (int s = 0; s < 16; s++) f.wram8(0x7E0DD0 + s, s < 16 - free_slots ? 9 : 0);
      f.wram8(0x7E0DD0 + kSlot, 9);
      f.wram8(0x7E0D10 + kSlot, 0x77);
    });
    EXPECT_EQ(fx.wram8(0x7E012E), 0x0C);
    EXPECT_EQ(fx.wram8(0x7E000D), 0xFF);
    EXPECT_EQ(fx.cpu().X, kSlot);
    const int made = free_slots == 16 ? 6 : 2;
    for (int k = 0; k < made; k++) {
      const int slot = 15 - k, index = 5 - k;
      EXPECT_EQ(fx.wram8(0x7E0D50 + slot), uint8_t(index < 3 ? 0x10 * (index + 1) : 0xF0 - 0x10 * (index - 3)));
      EXPECT_EQ(fx.wram8(0x7E0F80 + slot), 0x30);
      EXPECT_EQ(fx.wram8(0x7E0E80 + slot), 0xFF);
      EXPECT_EQ(fx.wram8(0x7E0D10 + slot), 0x77);
    }
  }
}

TEST(DeduzodadadBabies, LifeFlickerAndBounce) {
  struct C {
    uint8_t life, z, z_speed;
    bool drawn, acts;
  };
  const C cases[] = {{0x80, 0x05, 0x02, true, true}, {0x40, 0x00, 0x00, true, true},
                     {0x3F, 0x05, 0x02, false, true}, {0x3E, 0x05, 0x02, true, true},
                     {0x00, 0x05, 0x02, true, false}};
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    SCOPED_TRACE(int(c.life));
    compare(fx, 0x06D853, [&](GameFixture &f) {
      on_screen(f);
      f.wram8(0x7E0E20 + kSlot, 0x10);
      f.wram8(0x7E0E80 + kSlot, c.life);
      f.wram8(0x7E0F70 + kSlot, c.z);
      f.wram8(0x7E0F80 + kSlot, c.z_speed);
      f.wram8(0x7E0820, 0x55);
    });
    EXPECT_EQ(fx.wram8(0x7E0820) != 0x55, c.drawn);
    EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), c.life ? 9 : 0);
    EXPECT_EQ(fx.wram8(0x7E1F62), c.acts ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E1F63), c.acts ? 1 : 0);
    if (c.acts) {
      EXPECT_EQ(fx.wram8(0x7E0E80 + kSlot), uint8_t(c.life - 1));
      // Altitude speed lowered, then the move; a fall below 0 lands.
      const uint8_t z = uint8_t(c.z + c.z_speed - 1);
      EXPECT_EQ(fx.wram8(0x7E0F70 + kSlot), z & 0x80 ? 0 : z);
      EXPECT_EQ(fx.wram8(0x7E0F80 + kSlot), z & 0x80 ? 0x10 : uint8_t(c.z_speed - 1));
    }
  }
}

TEST(Divevivi, PlainAndElectricFrames) {
  struct C {
    uint8_t electric, counter, run_timer, frame, random;
  };
  const C cases[] = {{0, 0x08, 5, 0, 3}, {0, 0x18, 0, 1, 6}, {0x41, 0x10, 2, 1, 0},
                     {0x06, 0x00, 0, 4, 7}, {0, 0x00, 3, 2, 0}};
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    SCOPED_TRACE(int(c.counter));
    compare(fx, 0x06D89A, [&](GameFixture &f) {
      on_screen(f);
      f.wram8(0x7E0E20 + kSlot, 0x0D);
      f.wram8(0x7E0E00 + kSlot, c.electric);
      f.wram8(0x7E0E80 + kSlot, c.counter);
      f.wram8(0x7E0DF0 + kSlot, c.run_timer);
      f.wram8(0x7E0DC0 + kSlot, c.frame);
      f.wram8(0x7E0B89 + kSlot, 0x35);
      f.wram8(0x7E1F64, c.random);
      f.wram8(0x7E1F61, 0x03);
      f.wram8(0x7E0D50 + kSlot, 0x10);
    });
    const uint8_t phase = (c.counter >> 3) & 3;
    const uint8_t plain[] = {0x00, 0x01, 0x02, 0x01};
    EXPECT_EQ(fx.wram8(0x7E0DC0 + kSlot), uint8_t(plain[phase] + (c.electric ? 3 : 0)));
    const uint8_t colours[] = {0x02, 0x04, 0x06, 0x08};
    EXPECT_EQ(fx.wram8(0x7E0B89 + kSlot),
              c.electric ? uint8_t((0x35 & 0xF1) | colours[(c.electric >> 1) & 3]) : 0x35);
    EXPECT_EQ(fx.wram8(0x7E1F60), c.electric ? 0 : 1);  // moves only when plain
    EXPECT_EQ(fx.wram8(0x7E0E80 + kSlot), uint8_t(c.counter + 1));
    EXPECT_EQ(fx.wram8(0x7E1F62), 1);
    // The draw used the frame of the previous frame: three entries, shadow.
    EXPECT_EQ(fx.wram8(0x7E0822), c.frame == 1 ? 0x40 + 3 * 5 : uint8_t(0x40 + 3 * (3 * c.frame + 2)));
    if (c.run_timer == 0) {
      EXPECT_EQ(fx.wram8(0x7E0DF0 + kSlot), uint8_t((16 + c.random) * 7 + 0xF3));
    }
  }
}

TEST(Divevivi, DrawPiecesAndHiddenOnes) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (int dy : {0x30, 0xEC, -0x0C}) {
      SCOPED_TRACE(dy);
      compare(fx, 0x06D953, [&](GameFixture &f) {
        on_screen(f);
        f.wram16(0x7E0FD8, 0x01F8);  // screen X $F8: pieces cross bit 8
        f.wram16(0x7E0FDA, uint16_t(0x0100 + dy));
        f.wram8(0x7E0DC0 + kSlot, 1);
        f.set_width(w);
      }, w);
      // Piece 2 first: X $F8 + $0008 = $100 (bit 8), Y + $0100 hidden.
      EXPECT_EQ(fx.wram8(0x7E0820), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0821), 0xF0);
      EXPECT_EQ(fx.wram8(0x7E0A28), 0x03);
      // Piece 1: tile 0 hides it.
      EXPECT_EQ(fx.wram8(0x7E0825), 0xF0);
      EXPECT_EQ(fx.wram8(0x7E0826), 0x00);
      // Piece 0: X $F0, Y - 4.
      EXPECT_EQ(fx.wram8(0x7E0828), 0xF0);
      const int y0 = dy - 4;
      EXPECT_EQ(fx.wram8(0x7E0829), y0 + 16 < 0 || y0 > 239 ? 0xF0 : uint8_t(y0));
      EXPECT_EQ(fx.wram8(0x7E082A), uint8_t(0x40 + 3 * 3));
      EXPECT_EQ(fx.wram8(0x7E0A2A), 0x02);
    }
  }
}

TEST(VezizorHead, FollowsTheLayerAndSteers) {
  struct C {
    uint8_t timer, frame_counter, ys, xs, recoil, region;
    uint8_t ys_after, xs_after;
  };
  const C cases[] = {
      {0x04, 0, 0x02, 0x0A, 0, 0, 0x01, 0x0A},   // homing: target (F6, 0A)
      {0x05, 0, 0x02, 0x0A, 0, 0, 0x02, 0x0A},   // odd timer: no steering
      {0x00, 3, 0x02, 0x00, 0, 1, 0x03, 0xFF},   // retreat on its frame: target (0A, F6)
      {0x00, 2, 0x02, 0x00, 0, 0, 0x02, 0x00},   // not its frame
      {0x04, 0, 0xFE, 0xF6, 0, 0, 0xFD, 0xF7},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    SCOPED_TRACE(int(c.timer) * 100 + c.frame_counter);
    compare(fx, 0x06DDB7, [&](GameFixture &f) {
      on_screen(f);
      f.wram8(0x7E0E20 + kSlot, 0x02);
      f.wram8(0x7E00EE, 1);
      f.wram8(0x7E0F20 + kSlot, 0);
      f.wram8(0x7E0DF0 + kSlot, c.timer);
      f.wram8(0x7E001A, c.frame_counter);
      f.wram8(0x7E0D40 + kSlot, c.ys);
      f.wram8(0x7E0D50 + kSlot, c.xs);
      f.wram8(0x7E0E00 + kSlot, c.region);
      f.wram8(0x7E0E80 + kSlot, 0x18);
      f.wram8(0x7E0F50 + kSlot, 0x4E);
    });
    EXPECT_EQ(fx.wram8(0x7E0F20 + kSlot), 1);
    EXPECT_EQ(fx.wram8(0x7E1F65), c.region ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0F50 + kSlot), 0x0E | 0x41);
    EXPECT_EQ(fx.wram8(0x7E0DC0 + kSlot), 0x23);
    EXPECT_EQ(fx.wram8(0x7E0B89 + kSlot), 0x30);
    EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), c.ys_after);
    EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), c.xs_after);
  }
}

TEST(LeapingFish, SpawnAndMark) {
  GameFixture fx;
  build(fx);
  for (uint8_t caller : {0xD2, 0xEC}) {
    for (bool full : {false, true}) {
      compare(fx, 0x06E286, [&](GameFixture &f) {
        on_screen(f);
        f.wram8(0x7E0E20 + kSlot, caller);
        f.wram8(0x7E1F66, 0xD2);
        for (int s = 0; s < 16; s++) f.wram8(0x7E0DD0 + s, full || s != 12 ? 9 : 0);
        f.wram8(0x7E0D90 + 12, 0x11);
      });
      EXPECT_EQ(fx.cpu().X, kSlot);
      EXPECT_EQ(fx.wram8(0x7E0DD0 + 12), 9);
      EXPECT_EQ(fx.wram8(0x7E0D80 + 12), full ? 0 : 2);
      EXPECT_EQ(fx.wram8(0x7E0DF0 + 12), full ? 0 : 0x30);
      EXPECT_EQ(fx.wram8(0x7E0D90 + 12), !full && caller == 0xD2 ? 0xD2 : 0x11);
    }
  }
}

}  // namespace
