// The first-run setup wizard and the system panel drawn headless: which steps
// show and how they are numbered, the track-image warning, the finish rules,
// the build-tools page's Next and Skip, and the BIOS picks both send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/file_picker.h"
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_footer.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_setup.h"
#include "launcher/launcher_imgui_system_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_setup_jobs.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_cwd.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

// A desktop file dialog that records each request and answers with a path.
struct Dialog {
  std::string answer;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> patterns;
  static FilePickResult run(const FilePickRequest &r, char *out, size_t size, void *user) {
    auto *d = static_cast<Dialog *>(user);
    d->titles.emplace_back(r.title ? r.title : "");
    std::vector<std::string> p;
    for (int i = 0; i < r.filter_count; i++) {
      const std::string all = r.filters[i].patterns;
      size_t from = 0;
      for (size_t at; (at = all.find(';', from)) != std::string::npos; from = at + 1)
        p.push_back(all.substr(from, at - from));
      p.push_back(all.substr(from));
    }
    d->patterns.push_back(p);
    if (d->answer.empty()) return kFilePickCancelled;
    snprintf(out, size, "%s", d->answer.c_str());
    return kFilePickPicked;
  }
};

int disc_prepare(const char *, char *, int, char *, int) { return 1; }

class SetupWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_picker = BuiltinPicker();
    file_picker_set_override(&Dialog::run, &dialog);
    t.m->setup_offered = 1;
    t.m->setup_wizard_open = 1;
    t.m->wizard_advance = 1;
    launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "Vexal");
  }
  void TearDown() override {
    file_picker_set_override(nullptr, nullptr);
    g_picker = BuiltinPicker();
    g_th = nullptr;
  }
  ImguiHeadless::Draw draw() {
    return [this] {
      ImGui::Begin("##root", nullptr, ImGuiWindowFlags_NoSavedSettings);
      draw_setup_wizard_modal(t.m, &theme);
      ImGui::End();
    };
  }
  void content(const char *path, const char *size = "1.00 MB") {
    t.m->rom_chosen = 1;
    launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, path);
    launcher_copy_text(t.m->rom_size_text, sizeof t.m->rom_size_text, size);
  }

  InTempDir cwd;  // finishing writes the content sidecars beside the program
  ImguiHeadless ui{1280, 900};
  LauncherTheme theme;
  TestModel t;
  Dialog dialog;
};

TEST(SetupFamily, ByConsoleNameInOrder) {
  EXPECT_EQ(setup_family("Sorvex Portable"), kSetupFamilyDisc);
  EXPECT_EQ(setup_family("the tornet"), kSetupFamilyHandheld);
  EXPECT_EQ(setup_family("SUPER VEXAL"), kSetupFamilyVexal);
  EXPECT_EQ(setup_family("Sorvex and Tornet"), kSetupFamilyDisc);
  EXPECT_EQ(setup_family(""), kSetupFamilyOther);
  EXPECT_EQ(setup_family(nullptr), kSetupFamilyOther);
}

TEST_F(SetupWizard, HiddenWithoutSetupOrOnceFinished) {
  t.m->setup_offered = 0;
  ui.frames(2, draw());
  EXPECT_EQ(ui.popup(), nullptr);
  t.m->setup_offered = 1;
  t.m->setup_wizard_open = 0;
  ui.frames(2, draw());
  EXPECT_EQ(ui.popup(), nullptr);
  t.m->setup_wizard_open = 1;
  ui.frames(2, draw());
  ASSERT_NE(ui.popup(), nullptr);
  EXPECT_TRUE(ui.shows_text("Setup required"));
  EXPECT_TRUE(ui.shows_text("Select your Vexal ROM (.vxc / .smc)."));
}

TEST_F(SetupWizard, TrackImageWarningOnlyForBinAndImg) {
  launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "Sorvex");
  const struct {
    const char *path;
    bool warns;
  } cases[] = {{"/d/game.img", true}, {"/d/GAME.BIN", true}, {"/d/game.cue", false},
               {"/d/game.chd", false}, {"/d/game.bins", false}, {"/d.bin/game", false}};
  for (const auto &c : cases) {
    content(c.path);
    ui.frames(2, draw());
    EXPECT_EQ(ui.shows_text("You picked a track image"), c.warns) << c.path;
  }
}

TEST_F(SetupWizard, BiosStepNumbersTheDiscsTwoAndThePrepareStepThree) {
  launcher_copy_text(t.m->system_name, sizeof t.m->system_name, "Sorvex");
  t.m->bios_required = 1;
  static const LauncherDiscSlot kSlots[2] = {{1, "Disc 1", "/d/one.cue"}, {2, "Disc 2", "/d/two.cue"}};
  t.m->disc_slots = kSlots;
  t.m->disc_slot_count = 2;
  t.m->prepare_disc_cb = &disc_prepare;
  t.m->setup_requires_prepare = 1;  // finishing waits for the host's step
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("1. Sorvex BIOS (optional)"));
  EXPECT_TRUE(ui.shows_text("2. Disc images (2)"));
  EXPECT_TRUE(ui.shows_text("3. Generate from disc"));
  EXPECT_TRUE(ui.shows_text("0 of 2 located"));
  // No disc located: nothing to look for yet.
  ASSERT_TRUE(ui.click("Find other discs", draw()));
  EXPECT_STREQ(t.m->job_status, "");
}

