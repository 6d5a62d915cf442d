// The shader preset catalogue and Shader row, and the DISPLAY rows of the
// video panel in both layouts, drawn headless and clicked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "launcher/launcher_imgui_display.h"
#include "launcher/launcher_imgui_shaders.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

TEST(ShaderCatalogue, LabelsFiltersAndByteOrder) {
  TempDir dir;
  dir.write("crt/crt-royale.glslp", "");
  dir.write("Handheld/lcd_grid.GLSL", "");
  dir.write("_base/hidden.glsl", "");
  dir.write(".git/x.glsl", "");
  dir.write("_private.glslp", "");
  dir.write("notes.txt", "");
  dir.write("almost.glslx", "");
  dir.write("Zeta.glsl", "");
  dir.write("alpha.glsl", "");
  dir.write("crt.glsl", "");
  dir.write("a-b.glsl", "");
  dir.write("a_b.glslp", "");
  const auto list = shader_catalogue(dir.path());
  std::vector<std::string> labels;
  for (const auto &e : list) labels.push_back(e.label);
  // Every word starts upper-case; equal labels both stay; byte order.
  ASSERT_EQ(list.size(), 7u) << testing::PrintToString(labels);
  EXPECT_EQ(labels[0], "A B");
  EXPECT_EQ(labels[1], "A B");
  EXPECT_EQ(labels[2], "Alpha");
  EXPECT_EQ(labels[3], "Crt");
  EXPECT_EQ(labels[4], "Crt Crt Royale");
  EXPECT_EQ(labels[5], "Handheld Lcd Grid");
  EXPECT_EQ(labels[6], "Zeta");
  EXPECT_EQ(list[4].path, dir.path() + "/crt/crt-royale.glslp");
  EXPECT_TRUE(shader_catalogue(dir.file("missing")).empty());
}

TEST(ShaderCatalogue, MatchingNamesTheSameFile) {
  TempDir dir;
  const std::string f = dir.write("x.glslp", "");
  EXPECT_TRUE(shader_path_matches(f, f.c_str()));
  EXPECT_TRUE(shader_path_matches(f, (dir.path() + "/./x.glslp").c_str()));
  EXPECT_FALSE(shader_path_matches(f, ""));
  EXPECT_FALSE(shader_path_matches(f, dir.file("y.glslp").c_str()));
  EXPECT_FALSE(shader_path_matches(dir.file("gone.glsl"), dir.file("gone.glsl").c_str()));
}

TEST(ShaderCatalogue, ChosenPresetIsStoredBesideTheExecutableForThisConsole) {
  namespace fs = std::filesystem;
  const std::string root = asset("assets/shaders");
  const std::string file = root + "/crt/test-preset-x.glslp";
  std::error_code ec;
  const bool had_root = fs::exists(root);
  fs::create_directories(root + "/crt", ec);
  { FILE *f = fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
  TestModel t;
  launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "VEXAL");
  EXPECT_EQ(shader_setting_for(t.m, file), "assets/shaders/crt/test-preset-x.glslp");
  // The stored text matches the file wherever the current folder is.
  EXPECT_TRUE(shader_path_matches(file, "assets/shaders/crt/test-preset-x.glslp"));
  launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "OTHER");
  const std::string rel = shader_setting_for(t.m, file);
  EXPECT_EQ(fs::weakly_canonical(fs::current_path() / rel), fs::weakly_canonical(file));
  fs::remove(file, ec);
  if (!had_root) fs::remove_all(root, ec);
}

class VideoPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    t.m->settings.window_scale = 2;
  }
  void TearDown() override { g_th = nullptr; }
  ImguiHeadless::Draw draw() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(560, 900));
      ImGui::Begin("settings", nullptr, ImGuiWindowFlags_NoDecoration);
      panel_video_draw(t.m, &theme);
      ImGui::End();
    };
  }
  ImguiHeadless ui{800, 900};
  LauncherTheme theme;
  TestModel t;
};

