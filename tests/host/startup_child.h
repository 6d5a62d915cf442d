// Runs the built program as a child process in a directory of its own: the
// executable is copied there (the program anchors its working directory to
// its own location), the environment is the given one plus SDL's dummy video
// and audio drivers and the headless switch, and standard output and error
// are captured.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

struct ChildResult {
  int exit_code = -1;  // -1 when killed or not started
  std::string out, err;
};

class ProgramDir : public TempDir {
 public:
  ProgramDir() {
    std::error_code ec;
    std::filesystem::copy_file(VEXAL_EXE_PATH, file("vexal"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    ok_ = !ec;
  }
  bool ok() const { return ok_; }
  std::string exe() const { return file("vexal"); }

  ChildResult run(const std::vector<std::string> &args,
                  const std::vector<std::string> &extra_env = {}, int timeout_s = 120) const {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "VIDIDUDURAV_HEADLESS=1", "VIDIDUDURAV_INTERPRET_ONLY=1",
                                    "HOME=" + path()};
    for (const char *keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char *v = getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    for (const std::string &e : extra_env) {  // a given variable replaces the default one
      const std::string name = e.substr(0, e.find('=') + 1);
      std::erase_if(env, [&](const std::string &v) { return v.rfind(name, 0) == 0; });
      env.push_back(e);
    }
    std::vector<std::string> argv = {exe()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out_path = file(".child_out"), err_path = file(".child_err");
    const pid_t pid = fork();
    if (pid == 0) {
      const int o = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      const int devnull = open("/dev/null", O_RDONLY);
      dup2(devnull, 0);
      if (chdir(path().c_str()) != 0) _exit(127);
      std::vector<char *> a, en;
      for (auto &s : argv) a.push_back(const_cast<char *>(s.c_str()));
      a.push_back(nullptr);
      for (auto &s : env) en.push_back(const_cast<char *>(s.c_str()));
      en.push_back(nullptr);
      execve(a[0], a.data(), en.data());
      _exit(127);
    }
    ChildResult r;
    if (pid < 0) return r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    for (;;) {
      const pid_t w = waitpid(pid, &status, WNOHANG);
      if (w == pid) break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        status = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (status != -1 && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.out = read(".child_out");
    r.err = read(".child_err");
    return r;
  }

 private:
  bool ok_ = false;
};