TEST_F(SetupWizard, PrepareOnTheContentWaitsForAReadableFile) {
  t.m->prepare_disc_cb = &disc_prepare;
  t.m->setup_requires_prepare = 1;
  t.m->setup_flag = 1;  // the prepare step runs on the chosen content
  content("/g/quest.vxc", "--");
  ui.frames(2, draw());
  ASSERT_TRUE(ui.shows_text("2. Convert raw dump (optional)"));
  ASSERT_TRUE(ui.click("Convert raw dump…", draw()));
  EXPECT_FALSE(t.m->job_running);
  EXPECT_TRUE(dialog.titles.empty());
}

TEST_F(SetupWizard, AutoFinishHasNoButtonAndWaitsOutARelaunch) {
  t.m->setup_requires_prepare = 1;
  t.m->prepare_done = 1;
  content("/g/quest.vxc");
  t.m->launcher_result = kLauncherResultPlayRelaunch;
  ui.frames(2, draw());
  EXPECT_FALSE(ui.item_rect("Continue to launcher", draw()));
  EXPECT_TRUE(t.m->setup_wizard_open);
  t.m->launcher_result = kLauncherResultRunning;
  ui.frames(2, draw());
  EXPECT_FALSE(t.m->setup_wizard_open);
}

TEST_F(SetupWizard, FinishButtonExplainsWhatIsMissing) {
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Continue to launcher", draw()));
  EXPECT_TRUE(t.m->setup_wizard_open);
  const auto r = ui.item_rect("Continue to launcher", draw());
  ASSERT_TRUE(r);
  ui.mouse_move(r->GetCenter());
  ui.frames(3, draw());
  EXPECT_TRUE(ui.shows_text("Select a ROM first"));
  content("/g/quest.vxc");
  ASSERT_TRUE(ui.click("Continue to launcher", draw()));
  EXPECT_FALSE(t.m->setup_wizard_open);
}

TEST_F(SetupWizard, BackClearsBothStatusLines) {
  t.m->toolchain_needed = 1;
  t.m->toolchain_ready = 1;
  t.m->toolchain_keep = 1;
  launcher_copy_text(t.m->job_status, sizeof t.m->job_status, "Build tools ready.");
  launcher_copy_text(t.m->status_error, sizeof t.m->status_error, "Old failure");
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Back", draw()));
  EXPECT_EQ(t.m->wizard_advance, 0);
  EXPECT_EQ(t.m->toolchain_keep, 0);
  EXPECT_STREQ(t.m->job_status, "");
  EXPECT_STREQ(t.m->status_error, "");
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Build tools"));
}

TEST_F(SetupWizard, ToolchainNextNeedsTheDownloadOrAZip) {
  t.m->toolchain_needed = 1;
  t.m->wizard_advance = 0;
  t.m->toolchain_download = 0;
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("Installed:"));  // no versions, no update
  EXPECT_FALSE(ui.item_rect("Skip for now##tc_skip", draw()));
  EXPECT_TRUE(ui.shows_text("Needed"));
  ASSERT_TRUE(ui.click("Next##tc_next", draw()));
  EXPECT_EQ(t.m->wizard_advance, 0);
  EXPECT_FALSE(t.m->job_running);
  dialog.answer = "/dl/cmake-clang-v1-linux.zip";
  launcher_copy_text(t.m->status_error, sizeof t.m->status_error, "Bad zip");
  ASSERT_TRUE(ui.click("Browse zip…##tc", draw()));
  ASSERT_EQ(dialog.titles.size(), 1u);
  EXPECT_EQ(dialog.titles[0], "Select cmake-clang-v1 toolchain zip");
  ASSERT_EQ(dialog.patterns[0].size(), 1u);
  EXPECT_EQ(dialog.patterns[0][0], "*.zip");
  EXPECT_STREQ(t.m->toolchain_zip_path, "/dl/cmake-clang-v1-linux.zip");
  EXPECT_STREQ(t.m->status_error, "");
  EXPECT_TRUE(launcher_model_can_advance_toolchain(t.m));
}

TEST_F(SetupWizard, SwitchingTheDownloadOnClearsOnlyTheError) {
  t.m->toolchain_needed = 1;
  t.m->wizard_advance = 0;
  t.m->toolchain_download = 0;
  launcher_copy_text(t.m->job_status, sizeof t.m->job_status, "Kept note");
  launcher_copy_text(t.m->status_error, sizeof t.m->status_error, "Download failed");
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Download latest portable toolchain##tc", draw()));
  EXPECT_TRUE(t.m->toolchain_download);
  EXPECT_STREQ(t.m->status_error, "");
  EXPECT_STREQ(t.m->job_status, "Kept note");
}

