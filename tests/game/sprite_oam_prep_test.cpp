// The OAM coordinate preparation of the sprite draw routines: the screen
// coordinates, the on-screen test with its bounds, the vertical exemption, the
// return past the caller off screen and the two entries that absorb it, and
// the widescreen side space. Natively and against the interpreter running the
// same instructions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/widescreen.h"
#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"

int Sprite_PrepOamCoord_M0X1(CpuState *cpu);
int Sprite_PrepOamCoord_M1X1(CpuState *cpu);
int bank_06_E41A_M0X1(CpuState *cpu);
int bank_06_E41A_M1X1(CpuState *cpu);
int Sprite_PrepOamCoordOrDoubleRet_M0X1(CpuState *cpu);
int Sprite_PrepOamCoordOrDoubleRet_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06E416, {nullptr, Sprite_PrepOamCoord_M0X1, nullptr, Sprite_PrepOamCoord_M1X1}, 0},
    {0x06E41A, {nullptr, bank_06_E41A_M0X1, nullptr, bank_06_E41A_M1X1}, 0},
    {0x06E41E,
     {nullptr, Sprite_PrepOamCoordOrDoubleRet_M0X1, nullptr, Sprite_PrepOamCoordOrDoubleRet_M1X1},
     0},
};

// A draw routine at $06:F010 called by a main routine at $06:F000: each marks
// in work RAM whether its code after the call ran ($1F10 main, $1F11 draw),
// and the main routine keeps the carry it got back at $1F12.
constexpr uint32_t kMain = 0x06F000;
const char *kCallers = R"(
        JSR draw
        LDA #$00
        ROL A
        STA $1F12
        INC $1F10
        RTS
        NOP
draw:   JSR $E41E
        INC $1F11
        RTS
)";
// A main routine calling a preparation entry that always comes back.
constexpr uint32_t kViaE41A = 0x06F100;
constexpr uint32_t kViaLong = 0x06F180;

constexpr uint8_t kSlot = 5;

struct Sprite {
  uint16_t x = 0x0100, y = 0x0100;  // world position
  uint16_t cam_x = 0x0080, cam_y = 0x0080;
  uint8_t z = 0, hitbox = 0, flags = 0, attr = 0x3B, prio = 0x10;
  uint16_t scratch04 = 0xAAAA;
};

void build(GameFixture &fx) {
  for (const auto &[origin, source] : sprite_draw_code::sources()) fx.code(origin, source);
  fx.code(kMain, kCallers);
  fx.code(kViaE41A, "JSR $E41A\nLDA #$00\nROL A\nSTA $1F12\nINC $1F10\nRTS");
  fx.code(kViaLong, "JSL $06E416\nLDA #$00\nROL A\nSTA $1F12\nINC $1F10\nRTS");
  // Sprite_KillSelf stand-in: counts its calls.
  fx.code(0x09F1F8, "INC $1F13\nRTL");
  fx.start(kRows, 3);
}

std::function<void(GameFixture &)> set_up(const Sprite &s) {
  return [s](GameFixture &f) {
    f.wram16(0x7E0FD8, s.x);
    f.wram16(0x7E0FDA, s.y);
    f.wram16(0x7E00E2, s.cam_x);
    f.wram16(0x7E00E8, s.cam_y);
    f.wram16(0x7E0004, s.scratch04);
    f.wram8(0x7E0F70 + kSlot, s.z);
    f.wram8(0x7E0F60 + kSlot, s.hitbox);
    f.wram8(0x7E0CAA + kSlot, s.flags);
    f.wram8(0x7E0F50 + kSlot, s.attr);
    f.wram8(0x7E0B89 + kSlot, s.prio);
    f.wram8(0x7E0F00 + kSlot, 0x07);
    f.wram8(0x7E0F01 + kSlot, 0x09);
    f.cpu().X = kSlot;
    f.cpu().Y = 0x33;
  };
}

TEST(SpriteOamPrep, LayoutOfTheInstructions) {
  Asm816 a(0x06E416);
  ASSERT_TRUE(a.assemble(sprite_draw_code::sources()[3].second)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("prep"), 0x06E41Eu);
  EXPECT_EQ(a.label("tail"), 0x06E45Fu);
  EXPECT_EQ(a.label("hmiss"), 0x06E476u);
  EXPECT_EQ(a.label("off"), 0x06E485u);
  EXPECT_EQ(a.label("drop"), 0x06E491u);
  EXPECT_EQ(a.pc(), 0x06E496u);
}

struct Case {
  const char *what;
  int dx, dy;  // screen X and Y0 relative to the camera
  uint8_t z, hitbox, flags;
  bool on_screen;
};

