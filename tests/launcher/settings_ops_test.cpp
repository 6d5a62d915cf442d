// The settings operations, labels, quality presets and Restore Defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/launcher_model.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher_test_util.h"

namespace {
std::unique_ptr<LauncherModel> model_with(const launcher_config *c) {
  auto m = std::make_unique<LauncherModel>();
  launcher_model_init(m.get(), nullptr, c, nullptr);
  return m;
}

struct CycleCase {
  const char *name;
  void (*op)(LauncherModel *);
  int32_t launcher_settings::*field;
  int from, to;
};

TEST(SettingsOps, Cycles) {
  launcher_config c = vexal_config("");
  c.rewind_offered = 1;
  c.vsync_offered = 1;
  c.fmv_filter_offered = 1;
  const CycleCase cases[] = {
      {"scale 6", launcher_model_cycle_scale, &launcher_settings::window_scale, 6, 1},
      {"scale 0", launcher_model_cycle_scale, &launcher_settings::window_scale, 0, 1},
      {"scale 3", launcher_model_cycle_scale, &launcher_settings::window_scale, 3, 4},
      {"scale -2", launcher_model_cycle_scale, &launcher_settings::window_scale, -2, 1},
      {"freq 22050", launcher_model_cycle_freq, &launcher_settings::audio_freq, 22050, 32000},
      {"freq 48000", launcher_model_cycle_freq, &launcher_settings::audio_freq, 48000, 32040},
      {"freq 32040", launcher_model_cycle_freq, &launcher_settings::audio_freq, 32040, 32000},
      {"width 1920", launcher_model_cycle_window_size, &launcher_settings::window_width, 1920, 960},
      {"width 1000", launcher_model_cycle_window_size, &launcher_settings::window_width, 1000, 1280},
      {"ss 0", launcher_model_cycle_supersampling, &launcher_settings::supersampling, 0, 2},
      {"ss 4", launcher_model_cycle_supersampling, &launcher_settings::supersampling, 4, 1},
      {"ss 9", launcher_model_cycle_supersampling, &launcher_settings::supersampling, 9, 1},
      {"aa 3", launcher_model_cycle_aa, &launcher_settings::antialiasing, 3, 0},
      {"aa 4", launcher_model_cycle_aa, &launcher_settings::antialiasing, 4, 8},
      {"fps 240", launcher_model_cycle_interp_fps, &launcher_settings::interp_fps, 240, 0},
      {"fps 60", launcher_model_cycle_interp_fps, &launcher_settings::interp_fps, 60, 90},
      {"depth 200", launcher_model_cycle_rewind_depth, &launcher_settings::rewind_depth, 200, 50},
      {"interval 15", launcher_model_cycle_rewind_interval, &launcher_settings::rewind_interval,
       15, 30},
      {"interval 30", launcher_model_cycle_rewind_interval, &launcher_settings::rewind_interval,
       30, 1},
      {"vsync 3", launcher_model_cycle_vsync, &launcher_settings::vsync, 3, 1},
      {"vsync 7", launcher_model_cycle_vsync, &launcher_settings::vsync, 7, 2},
      {"fmv 4", launcher_model_cycle_fmv_filter, &launcher_settings::fmv_filter, 4, 1},
      {"screen kind -1", launcher_model_cycle_screen_kind, &launcher_settings::screen_kind, -1, 1},
      {"screen kind 9", launcher_model_cycle_screen_kind, &launcher_settings::screen_kind, 9, 0},
  };
  for (const CycleCase &t : cases) {
    auto m = model_with(&c);
    m->settings.*t.field = t.from;
    t.op(m.get());
    EXPECT_EQ(m->settings.*t.field, t.to) << t.name;
  }
}

TEST(SettingsOps, UnofferedOperationsDoNothing) {
  launcher_config c = vexal_config("");
  auto m = model_with(&c);
  m->settings.rewind_interval = 4;
  m->settings.vsync = 1;
  launcher_model_cycle_rewind_interval(m.get());
  launcher_model_toggle_vsync(m.get());
  launcher_model_set_run_ahead(m.get(), 3);
  launcher_model_set_shader_path(m.get(), "crt.glsl");
  EXPECT_EQ(m->settings.rewind_interval, 4);
  EXPECT_EQ(m->settings.vsync, 1);
  EXPECT_EQ(m->settings.run_ahead, 0);
  EXPECT_STREQ(m->settings.shader_path, "");
  EXPECT_EQ(launcher_model_ws_cells_delta(m.get(), 1), 0);
}

TEST(SettingsOps, RewindIntervalOf30IsShownAndRestoredTo15) {
  launcher_config c = vexal_config("");
  c.rewind_offered = 1;
  launcher_settings defaults = zero_settings();
  defaults.rewind_interval = 30;
  defaults.run_ahead = 7;
  c.default_settings = &defaults;
  auto m = model_with(&c);
  m->settings.rewind_interval = 15;
  launcher_model_cycle_rewind_interval(m.get());
  EXPECT_STREQ(launcher_model_rewind_interval_label(m.get()), "30");
  launcher_model_request_restore_defaults(m.get());
  EXPECT_EQ(m->restore_prompt_open, 1);
  launcher_model_restore_defaults(m.get());
  EXPECT_EQ(m->settings.rewind_interval, 15);
  EXPECT_EQ(m->settings.rewind_depth, 50);
  EXPECT_EQ(m->settings.run_ahead, 4);
  EXPECT_EQ(m->restore_prompt_open, 0);
}

TEST(SettingsOps, SetsAndDeltas) {
  launcher_config c = vexal_config("");
  auto m = model_with(&c);
  launcher_model_set_scale(m.get(), 8);
  EXPECT_EQ(m->settings.window_scale, 6);
  launcher_model_set_scale(m.get(), -1);
  EXPECT_EQ(m->settings.window_scale, 1);
  m->settings.volume = 95;
  launcher_model_volume_delta(m.get(), 10);
  EXPECT_EQ(m->settings.volume, 100);
  launcher_model_set_fullscreen(m.get(), 5);
  EXPECT_EQ(m->settings.fullscreen, 2);
  m->settings.deadzone_pct[0] = 48;
  EXPECT_EQ(launcher_model_cycle_deadzone_pct(m.get()), 50);
  EXPECT_EQ(m->settings.deadzone_pct[1], 50);
  EXPECT_EQ(launcher_model_cycle_deadzone_pct(m.get()), 0);
  EXPECT_EQ(launcher_model_cycle_fullscreen(m.get()), 0);  // from 2
  EXPECT_EQ(launcher_model_cycle_fullscreen(m.get()), 1);
  m->settings.fullscreen = -4;
  EXPECT_EQ(launcher_model_cycle_fullscreen(m.get()), 1);
  EXPECT_EQ(launcher_model_toggle_fullscreen(m.get()), 0);
}

TEST(SettingsOps, Labels) {
  launcher_config c = vexal_config("");
  auto m = model_with(&c);
  launcher_settings &s = m->settings;
  s.window_width = 1280;
  s.aspect_index = 2;
  EXPECT_EQ(std::string(launcher_model_window_size_label(m.get())), "1280 \xC3\x97 548");
  s.window_width = 0;
  s.aspect_index = 0;
  EXPECT_EQ(std::string(launcher_model_window_size_label(m.get())), "960 \xC3\x97 720");
  s.antialiasing = 3;
  EXPECT_STREQ(launcher_model_aa_label(m.get()), "On");
  s.window_scale = 0;
  EXPECT_STREQ(launcher_model_scale_label(m.get()), "1x");
  s.audio_freq = 44100;
  EXPECT_STREQ(launcher_model_freq_label(m.get()), "44100 Hz");
  s.supersampling = 7;
  EXPECT_STREQ(launcher_model_supersampling_label(m.get()), "4x");
  s.interp_fps = 0;
  EXPECT_STREQ(launcher_model_interp_fps_label(m.get()), "Display refresh");
  s.interp_fps = 144;
  EXPECT_STREQ(launcher_model_interp_fps_label(m.get()), "144 fps");
  s.rewind_depth = 75;
  EXPECT_STREQ(launcher_model_rewind_depth_label(m.get()), "50");
  s.vsync = 3;
  EXPECT_STREQ(launcher_model_vsync_label(m.get()), "Adaptive");
  EXPECT_STREQ(launcher_model_vsync_label(nullptr), "On");
  s.fullscreen = 9;
  EXPECT_STREQ(launcher_model_fullscreen_label(m.get()), "Exclusive");
  s.screen_kind = 7;
  EXPECT_STREQ(launcher_model_screen_kind_label(m.get()), "Calvitube");
  s.fmv_filter = 0;
  EXPECT_STREQ(launcher_model_fmv_filter_label(m.get()), "Bicubic");
  s.deadzone_pct[0] = 80;
  EXPECT_STREQ(launcher_model_deadzone_pct_label(m.get()), "50%");
  EXPECT_STREQ(launcher_model_quality_label(5), "Custom");
  EXPECT_STREQ(launcher_model_quality_label(6), "");
  EXPECT_STREQ(launcher_model_renderer_label(m.get()), "Software");
  EXPECT_STREQ(launcher_model_display_layout_label(m.get()), "Default");
  s.ws_cells = 0;
  EXPECT_STREQ(launcher_model_ws_cells_label(m.get()), "8 cells");
}

TEST(SettingsOps, ViewModeCycleWithoutListOrMask) {
  launcher_config c = vexal_config("");
  c.widescreen_offered = 1;
  c.adaptive_view_offered = 1;
  auto m = model_with(&c);
  const char *seen[4];
  for (int i = 0; i < 4; i++) {
    launcher_model_cycle_view_mode(m.get());
    seen[i] = launcher_model_view_mode_label(m.get());
  }
  EXPECT_STREQ(seen[0], "16:9 fixed");
  EXPECT_STREQ(seen[1], "Adaptive");
  EXPECT_STREQ(seen[2], "Native");
  EXPECT_STREQ(seen[3], "16:9 fixed");
}

TEST(SettingsOps, ViewModeAndAspectWithAMask) {
  launcher_config c = vexal_config("");
  c.aspect_mask = 4;  // 4:3 and 21:9
  c.adaptive_view_offered = 1;
  auto m = model_with(&c);
  launcher_model_cycle_view_mode(m.get());
  EXPECT_EQ(m->settings.aspect_index, 2);
  EXPECT_STREQ(launcher_model_view_mode_label(m.get()), "21:9 (Ultrawide)");
  launcher_model_cycle_view_mode(m.get());
  EXPECT_STREQ(launcher_model_view_mode_label(m.get()), "Adaptive");
  launcher_model_cycle_view_mode(m.get());
  EXPECT_EQ(m->settings.aspect_index, 0);
  EXPECT_EQ(m->settings.adaptive_view, 0);
  launcher_model_cycle_aspect(m.get());
  EXPECT_EQ(m->settings.aspect_index, 2);
  launcher_model_cycle_aspect(m.get());
  EXPECT_EQ(m->settings.aspect_index, 0);
}

TEST(SettingsOps, RenderersWithIdentifiers) {
  static const char *const kIds[] = {"vk", "gl"};
  static const char *const kLabels[] = {"Vulkan", ""};
  launcher_config c = vexal_config("");
  c.renderer_offered = 1;
  c.renderer_ids = kIds;
  c.renderer_labels = kLabels;
  c.renderer_count = 2;
  c.shader_offered = 1;
  launcher_settings s = zero_settings();
  snprintf(s.renderer_id, sizeof s.renderer_id, "metal");
  auto m = std::make_unique<LauncherModel>();
  launcher_model_init(m.get(), &s, &c, nullptr);
  EXPECT_EQ(m->settings.renderer_index, 0);
  EXPECT_STREQ(m->settings.renderer_id, "vk");
  EXPECT_STREQ(launcher_model_renderer_label_at(m.get(), 1), "gl");
  EXPECT_STREQ(launcher_model_renderer_label_at(m.get(), 2), "");
  launcher_model_set_renderer_id(m.get(), "gl");
  EXPECT_EQ(m->settings.renderer_index, 1);
  launcher_model_toggle_renderer(m.get());
  EXPECT_STREQ(m->settings.renderer_id, "vk");
  launcher_model_set_shader_path(m.get(), "crt.glslp");
  EXPECT_EQ(m->settings.output_method, 2);
  EXPECT_STREQ(m->settings.renderer_id, "gl");
}

int g_applied;
void apply_preset(int preset, launcher_settings *s) {
  g_applied = preset;
  s->antialiasing = preset * 2;
}

TEST(SettingsOps, QualityPresetBecomesCustomAfterAChange) {
  launcher_config c = vexal_config("");
  c.quality_mask = 0xF;
  c.quality_apply_cb = apply_preset;
  auto m = model_with(&c);
  launcher_model_quality_select(m.get(), 3);
  EXPECT_EQ(g_applied, 3);
  EXPECT_EQ(m->settings.antialiasing, 6);
  launcher_model_quality_track(m.get());
  EXPECT_EQ(m->settings.quality_preset, 3);
  m->settings.antialiasing = 2;
  launcher_model_quality_track(m.get());
  EXPECT_EQ(m->settings.quality_preset, 5);
  EXPECT_EQ(m->settings.quality_base, 3);
  EXPECT_STREQ(launcher_model_quality_label(m->settings.quality_preset), "Custom");
}

TEST(SettingsOps, TextureFilterListAndScalingFilter) {
  static const char *const kNames[] = {"Nearest", "Bilinear", "xBR"};
  static const int32_t kValues[] = {0, 1, 5};
  launcher_config c = vexal_config("");
  c.texture_filter_offered = 1;
  c.texture_filter_names = kNames;
  c.texture_filter_values = kValues;
  c.texture_filter_count = 3;
  c.sharp_filter_offered = 1;
  auto m = model_with(&c);
  m->settings.texture_filter = 1;
  launcher_model_toggle_texture_filter(m.get());
  EXPECT_STREQ(launcher_model_texture_filter_label(m.get()), "xBR");
  launcher_model_toggle_texture_filter(m.get());
  EXPECT_EQ(m->settings.texture_filter, 0);
  m->settings.texture_filter = 3;
  launcher_model_toggle_texture_filter(m.get());
  EXPECT_EQ(m->settings.texture_filter, 0);
  EXPECT_EQ(launcher_model_normalize_texture_filter(m.get(), 4), 0);

  const char *seen[3];
  for (int i = 0; i < 3; i++) {
    launcher_model_cycle_scaling_filter(m.get());
    seen[i] = launcher_model_scaling_filter_label(m.get());
  }
  EXPECT_STREQ(seen[0], "Linear");
  EXPECT_STREQ(seen[1], "Sharp fractional");
  EXPECT_STREQ(seen[2], "Nearest");
}
}  // namespace
