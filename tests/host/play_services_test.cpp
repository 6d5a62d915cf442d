// The host's reach of the play services, frame by frame on a machine that
// counts frames: Select+L and Backspace open the rewind strip, Select+R the
// slot menu, their panels are placed over the picture, run-ahead presents
// from inside the run, and the settings menu's entries lead to them.
#include "host/play_services.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/overlay_present.h"
#include "host/settings_menu.h"
#include "host/vexal_rewind.h"
#include "host/vexal_runahead.h"
#include "host/vexal_savestate_menu.h"
#include "runtime/battery_save.h"
#include "runtime/cpu_state.h"
#include "platform/fs.h"
#include "support/frame_counter_machine.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kB = 1u << 0, kSelect = 1u << 2, kStart = 1u << 3, kDown = 1u << 5,
                   kLeft = 1u << 6, kRight = 1u << 7, kA = 1u << 8, kL = 1u << 10,
                   kR = 1u << 11;

int s_presents = 0;
void present() {
  s_presents++;
}

class PlayServices : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VIDIDUDURAV_REWIND_INTERVAL", "1", 1);
    setenv("VIDIDUDURAV_REWIND_DEPTH", "8", 1);
    unsetenv("VIDIDUDURAV_RUNAHEAD");
    vexal_rewind_shutdown();
    vexal_runahead_reset();
    vexal_savestate_menu_reset();
    RtlSetSaveRoot(dir_.path().c_str());
    image_ = frame_counter_image();
    ASSERT_NE(frame_counter_machine(image_), nullptr);
    testing::internal::CaptureStderr();
    play_services_init(present);
    testing::internal::GetCapturedStderr();
    s_presents = 0;
  }
  void TearDown() override {
    settings_menu_shutdown();
    play_services_shutdown();
    vexal_runahead_reset();
    vexal_savestate_menu_reset();
    unsetenv("VIDIDUDURAV_REWIND_INTERVAL");
    unsetenv("VIDIDUDURAV_REWIND_DEPTH");
    RtlRegisterGame(nullptr);
    vexal_generic_frame_driver_reset();
    RtlSetSaveRoot(nullptr);
  }
  // One host frame as the frame loop runs it; returns the word the game saw
  // (or ~0 when the game was held).
  uint32_t frame(uint32_t word) {
    uint32_t seen = 0, guest = 0;
    uint32_t result = ~0u;
    if (!settings_menu_pad(word, &seen) && play_services_begin_frame(seen, now_, &guest)) {
      if (!play_services_run_frame(guest, true)) s_presents++;
      result = guest;
    } else {
      s_presents++;
    }
    play_services_note_picture(picture_.data(), 256, 224);
    play_services_update_overlays(256, 224);
    now_ += 16;
    return result;
  }
  TempDir dir_;
  std::vector<uint8_t> image_;
  std::vector<uint32_t> picture_ = std::vector<uint32_t>(256 * 224, 0xff336699u);
  uint32_t now_ = 5000;
};

TEST_F(PlayServices, SelectLOpensTheRewindStripAndAResumesFromTheChosenMoment) {
  for (int f = 0; f < 6; f++) frame(0);
  ASSERT_EQ(frame_counter_value(g_ram), 6);
  EXPECT_EQ(frame(kSelect | kL), ~0u);
  ASSERT_TRUE(vexal_rewind_is_open());
  ASSERT_EQ(g_host_overlay_count, 1);
  EXPECT_EQ(g_host_overlays[0].w, 512);
  EXPECT_EQ(g_host_overlays[0].h, 176);
  EXPECT_FLOAT_EQ(g_host_overlays[0].y0, 1.0f - 88.0f / 224);
  EXPECT_FLOAT_EQ(g_host_overlays[0].y1, 1.0f);
  frame(0);
  frame(kLeft);
  frame(0);
  frame(kLeft);
  EXPECT_EQ(vexal_rewind_selected(), 2);
  frame(0);
  EXPECT_EQ(frame(kA), ~0u);
  EXPECT_FALSE(vexal_rewind_is_open());
  EXPECT_EQ(frame_counter_value(g_ram), 4);  // two snapshots back from frame 6
  // A stays away from the game until released.
  EXPECT_EQ(frame(kA) & kA, 0u);
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(frame(kA) & kA, kA);
  EXPECT_EQ(g_host_overlay_count, 0);
}