TEST(SpriteOamPrep, OnScreenTestAgainstTheInterpreter) {
  const Case cases[] = {
      {"centre", 0x40, 0x40, 0, 0, 0, true},
      {"left edge", -64, 10, 0, 0, 0, true},
      {"right edge", 303, 10, 0, 0, 0, true},
      {"past left", -65, 10, 0, 0, 0, false},
      {"past right", 304, 10, 0, 0, 0, false},
      {"top edge", 10, -64, 0, 0, 0, true},
      {"bottom edge", 10, 303, 0, 0, 0, true},
      {"past top", 10, -65, 0, 0, 0, false},
      {"past bottom", 10, 304, 0, 0, 0, false},
      {"altitude lifts, test ignores it", 10, 300, 32, 0, 0, true},
      {"high but below", 10, 310, 200, 0, 0, false},
      {"vertical miss exempted", 10, 400, 0, 0x20, 0, true},
      {"horizontal miss not exempted", 400, 10, 0, 0x20, 0, false},
      {"off screen kept alive", 400, 10, 0, 0, 0x80, false},
      {"vertical miss kept alive", 10, -200, 4, 0, 0x80, false},
  };
  GameFixture fx;
  build(fx);
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE(std::string(c.what) + (w == kM1X1 ? " M1X1" : " M0X1"));
      Sprite s;
      s.x = uint16_t(s.cam_x + c.dx);
      s.y = uint16_t(s.cam_y + c.dy);
      s.z = c.z;
      s.hitbox = c.hitbox;
      s.flags = c.flags;
      // The drawer is entered at the width under test.
      const auto prep = [&](GameFixture &f) {
        set_up(s)(f);
        f.set_width(w);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kMain, w, prep), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E1F10), 1);                       // the main routine goes on
      EXPECT_EQ(fx.wram8(0x7E1F11), c.on_screen ? 1 : 0);     // the drawer only on screen
      EXPECT_EQ(fx.wram8(0x7E1F12), c.on_screen ? 0 : 1);     // carry
      EXPECT_EQ(fx.wram8(0x7E0F00 + kSlot), c.on_screen ? 0 : 1);
      EXPECT_EQ(fx.wram8(0x7E0F01 + kSlot), w == kM0X1 ? 0 : 9);
      const bool killed = !c.on_screen && !(c.flags & 0x80);
      EXPECT_EQ(fx.wram8(0x7E1F13), killed ? 1 : 0);
      EXPECT_EQ(fx.wram16(0x7E0000), uint16_t(c.dx));
      EXPECT_EQ(fx.wram8(0x7E0004), 0);
      EXPECT_EQ(fx.wram8(0x7E0005), 0x3B ^ 0x10);
      EXPECT_EQ(fx.wram8(0x7E0FA8), uint8_t(c.dx));
      EXPECT_EQ(fx.cpu().Y, 0);
      const bool hmiss = c.dx < -64 || c.dx > 303;
      const uint16_t y = uint16_t(c.dy - (hmiss ? 0xAAAA : c.z));
      EXPECT_EQ(fx.wram16(0x7E0002), y);
      EXPECT_EQ(fx.wram8(0x7E0FA9), uint8_t(y));
    }
  }
}

TEST(SpriteOamPrep, EntriesThatAlwaysComeBack) {
  GameFixture fx;
  build(fx);
  for (uint32_t entry : {kViaE41A, kViaLong}) {
    for (int dx : {20, 500}) {
      SCOPED_TRACE(dx);
      Sprite s;
      s.x = uint16_t(s.cam_x + dx);
      EXPECT_EQ(fx.compare_with_interpreter(entry, kM1X1, set_up(s)), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E1F10), 1);
      EXPECT_EQ(fx.wram8(0x7E1F12), dx == 20 ? 0 : 1);
      EXPECT_EQ(fx.wram8(0x7E0F00 + kSlot), dx == 20 ? 0 : 1);
    }
  }
}

// The host's side space widens only the horizontal range, by at most 95.
TEST(SpriteOamPrep, WidescreenSideSpace) {
  GameFixture fx;
  build(fx);
  struct W {
    uint8_t active;
    int32_t extra;
    int dx, dy;
    bool on_screen;
  };
  const W cases[] = {
      {1, 40, -104, 0, true}, {1, 40, -105, 0, false}, {1, 40, 343, 0, true},
      {1, 40, 344, 0, false}, {1, 200, -159, 0, true}, {1, 200, -160, 0, false},
      {1, 200, 398, 0, true}, {1, 200, 399, 0, false}, {0, 40, -100, 0, false},
      {1, 0, -100, 0, false}, {1, -5, 310, 0, false},  {1, 40, 0, 320, false},
  };
  for (const W &c : cases) {
    SCOPED_TRACE(c.dx);
    g_ws_active = c.active;
    g_ws_extra = c.extra;
    Sprite s;
    s.x = uint16_t(s.cam_x + c.dx);
    s.y = uint16_t(s.cam_y + c.dy);
    set_up(s)(fx);
    fx.call(kMain, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E1F11), c.on_screen ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0F00 + kSlot), c.on_screen ? 0 : 1);
    fx.wram8(0x7E1F11, 0);
  }
  g_ws_active = 0;
  g_ws_extra = 0;
}

}  // namespace