TEST_F(VideoPanel, NothingOfferedGivesTheSimpleThreeRows) {
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("DISPLAY") || ui.shows_text("D I S P L A Y"));
  EXPECT_TRUE(ui.shows_text("Window scale"));
  EXPECT_TRUE(ui.shows_text("Fullscreen"));
  EXPECT_TRUE(ui.shows_text("Linear filtering"));
  EXPECT_FALSE(ui.shows_text("VSync"));
  EXPECT_FALSE(ui.shows_text("Shader"));
  ASSERT_TRUE(ui.click("##filter", draw()));
  EXPECT_EQ(t.m->settings.linear_filtering, 1);
}

TEST_F(VideoPanel, VsyncIsACheckboxUntilAnAdvancedOfferTurnsItIntoTheModeCombo) {
  t.m->vsync_offered = 1;
  t.m->settings.vsync = 1;
  ui.frame(draw());
  ASSERT_TRUE(ui.item_rect("##vsync", draw()));
  EXPECT_FALSE(ui.item_rect("##vsync_mode", draw()));
  ASSERT_TRUE(ui.click("##vsync", draw()));
  EXPECT_EQ(t.m->settings.vsync, 2);
  t.m->skip_fmv_offered = 1;
  ui.frame(draw());
  EXPECT_TRUE(display_full_layout(t.m));
  EXPECT_TRUE(ui.item_rect("##vsync_mode", draw()));
  EXPECT_FALSE(ui.item_rect("##vsync", draw()));
  ASSERT_TRUE(ui.click("##vsync_mode", draw()));
  ASSERT_TRUE(ui.click("Adaptive", draw()));
  EXPECT_EQ(t.m->settings.vsync, 3);
}

TEST_F(VideoPanel, PresetComboListsOfferedPresetsAndMarksTheDetectedOne) {
  t.m->quality_mask = 0b0101;
  t.m->quality_detected = 3;
  t.m->quality_apply_cb = [](int preset, launcher_settings *s) { s->antialiasing = preset * 2; };
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Detected"));
  ASSERT_TRUE(ui.click("##quality_preset", draw()));
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Low"));
  EXPECT_TRUE(ui.shows_text("High (detected)"));
  EXPECT_FALSE(ui.shows_text("Medium"));
  EXPECT_FALSE(ui.shows_text("Ultra"));
  ASSERT_TRUE(ui.click("High (detected)", draw()));
  EXPECT_EQ(t.m->settings.quality_preset, 3);
  EXPECT_EQ(t.m->settings.antialiasing, 6);
  // Re-detect is disabled without the host's detection.
  ASSERT_TRUE(ui.click("Re-detect", draw()));
  EXPECT_EQ(t.m->settings.quality_preset, 3);
}

TEST_F(VideoPanel, FmvFilteringIsAFixedNearestWhileAntialiasingIsOff) {
  t.m->fmv_filter_offered = 1;
  t.m->antialiasing_offered = 1;
  t.m->settings.antialiasing = 0;
  t.m->settings.fmv_filter = 2;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Nearest"));
  EXPECT_FALSE(ui.shows_text("Bilinear")) << "the setting is not shown while video has hard pixels";
  t.m->antialiasing_offered = 0;
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text(launcher_model_fmv_filter_label(t.m)));
  ImGuiWindow *panel = ui.window("disp");
  ASSERT_NE(panel, nullptr);
  const ImGuiID scope = ImguiHeadless::id_in(panel, "fmv_filter");
  ASSERT_TRUE(ui.click(ImHashStr("###FMV filtering", 0, scope), draw()));
  EXPECT_NE(t.m->settings.fmv_filter, 2);
}

TEST_F(VideoPanel, RewindOffDisablesItsButtons) {
  t.m->rewind_offered = 1;
  t.m->settings.rewind_enabled = 1;
  t.m->settings.rewind_depth = 50;
  ASSERT_TRUE(ui.click("###Rewind buffer", draw()));
  EXPECT_EQ(t.m->settings.rewind_depth, 100);
  ASSERT_TRUE(ui.click("##rewind_enabled", draw()));
  EXPECT_EQ(t.m->settings.rewind_enabled, 0);
  ui.click("###Rewind buffer", draw());
  EXPECT_EQ(t.m->settings.rewind_depth, 100);
}

