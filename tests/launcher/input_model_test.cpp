#include "launcher/launcher_model_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_test_model.h"

TEST(LauncherInputModel, SourcesNamesAndLabels) {
  TestModel t;
  LauncherModel *m = t.m;
  launcher_model_set_source(m, 0, 2, 5, nullptr, nullptr);
  EXPECT_EQ(m->settings.player_source[0], 2);
  EXPECT_EQ(m->settings.pad_device[0], 6);
  EXPECT_STREQ(m->pad_name[0], "Gamepad");
  EXPECT_STREQ(m->settings.pad_guid[0], "");
  EXPECT_STREQ(launcher_model_player_src_label(m, 0), "Gamepad");
  launcher_model_set_source(m, 0, 2, 5, "Gamepad", "03000000de280000ff11000001000000");
  EXPECT_STREQ(launcher_model_player_src_label(m, 0), "03000000de280000ff11000001000000");
  const std::string long_name(100, 'n');
  launcher_model_set_source(m, 9, 7, 1, long_name.c_str(), nullptr);  // player 7, source 2
  EXPECT_EQ(std::string(m->pad_name[7]), long_name.substr(0, 63));
  launcher_model_set_source(m, 0, -1, 0, nullptr, nullptr);
  EXPECT_EQ(m->settings.player_source[0], 0);
  EXPECT_EQ(m->settings.pad_device[0], 0);
  EXPECT_STREQ(launcher_model_player_src_label(m, 0), "None");

  m->mouse_offered = 1;
  launcher_model_set_mouse_source(m, 1);
  EXPECT_STREQ(launcher_model_player_src_label(m, 0), "Keyboard + Mouse");
  launcher_model_set_source(m, 1, 1, 0, nullptr, nullptr);
  EXPECT_STREQ(launcher_model_player_src_label(m, 1), "Keyboard");

  EXPECT_STREQ(launcher_button_name(11), "Select");
  EXPECT_STREQ(launcher_button_name(12), "?");
  EXPECT_STREQ(launcher_hotkey_name(17), "Fast-forward toggle");
  EXPECT_STREQ(launcher_hotkey_name(18), "?");
}

TEST(LauncherInputModel, PadModesWithoutAListAndClamps) {
  TestModel t;
  LauncherModel *m = t.m;
  m->player_source_offered = m->pad_mode_offered = 1;
  launcher_model_set_source(m, 1, 1, 0, nullptr, nullptr);
  EXPECT_EQ(m->settings.pad_mode[1], 2);
  launcher_model_set_pad_mode(m, 1, 1);
  EXPECT_EQ(m->settings.pad_mode[1], 2);  // a keyboard player keeps mode 2
  launcher_model_set_source(m, 0, 2, 0, "Pad", "g");
  launcher_model_set_pad_mode(m, 0, 7);
  EXPECT_EQ(m->settings.pad_mode[0], 2);
  launcher_model_set_pad_mode(m, 0, 0);
  EXPECT_EQ(m->settings.pad_mode[0], 1);

  launcher_model_set_mouse_sensitivity(m, 0.001f);
  EXPECT_FLOAT_EQ(m->settings.mouse_sensitivity, 0.01f);
  launcher_model_set_mouse_sensitivity(m, 0.9f);
  EXPECT_FLOAT_EQ(m->settings.mouse_sensitivity, 0.5f);
  m->gyro_offered = 1;
  launcher_model_set_gyro_sensitivity(m, 0.1f);
  EXPECT_FLOAT_EQ(m->settings.gyro_sensitivity, 0.25f);
  launcher_model_set_gyro_sensitivity(m, 10);
  EXPECT_FLOAT_EQ(m->settings.gyro_sensitivity, 4.0f);
  m->settings.mouse_binds[0] = 2;
  launcher_model_set_mouse_bind(m, 3, 1);
  launcher_model_set_mouse_bind(m, 0, -5);
  EXPECT_EQ(m->settings.mouse_binds[0], -1);
  launcher_model_set_deadzone(m, 3, 150);
  EXPECT_EQ(m->settings.deadzone_pct[3], 100);
  launcher_model_deadzone_delta(m, 3, -130);
  EXPECT_EQ(m->settings.deadzone_pct[3], 0);

  launcher_model_request_skip_toggle(m);
  EXPECT_EQ(m->skip_confirm_open, 1);
  EXPECT_EQ(m->settings.skip_launcher, 0);
  launcher_model_skip_confirm(m);
  EXPECT_EQ(m->settings.skip_launcher, 1);
  launcher_model_request_skip_toggle(m);
  EXPECT_EQ(m->settings.skip_launcher, 0);
}

