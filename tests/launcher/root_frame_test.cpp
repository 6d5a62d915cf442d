// The root frame drawn headless: header navigation per view, the body's
// routing, the footer's controls and PLAY, and the confirmation dialogs,
// driven by clicks and keys, with the model's changes asserted.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_footer.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_imgui_root.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

class RootFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    s_launch_commit = &prep;
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "VEXAL");
  }
  void TearDown() override {
    s_launch_commit = nullptr;
    g_th = nullptr;
    g_brand = LauncherTexture{};
  }
  void playable() {
    t.m->rom_chosen = 1;
    launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, "/games/quest.vxc");
    launcher_copy_text(t.m->rom_size_text, sizeof t.m->rom_size_text, "1.00 MB (8 Mbit)");
  }
  ImguiHeadless::Draw draw() {
    return [this] { draw_ui(t.m, &theme, 1100); };
  }

  ImguiHeadless ui{1100, 880};
  LauncherModPreparation prep;
  LauncherTheme theme;
  TestModel t;
};

TEST_F(RootFrame, HeaderShowsTitleConsoleAndOnlySettingsWithoutOffers) {
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Test Quest"));
  EXPECT_TRUE(ui.shows_text("VEXAL"));
  const auto settings = ui.item_rect("Settings", draw());
  ASSERT_TRUE(settings);
  EXPECT_FALSE(ui.item_rect("Mods", draw()));
  EXPECT_FALSE(ui.item_rect("Assist Tools", draw()));
  // Right-aligned: its right edge is the content edge.
  ImGuiWindow *root = ui.window("##launcher");
  ASSERT_NE(root, nullptr);
  EXPECT_NEAR(settings->Max.x, root->ContentRegionRect.Max.x, 1.0f);
  EXPECT_NEAR(settings->GetWidth(), 110, 0.5f);
}

// The screen rectangle of the first image drawn with this texture id.
std::optional<ImRect> image_rect(ImTextureID id) {
  const ImDrawData *data = ImGui::GetDrawData();
  for (int l = 0; data && l < data->CmdListsCount; l++) {
    const ImDrawList *list = data->CmdLists[l];
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
      if (cmd.TextureId != id || cmd.ElemCount < 6) continue;
      ImRect r(ImVec2(1e9f, 1e9f), ImVec2(-1e9f, -1e9f));
      for (unsigned i = 0; i < cmd.ElemCount; i++) {
        const ImDrawVert &v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
        r.Add(v.pos);
      }
      return r;
    }
  }
  return std::nullopt;
}

TEST_F(RootFrame, BrandMarkBoxByProfile) {
  const ImTextureID id = reinterpret_cast<ImTextureID>(uintptr_t(77));
  // No brand picture named (this console): the default mark in a 44 x 33 box.
  g_brand = LauncherTexture{77, 88, 66};
  ui.frame(draw());
  ui.frame(draw());
  auto r = image_rect(id);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->GetWidth(), 44, 0.5f);
  EXPECT_NEAR(r->GetHeight(), 33, 0.5f);
  // A profile that names its picture: 32 high, width by the picture's aspect.
  t.m->profile = &kSystemProfileSorvex;
  g_brand = LauncherTexture{77, 64, 32};
  ui.frame(draw());
  r = image_rect(id);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->GetWidth(), 64, 0.5f);
  EXPECT_NEAR(r->GetHeight(), 32, 0.5f);
  // A picture that did not load: no brand at all.
  g_brand = LauncherTexture{};
  ui.frame(draw());
  EXPECT_FALSE(image_rect(id));
}

