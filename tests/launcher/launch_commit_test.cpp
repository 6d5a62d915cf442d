// PLAY's launch decision and the launch-time mod commit: synchronous commits,
// background jobs with their completion, and the automatic preparation for
// providers that prepare mods ahead, all against fake providers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_launch.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher_test_model.h"

namespace {

struct FakeMods {
  int commit_result = 1;
  int commits = 0;
  std::string committed_rom;
  const char *error = "";
  int prepare_result = 0;
  int prepares = 0;
  uint64_t revision = 1;
  int revision_reads = 0;
  bool revision_throws = false;
  bool commit_throws = false;
  std::atomic<bool> hold{false};  // the commit waits while set
};
FakeMods *g_mods = nullptr;

RevozeLauncherCModProvider provider(bool ahead) {
  RevozeLauncherCModProvider p{};
  p.user = g_mods;
  p.commit = [](void *u, const char *rom) {
    auto *f = static_cast<FakeMods *>(u);
    while (f->hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f->commits++;
    f->committed_rom = rom;
    if (f->commit_throws) throw std::runtime_error("disk full");
    return f->commit_result;
  };
  p.error = [](void *u) { return static_cast<FakeMods *>(u)->error; };
  if (ahead) {
    p.prepare_in_background = 1;
    p.prepare = [](void *u) {
      auto *f = static_cast<FakeMods *>(u);
      f->prepares++;
      return f->prepare_result;
    };
    p.change_counter = [](void *u) -> uint64_t {
      auto *f = static_cast<FakeMods *>(u);
      f->revision_reads++;
      if (f->revision_throws) throw 7;
      return f->revision;
    };
  }
  return p;
}

class LaunchCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    g_mods = &mods;
    s_launch_commit = &prep;
    launch_set_close_when_done(false);
    t.m->rom_chosen = 1;
    launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, "/games/quest.vxc");
  }
  void TearDown() override {
    mods.hold = false;
    s_launch_commit = nullptr;
    g_mods = nullptr;
  }
  // Runs completion checks until the job ends (or a second passes).
  bool wait_completion(LauncherPlatform *platform) {
    for (int i = 0; i < 1000 && launch_job_running(); i++) {
      if (launch_completion_check(t.m, platform)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  FakeMods mods;
  LauncherModPreparation prep;
  TestModel t;
};

TEST_F(LaunchCommit, WithoutProviderPlayEndsWithPlay) {
  launcher_copy_text(t.m->mod_status_text, sizeof t.m->mod_status_text, "old");
  launch_decision(t.m);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
  EXPECT_STREQ(t.m->mod_status_text, "");
}

TEST_F(LaunchCommit, SynchronousCommitPlaysOrShowsTheProvidersReasonOnMods) {
  const RevozeLauncherCModProvider p = provider(false);
  t.m->mod_provider = &p;
  launch_decision(t.m);
  EXPECT_EQ(mods.commits, 1);
  EXPECT_EQ(mods.committed_rom, "/games/quest.vxc");
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
  EXPECT_FALSE(launch_job_running());

  t.m->launcher_result = 0;
  mods.commit_result = 0;
  mods.error = "Feature 'x' needs a file.";
  launch_decision(t.m);
  EXPECT_EQ(t.m->launcher_result, 0);
  EXPECT_STREQ(t.m->mod_status_text, "Feature 'x' needs a file.");
  EXPECT_EQ(t.m->view, kLauncherViewMods);
}

TEST_F(LaunchCommit, FailureTexts) {
  const RevozeLauncherCModProvider p = provider(false);
  t.m->mod_provider = &p;
  mods.commit_result = 0;
  mods.error = "";
  launch_decision(t.m);
  EXPECT_STREQ(t.m->mod_status_text, "The mod operation failed.");
  mods.commit_throws = true;
  launch_decision(t.m);
  EXPECT_STREQ(t.m->mod_status_text, "disk full");
  EXPECT_EQ(t.m->launcher_result, 0);
}

TEST_F(LaunchCommit, ResumeModeCommitsAtOnceEvenForAProviderThatPreparesAhead) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  t.m->resume_mode = 1;
  launch_decision(t.m);
  EXPECT_EQ(mods.prepares, 0);
  EXPECT_EQ(mods.commits, 1);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
}

TEST_F(LaunchCommit, PrepareReadyPlaysAtOnceAndNeededRunsTheJobThenPlays) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  mods.prepare_result = 1;
  launch_decision(t.m);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
  EXPECT_EQ(mods.commits, 0);

  t.m->launcher_result = 0;
  mods.prepare_result = 0;
  mods.hold = true;
  launch_decision(t.m);
  ASSERT_TRUE(launch_job_running());
  EXPECT_EQ(t.m->launcher_result, 0);
  launch_start_worker(nullptr);
  // PLAY again while the job runs does nothing.
  const int prepares = mods.prepares;
  launch_decision(t.m);
  EXPECT_EQ(mods.prepares, prepares);
  EXPECT_FALSE(launch_completion_check(t.m, nullptr));
  mods.hold = false;
  LauncherPlatform platform{};
  EXPECT_TRUE(wait_completion(&platform));
  EXPECT_EQ(mods.commits, 1);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
  EXPECT_FALSE(launch_job_running());
}

