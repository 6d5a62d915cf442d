// PLAY's enabling and the reason a disabled PLAY gives, and what pressing it
// does before the launch decision (the ROM patch check).
#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher_imgui_footer.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher_test_model.h"

namespace {

// A model whose content was chosen and read: PLAY is allowed.
void playable(LauncherModel *m) {
  m->rom_chosen = 1;
  launcher_copy_text(m->rom_path, sizeof m->rom_path, "/games/quest.vxc");
  launcher_copy_text(m->rom_size_text, sizeof m->rom_size_text, "1.00 MB (8 Mbit)");
}

std::string reason(const LauncherModel *m) {
  char buffer[512];
  return footer_play_block_reason(m, buffer, sizeof buffer) ? buffer : "(enabled)";
}

TEST(FooterPlay, BlockReasonsInOrder) {
  struct Case {
    const char *what;
    void (*setup)(LauncherModel *);
    const char *text;
  } cases[] = {
      {"playable", [](LauncherModel *) {}, "(enabled)"},
      {"no content", [](LauncherModel *m) { m->rom_chosen = 0; }, "Select a valid ROM first"},
      {"unknown size",
       [](LauncherModel *m) { launcher_copy_text(m->rom_size_text, 48, "--"); },
       "Select a valid ROM first"},
      {"named BIOS missing",
       [](LauncherModel *m) {
         m->bios_required = 1;
         m->bios_name = "IPL";
       },
       "Select the IPL first"},
      {"unnamed BIOS unusable", [](LauncherModel *m) { m->bios_required = 1; },
       "Select a valid BIOS first (or Use OpenBIOS when this build allows it)."},
      {"BIOS before content",
       [](LauncherModel *m) {
         m->bios_required = 1;
         m->rom_chosen = 0;
       },
       "Select a valid BIOS first (or Use OpenBIOS when this build allows it)."},
      {"disc profile", [](LauncherModel *m) { m->profile = &kSystemProfileSorvex; },
       "Select a verified ROM first"},
      {"setup job", [](LauncherModel *m) { m->job_running = 1; },
       "Wait for the current setup job to finish"},
      {"patch enabled without a file",
       [](LauncherModel *m) {
         m->rom_patch_offered = 1;
         m->settings.rom_patch_enabled = 1;
       },
       "Select a valid ROM first"},
  };
  for (const Case &c : cases) {
    TestModel t;
    playable(t.m);
    c.setup(t.m);
    EXPECT_EQ(reason(t.m), c.text) << c.what;
  }
}

TEST(FooterPlay, UnverifiedContentShowsHeadlineAndDetail) {
  TestModel t;
  t.require({1, 2, 3});
  playable(t.m);
  t.m->verdict = kVerdictWrongDump;
  launcher_copy_text(t.m->rom_explanation, sizeof t.m->rom_explanation,
                     "This is a different revision.");
  EXPECT_EQ(reason(t.m), "Wrong ROM\nThis is a different revision.");
  t.m->rom_explanation[0] = 0;
  EXPECT_EQ(reason(t.m), "Select a valid ROM first");
  t.m->verdict = kVerdictVerified;
  EXPECT_EQ(reason(t.m), "(enabled)");
}

TEST(FooterPlay, ContentNounOfTheHost) {
  TestModel t;
  launcher_copy_text(t.m->content_noun, sizeof t.m->content_noun, "cartridge image");
  EXPECT_EQ(reason(t.m), "Select a valid cartridge image first");
}

TEST(FooterPlay, FailedPatchWithThePatchBoxGoesToModsInsteadOfLaunching) {
  TestModel t;
  LauncherModPreparation prep;
  s_launch_commit = &prep;
  playable(t.m);
  t.m->rom_patch_offered = 1;
  t.m->settings.rom_patch_enabled = 1;
  launcher_copy_text(t.m->settings.rom_patch_path, 512, "/nonexistent/dir/fix.ips");
  footer_play_pressed(t.m);
  EXPECT_EQ(t.m->launcher_result, 0);
  EXPECT_EQ(t.m->view, kLauncherViewMods);
  EXPECT_NE(t.m->patch_status[0], 0) << "the reason is shown in the patch box";

  // Without a patch PLAY launches.
  TestModel plain;
  playable(plain.m);
  footer_play_pressed(plain.m);
  EXPECT_EQ(plain.m->launcher_result, kLauncherResultPlay);
  s_launch_commit = nullptr;
}

}  // namespace