TEST_F(RootFrame, DashboardButtonsFollowTheOffersAndSwitchViews) {
  RevozeLauncherCModProvider mods{};
  t.m->mod_provider = &mods;
  t.m->assist_offered = 1;
  ui.frame(draw());
  const auto s = ui.item_rect("Settings", draw());
  const auto m = ui.item_rect("Mods", draw());
  const auto a = ui.item_rect("Assist Tools", draw());
  ASSERT_TRUE(s && m && a);
  EXPECT_LT(s->Max.x, m->Min.x);
  EXPECT_NEAR(m->Min.x - s->Max.x, 6, 0.5f);
  EXPECT_LT(m->Max.x, a->Min.x);

  ASSERT_TRUE(ui.click("Mods", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewMods);
  ASSERT_TRUE(ui.click("< Back", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewDashboard);
  ASSERT_TRUE(ui.click("Assist Tools", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewAssist);
}

TEST_F(RootFrame, PlayLaunchesWhenAllowedAndNotOtherwise) {
  ui.frame(draw());
  ASSERT_TRUE(ui.click("##play", draw()));
  EXPECT_EQ(t.m->launcher_result, 0) << "no content: PLAY is disabled";
  playable();
  ASSERT_TRUE(ui.click("##play", draw()));
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
}

TEST_F(RootFrame, DisabledPlayExplainsWhenHovered) {
  const auto play = ui.item_rect("##play", draw());
  ASSERT_TRUE(play);
  ui.mouse_move(play->GetCenter());
  ui.frames(60, draw());
  EXPECT_TRUE(ui.shows_text("Select a valid ROM first"));
}

TEST_F(RootFrame, ResumeModeShowsQuitGameAndResume) {
  t.m->resume_mode = 1;
  playable();
  // On a page whose body says nothing of playing, only the footer's texts count.
  launcher_model_set_view(t.m, kLauncherViewCredits);
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("RESUME"));
  EXPECT_FALSE(ui.shows_text("PLAY"));
  ASSERT_TRUE(ui.click("QUIT GAME", draw()));
  EXPECT_EQ(t.m->launcher_result, kLauncherResultQuit);
}

TEST_F(RootFrame, SkipCheckboxAsksFirstAndCancelKeepsTheSetting) {
  ASSERT_TRUE(ui.click("Skip launcher on boot", draw()));
  EXPECT_EQ(t.m->skip_confirm_open, 1);
  EXPECT_EQ(t.m->settings.skip_launcher, 0);
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("The launcher will no longer appear"));
  ASSERT_TRUE(ui.click("Cancel", draw()));
  EXPECT_EQ(t.m->skip_confirm_open, 0);
  EXPECT_EQ(t.m->settings.skip_launcher, 0);
  ui.frame(draw());
  EXPECT_FALSE(ui.shows_text("The launcher will no longer appear")) << "closed in the same frame";

  ASSERT_TRUE(ui.click("Skip launcher on boot", draw()));
  ASSERT_TRUE(ui.click("Skip on Boot", draw()));
  EXPECT_EQ(t.m->settings.skip_launcher, 1);
  ui.frame(draw());
  EXPECT_FALSE(ui.shows_text("Skip on Boot"));
  // Switching it off needs no question.
  ASSERT_TRUE(ui.click("Skip launcher on boot", draw()));
  EXPECT_EQ(t.m->settings.skip_launcher, 0);
  EXPECT_EQ(t.m->skip_confirm_open, 0);
}

TEST_F(RootFrame, RestoreDefaultsOnSettingsAsksThenRestores) {
  t.m->defaults_available = 1;
  t.m->default_settings = t.m->settings;
  t.m->settings.window_scale = 5;
  launcher_model_set_view(t.m, kLauncherViewSettings);
  ASSERT_TRUE(launcher_model_can_restore_defaults(t.m));
  ui.frame(draw());
  EXPECT_FALSE(ui.shows_text("Skip launcher on boot")) << "the Dashboard's control only";
  ASSERT_TRUE(ui.click("Restore Defaults", draw()));
  EXPECT_EQ(t.m->restore_prompt_open, 1);
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Restore default settings?"));
  ASSERT_TRUE(ui.click("Cancel", draw()));
  EXPECT_EQ(t.m->settings.window_scale, 5);
  ASSERT_TRUE(ui.click("Restore Defaults", draw()));
  ui.frame(draw());
  // The dialog's own button (the footer's is under the modal).
  ImGuiWindow *modal = ui.window("Restore default settings?");
  ASSERT_NE(modal, nullptr);
  ASSERT_TRUE(ui.click(ImguiHeadless::id_in(modal, "Restore Defaults"), draw()));
  EXPECT_EQ(t.m->settings.window_scale, t.m->default_settings.window_scale);
  EXPECT_EQ(t.m->restore_prompt_open, 0);
}

TEST_F(RootFrame, BackspaceMovesFocusToPlay) {
  ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;  // as the frame loop does
  playable();
  ui.frame(draw());
  ui.press_key(ImGuiKey_Space, draw());
  ui.frame(draw());
  EXPECT_EQ(t.m->launcher_result, 0) << "nothing focused yet";
  ui.press_key(ImGuiKey_Backspace, draw());
  ui.frame(draw());
  // Space on the focused item presses PLAY.
  ui.press_key(ImGuiKey_Space, draw());
  ui.frame(draw());
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
}

TEST_F(RootFrame, PadStartMovesFocusToPlayButNotWhileAPopupIsOpen) {
  ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  playable();
  ui.frame(draw());
  t.m->skip_confirm_open = 1;  // a dialog is open: the request is dropped
  ui.frame(draw());
  footer_request_focus();
  ui.frame(draw());
  launcher_model_skip_cancel(t.m);
  ui.frame(draw());
  ui.frame(draw());
  ui.press_key(ImGuiKey_Space, draw());
  ui.frame(draw());
  EXPECT_EQ(t.m->launcher_result, 0);
  footer_request_focus();
  ui.frame(draw());
  ui.press_key(ImGuiKey_Space, draw());
  ui.frame(draw());
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
}

TEST_F(RootFrame, ModsPagePatchBoxAndTabs) {
  t.m->rom_patch_offered = 1;
  launcher_model_set_view(t.m, kLauncherViewMods);
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("ROM PATCH"));
  EXPECT_TRUE(ui.shows_text("No patch selected"));
  // Clear is disabled while no patch is chosen; enabling asks for a file first.
  ASSERT_TRUE(ui.click("Clear", draw()));
  ASSERT_TRUE(ui.click("Enable ROM patch", draw()));
  EXPECT_EQ(t.m->settings.rom_patch_enabled, 0);
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Select a patch file first."));
  launcher_copy_text(t.m->settings.rom_patch_path, 512, "/patches/fix.ips");
  ASSERT_TRUE(ui.click("Enable ROM patch", draw()));
  EXPECT_EQ(t.m->settings.rom_patch_enabled, 1);
  EXPECT_TRUE(ui.shows_text("/patches/fix.ips"));
  ASSERT_TRUE(ui.click("Clear", draw()));
  EXPECT_STREQ(t.m->settings.rom_patch_path, "");

  // A provider with feature slots shows the two tabs.
  RevozeLauncherCModProvider mods{};
  mods.feature_count = [](void *) { return 0; };
  mods.feature_get = [](void *, int, RevozeLauncherCModFeature *) { return 0; };
  mods.feature_option_get = [](void *, const char *, const char *, int,
                               RevozeLauncherCModOption *) { return 0; };
  mods.feature_enable = [](void *, const char *, const char *, int) { return 0; };
  mods.feature_set_option = [](void *, const char *, const char *, const char *,
                               const char *) { return 0; };
  t.m->mod_provider = &mods;
  s_mods_tab = 0;
  ASSERT_TRUE(ui.click("Installed packages", draw()));
  EXPECT_EQ(s_mods_tab, 1);
  ASSERT_TRUE(ui.click("Features", draw()));
  EXPECT_EQ(s_mods_tab, 0);
  // Without them only the packages page is drawn.
  mods.feature_set_option = nullptr;
  ui.frame(draw());
  EXPECT_EQ(s_mods_tab, 1);
  EXPECT_FALSE(ui.item_rect("Features", draw()));
}

