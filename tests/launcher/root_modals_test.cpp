// The root frame's BIOS and build-optimisation dialogs drawn headless: what
// opens them, what their buttons call and when a button is held disabled,
// with the model's state asserted after each click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_root.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_cwd.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

LauncherBiosInspection g_answer;

// A host's BIOS check that calls every file a retail BIOS to prepare first.
int needs_prepare(void *, const char *, const char *, void *out) {
  memcpy(out, &g_answer, sizeof g_answer);
  return 1;
}

int no_build(const char *, char *, int, char *, int, LauncherPrepProgress, PrepJob *) {
  return 0;
}

class RootModals : public ::testing::Test {
 protected:
  void SetUp() override {
    s_launch_commit = &prep;
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    memset(&g_answer, 0, sizeof g_answer);
    g_answer.needs_prepare = 1;
    m->bios_required = 1;
    m->bios_inspect_cb = needs_prepare;
  }
  void TearDown() override {
    s_launch_commit = nullptr;
    g_th = nullptr;
  }
  void content() {
    m->rom_chosen = 1;
    launcher_copy_text(m->rom_path, sizeof m->rom_path, "/games/quest.vxc");
    launcher_copy_text(m->rom_size_text, sizeof m->rom_size_text, "1.00 MB (8 Mbit)");
  }
  // Proposes a retail BIOS; outside the setup wizard that asks "Switch BIOS?".
  void propose_retail() {
    launcher_model_request_bios_path(m, cwd.dir().file("retail.bin").c_str());
    ASSERT_EQ(m->bios_confirm_open, 1);
  }
  ImguiHeadless::Draw draw() {
    return [this] { draw_ui(m, &theme, 1100); };
  }
  // A button of the dialog drawn last frame (the footer's may share a label).
  ImGuiID in_modal(const char *modal, const char *label) {
    ImGuiWindow *w = ui.window(modal);
    return w ? ImguiHeadless::id_in(w, label) : 0;
  }
  std::string hover_tooltip(ImGuiID id) {
    const auto r = ui.item_rect(id, draw());
    if (!r) return "(no item)";
    ui.mouse_move(r->GetCenter());
    ui.frames(60, draw());
    return ui.text();
  }

  InTempDir cwd;
  ImguiHeadless ui{1100, 880};
  LauncherModPreparation prep;
  LauncherTheme theme;
  TestModel t;
  LauncherModel *m = t.m;
};

constexpr const char *kGenerate = "Generate & rebuild\xE2\x80\xA6";

TEST_F(RootModals, SwitchBiosGenerateNeedsContentAndABuildProject) {
  struct Case {
    const char *what;
    bool build, chosen;
    const char *tooltip;  // null: enabled
  } cases[] = {
      {"no build project", false, true, "Generate is unavailable (project/SDK not found)."},
      {"no disc image", true, false, "Select a disc image first"},
      {"both", true, true, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    m->rebuild_cb = c.build ? no_build : nullptr;
    m->rom_chosen = 0;
    m->rom_path[0] = 0;
    if (c.chosen) content();
    propose_retail();
    ui.frame(draw());
    ui.frame(draw());
    EXPECT_TRUE(ui.shows_text("This retail BIOS is not compiled into the current build yet."));
    EXPECT_TRUE(ui.shows_text("retail.bin")) << "the candidate is named";
    const ImGuiID button = in_modal("Switch BIOS?", kGenerate);
    if (c.tooltip) {
      EXPECT_TRUE(hover_tooltip(button).find(c.tooltip) != std::string::npos) << ui.text();
      ui.mouse_move(-100, -100);
      ASSERT_TRUE(ui.click(button, draw()));
      EXPECT_EQ(m->bios_confirm_open, 1) << "a disabled button does nothing";
      ASSERT_TRUE(ui.click(in_modal("Switch BIOS?", "Cancel"), draw()));
    } else {
      ASSERT_TRUE(ui.click(button, draw()));
    }
    EXPECT_EQ(m->bios_confirm_open, 0);
    EXPECT_STREQ(m->bios_proposed_path, "");
    ui.frames(2, draw());
    EXPECT_FALSE(ui.shows_text("Switch BIOS?")) << "closed once the flag is clear";
  }
}

TEST_F(RootModals, SwitchBiosUseOpenBiosEmptiesThePathAndCloses) {
  launcher_model_set_bios_path(m, cwd.dir().file("old.bin").c_str());
  g_answer.needs_prepare = 1;
  propose_retail();
  ui.frame(draw());
  ASSERT_TRUE(ui.click(in_modal("Switch BIOS?", "Use OpenBIOS"), draw()));
  EXPECT_STREQ(m->settings.bios_path, "");
  EXPECT_EQ(m->bios_confirm_open, 0);
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("Switch BIOS?"));
}

