// The launcher's entry: the window size file, the netplay hand-off, the run
// without screens or without a window, and a whole run with a stand-in frame
// loop on a real window (under a display, e.g. xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "launcher/launcher_entry.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher_test_util.h"
#include "support/temp_dir.h"

namespace {
TEST(WindowFile, DimensionValues) {
  EXPECT_EQ(launcher_window_dimension("1300\r\n"), 1300);
  EXPECT_EQ(launcher_window_dimension("1300 \t"), 1300);
  EXPECT_EQ(launcher_window_dimension("1300px"), 0);
  EXPECT_EQ(launcher_window_dimension("16385"), 0);
  EXPECT_EQ(launcher_window_dimension("16384"), 16384);
  EXPECT_EQ(launcher_window_dimension("200"), 200);
  EXPECT_EQ(launcher_window_dimension("199"), 0);
  EXPECT_EQ(launcher_window_dimension(""), 0);
}

TEST(WindowFile, LiesBesideTheConfigFile) {
  char out[1024];
  ASSERT_TRUE(launcher_window_file_path("config.ini", out, sizeof out));
  EXPECT_STREQ(out, "launcher-window.ini");
  ASSERT_TRUE(launcher_window_file_path("/home/u/game/config.ini", out, sizeof out));
  EXPECT_STREQ(out, "/home/u/game/launcher-window.ini");
  ASSERT_TRUE(launcher_window_file_path("C:\\games\\config.ini", out, sizeof out));
  EXPECT_STREQ(out, "C:\\games\\launcher-window.ini");
  const std::string deep = "/" + std::string(1002, 'd') + "/config.ini";  // 1004-character folder
  EXPECT_FALSE(launcher_window_file_path(deep.c_str(), out, sizeof out));
  EXPECT_FALSE(launcher_window_file_path("", out, sizeof out));
}

TEST(WindowFile, ReadsBothSizesOrFallsBack) {
  TempDir dir;
  const struct {
    const char *text;
    int w, h;
    bool reported;
  } cases[] = {
      {"logical_width=1300\n", 1100, 880, true},
      {"logical_width=150\nlogical_height=900\n", 1100, 880, true},
      {"# c\nlogical_width=1300 \nlogical_height=900\n", 1300, 900, false},
  };
  for (const auto &t : cases) {
    const std::string path = dir.write("launcher-window.ini", t.text);
    int w = 0, h = 0;
    testing::internal::CaptureStderr();
    launcher_window_file_read(path.c_str(), &w, &h);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w, t.w) << t.text;
    EXPECT_EQ(h, t.h) << t.text;
    EXPECT_EQ(err.find("holds no valid window size; using 1100 x 880") != std::string::npos,
              t.reported)
        << err;
  }
  int w = 0, h = 0;
  testing::internal::CaptureStderr();
  launcher_window_file_read(dir.file("absent.ini").c_str(), &w, &h);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(w, 1100);
  EXPECT_EQ(h, 880);
}

TEST(WindowFile, WritesTheExactFormat) {
  TempDir dir;
  ASSERT_TRUE(launcher_window_file_write(dir.file("launcher-window.ini").c_str(), 1234, 777));
  EXPECT_EQ(dir.read("launcher-window.ini"),
            "# Launcher dimensions in logical UI units.\nlogical_width=1234\nlogical_height=777\n");
}

TEST(Entry, WithoutScreensTheHostGoesOnWithoutTheLauncher) {
  TempDir dir;
  const std::string config = dir.write("config.ini", "[Graphics]\nWindowScale = 4\n");
  launcher_config c = vexal_config(config);
  launcher_settings s = zero_settings();
  launcher_set_frame_loop(nullptr);
  ScopedEnv handoff("REVOZE_NETPLAY_LAUNCH", "");  // empty: the same as unset
  char out[512] = "unchanged";
  EXPECT_EQ(revoze_launcher_run_window("T", &s, &c, ".", "game.vxc", out, sizeof out),
            kLauncherRunNoWindow);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(s.window_scale, 0);
  EXPECT_FALSE(plat_is_regular_file(dir.file("launcher-window.ini")));
  char exe[64];
  EXPECT_EQ(revoze_launcher_relaunch_exe(exe, sizeof exe), 0);
}

TEST(NetplayHandoff, HostWithoutNetplayRefusesAndWritesTheStatus) {
  TempDir dir;
  const std::string record = dir.write("match.json", "{}");
  launcher_config c = vexal_config(dir.file("config.ini"));
  ScopedEnv handoff("REVOZE_NETPLAY_LAUNCH", record.c_str());
  char out[512] = "unchanged";
  testing::internal::CaptureStderr();
  EXPECT_EQ(revoze_launcher_run_window("T", nullptr, &c, ".", "game.vxc", out, sizeof out),
            kLauncherRunQuit);
  const std::string err = testing::internal::GetCapturedStderr();
  const char *reason =
      "this build of the game cannot start a match it did not negotiate itself; update the game";
  EXPECT_NE(err.find(std::string("netplay handoff: ") + reason), std::string::npos) << err;
  EXPECT_EQ(dir.read("match.json.status"),
            std::string("{\"ok\":false,\"why\":\"") + reason + "\"}\n");
  EXPECT_STREQ(out, "unchanged");
  const char *after = getenv("REVOZE_NETPLAY_LAUNCH");
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after, "");
}