TEST_F(SetupWizard, UpdateModeOffersSkipOnlyWithAnInstalledToolchain) {
  t.m->toolchain_needed = 1;
  t.m->wizard_advance = 0;
  t.m->toolchain_update_available = 1;
  ui.frames(2, draw());
  EXPECT_FALSE(ui.item_rect("Skip for now##tc_skip", draw()));
  EXPECT_TRUE(ui.shows_text("Build tools"));
  t.m->toolchain_ready = 1;
  launcher_copy_text(t.m->toolchain_installed_version, sizeof t.m->toolchain_installed_version, "v1.2");
  ui.frames(2, draw());
  EXPECT_TRUE(ui.shows_text("Toolchain update"));
  EXPECT_TRUE(ui.shows_text("Installed: v1.2"));
  ASSERT_TRUE(ui.click("Skip for now##tc_skip", draw()));
  EXPECT_EQ(t.m->wizard_advance, 1);
  EXPECT_STREQ(t.m->job_status, "Keeping current toolchain — continue with BIOS and disc.");
}

TEST_F(SetupWizard, QuitEndsTheLauncher) {
  ui.frames(2, draw());
  ASSERT_TRUE(ui.click("Quit", draw()));
  EXPECT_EQ(t.m->launcher_result, kLauncherResultQuit);
}

// The system panel: the BIOS pick request and the rows of a named BIOS.
class SystemPanel : public SetupWizard {
 protected:
  ImguiHeadless::Draw panel() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(600, 400));
      ImGui::Begin("##settings", nullptr, ImGuiWindowFlags_NoSavedSettings);
      panel_system_draw(t.m, &theme);
      ImGui::End();
    };
  }
};

TEST_F(SystemPanel, BiosRequestUsesTheHostsPatternsOrTheDefaults) {
  dialog.answer = "";
  request_bios_picker(t.m, nullptr, false);
  ASSERT_EQ(dialog.titles.size(), 1u);
  EXPECT_EQ(dialog.titles[0], "Select BIOS file");
  EXPECT_EQ(dialog.patterns[0], (std::vector<std::string>{"*.bin", "*.rom"}));
  static const char *const kPatterns[] = {"*.rom", nullptr, "*.bios"};
  t.m->bios_patterns = kPatterns;
  t.m->bios_pattern_count = 3;
  request_bios_picker(t.m, "Select Pocket BIOS", false);
  EXPECT_EQ(dialog.titles[1], "Select Pocket BIOS");
  EXPECT_EQ(dialog.patterns[1], (std::vector<std::string>{"*.rom", "*.bios"}));
}

TEST_F(SystemPanel, NamedBiosStatusAndClear) {
  t.m->bios_required = 1;
  t.m->bios_name = "pocket.rom";
  ui.frames(2, panel());
  EXPECT_TRUE(ui.shows_text("Not selected"));
  EXPECT_TRUE(ui.shows_text("pocket.rom required"));
  EXPECT_FALSE(ui.item_rect("Clear", panel()));
  t.m->bios_usable = 1;
  ui.frames(2, panel());
  EXPECT_TRUE(ui.shows_text("Found automatically"));
  EXPECT_TRUE(ui.shows_text("pocket.rom OK"));
  dialog.answer = "";
  ASSERT_TRUE(ui.click("Select BIOS...", panel()));
  ASSERT_EQ(dialog.titles.size(), 1u);
  EXPECT_EQ(dialog.titles[0], "Select pocket.rom");
}

TEST_F(SystemPanel, SorvexOpenBiosButtonIsDisabledWhileInUse) {
  static const LauncherSystemProfile *const sorvex = &kSystemProfileSorvex;
  t.m->profile = sorvex;
  t.m->bios_required = 1;
  ui.frames(2, panel());
  EXPECT_TRUE(ui.shows_text("OpenBIOS"));
  const auto r = ui.item_rect("Use OpenBIOS", panel());
  ASSERT_TRUE(r);
  ui.mouse_move(r->GetCenter());
  ui.frames(3, panel());
  EXPECT_TRUE(ui.shows_text("OpenBIOS is already selected."));
}

// PLAY with a BIOS still to be prepared.
class BiosDialogs : public SetupWizard {
 protected:
  void SetUp() override {
    SetupWizard::SetUp();
    t.m->setup_wizard_open = 0;
    t.m->bios_required = 1;
  }
};

TEST_F(BiosDialogs, PlayWithABiosToPrepareAsksFirst) {
  content("/g/quest.vxc");
  launcher_copy_text(t.m->settings.bios_path, sizeof t.m->settings.bios_path, "/b/retail.bin");
  t.m->bios_needs_prepare = 1;
  auto footer = [this] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1100, 200));
    ImGui::Begin("##foot", nullptr, ImGuiWindowFlags_NoSavedSettings);
    draw_footer(t.m, &theme);
    ImGui::End();
  };
  ui.frames(2, footer);
  ASSERT_TRUE(ui.click("##play", footer));
  EXPECT_TRUE(t.m->bios_prompt_open);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultRunning);
}

}  // namespace