TEST_F(RootFrame, FailedPackagesHeaderCountsThem) {
  RevozeLauncherCModProvider mods{};
  mods.failed_package_count = [](void *) { return 2; };
  mods.failed_package_get = [](void *, int i, void *out) {
    auto *d = static_cast<RevozeLauncherCModDiagnostic *>(out);
    snprintf(d->message, sizeof d->message, "manifest %d is broken", i);
    return 1;
  };
  t.m->mod_provider = &mods;
  launcher_model_set_view(t.m, kLauncherViewMods);
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("2 mod packages could not be loaded"));
  EXPECT_TRUE(ui.shows_text("manifest 1 is broken"));
}

TEST_F(RootFrame, SmallWindowStillGivesTheBodyEightyUnits) {
  ui.set_display(640, 200);
  ui.frame(draw());
  ui.frame(draw());
  ImGuiWindow *body = ui.window("body");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->Size.y, 80, 0.5f);
}

TEST_F(RootFrame, CreditsPageSaysNoneWereSupplied) {
  launcher_model_set_view(t.m, kLauncherViewCredits);
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("CREDITS"));
  EXPECT_TRUE(ui.shows_text("Credits have not been supplied for this title."));
}

TEST_F(RootFrame, HostCreditsAddTheButtonAndFillThePage) {
  launcher_config c{};
  c.game_title = "Test Quest";
  c.credits_text = "Music by the Lantern Quartet";
  launcher_model_init(t.m, nullptr, &c, nullptr);
  ui.frame(draw());
  ASSERT_TRUE(ui.click("Credits", draw()));
  EXPECT_EQ(t.m->view, kLauncherViewCredits);
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Music by the Lantern Quartet"));
  EXPECT_FALSE(ui.shows_text("Credits have not been supplied"));

  // An empty text is no credits: no button.
  c.credits_text = "";
  launcher_model_init(t.m, nullptr, &c, nullptr);
  ui.frame(draw());
  EXPECT_FALSE(ui.item_rect("Credits", draw()));
}

}  // namespace