struct FakeNetplay {
  const char *refusal = nullptr;
  int accepted_size = -1;
  int taken = 0;
};
FakeNetplay g_fake;

RevozeLauncherCNetplayCallbacks fake_table() {
  RevozeLauncherCNetplayCallbacks cb{};
  cb.user_data = &g_fake;
  cb.accept_launch_record = [](void *u, const char *text, char *error, int size) {
    auto *f = static_cast<FakeNetplay *>(u);
    f->accepted_size = int(strlen(text));
    if (!f->refusal) return 0;
    snprintf(error, size_t(size), "%s", f->refusal);
    return 1;
  };
  cb.pending_launch = [](void *, NetplayMatchLaunch *out) {
    out->active = 1;
    out->local_seat = 1;
    out->session = 42;
    return 1;
  };
  cb.launch_taken = [](void *u) { static_cast<FakeNetplay *>(u)->taken++; };
  return cb;
}

TEST(NetplayHandoff, ReasonIsEscapedInTheStatusFile) {
  TempDir dir;
  const std::string record = dir.write("m", "x");
  g_fake = FakeNetplay{};
  g_fake.refusal = "bad \"seat\"\\2\nnext";
  const RevozeLauncherCNetplayCallbacks cb = fake_table();
  launcher_config c = vexal_config(dir.file("config.ini"));
  c.netplay_callbacks = &cb;
  ScopedEnv handoff("REVOZE_NETPLAY_LAUNCH", record.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(revoze_launcher_run_window("T", nullptr, &c, ".", nullptr, nullptr, 0),
            kLauncherRunQuit);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.read("m.status"), "{\"ok\":false,\"why\":\"bad \\\"seat\\\"\\\\2 next\"}\n");
}

TEST(NetplayHandoff, RecordUpToFourMebibytesStartsTheMatch) {
  TempDir dir;
  const std::string record = dir.write("m", std::string(4u << 20, 'r'));
  g_fake = FakeNetplay{};
  const RevozeLauncherCNetplayCallbacks cb = fake_table();
  launcher_config c = vexal_config(dir.file("config.ini"));
  c.netplay_callbacks = &cb;
  launcher_settings s = zero_settings();
  char out[512] = "";
  {
    ScopedEnv handoff("REVOZE_NETPLAY_LAUNCH", record.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(revoze_launcher_run_window("T", &s, &c, ".", "game.vxc", out, sizeof out),
              kLauncherRunPlay);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("netplay handoff: " + record + " -> session 42, slot 1"), std::string::npos)
        << err;
  }
  EXPECT_EQ(g_fake.accepted_size, 4 << 20);
  EXPECT_EQ(g_fake.taken, 1);
  EXPECT_STREQ(out, "game.vxc");
  EXPECT_EQ(s.netplay_launch.active, 1u);
  EXPECT_EQ(s.netplay_launch.session, 42u);
  EXPECT_EQ(dir.read("m.status"), "{\"ok\":true}\n");

  dir.write("m", std::string((4u << 20) + 1, 'r'));
  g_fake = FakeNetplay{};
  ScopedEnv handoff("REVOZE_NETPLAY_LAUNCH", record.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(revoze_launcher_run_window("T", &s, &c, ".", "game.vxc", out, sizeof out),
            kLauncherRunQuit);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_fake.accepted_size, -1);
  EXPECT_EQ(dir.read("m.status"),
            "{\"ok\":false,\"why\":\"the launch record " + record + " is empty or too large\"}\n");
}

// Stand-in screens: what the user does between the window opening and closing.
struct Script {
  int result = kLauncherResultPlay;
  bool change_scale = true;
  const char *built = nullptr;
  int calls = 0;
  int logical_width = 0;
};
Script g_script;

int scripted_loop(LauncherPlatform *platform, LauncherModel *model, const LauncherTheme *theme) {
  g_script.calls++;
  g_script.logical_width = platform->logical_width;
  EXPECT_NE(theme, nullptr);
  EXPECT_NE(platform->window, nullptr);
  EXPECT_EQ(model->settings_saved_on_exit, 1);
  if (g_script.change_scale) launcher_model_set_scale(model, 3);
  if (g_script.built)
    launcher_copy_text(model->built_output_path, sizeof model->built_output_path, g_script.built);
  launcher_platform_present(platform);
  model->launcher_result = g_script.result;
  return g_script.result;
}