TEST_F(LaunchCommit, WorkerFailureWithEmptyTextShowsTheDefaultAndStays) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  mods.commit_result = 0;
  mods.error = "";
  launch_decision(t.m);
  ASSERT_TRUE(launch_job_running());
  launch_start_worker(nullptr);
  LauncherPlatform platform{};
  EXPECT_FALSE(wait_completion(&platform));
  EXPECT_FALSE(launch_job_running());
  EXPECT_EQ(t.m->launcher_result, 0);
  EXPECT_STREQ(t.m->mod_status_text, "The mod operation failed.");
  EXPECT_EQ(t.m->view, kLauncherViewMods);
}

TEST_F(LaunchCommit, CloseWhileTheWorkerRunsEndsOnlyAfterIt) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  mods.hold = true;
  launch_decision(t.m);
  LauncherPlatform platform{};
  platform.close_requested = 1;
  launch_start_worker(&platform);  // a close asked before the start: close when done
  EXPECT_TRUE(launch_close_when_done());
  EXPECT_FALSE(launch_completion_check(t.m, &platform));
  EXPECT_TRUE(launch_job_running());
  mods.hold = false;
  EXPECT_TRUE(wait_completion(&platform));
  EXPECT_EQ(mods.commits, 1);
  // A close ends the loop without a launch; the loop's tear-down decides the result.
  EXPECT_EQ(t.m->launcher_result, 0);
  EXPECT_EQ(platform.close_requested, 1);
}

TEST_F(LaunchCommit, AutomaticPreparationOncePerChangeOfRomOrRevision) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  mods.prepare_result = 1;
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.prepares, 1);
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.prepares, 1) << "nothing changed";
  mods.revision = 2;
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.prepares, 2);
  launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, "/games/other.vxc");
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.prepares, 3);
  // Not while the UI is busy, closing, or in resume mode.
  mods.revision = 3;
  launch_auto_check(t.m, true, false);
  launch_auto_check(t.m, false, true);
  t.m->resume_mode = 1;
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.prepares, 3);
  EXPECT_EQ(t.m->launcher_result, 0) << "automatic preparation never launches";
}

TEST_F(LaunchCommit, ThrowingRevisionIsReportedOnceUntilPlay) {
  const RevozeLauncherCModProvider p = provider(true);
  t.m->mod_provider = &p;
  mods.revision_throws = true;
  launch_auto_check(t.m, false, false);
  EXPECT_STREQ(t.m->mod_status_text, "The mod preparation callback raised an exception.");
  EXPECT_EQ(t.m->view, kLauncherViewMods);
  EXPECT_EQ(mods.revision_reads, 1);
  launch_auto_check(t.m, false, false);
  EXPECT_EQ(mods.revision_reads, 1) << "no retry for the same provider and ROM";
  // PLAY tries again.
  mods.revision_throws = false;
  mods.prepare_result = 1;
  launch_decision(t.m);
  EXPECT_EQ(mods.revision_reads, 2);
  EXPECT_EQ(t.m->launcher_result, kLauncherResultPlay);
}

TEST_F(LaunchCommit, ModCommitLaunchReportsTheProvidersText) {
  EXPECT_TRUE(mod_commit_launch(t.m)) << "no provider";
  const RevozeLauncherCModProvider p = provider(false);
  t.m->mod_provider = &p;
  EXPECT_TRUE(mod_commit_launch(t.m));
  mods.commit_result = 0;
  mods.error = "Unknown package version.";
  EXPECT_FALSE(mod_commit_launch(t.m));
  EXPECT_STREQ(t.m->mod_status_text, "Unknown package version.");
}

}  // namespace

#include "launcher/launcher_theme.h"
#include "support/imgui_headless.h"

namespace {
TEST(PreparingWindow, SaysWhetherTheLauncherClosesAfterwards) {
  ImguiHeadless ui;
  const LauncherTheme theme = launcher_theme_for("vexal");
  launch_set_close_when_done(false);
  ui.frame([&] { draw_preparing_window(&theme); });
  ui.frame([&] { draw_preparing_window(&theme); });
  EXPECT_TRUE(ui.shows_text("Preparing your game..."));
  EXPECT_TRUE(ui.shows_text("Checking and preparing"));  // wrapped over two lines
  EXPECT_TRUE(ui.shows_text("wait."));
  EXPECT_NE(ui.window("Preparing game##launch_commit"), nullptr);
  launch_set_close_when_done(true);
  ui.frame([&] { draw_preparing_window(&theme); });
  EXPECT_TRUE(ui.shows_text("Closing when preparation finishes."));
  EXPECT_FALSE(ui.shows_text("Checking"));
  launch_set_close_when_done(false);
}
}  // namespace
