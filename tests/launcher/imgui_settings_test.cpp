// The Settings view's column decision and region sizes, the audio controls and
// display choice rows under scripted clicks, and the shader presets' order and
// matching.
#include "launcher/launcher_imgui_settings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/file_picker.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    theme_ = launcher_theme_for(nullptr);
    g_th = &theme_;
    ImGui::GetStyle() = launcher_style(theme_);
    t_.m->settings.volume = 50;
    t_.m->settings_saved_on_exit = 1;
  }
  void TearDown() override { g_th = nullptr; }
  // The view in a window whose content area is avail wide.
  ImguiHeadless::Draw view(float avail) {
    return [this, avail] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(avail + 2 * theme_.window_padding, 800));
      ImGui::Begin("Settings", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_settings(t_.m, &theme_);
      ImGui::End();
    };
  }
  // A row in a plain window.
  ImguiHeadless::Draw rows(void (*row)(LauncherModel *, const LauncherTheme *)) {
    return [this, row] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(500, 400));
      ImGui::Begin("Rows", nullptr, ImGuiWindowFlags_NoDecoration);
      row(t_.m, &theme_);
      ImGui::End();
    };
  }
  float need() const {
    return ImGui::CalcTextSize("Affine background smoothing").x + 150 + 3 * theme_.spacing_x;
  }
  LauncherTheme theme_;
  TestModel t_;
  ImguiHeadless ui_{1600, 900};
};

TEST_F(Settings, TwoColumnsFromExactlyTheNeededWidth) {
  ui_.frame([] {});
  const float exact = 2 * need() + theme_.spacing_x;
  ui_.frame(view(exact));
  EXPECT_TRUE(g_settings_two_col);
  ui_.frame(view(exact - 1));
  EXPECT_FALSE(g_settings_two_col);
}

TEST_F(Settings, VexalWithoutVideoOffersHasTwoFixedHeightColumns) {
  ui_.frame([] {});
  const float avail = 2 * need() + theme_.spacing_x + 100;
  ui_.frame(view(avail));
  ui_.frame(view(avail));
  EXPECT_TRUE(ui_.shows_text("Changes are saved when you press Play or close the launcher."));
  ImGuiWindow *l = ui_.window("set_l");
  ImGuiWindow *r = ui_.window("set_r");
  ASSERT_TRUE(l && r);
  EXPECT_FLOAT_EQ(l->Size.y, 240);
  EXPECT_FLOAT_EQ(r->Size.y, 240);
  EXPECT_FLOAT_EQ(l->Pos.y, r->Pos.y);
  EXPECT_FLOAT_EQ(r->Pos.x, l->Pos.x + l->Size.x + theme_.spacing_x);
  ImGuiWindow *audio = ui_.window("audio");
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->Flags & ImGuiWindowFlags_NoScrollbar);
  EXPECT_TRUE(ui_.shows_text("AUDIO"));
  EXPECT_TRUE(ui_.shows_text("Volume"));
  EXPECT_TRUE(ui_.shows_text("50%"));

  // The MSU-1 offer alone does not make the audio column grow to its content.
  t_.m->msu1_offered = 1;
  ui_.frame(view(avail));
  ui_.frame(view(avail));
  EXPECT_FLOAT_EQ(ui_.window("set_r")->Size.y, 240);
  EXPECT_TRUE(ui_.shows_text("(not set)"));
  // A device list does; and a video offer makes the video column fit too.
  static const char *const devices[] = {"Speakers", "", "Headphones"};
  t_.m->audio_device_names = devices;
  t_.m->audio_device_count = 3;
  t_.m->vsync_offered = 1;
  ui_.frame(view(avail));
  ui_.frame(view(avail));
  EXPECT_NE(ui_.window("set_r")->Size.y, 240);

  // One column: the audio region goes below the video one.
  ui_.frame(view(500));
  ui_.frame(view(500));
  l = ui_.window("set_l");
  r = ui_.window("set_r");
  ASSERT_TRUE(l && r);
  EXPECT_FLOAT_EQ(r->Pos.x, l->Pos.x);
  EXPECT_FLOAT_EQ(r->Pos.y, l->Pos.y + l->Size.y + theme_.spacing_x);
}

