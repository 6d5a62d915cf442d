#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/revoze_runtime_settings.h"
#include "menu_test_host.h"

namespace {

struct Standard {
  MenuTestHost host;
  RevozeRuntimeUiStandardDesc d{};
  RevozeRuntimeUi *ui = nullptr;
  Standard() { d.base = host.desc(nullptr, 0); }
  RevozeRuntimeUi *make() {
    ui = revoze_runtime_ui_create_standard(&d);
    return ui;
  }
  ~Standard() { revoze_runtime_ui_destroy(ui); }
  std::vector<std::string> sections() const {
    std::vector<std::string> out;
    for (uint64_t i = 0; i < ui->section_count; ++i) out.push_back(ui->sections[i]);
    return out;
  }
  std::vector<std::string> page(const char *section) {
    revoze_runtime_ui_open_section(ui, section);
    std::vector<std::string> out;
    RevozeRuntimeUiViewRow row;
    for (uint64_t i = 0; revoze_runtime_ui_view_row(ui, i, &row); ++i) out.push_back(row.label);
    return out;
  }
  const RevozeRuntimeUiItem *find(const char *id) {
    for (uint64_t i = 0; i < ui->desc.item_count; ++i)
      if (std::string(ui->desc.items[i].id) == id) return &ui->desc.items[i];
    return nullptr;
  }
};

TEST(MenuPages, AllFeaturesInTableOrder) {
  Standard s;
  s.d.features = (1ull << 22) - 1;
  s.d.view_modes = 6;
  ASSERT_NE(s.make(), nullptr);
  EXPECT_EQ(s.ui->desc.item_count, 23u);
  EXPECT_EQ(s.sections(), (std::vector<std::string>{"Display", "Graphics", "Audio", "System"}));
  EXPECT_EQ(s.page("Display"),
            (std::vector<std::string>{"Fullscreen", "Window scale", "View mode", "Edge HUD",
                                      "Game dimming", "Menu opacity"}));
  EXPECT_EQ(s.page("Graphics"),
            (std::vector<std::string>{"Integer scaling", "Linear filter", "Texture filtering",
                                      "FMV filtering", "Resolution scale", "Color correction",
                                      "LCD ghosting"}));
  EXPECT_EQ(s.page("Audio"), (std::vector<std::string>{"Audio", "Volume"}));
  EXPECT_EQ(s.page("System"), (std::vector<std::string>{"Resume game", "State slot", "Save state",
                                                        "Load state", "Pause in menu", "Reset game",
                                                        "Return to launcher", "Quit game"}));
  const RevozeRuntimeUiItem *vol = s.find("audio.volume");
  ASSERT_NE(vol, nullptr);
  EXPECT_EQ(vol->kind, REVOZE_RUNTIME_UI_RANGE);
  EXPECT_EQ(vol->max, 100);
  EXPECT_EQ(vol->step, 5);
  EXPECT_STREQ(vol->help, "Set the in-game mixer volume.");
  const RevozeRuntimeUiItem *fmv = s.find("graphics.fmv_filter");
  ASSERT_NE(fmv, nullptr);
  EXPECT_EQ(fmv->choice_count, 4u);
  EXPECT_STREQ(fmv->choice_labels[3], "Bicubic");
}

TEST(MenuPages, BackdropPairOnly) {
  Standard s;
  s.d.features = 1ull << 19;
  ASSERT_NE(s.make(), nullptr);
  EXPECT_EQ(s.sections(), (std::vector<std::string>{"Display"}));
  EXPECT_EQ(s.page("Display"), (std::vector<std::string>{"Game dimming", "Menu opacity"}));
  const RevozeRuntimeUiItem *dim = s.find("display.menu_dim");
  EXPECT_EQ(dim->min, 0);
  EXPECT_EQ(dim->max, 100);
  EXPECT_EQ(dim->step, 10);
}

TEST(MenuPages, ViewModeChoices) {
  Standard only_native;
  only_native.d.features = 1ull << 2;
  ASSERT_NE(only_native.make(), nullptr);
  only_native.host.values = {{"display.view_mode", 0}};
  only_native.page("Display");
  press(only_native.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_TRUE(only_native.host.set_calls.empty());
  EXPECT_EQ(only_native.host.values["display.view_mode"], 0);

  Standard adaptive;
  adaptive.d.features = 1ull << 2;
  adaptive.d.view_modes = 1u << 2;
  adaptive.d.adaptive_label = "Live";
  ASSERT_NE(adaptive.make(), nullptr);
  adaptive.host.values = {{"display.view_mode", 0}};
  adaptive.page("Display");
  press(adaptive.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(adaptive.host.values["display.view_mode"], 2);
  RevozeRuntimeUiViewRow row;
  ASSERT_EQ(revoze_runtime_ui_view_row(adaptive.ui, 0, &row), 1);
  EXPECT_STREQ(row.value, "Live");
  EXPECT_NE(adaptive.ui->owned_choice_values, nullptr);
}

TEST(MenuPages, RangeMaxima) {
  Standard s;
  s.d.features = (1ull << 1) | (1ull << 7) | (1ull << 21);
  s.d.window_scale_max = 0;
  s.d.resolution_scale_max = 4;
  s.d.state_slot_max = -3;
  ASSERT_NE(s.make(), nullptr);
  EXPECT_EQ(s.find("display.window_scale")->max, 8);
  EXPECT_EQ(s.find("display.window_scale")->min, 1);
  EXPECT_EQ(s.find("graphics.resolution_scale")->max, 4);
  EXPECT_EQ(s.find("system.state_slot")->max, 10);
  EXPECT_EQ(s.find("system.state_slot")->min, 1);
}

TEST(MenuPages, QuitNeedsTwoPresses) {
  Standard s;
  s.d.features = (1ull << 18) | (1ull << 12);
  ASSERT_NE(s.make(), nullptr);
  s.page("System");
  press(s.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);  // Resume game runs at once
  EXPECT_EQ(s.host.activate_calls, (std::vector<std::string>{"system.resume"}));
  press(s.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  press(s.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(s.host.activate_calls.size(), 1u);
  EXPECT_STREQ(s.ui->status_text, "Press again to quit");
  press(s.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(s.host.activate_calls, (std::vector<std::string>{"system.resume", "system.quit"}));
}

TEST(MenuPages, LauncherPrompt) {
  Standard s;
  s.d.features = 1ull << 17;
  ASSERT_NE(s.make(), nullptr);
  s.page("System");
  press(s.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_STREQ(s.ui->status_text, "Press again for the launcher");
  EXPECT_TRUE(s.host.activate_calls.empty());
}

TEST(MenuPages, ExtraItems) {
  static const RevozeRuntimeUiItem extras[] = {
      {"x.adv", "Display/Advanced", "Deep", nullptr, REVOZE_RUNTIME_UI_TOGGLE, 0, 1, 1, nullptr, 0,
       nullptr},
      {"x.own", "Input", "Gyro", nullptr, REVOZE_RUNTIME_UI_RANGE, 0, 10, 1, nullptr, 0, nullptr},
      {"x.more", "Input", "Rumble", nullptr, REVOZE_RUNTIME_UI_TOGGLE, 0, 1, 1, nullptr, 0,
       nullptr},
  };
  Standard s;
  s.d.features = (1ull << 0) | (1ull << 10);
  s.d.extra_items = extras;
  s.d.extra_count = 3;
  ASSERT_NE(s.make(), nullptr);
  EXPECT_EQ(s.sections(), (std::vector<std::string>{"Display", "Audio", "Input"}));
  EXPECT_EQ(s.page("Display"), (std::vector<std::string>{"Fullscreen", "Advanced"}));

  Standard only;
  only.d.extra_items = extras;
  only.d.extra_count = 3;
  ASSERT_NE(only.make(), nullptr);
  EXPECT_EQ(only.ui->desc.item_count, 3u);
  EXPECT_EQ(only.sections(), (std::vector<std::string>{"Display", "Input"}));
}

TEST(MenuPages, NothingToShow) {
  Standard none;
  EXPECT_EQ(none.make(), nullptr);
  Standard unlisted;
  unlisted.d.features = 1ull << 40;  // counted, but no item
  EXPECT_EQ(unlisted.make(), nullptr);
  Standard half;
  half.d.extra_count = 2;  // no table: nothing appended
  EXPECT_EQ(half.make(), nullptr);
  EXPECT_EQ(revoze_runtime_ui_create_standard(nullptr), nullptr);
}

}  // namespace
