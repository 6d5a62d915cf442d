// Setup jobs: the worker runs the host's callback on its own thread, the UI
// thread's poll takes progress and the result; outcomes by job kind, the
// toolchain step, the BIOS preparation route and the setup predicates.
#include "launcher/launcher_setup_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <string>
#include <thread>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_model_content.h"
#include "platform/process.h"
#include "tests/launcher/launcher_test_cwd.h"
#include "tests/launcher/launcher_test_model.h"
#include "tests/support/imgui_headless.h"
#include "tests/support/temp_dir.h"

namespace {


// What the scripted callbacks do: report progress, wait for the test's go,
// then answer.
struct Script {
  std::mutex lock;
  std::condition_variable cv;
  bool go = true;
  float fraction = -2;  // below -1: no progress report
  std::string progress_text;
  int result = 1;
  std::string output;
  std::string message;
  std::string input_seen;
  int mode_seen = -1;
  std::string zip_seen;
  int calls = 0;
};
Script *g_script;

void run_script(const char *input, char *out, int out_size, char *msg, int msg_size,
                LauncherPrepProgress progress, PrepJob *job) {
  Script &s = *g_script;
  s.calls++;
  s.input_seen = input ? input : "";
  if (s.fraction > -1.5f && progress) progress(job, s.fraction, s.progress_text.c_str());
  std::unique_lock<std::mutex> l(s.lock);
  s.cv.wait(l, [&] { return s.go; });
  if (out) snprintf(out, size_t(out_size), "%s", s.output.c_str());
  snprintf(msg, size_t(msg_size), "%s", s.message.c_str());
}

int build_cb(const char *input, char *out, int out_size, char *msg, int msg_size,
             LauncherPrepProgress progress, PrepJob *job) {
  run_script(input, out, out_size, msg, msg_size, progress, job);
  return g_script->result;
}
int toolchain_cb(int mode, const char *zip, char *msg, int msg_size, LauncherPrepProgress progress,
                 PrepJob *job) {
  g_script->mode_seen = mode;
  g_script->zip_seen = zip ? zip : "(null)";
  run_script(nullptr, nullptr, 0, msg, msg_size, progress, job);
  return g_script->result;
}
int bios_cb(const char *bios, char *msg, int msg_size, LauncherPrepProgress progress, PrepJob *job) {
  run_script(bios, nullptr, 0, msg, msg_size, progress, job);
  return g_script->result;
}

class Jobs : public ::testing::Test {
 protected:
  void SetUp() override {
    g_script = &script_;
    m_->setup_offered = 1;
    m_->job_progress = -1;
  }
  void TearDown() override {
    release();
    finish();
  }
  // Polls until the job's result is taken (at most five seconds).
  void finish() {
    for (int i = 0; i < 5000 && m_->job_running; i++) {
      launcher_model_poll_prepare_disc(m_);
      if (m_->job_running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(m_->job_running);
  }
  void hold() { script_.go = false; }
  void release() {
    {
      std::lock_guard<std::mutex> l(script_.lock);
      script_.go = true;
    }
    script_.cv.notify_all();
  }
  void choose_content(const char *name) {
    launcher_model_set_rom(m_, cwd_.dir().write(name, std::string("data")).c_str());
  }
  InTempDir cwd_;
  Script script_;
  TestModel t_;
  LauncherModel *m_ = t_.m;
};

TEST_F(Jobs, RebuildNeedsContentAndItsCallback) {
  launcher_model_start_rebuild(m_);  // no callback: nothing
  EXPECT_STREQ(m_->status_error, "");
  m_->rebuild_cb = build_cb;
  launcher_model_start_rebuild(m_);
  EXPECT_STREQ(m_->status_error, "Select a ROM before rebuilding.");
  EXPECT_FALSE(m_->job_running);
  EXPECT_EQ(script_.calls, 0);
}

TEST_F(Jobs, ProgressReachesTheUiAndTheDiscOutcomeIsApplied) {
  m_->prepare_disc_progress_cb = build_cb;
  const std::string prepared = cwd_.dir().write("prepared.cue", std::string("cue"));
  script_.output = prepared;
  script_.fraction = 0.5f;
  script_.progress_text = "Halfway there";
  hold();
  const std::string dump = cwd_.dir().write("dump.bin", std::string("raw"));
  launcher_model_start_prepare_disc(m_, dump.c_str());
  ASSERT_TRUE(m_->job_running);
  EXPECT_STREQ(m_->job_status, "Preparing disc image…");
  EXPECT_EQ(std::string(m_->rom_path), dump);  // the content follows the disc being prepared
  for (int i = 0; i < 5000 && m_->job_progress < 0; i++) {
    launcher_model_poll_prepare_disc(m_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(m_->job_progress, 0.5f);
  EXPECT_STREQ(m_->job_status, "Halfway there");
  EXPECT_TRUE(m_->job_running);
  // Another job cannot start meanwhile.
  m_->rebuild_cb = build_cb;
  launcher_model_start_rebuild(m_);
  EXPECT_EQ(script_.calls, 1);
  release();
  finish();
  EXPECT_EQ(script_.input_seen, dump);
  EXPECT_EQ(std::string(m_->rom_path), prepared);
  EXPECT_STREQ(m_->job_status, "Disc ready.");
  EXPECT_TRUE(m_->prepare_done);
  EXPECT_FLOAT_EQ(m_->job_progress, -1);
}

TEST_F(Jobs, UnknownProgressOnlyChangesTheTextAndThePhaseKeepsMoving) {
  m_->rebuild_cb = build_cb;
  choose_content("game.vxc");
  script_.fraction = -1;
  script_.progress_text = "Linking";
  script_.output = "built.exe";
  hold();
  launcher_model_start_rebuild(m_);
  for (int i = 0; i < 5000 && strcmp(m_->job_status, "Linking") != 0; i++) {
    launcher_model_poll_prepare_disc(m_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_STREQ(m_->job_status, "Linking");
  EXPECT_FLOAT_EQ(m_->job_progress, -1);
  m_->job_phase = 0.99f;
  launcher_model_poll_prepare_disc(m_);
  EXPECT_FLOAT_EQ(m_->job_phase, 0);  // 1.01 wraps to the start
  launcher_model_poll_prepare_disc(m_);
  EXPECT_NEAR(m_->job_phase, 0.02f, 1e-6);
  release();
  finish();
  EXPECT_STREQ(m_->job_status, "Build complete.");
  EXPECT_STREQ(m_->built_output_path, "built.exe");
}

TEST_F(Jobs, SuccessWithoutAnOutputIsAFailure) {
  m_->rebuild_cb = build_cb;
  m_->pgo_optimize_cb = build_cb;
  choose_content("game.vxc");
  const struct {
    int kind;
    const char *message;
    const char *shown;
  } cases[] = {{kPrepJobRebuild, "", "Rebuild failed."},
               {kPrepJobRebuild, "Compiler crashed", "Compiler crashed"},
               {kPrepJobFmvOptimize, "", "FMV optimize failed."}};
  for (const auto &c : cases) {
    script_.output.clear();
    script_.message = c.message;
    if (c.kind == kPrepJobRebuild) {
      launcher_model_start_rebuild(m_);
    } else {
      launcher_model_request_pgo_optimize(m_);
      EXPECT_TRUE(m_->pgo_confirm_open);
      launcher_model_pgo_confirm_accept(m_);
      EXPECT_FALSE(m_->pgo_confirm_open);
    }
    ASSERT_TRUE(m_->job_running);
    finish();
    EXPECT_STREQ(m_->status_error, c.shown);
    EXPECT_STREQ(m_->job_status, "");
    EXPECT_FALSE(m_->prepare_done);
  }
}

TEST_F(Jobs, PreparedDiscChainsABuildThatAsksForARelaunch) {
  m_->prepare_disc_cb = [](const char *, char *out, int size, char *, int) {
    snprintf(out, size_t(size), "%s", g_script->output.c_str());
    return 1;
  };
  m_->rebuild_cb = build_cb;
  m_->build_after_prepare = 1;
  m_->relaunch_after_build = 1;
  script_.output = cwd_.dir().write("out.cue", std::string("x"));
  launcher_model_start_prepare_disc(m_, cwd_.dir().write("in.bin", std::string("y")).c_str());
  finish();
  // The disc job ended and the rebuild started on the prepared disc.
  if (!m_->job_running && m_->launcher_result == 0) FAIL() << "no rebuild chained";
  finish();
  EXPECT_EQ(script_.input_seen, script_.output);
  EXPECT_STREQ(m_->job_status, "Build complete — restarting…");
  EXPECT_EQ(m_->launcher_result, kLauncherResultPlayRelaunch);
}

TEST_F(Jobs, ToolchainStepByDownloadChoiceAndUpdate) {
  m_->toolchain_needed = 1;
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->status_error, "Toolchain install is not available in this build.");
  m_->toolchain_ensure_cb = toolchain_cb;
  m_->toolchain_download = 0;
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->status_error,
               "Select a cmake-clang-v1 toolchain zip, or enable automatic download.");
  EXPECT_FALSE(m_->job_running);
  EXPECT_EQ(launcher_model_can_advance_toolchain(m_), 0);

  launcher_copy_text(m_->toolchain_zip_path, 512, "tools.zip");
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->job_title, "Installing build tools…");
  EXPECT_STREQ(m_->job_status, "Installing toolchain from zip…");
  finish();
  EXPECT_EQ(script_.mode_seen, 0);
  EXPECT_EQ(script_.zip_seen, "tools.zip");
  EXPECT_TRUE(m_->toolchain_ready);
  EXPECT_STREQ(m_->job_status, "Build tools ready — continue with BIOS and disc.");

  // Ready with an update offered: downloading it is mode 2, keeping the
  // present one skips it.
  m_->toolchain_update_available = 1;
  m_->toolchain_download = 1;
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->job_title, "Updating build tools…");
  finish();
  EXPECT_EQ(script_.mode_seen, 2);
  m_->toolchain_update_available = 1;
  launcher_model_skip_toolchain_update(m_);
  EXPECT_TRUE(m_->toolchain_keep);
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->job_status, "Using existing portable toolchain.");
  EXPECT_FALSE(m_->job_running);

  // Not ready, download on: mode 1; a failure keeps the host's message.
  m_->toolchain_ready = 0;
  m_->toolchain_update_available = 0;
  script_.result = 0;
  script_.message = "Network is off";
  launcher_model_start_ensure_toolchain(m_);
  EXPECT_STREQ(m_->job_status, "Downloading portable cmake/clang…");
  finish();
  EXPECT_EQ(script_.mode_seen, 1);
  EXPECT_STREQ(m_->status_error, "Network is off");
  EXPECT_FALSE(m_->toolchain_ready);
}

TEST_F(Jobs, AFailedBiosPreparationReturnsToThePreviousBios) {
  m_->bios_required = 1;
  m_->bios_prepare_cb = bios_cb;
  launcher_copy_text(m_->bios_previous_path, 512, "/bios/old.bin");
  launcher_copy_text(m_->settings.bios_path, 512, "/bios/retail.bin");
  m_->bios_switch_pending = 1;
  m_->bios_regen_requested = 1;
  script_.result = 0;
  launcher_model_begin_bios_prepare(m_);
  EXPECT_STREQ(m_->job_title, "Prepare this BIOS");
  EXPECT_STREQ(m_->job_status, "Compiling your BIOS for this build…");
  finish();
  EXPECT_EQ(script_.input_seen, "/bios/retail.bin");
  EXPECT_STREQ(m_->settings.bios_path, "/bios/old.bin");
  EXPECT_FALSE(m_->bios_switch_pending);
  EXPECT_STREQ(m_->status_error, "BIOS prepare failed.");
  EXPECT_TRUE(m_->setup_wizard_open);  // asked for from the wizard: back to it
  EXPECT_FALSE(m_->bios_regen_requested);

  // Success keeps the new BIOS.
  launcher_copy_text(m_->settings.bios_path, 512, "/bios/retail.bin");
  m_->bios_switch_pending = 1;
  script_.result = 1;
  m_->bios_ready_text = "Retail BIOS compiled.";
  launcher_model_begin_bios_prepare(m_);
  finish();
  EXPECT_STREQ(m_->settings.bios_path, "/bios/retail.bin");
  EXPECT_FALSE(m_->bios_switch_pending);
  EXPECT_STREQ(m_->job_status, "Retail BIOS compiled.");
}

TEST_F(Jobs, AcceptingABiosThatNeedsPreparingWithoutSetupKeepsThePreviousOne) {
  m_->setup_offered = 0;
  m_->bios_required = 1;
  launcher_copy_text(m_->settings.bios_path, 512, "/bios/old.bin");
  launcher_copy_text(m_->bios_proposed_path, 512, "/bios/retail.bin");
  m_->bios_confirm_open = 1;
  launcher_model_bios_confirm_accept(m_);
  EXPECT_FALSE(m_->bios_confirm_open);
  EXPECT_STREQ(m_->settings.bios_path, "/bios/old.bin");
  EXPECT_FALSE(m_->bios_switch_pending);
}

TEST(JobWorker, MissingCallbacksReportTheirOwnText) {
  const struct {
    int kind;
    const char *text;
  } cases[] = {{kPrepJobDisc, "No prepare callback."},
               {kPrepJobRebuild, "No rebuild callback."},
               {kPrepJobToolchain, "No toolchain ensure callback."},
               {kPrepJobFmvOptimize, "No PGO optimize callback."},
               {kPrepJobFmvTiming, "No FMV timing optimize callback."},
               {kPrepJobBios, "No BIOS prepare callback."}};
  for (const auto &c : cases) {
    PrepJob job;
    memset(&job, 0, sizeof job);
    job.kind = c.kind;
    prep_thread_main(&job);
    EXPECT_STREQ(job.message, c.text);
    EXPECT_EQ(job.ok, 0);
    EXPECT_EQ(job.done, 1);
  }
  prep_progress_cb(nullptr, 0.5f, "ignored");  // no job: nothing happens
}

TEST(SetupPredicates, BlockersInOrder) {
  TestModel t;
  LauncherModel *m = t.m;
  EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr);
  m->setup_offered = 1;
  m->bios_required = 1;
  launcher_copy_text(m->settings.bios_path, 512, "/bios/retail.bin");
  m->bios_needs_prepare = 1;
  EXPECT_EQ(launcher_model_setup_needs_bios_regen(m), 1);
  EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m),
               "Generate is unavailable (project/SDK not found)");
  m->prepare_disc_cb = [](const char *, char *, int, char *, int) { return 0; };
  EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Select a disc image first");
  m->rom_chosen = 1;
  launcher_copy_text(m->rom_path, 512, "disc.cue");
  launcher_copy_text(m->rom_size_text, 48, "600 MB");
  EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr);
  EXPECT_EQ(launcher_model_can_start_bios_regen(m), 1);
  LauncherSystemProfile disc = kSystemProfileVexal;
  disc.disc_based = 1;
  m->profile = &disc;
  EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Disc image not accepted");
  m->job_running = 1;
  EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Wait for the current job to finish");
  m->job_running = 0;
  m->bios_prepare_cb = bios_cb;
  EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr);
  EXPECT_STREQ(launcher_model_bios_prepare_button(m), "Prepare BIOS");
}