TEST_F(RootModals, SwitchBiosWithoutCandidateReadsOpenBiosAndShowsTheCheck) {
  m->bios_confirm_open = 1;
  launcher_copy_text(m->bios_status, sizeof m->bios_status, "Wrong region.");
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Selected: OpenBIOS"));
  EXPECT_TRUE(ui.shows_text("Wrong region."));
}

TEST_F(RootModals, PreparingHostGivesItsNoteAndButton) {
  m->setup_offered = 1;
  m->bios_prepare_cb = [](const char *, char *, int, LauncherPrepProgress, PrepJob *) {
    return 0;
  };
  m->bios_prepare_note = "Compile it here, once.";
  m->bios_prepare_button = "Compile BIOS";
  m->bios_confirm_open = 1;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Compile it here, once."));
  EXPECT_TRUE(ui.shows_text("Compile BIOS"));
  EXPECT_FALSE(ui.shows_text("Generate & rebuild"));
}

TEST_F(RootModals, PlayWithABiosToPrepareAsksAndCancelKeepsTheChoice) {
  content();
  launcher_model_set_bios_path(m, cwd.dir().file("retail.bin").c_str());
  ASSERT_EQ(m->bios_needs_prepare, 1);
  ASSERT_EQ(launcher_model_can_launch(m), 0);
  ASSERT_TRUE(ui.click("##play", draw())) << "PLAY stays pressable to explain the block";
  EXPECT_EQ(m->launcher_result, 0);
  EXPECT_EQ(m->bios_prompt_open, 1);
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("BIOS not ready to Play"));
  EXPECT_TRUE(ui.shows_text("Current selection:"));
  EXPECT_TRUE(ui.shows_text("retail.bin"));
  ASSERT_TRUE(ui.click(in_modal("BIOS not ready to Play", "Cancel"), draw()));
  EXPECT_EQ(m->bios_prompt_open, 0);
  EXPECT_EQ(std::string(m->settings.bios_path), cwd.dir().file("retail.bin"));

  ASSERT_TRUE(ui.click("##play", draw()));
  ui.frame(draw());
  ASSERT_TRUE(ui.click(in_modal("BIOS not ready to Play", "Use OpenBIOS"), draw()));
  EXPECT_EQ(m->bios_prompt_open, 0);
  EXPECT_STREQ(m->settings.bios_path, "");
  EXPECT_EQ(m->launcher_result, 0) << "switching the BIOS does not launch";
  ui.frames(2, draw());
  EXPECT_FALSE(ui.shows_text("BIOS not ready to Play"));
}

TEST_F(RootModals, FmvDialogsStartOrCancelTheirBuild) {
  struct Case {
    const char *name, *start, *error;
    uint8_t LauncherModel::*flag;
  } cases[] = {
      {"Optimize FMV Playback?", "Start training", "Select a disc image before optimizing FMV.",
       &LauncherModel::pgo_confirm_open},
      {"Apply FMV Timing Opt?", "Generate & rebuild",
       "Select a disc image before applying FMV timing.", &LauncherModel::fmv_confirm_open},
  };
  m->pgo_optimize_cb = no_build;
  m->fmv_timing_cb = no_build;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    m->status_error[0] = 0;
    m->*c.flag = 1;
    ui.frame(draw());
    ui.frame(draw());
    EXPECT_TRUE(ui.shows_text(c.name));
    ASSERT_TRUE(ui.click(in_modal(c.name, "Cancel"), draw()));
    EXPECT_EQ(m->*c.flag, 0);
    EXPECT_STREQ(m->status_error, "") << "cancel starts nothing";
    ui.frames(2, draw());
    EXPECT_FALSE(ui.shows_text(c.name));

    // Without a disc image the build refuses with its reason: the start
    // button reached the model's accept.
    m->*c.flag = 1;
    ui.frame(draw());
    ASSERT_TRUE(ui.click(in_modal(c.name, c.start), draw()));
    EXPECT_EQ(m->*c.flag, 0);
    EXPECT_STREQ(m->status_error, c.error);
    EXPECT_EQ(m->job_running, 0);
  }
}

}  // namespace