TEST_F(Settings, ExtraPanelsStackUnderTheAudioColumn) {
  t_.m->identity_offered = 1;  // "identity" is a column-1 panel of the Dashboard table
  LauncherSystemProfile p = kSystemProfileVexal;
  const char *const list[] = {"video", "audio", "identity", "hotkeys", nullptr};
  p.settings_panels = list;
  t_.m->profile = &p;
  ui_.frame([] {});
  const float avail = 2 * need() + theme_.spacing_x + 100;
  for (int i = 0; i < 3; i++) ui_.frame(view(avail));
  ImGuiWindow *r = ui_.window("set_r");
  ImGuiWindow *extra = ui_.window("set_r_identity");
  ASSERT_TRUE(r && extra);
  EXPECT_FLOAT_EQ(extra->Pos.x, r->Pos.x);
  EXPECT_FLOAT_EQ(extra->Pos.y, r->Pos.y + r->Size.y + theme_.spacing_x);
  EXPECT_EQ(ui_.window("set_r_hotkeys"), nullptr);  // hotkeys stay in place off Sorvex
}

TEST_F(Settings, VolumeButtonsAndDeviceChoice) {
  static const char *const devices[] = {"Speakers", "", "Headphones"};
  t_.m->audio_device_names = devices;
  t_.m->audio_device_count = 3;
  auto draw = rows(draw_audio_controls);
  ui_.frame(draw);
  const ImGuiID plus = ImguiHeadless::id_in(ui_.window("Rows"), "vol", "+");
  const ImGuiID minus = ImguiHeadless::id_in(ui_.window("Rows"), "vol", "-");
  ASSERT_TRUE(ui_.click(plus, draw));
  EXPECT_EQ(t_.m->settings.volume, 55);
  ASSERT_TRUE(ui_.click(minus, draw));
  ASSERT_TRUE(ui_.click(minus, draw));
  EXPECT_EQ(t_.m->settings.volume, 45);
  // Device combo: the list skips empty names; choosing one stores it.
  ASSERT_TRUE(ui_.click("##audiodev", draw));
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("(system default)"));
  EXPECT_TRUE(ui_.shows_text("Headphones"));
  ImGuiWindow *popup = ui_.popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui_.click(ImguiHeadless::id_in(popup, 2, "Headphones"), draw));
  EXPECT_STREQ(t_.m->settings.audio_device, "Headphones");
}

TEST_F(Settings, SorvexStacksHotkeysInTheRightColumn) {
  LauncherSystemProfile p = kSystemProfileVexal;
  p.key = "sorvex";
  const char *const list[] = {"video", "audio", "hotkeys", nullptr};
  p.settings_panels = list;
  t_.m->profile = &p;
  ui_.frame([] {});
  const float avail = 2 * need() + theme_.spacing_x + 100;
  for (int i = 0; i < 3; i++) ui_.frame(view(avail));
  ImGuiWindow *r = ui_.window("set_r");
  ImGuiWindow *hk = ui_.window("set_r_hotkeys");
  ASSERT_TRUE(r && hk);
  EXPECT_FLOAT_EQ(hk->Pos.x, r->Pos.x);
}

// The MSU-1 Browse button asks for a folder and the answer reaches the model;
// the other audio controls call their model operations.
TEST_F(Settings, AudioControlsReachTheModel) {
  struct Dialog {
    static FilePickResult run(const FilePickRequest &r, char *out, size_t size, void *user) {
      *static_cast<std::string *>(user) = r.title ? r.title : "";
      if (r.mode != kFilePickFolder) return kFilePickCancelled;
      snprintf(out, size, "%s", "/music/msu");
      return kFilePickPicked;
    }
  };
  std::string title;
  file_picker_set_override(&Dialog::run, &title);
  t_.m->msu1_offered = 1;
  t_.m->spu_hq_offered = 1;
  t_.m->language_count = 3;
  auto draw = rows(draw_audio_controls);
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("Sample rate"));
  EXPECT_TRUE(ui_.shows_text("LOCALIZATION"));
  ASSERT_TRUE(ui_.click("Browse", draw));
  file_picker_set_override(nullptr, nullptr);
  EXPECT_EQ(title, "Select MSU-1 music folder");
  EXPECT_STREQ(t_.m->settings.msu1_dir, "/music/msu");
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("/music/msu"));
  ASSERT_TRUE(ui_.click("Enable MSU-1 music", draw));
  EXPECT_EQ(t_.m->settings.msu1_enabled, 1);
  ASSERT_TRUE(ui_.click("##spuhq", draw));
  EXPECT_EQ(t_.m->settings.spu_hq, 1);
  const int lang = t_.m->settings.language_index;
  // No language names from the host: the button has an empty label and still works.
  ASSERT_TRUE(ui_.click(ImguiHeadless::id_in(ui_.window("Rows"), "language", "##empty"), draw));
  EXPECT_EQ(t_.m->settings.language_index, (lang + 1) % 3);
  // A console with a fixed sample rate has no rate row.
  LauncherSystemProfile p = kSystemProfileVexal;
  p.fixed_sample_rate = 48000;
  t_.m->profile = &p;
  ui_.frame(draw);
  EXPECT_FALSE(ui_.shows_text("Sample rate"));
}