TEST(SetupPredicates, FinishingNeedsContentAUsableBiosAndTheRequiredPreparation) {
  InTempDir cwd;
  TestModel t;
  LauncherModel *m = t.m;
  m->setup_offered = 1;
  m->setup_wizard_open = 1;
  EXPECT_EQ(launcher_model_can_finish_setup(m), 0);
  m->rom_chosen = 1;
  launcher_copy_text(m->rom_path, 512, "game.vxc");
  EXPECT_EQ(launcher_model_can_finish_setup(m), 1);
  m->bios_required = 1;
  EXPECT_EQ(launcher_model_can_finish_setup(m), 0);
  m->bios_usable = 1;
  m->setup_requires_prepare = 1;
  EXPECT_EQ(launcher_model_can_finish_setup(m), 0);
  m->prepare_done = 1;
  launcher_copy_text(m->status_error, 256, "old");
  launcher_model_finish_setup(m);
  EXPECT_FALSE(m->setup_wizard_open);
  EXPECT_STREQ(m->status_error, "");
}

TEST(SetupProgress, LongStatusIsCutToTwoLinesWithoutSplittingACharacter) {
  // Ten characters a line, ten units a line high.
  auto height = [](const std::string &s) {
    size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return float((chars + 9) / 10 * 10);
  };
  EXPECT_EQ(launcher_elide_to_height("short", 21, height), "short");
  const std::string four_lines(40, 'a');
  EXPECT_EQ(launcher_elide_to_height(four_lines, 21, height), std::string(19, 'a') + "…");
  // "é" is two bytes: the cut lands before it, never inside.
  std::string accents;
  for (int i = 0; i < 30; i++) accents += "é";
  const std::string cut = launcher_elide_to_height(accents, 21, height);
  EXPECT_EQ(cut, [] {
    std::string s;
    for (int i = 0; i < 19; i++) s += "é";
    return s + "…";
  }());
}

TEST(SetupProgress, ModalShowsTitleStatusAndError) {
  TestModel t;
  LauncherModel *m = t.m;
  m->job_running = 1;
  launcher_copy_text(m->job_status, 256, "DO NOT unplug the drive");
  launcher_copy_text(m->status_error, 256, "Disk nearly full");
  LauncherTheme theme = launcher_theme_for(nullptr);
  ImguiHeadless ui;
  auto draw = [&] { draw_setup_progress_modal(m, &theme); };
  ui.frame(draw);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Setup"));
  EXPECT_TRUE(ui.shows_text("Test Quest is working"));
  EXPECT_TRUE(ui.shows_text("DO NOT unplug the drive"));
  EXPECT_TRUE(ui.shows_text("Disk nearly full"));
}

}  // namespace