// Runs in a folder of its own: a run that plays records the ROM in rom.cfg
// in the working directory.
class EntryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY") || !*getenv("DISPLAY"))
      GTEST_SKIP() << "no display for the launcher window (run under xvfb-run)";
    char buf[4096];
    old_dir_ = getcwd(buf, sizeof buf) ? buf : ".";
    ASSERT_EQ(chdir(work_.path().c_str()), 0);
    launcher_set_frame_loop(scripted_loop);
    g_script = Script{};
  }
  void TearDown() override {
    launcher_set_frame_loop(nullptr);
    if (!old_dir_.empty()) {
      EXPECT_EQ(chdir(old_dir_.c_str()), 0);
    }
  }
  TempDir work_;
  std::string old_dir_;
};

const char kConfig[] = "# user file\n[Graphics]\nWindowScale = 2\nFullscreen = 0\n\n[Sound]\nVolume = 80\n";

TEST_F(EntryRun, PlayWritesOnlyTheChangedKeyAndTheWindowSize) {
  TempDir dir;
  const std::string config = dir.write("config.ini", kConfig);
  const std::string rom = dir.write("game.vxc", std::string(1024, '\0'));
  launcher_config c = vexal_config(config);
  launcher_settings s = zero_settings();
  s.window_scale = 1;  // the file says 2
  char out[512] = "";
  const int r = revoze_launcher_run_window("Test — Launcher", &s, &c, ".", rom.c_str(), out,
                                           sizeof out);
  if (g_script.calls == 0) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
  EXPECT_EQ(r, kLauncherRunPlay);
  EXPECT_STREQ(out, rom.c_str());
  EXPECT_EQ(work_.read("rom.cfg"), rom + "\n");  // the content is remembered for the next start
  EXPECT_EQ(s.window_scale, 3);
  EXPECT_EQ(dir.read("config.ini"),
            "# user file\n[Graphics]\nWindowScale = 3\nFullscreen = 0\n\n[Sound]\nVolume = 80\n");
  const std::string size = dir.read("launcher-window.ini");
  EXPECT_EQ(size.rfind("# Launcher dimensions in logical UI units.\nlogical_width=", 0), 0u)
      << size;
  EXPECT_NE(size.find("logical_width=" + std::to_string(g_script.logical_width) + "\n"),
            std::string::npos)
      << size;
}

TEST_F(EntryRun, QuitClearsTheNetplayBlockAndRelaunchNamesTheBuild) {
  TempDir dir;
  launcher_config c = vexal_config(dir.write("config.ini", kConfig));
  launcher_settings s = zero_settings();
  s.netplay_launch.active = 1;
  g_script.result = kLauncherResultQuit;
  g_script.change_scale = false;
  const int r = revoze_launcher_run_window(nullptr, &s, &c, ".", nullptr, nullptr, 0);
  if (g_script.calls == 0) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
  EXPECT_EQ(r, kLauncherRunQuit);
  EXPECT_EQ(s.netplay_launch.active, 0u);
  EXPECT_EQ(dir.read("config.ini"), kConfig);

  g_script.result = kLauncherResultPlayRelaunch;
  g_script.built = "/tmp/built/vexal";
  char out[512] = "x";
  EXPECT_EQ(revoze_launcher_run_window(nullptr, &s, &c, ".", nullptr, out, sizeof out),
            kLauncherRunPlayRelaunch);
  EXPECT_STREQ(out, "");
  char exe[512];
  ASSERT_EQ(revoze_launcher_relaunch_exe(exe, sizeof exe), 1);
  EXPECT_STREQ(exe, "/tmp/built/vexal");
  char small[5];
  ASSERT_EQ(revoze_launcher_relaunch_exe(small, sizeof small), 1);
  EXPECT_STREQ(small, "/tmp");
}

TEST(EntryDummyVideo, NoWindowMeansNoLoadAndNoSave) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video already runs in this process";
  TempDir dir;
  const std::string config = dir.write("config.ini", "[Graphics]\nWindowScale = 4\n");
  launcher_config c = vexal_config(config);
  launcher_settings s = zero_settings();
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  launcher_set_frame_loop(scripted_loop);
  g_script = Script{};
  testing::internal::CaptureStderr();
  const int r = revoze_launcher_run_window("T", &s, &c, ".", nullptr, nullptr, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  launcher_set_frame_loop(nullptr);
  EXPECT_EQ(r, kLauncherRunNoWindow);
  EXPECT_EQ(g_script.calls, 0);
  EXPECT_EQ(s.window_scale, 0);
  EXPECT_NE(err.find("[launcher] SDL_"), std::string::npos) << err;
  EXPECT_FALSE(plat_is_regular_file(dir.file("launcher-window.ini")));
}
}  // namespace