TEST_F(PlayServices, KeysOpenAndCloseTheStripAndDriveTheSlotMenu) {
  EXPECT_FALSE(play_services_key(8, true, false));  // Backspace: nothing to rewind yet
  for (int f = 0; f < 3; f++) frame(0);
  EXPECT_TRUE(play_services_key(8, true, false));
  EXPECT_TRUE(vexal_rewind_is_open());
  EXPECT_FALSE(play_services_key('a', true, false));
  EXPECT_TRUE(play_services_key(27, true, false));
  EXPECT_FALSE(vexal_rewind_is_open());
  EXPECT_FALSE(play_services_key(27, true, false));

  frame(kSelect | kR);
  ASSERT_TRUE(vexal_savestate_menu_is_open());
  ASSERT_EQ(g_host_overlay_count, 1);
  EXPECT_EQ(g_host_overlays[0].w, 512);
  EXPECT_EQ(g_host_overlays[0].h, 448);
  EXPECT_FLOAT_EQ(g_host_overlays[0].x1, 1.0f);
  EXPECT_FLOAT_EQ(g_host_overlays[0].y1, 1.0f);
  EXPECT_TRUE(play_services_key('3', true, false));
  EXPECT_EQ(vexal_savestate_menu_selected(), 2);
  frame(0);
  frame(kB);
  EXPECT_FALSE(vexal_savestate_menu_is_open());
}

TEST_F(PlayServices, HotkeySaveGetsTheThumbnailOfThePicture) {
  frame(0);
  ASSERT_TRUE(RtlSaveLoad(1, 2));
  play_services_slot_saved(2);
  char path[256];
  RtlSaveSlotPath(2, path, sizeof path);
  EXPECT_EQ(plat_file_size(std::string(path) + ".thumb"), 57356);
  EXPECT_TRUE(vexal_savestate_menu_has_thumb(2));
}

TEST_F(PlayServices, RunAheadPresentsFromInsideTheRun) {
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(1);
  for (int f = 0; f < 5; f++) frame(0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s_presents, 5);  // one present a frame, each from the capture
  EXPECT_EQ(frame_counter_value(g_ram), 5);
}

TEST_F(PlayServices, SettingsMenuHoldsTheGameAndItsEntriesReachTheServices) {
  settings_menu_init(nullptr, false);
  for (int f = 0; f < 4; f++) frame(0);
  EXPECT_EQ(frame(kSelect | kStart), ~0u);
  ASSERT_TRUE(settings_menu_is_open());
  std::vector<uint32_t> shown(256 * 224, 0);
  settings_menu_draw_soft(shown.data(), 256, 224, 256 * 4);
  EXPECT_NE(shown[112 * 256 + 128], 0u);  // the panel is drawn over the picture
  frame(0);
  for (int f = 0; f < 5; f++) frame(0);
  EXPECT_EQ(frame_counter_value(g_ram), 4);  // held while open
  // Sections: Audio, System, Play. Into Play; its third row is Run-ahead.
  for (uint32_t b : {kDown, 0u, kDown, 0u, kA, 0u, kDown, 0u, kDown, 0u, kRight, 0u}) frame(b);
  EXPECT_EQ(vexal_runahead_frames(), 1);
  for (uint32_t b : {kLeft, 0u}) frame(b);
  EXPECT_EQ(vexal_runahead_frames(), 0);
  // Rewind (the second row) closes the menu and opens the strip.
  frame(1u << 4);  // Up
  frame(0);
  frame(kA);
  EXPECT_FALSE(settings_menu_is_open());
  EXPECT_TRUE(vexal_rewind_is_open());
  frame(0);
  frame(kB);
  EXPECT_FALSE(vexal_rewind_is_open());
  frame(0);
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(frame_counter_value(g_ram), 6);
}

SDL_Event key_down(SDL_Keycode key) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = key;
  return ev;
}

TEST_F(PlayServices, F12OpensTheSettingsMenuAndEscapeLeavesIt) {
  SDL_Event other = key_down(SDLK_a);
  EXPECT_FALSE(settings_menu_event(other));  // no menu yet: nothing taken
  settings_menu_init(nullptr, false);
  EXPECT_FALSE(settings_menu_event(other));
  EXPECT_TRUE(settings_menu_event(key_down(SDLK_F12)));
  EXPECT_TRUE(settings_menu_is_open());
  EXPECT_TRUE(settings_menu_event(other));  // keys go to the menu while it is open
  EXPECT_TRUE(settings_menu_event(key_down(SDLK_RETURN)));  // into the first section
  EXPECT_TRUE(settings_menu_event(key_down(SDLK_ESCAPE)));  // back to the sections
  EXPECT_TRUE(settings_menu_is_open());
  EXPECT_TRUE(settings_menu_event(key_down(SDLK_ESCAPE)));
  EXPECT_FALSE(settings_menu_is_open());
  // Not while the slot menu is open.
  vexal_savestate_menu_open();
  EXPECT_TRUE(settings_menu_event(key_down(SDLK_F12)));
  EXPECT_FALSE(settings_menu_is_open());
}

}  // namespace