TEST(LauncherInputModel, CapturesStoreIntoTheTablesAndExcludeEachOther) {
  TestModel t;
  LauncherModel *m = t.m;
  m->profile = nullptr;
  EXPECT_EQ(launcher_model_begin_capture(m, 12), 12);
  EXPECT_EQ(m->capturing, 0);
  m->profile = &kSystemProfileSorvex;  // 24 buttons
  m->config_player = 1;
  launcher_model_begin_hk_capture(m, 3);
  EXPECT_EQ(launcher_model_begin_capture(m, 12), 1);
  EXPECT_EQ(m->hotkey_capturing, 0);
  launcher_model_set_captured_key(m, 44);
  EXPECT_EQ(m->settings.key_binds[1][12], 44);
  launcher_model_set_captured_pad(m, 5);  // not a pad capture
  EXPECT_EQ(m->settings.pad_binds[1][12], 0);
  EXPECT_EQ(launcher_model_begin_pad_capture(m, 3), 1);
  launcher_model_set_captured_pad(m, 101);
  EXPECT_EQ(m->settings.pad_binds[1][3], 101);
  launcher_model_begin_camera_capture(m, 11);
  EXPECT_EQ(m->capturing, 0);
  EXPECT_EQ(m->camera_capturing, 1);

  m->assist_action_count = 2;
  m->assist_mask_action = 1;
  launcher_model_begin_assist_capture(m, 1, 1);
  launcher_model_set_captured_pad(m, 7);
  EXPECT_EQ(m->settings.assist_pad_binds[1], 7);
  EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m, 1, 5), 1032);
  EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m, 0, 5), 6);
  EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m, 1, 32), 0);
  launcher_model_cancel_capture(m);
  EXPECT_EQ(m->capturing | m->capture_assist | m->capture_pad, 0);
}

TEST(LauncherInputModel, MapAllWalksTheSorvexOrderForAKeyboardPlayer) {
  TestModel t;
  LauncherModel *m = t.m;
  m->profile = &kSystemProfileSorvex;
  launcher_model_set_source(m, 0, 1, 0, nullptr, nullptr);
  launcher_model_begin_map_all(m);
  std::vector<int> visited;
  for (int i = 0; i < 24; i++) {
    ASSERT_EQ(m->capturing, 1);
    visited.push_back(m->capture_index);
    launcher_model_set_captured_key(m, 100 + i);
    launcher_model_map_all_advance(m);
  }
  EXPECT_EQ(visited, std::vector<int>(kSorvexGamepadBindOrder, kSorvexGamepadBindOrder + 24));
  EXPECT_EQ(m->capturing | m->map_all_active | m->map_all_wait_rest | m->capture_pad, 0);
  EXPECT_EQ(m->settings.key_binds[0][16], 104);  // L-Stick Up was the fifth

  // A gamepad player waits for rest between inputs; another profile maps nothing.
  launcher_model_set_source(m, 0, 2, 0, "Pad", "guid");
  launcher_model_begin_map_all(m);
  EXPECT_EQ(m->capture_pad, 1);
  launcher_model_map_all_advance(m);
  EXPECT_EQ(m->map_all_wait_rest, 1);
  launcher_model_cancel_capture(m);
  m->profile = &kSystemProfileVexal;
  launcher_model_begin_map_all(m);
  EXPECT_EQ(m->map_all_active, 0);
}