TEST_F(Settings, ChoiceRowsPreviewAndSetEveryFrame) {
  t_.m->settings.window_scale = 0;
  ui_.frame(rows(row_window_scale));
  EXPECT_TRUE(ui_.shows_text("Window scale 1x"));
  EXPECT_EQ(t_.m->settings.window_scale, 1);
  t_.m->settings.window_scale = 9;
  ui_.frame(rows(row_window_scale));
  EXPECT_TRUE(ui_.shows_text("Window scale\n"));  // empty preview
  t_.m->settings.fullscreen = 7;
  ui_.frame(rows(row_fullscreen));
  EXPECT_TRUE(ui_.shows_text("Fullscreen\n"));
  t_.m->settings.fullscreen = 0;
  auto draw = rows(row_fullscreen);
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("Fullscreen Off"));
  ASSERT_TRUE(ui_.click("##fullscreen", draw));
  ui_.frame(draw);
  ASSERT_NE(ui_.popup(), nullptr);
  ASSERT_TRUE(ui_.click(ImguiHeadless::id_in(ui_.popup(), "Borderless"), draw));
  EXPECT_EQ(t_.m->settings.fullscreen, 1);
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("Fullscreen Borderless"));
}

TEST_F(Settings, AspectRowOnlyWithModesOrAMask) {
  ui_.frame(rows(draw_aspect_row));
  EXPECT_FALSE(ui_.shows_text("Aspect ratio"));
  t_.m->aspect_mask = 3;
  t_.m->view_mode_row_offered = 1;
  ui_.frame(rows(draw_aspect_row));
  EXPECT_TRUE(ui_.shows_text("Aspect ratio"));
  EXPECT_TRUE(ui_.shows_text("EXPERIMENTAL"));
  t_.m->aspect_row_label = "Picture shape";
  ui_.frame(rows(draw_aspect_row));
  EXPECT_TRUE(ui_.shows_text("Picture shape"));
}

TEST(ShaderPresets, ByteOrderOfLabels) {
  std::vector<ShaderPresetEntry> v = {{"b", "1"}, {"crt/zfast", "2"}, {"B", "3"},
                                      {"ab", "4"}, {"a", "5"},          {"crt", "6"}};
  sort_shader_presets(v);
  std::vector<std::string> labels;
  for (const auto &e : v) labels.push_back(e.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"B", "a", "ab", "b", "crt", "crt/zfast"}));
}

TEST(ShaderPresets, PathMatching) {
  TempDir dir;
  const std::string file = dir.write("shaders/crt.glslp", "x");
  EXPECT_TRUE(shader_path_matches(file, (dir.path() + "/shaders/../shaders/./crt.glslp").c_str()));
  EXPECT_FALSE(shader_path_matches(file, ""));
  EXPECT_FALSE(shader_path_matches(file, nullptr));
  EXPECT_FALSE(shader_path_matches(file, (dir.path() + "/shaders/other.glslp").c_str()));
  EXPECT_FALSE(shader_path_matches(dir.file("gone.glslp"), dir.file("gone.glslp").c_str()));
  // A settings path relative to the program's directory.
  char *base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  const std::string rel = "launcher_shader_match_test.glslp";
  const std::string beside = std::string(base) + rel;
  SDL_free(base);
  FILE *f = fopen(beside.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(shader_path_matches(beside, rel.c_str()));
  std::filesystem::remove(beside);
}

}  // namespace
