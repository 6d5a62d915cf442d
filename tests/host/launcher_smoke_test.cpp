// Smoke run of the launcher's screens on a real X server (Xvfb with Mesa):
// the launcher opens with a ROM image this test builds, a debug script takes
// screenshots, focuses PLAY from the keyboard and presses it; the launcher
// answers "play" with that ROM, and the program then runs its first frames
// with it. Screenshots stay in the build tree (launcher_smoke/). Skipped, with
// the reason, when no X server can be reached or started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "host/host_paths.h"
#include "host/launcher_start.h"
#include "launcher/launcher_entry.h"
#include "launcher/launcher_imgui_frame.h"
#include "startup_child.h"
#include "support/rom_image.h"

namespace {

// An X display for the run: the caller's, else a private Xvfb started here.
class XDisplay {
 public:
  XDisplay() {
    const char *have = getenv("DISPLAY");
    if (have && *have) {
      name_ = have;
      return;
    }
    const char *candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char *xvfb = nullptr;
    for (const char *c : candidates)
      if (access(c, X_OK) == 0) xvfb = c;
    if (!xvfb) {
      why_ = "no X server: DISPLAY is not set and Xvfb is not installed";
      return;
    }
    const int number = 140 + int(getpid() % 50);
    const std::string display = ":" + std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(xvfb, xvfb, display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            static_cast<char *>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && pid_ > 0; i++) {
      if (access(socket.c_str(), F_OK) == 0) {
        name_ = display;
        return;
      }
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = "no X server: Xvfb " + display + " did not start";
  }
  ~XDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string &name() const { return name_; }
  const std::string &why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string name_, why_;
};

std::vector<uint8_t> smoke_rom() {
  RomImage rom(RomLayout::LoRom, 0x80000);
  rom.title("LAUNCHER SMOKE").map_mode(0x20).rom_size_code(0x09);
  rom.reset_vector(0x8000).nmi_vector(0x8010).irq_vector(0x8010);
  rom.put_bytes(0x008000, {0x78, 0x18, 0xFB, 0x4C, 0x03, 0x80});  // SEI; CLC; XCE; JMP $8003
  rom.put_bytes(0x008010, {0x40});                                // RTI
  return rom.file_bytes();
}

class ScopedVar {
 public:
  ScopedVar(const char *name, const std::string &value) : name_(name) {
    if (const char *old = getenv(name)) had_ = true, old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char *name_;
  bool had_ = false;
  std::string old_;
};

// The launcher run in this process keeps its files (rom.cfg, config.ini,
// launcher-window.ini) in the program folder of the test, as the program would
// beside its executable, never beside the test binary where other tests look.
class InProgramDir {
 public:
  explicit InProgramDir(const ProgramDir &dir) : old_(std::filesystem::current_path()) {
    vididudurav_set_exe_path_override(dir.exe().c_str());
    std::filesystem::current_path(dir.path());
  }
  ~InProgramDir() {
    std::filesystem::current_path(old_);
    vididudurav_set_exe_path_override(nullptr);
  }

 private:
  std::filesystem::path old_;
};

bool is_png(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char sig[8] = {};
  const size_t n = fread(sig, 1, 8, f);
  fclose(f);
  return n == 8 && !memcmp(sig, "\x89PNG\r\n\x1a\n", 8);
}

TEST(LauncherSmoke, OpensPicksTheRomPressesPlayAndTheGameRuns) {
  XDisplay x;
  if (x.name().empty()) GTEST_SKIP() << x.why();
  const std::string shots = std::filesystem::current_path().string() + "/launcher_smoke";
  std::filesystem::create_directories(shots);
  for (const char *n : {"dashboard.png", "settings.png", "focused.png"}) std::filesystem::remove(shots + "/" + n);

  ProgramDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string rom = dir.write("smoke.sfc", smoke_rom());
  const std::string config = dir.write("config.ini", "[General]\nSkipLauncher = 0\n");

  ScopedVar display("DISPLAY", x.name());
  ScopedVar driver("SDL_VIDEODRIVER", "x11");
  ScopedVar audio("SDL_AUDIODRIVER", "dummy");
  ScopedVar limit("VOR_SMOKE_FRAMES", "900");
  ScopedVar script("VOR_SCRIPT", "wait:20;shot:" + shots + "/dashboard.png;view:settings;wait:3;shot:" +
                                     shots + "/settings.png;view:dashboard;wait:3;key:backspace;wait:3;shot:" +
                                     shots + "/focused.png;key:space;wait:200");
  ASSERT_TRUE(launcher_display_present());
  launcher_imgui_install();

  // The host's record for this program, without the digest of the game's own
  // ROM (this test cannot have it), so the built image is playable.
  const LauncherStartRequest request = {"Smoke Quest", config.c_str(), rom.c_str(), nullptr,
                                        nullptr};
  launcher_config c;
  launcher_config_for_host(request, &c);
  launcher_settings settings{};
  char out[512] = "";
  testing::internal::CaptureStderr();
  int result;
  {
    InProgramDir in(dir);
    result = revoze_launcher_run_window("Smoke", &settings, &c, ".", rom.c_str(), out, sizeof out);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  launcher_set_frame_loop(nullptr);
  if (result == kLauncherRunNoWindow) GTEST_SKIP() << "no launcher window on " << x.name() << ":\n" << log;
  ASSERT_EQ(result, kLauncherRunPlay) << log;
  EXPECT_EQ(std::string(out), rom);
  EXPECT_TRUE(is_png(shots + "/dashboard.png")) << log;
  EXPECT_TRUE(is_png(shots + "/settings.png")) << log;
  EXPECT_TRUE(is_png(shots + "/focused.png")) << log;

  // The chosen ROM runs its first frames.
  const ChildResult r = dir.run({out}, {"VIDIDUDURAV_RUN_FRAMES=3"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(dir.read("last_run_report.json").find("first frame simulated"), std::string::npos)
      << r.err;
}

// VOR_SMOKE_FRAMES=3: three passes are drawn and the fourth ends the loop as
// a close: quit, or play when the launcher was opened from a running game.
TEST(LauncherSmoke, SmokeFrameLimitClosesAsQuitOrResume) {
  XDisplay x;
  if (x.name().empty()) GTEST_SKIP() << x.why();
  ProgramDir dir;
  const std::string config = dir.write("config.ini", "");
  ScopedVar display("DISPLAY", x.name());
  ScopedVar driver("SDL_VIDEODRIVER", "x11");
  ScopedVar limit("VOR_SMOKE_FRAMES", "3");
  ScopedVar script("VOR_SCRIPT", "wait:100");
  for (const bool resume : {false, true}) {
    const LauncherStartRequest request = {"Smoke Quest", config.c_str(), "", nullptr, nullptr};
    launcher_config c;
    launcher_config_for_host(request, &c);
    c.resume_mode = resume;
    launcher_settings settings{};
    launcher_imgui_install();
    testing::internal::CaptureStderr();
    int result;
    {
      InProgramDir in(dir);
      result = revoze_launcher_run_window("Smoke", &settings, &c, ".", nullptr, nullptr, 0);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    launcher_set_frame_loop(nullptr);
    if (result == kLauncherRunNoWindow) GTEST_SKIP() << "no launcher window:\n" << log;
    EXPECT_EQ(result, resume ? kLauncherRunPlay : kLauncherRunQuit) << log;
  }
}

}  // namespace
