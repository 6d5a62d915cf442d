// The frame loop's own rules: which pad pictures keep their alpha, pointer
// positions divided into logical units, the drivers whose global mouse
// position is used, and the installation of the loop into the entry.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher_imgui_frame.h"
#include "support/temp_dir.h"

namespace {

std::string tga_header(int depth) {
  std::string h(18, '\0');
  h[2] = 2;
  h[16] = char(depth);
  return h + std::string(12, '\x7f');
}

TEST(LauncherFrameLoop, PadPictureAlphaOnlyFor32BitTga) {
  TempDir dir;
  struct Case {
    const char *name;
    std::string bytes;
    bool alpha;
  } cases[] = {
      {"pad32.tga", tga_header(32), true},
      {"pad24.tga", tga_header(24), false},
      {"short.tga", tga_header(32).substr(0, 17), false},
      {"pad.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, '\0'), false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(launcher_pad_picture_has_alpha(dir.write(c.name, c.bytes).c_str()), c.alpha)
        << c.name;
  EXPECT_FALSE(launcher_pad_picture_has_alpha(dir.file("missing.tga").c_str()));
  EXPECT_FALSE(launcher_pad_picture_has_alpha(nullptr));
}

TEST(LauncherFrameLoop, PointerPositionsAreDividedIntoLogicalUnits) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 101;
  launcher_scale_pointer_event(&motion, 2.0f);
  EXPECT_EQ(motion.motion.x, 150);
  EXPECT_EQ(motion.motion.y, 50);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONUP;
  click.button.x = 90;
  click.button.y = 60;
  launcher_scale_pointer_event(&click, 1.5f);
  EXPECT_EQ(click.button.x, 60);
  EXPECT_EQ(click.button.y, 40);

  SDL_Event same = click;
  launcher_scale_pointer_event(&same, 1.0f);
  EXPECT_EQ(same.button.x, 60);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  launcher_scale_pointer_event(&key, 2.0f);
  EXPECT_EQ(key.key.keysym.scancode, SDL_SCANCODE_A) << "other events are left alone";
}

TEST(LauncherFrameLoop, GlobalMouseOnlyForListedDrivers) {
  for (const char *yes : {"x11", "windows", "cocoa", "DIVE", "VMAN", "x11-extra"})
    EXPECT_TRUE(launcher_global_mouse_driver(yes)) << yes;
  for (const char *no : {"wayland", "kmsdrm", "dummy", "X11", "", static_cast<const char *>(nullptr)})
    EXPECT_FALSE(launcher_global_mouse_driver(no)) << (no ? no : "(null)");
}

}  // namespace

#include "launcher_test_util.h"

namespace {
TEST(LauncherFrameLoop, DisplayPresence) {
  struct Case {
    const char *display, *wayland, *driver;
    bool present;
  } cases[] = {
      {nullptr, nullptr, nullptr, false}, {":99", nullptr, nullptr, true},
      {"", "wayland-0", nullptr, true},   {"", "", "dummy", false},
      {nullptr, nullptr, "offscreen", false}, {nullptr, nullptr, "kmsdrm", true},
  };
  for (const Case &c : cases) {
    ScopedEnv d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland),
        v("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(launcher_display_present(), c.present)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.driver ? c.driver : "-");
  }
}
}  // namespace