TEST_F(VideoPanel, ModelLabelButtonsKeepTheRowsId) {
  t.m->screen_model_offered = 1;
  const int before = t.m->settings.screen_kind;
  ui.frame(draw());
  ASSERT_TRUE(ui.click("###Screen model", draw()));
  EXPECT_NE(t.m->settings.screen_kind, before);
  // The label changed with the choice; the same ID still finds the button.
  ASSERT_TRUE(ui.click("###Screen model", draw()));
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text(launcher_model_screen_kind_label(t.m)));
}

TEST_F(VideoPanel, ShaderRowCustomPathAndClear) {
  TempDir dir;
  const std::string outside = dir.write("mine.glsl", "");
  t.m->shader_offered = 1;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Shader"));
  EXPECT_TRUE(ui.shows_text("None"));
  launcher_model_set_shader_path(t.m, outside.c_str());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Custom"));
  ASSERT_TRUE(ui.click("Clear", draw()));
  EXPECT_STREQ(t.m->settings.shader_path, "");
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("None"));
}

TEST_F(VideoPanel, DynamicResolutionNeedsTheOfferRendererOneAndAScaledResolution) {
  struct Case {
    const char *what;
    bool offered;
    int renderer, internal;
    bool shown;
  } cases[] = {
      {"all three", true, 1, 0, true},
      {"not offered", false, 1, 0, false},
      {"other renderer", true, 0, 0, false},
      {"native resolution", true, 1, 1, false},
  };
  t.m->skip_fmv_offered = 1;  // the full layout
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    t.m->dynamic_resolution_offered = c.offered;
    t.m->settings.renderer_index = c.renderer;
    t.m->settings.internal_resolution = c.internal;
    ui.frames(2, draw());
    EXPECT_EQ(ui.shows_text("Dynamic resolution"), c.shown);
  }
}

TEST_F(VideoPanel, DynamicResolutionOnOffersItsLowestResolution) {
  t.m->skip_fmv_offered = 1;
  t.m->dynamic_resolution_offered = 1;
  t.m->settings.renderer_index = 1;
  t.m->settings.dynamic_resolution_floor = 0;  // not a listed floor
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("Lowest resolution"));
  ASSERT_TRUE(ui.click("##dynamic_resolution", draw()));
  EXPECT_EQ(t.m->settings.dynamic_resolution, 1);
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Lowest resolution"));
  EXPECT_TRUE(ui.shows_text("720p")) << "an unlisted floor reads as 720p";
  ASSERT_TRUE(ui.click("##dynamic_resolution_min", draw()));
  ASSERT_TRUE(ui.click("1440p", draw()));
  EXPECT_EQ(t.m->settings.dynamic_resolution_floor, 1440);
  ASSERT_TRUE(ui.click("##dynamic_resolution_min", draw()));
  ASSERT_TRUE(ui.click("Native", draw()));
  EXPECT_EQ(t.m->settings.dynamic_resolution_floor, 1);
  ASSERT_TRUE(ui.click("##dynamic_resolution", draw()));
  EXPECT_EQ(t.m->settings.dynamic_resolution, 0);
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("Lowest resolution"));
}

TEST_F(VideoPanel, DetectedHardwareLineNamesThePresetWhenOneWasDetected) {
  t.m->quality_mask = 0b1111;
  t.m->quality_apply_cb = [](int, launcher_settings *) {};
  t.m->detected_hardware_text = "8-core CPU, 6 GB GPU";
  struct Case {
    int detected;
    const char *line;
    bool with_preset;
  } cases[] = {{2, "Detected Medium: 8-core CPU, 6 GB GPU", true},
               {0, "8-core CPU, 6 GB GPU", false},
               {7, "8-core CPU, 6 GB GPU", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.detected);
    t.m->quality_detected = c.detected;
    ui.frames(2, draw());
    EXPECT_TRUE(ui.shows_text(c.line)) << ui.text();
    EXPECT_EQ(ui.shows_text("Detected Medium"), c.with_preset);
  }
  t.m->detected_hardware_text = "";
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("GPU"));
}

}  // namespace
