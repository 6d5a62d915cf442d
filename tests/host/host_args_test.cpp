#include "host/host_args.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/host_paths.h"
#include "support/temp_dir.h"
#include "platform/process.h"

namespace {
struct ArgsRun {
  int code;  // -1 go on, else the exit code
  std::string err;
  HostArgs args;
  std::vector<std::string> rest;  // argv after parsing, from index 1
};

ArgsRun startup(std::vector<std::string> words) {
  std::vector<char *> v;
  for (std::string &w : words) v.push_back(w.data());
  v.push_back(nullptr);
  int argc = int(words.size());
  char **argv = v.data();
  ArgsRun r;
  testing::internal::CaptureStderr();
  r.code = vididudurav_host_args_startup(&argc, &argv, &r.args);
  r.err = testing::internal::GetCapturedStderr();
  for (int i = 1; i < argc; i++) r.rest.push_back(argv[i]);
  EXPECT_EQ(argv[argc], nullptr);
  return r;
}

std::string usage_of(const char *program) {
  testing::internal::CaptureStderr();
  vididudurav_host_args_usage(program, nullptr);
  return testing::internal::GetCapturedStderr();
}

std::string cwd_file(const char *name) {
  return plat_current_dir() + "/" + name;
}
}  // namespace

TEST(HostArgs, UsageLayout) {
  std::string u = usage_of("game");
  EXPECT_EQ(u.rfind("usage: game [options] [<rom>]\n\n", 0), 0u);
  EXPECT_NE(u.find("\n  <rom>                 ROM to run. Optional: the launcher or a\n"
                   "                        cached rom.cfg supplies one otherwise.\n"),
            std::string::npos);
  EXPECT_NE(u.find("\n  --coverage-capture=on|off override capture for this run.\n"),
            std::string::npos);
  EXPECT_NE(u.find("\n  --help, -h            this message.\n"), std::string::npos);
  EXPECT_EQ(usage_of(nullptr).rfind("usage: <game> [options]", 0), 0u);
  EXPECT_EQ(usage_of("").rfind("usage: <game> [options]", 0), 0u);
  testing::internal::CaptureStderr();
  vididudurav_host_args_usage("g", "extra\n");
  std::string with_extra = testing::internal::GetCapturedStderr();
  EXPECT_EQ(with_extra.substr(with_extra.size() - 6), "extra\n");
}

// Every option with its error text and exit code.
TEST(HostArgs, ExitCodesAndMessages) {
  const std::string usage = usage_of("g");
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string err;
  } cases[] = {
      {{"g"}, -1, ""},
      {{"g", "--help"}, 0, usage},
      {{"g", "-h", "--bogus"}, 0, usage},
      {{"g", "--help", "--launcher", "--no-launcher"}, 0, usage},
      {{"g", "--bogus"}, 2, "unknown option: --bogus\n\n" + usage},
      {{"g", "--help", "--rom"}, 2, "--rom requires a path\n\n" + usage},
      {{"g", "--script"}, 2, "--script requires a path\n\n" + usage},
      {{"g", "--config"}, 2, "--config requires a path\n\n" + usage},
      {{"g", "--framedump"}, 2, "--framedump requires a path\n\n" + usage},
      {{"g", "--resume-state"}, 2, "--resume-state requires a path\n\n" + usage},
      {{"g", "--coverage-capture=ON"}, 2, "--coverage-capture requires on or off\n"},
      {{"g", "--coverage-capture="}, 2, "--coverage-capture requires on or off\n"},
      {{"g", "--launcher", "--no-launcher"},
       2,
       "--launcher and --no-launcher are mutually exclusive\n\n" + usage},
      {{"g", "-"}, -1, ""},
      {{"g", ""}, -1, ""},
      {{"g", "--paused", "--no-launcher", "--expose-coverage-mod", "--coverage-capture=off"},
       -1,
       ""},
  };
  for (const Case &c : cases) {
    ArgsRun r = startup(c.words);
    std::string line;
    for (const std::string &w : c.words) line += w + " ";
    EXPECT_EQ(r.code, c.code) << line;
    EXPECT_EQ(r.err, c.err) << line;
  }
}

TEST(HostArgs, FlagsAndPaths) {
  ArgsRun r =
      startup({"g", "--paused", "--no-launcher", "--expose-coverage-mod", "--coverage-capture=on",
               "--config", "/etc/x.ini", "--script", "s.txt", "--framedump", "dump/../frames",
               "--resume-state", "r.state", "--launcher2"});
  EXPECT_EQ(r.code, 2);  // --launcher2 is unknown
  EXPECT_EQ(r.args.paused, 1);
  EXPECT_EQ(r.args.no_launcher, 1);
  EXPECT_EQ(r.args.launcher, 0);
  EXPECT_EQ(r.args.expose_coverage_mod, 1);
  EXPECT_EQ(r.args.coverage_capture, 1);
  EXPECT_STREQ(r.args.config_path, "/etc/x.ini");
  EXPECT_EQ(r.args.script_path, cwd_file("s.txt"));
  EXPECT_EQ(r.args.framedump_dir, cwd_file("frames"));
  EXPECT_EQ(r.args.resume_state_path, cwd_file("r.state"));
  EXPECT_EQ(r.args.rom_path, nullptr);
  EXPECT_EQ(r.rest, (std::vector<std::string>{"--launcher2"}));

  ArgsRun d = startup({"g"});
  EXPECT_EQ(d.args.coverage_capture, -1);
  EXPECT_EQ(d.args.help, 0);
}

TEST(HostArgs, PositionalRomAndTheRestOfTheVector) {
  ArgsRun r = startup({"g", "game.vxc", "-", "", "extra.vxc"});
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(r.args.rom_path, cwd_file("game.vxc"));
  EXPECT_EQ(r.rest, (std::vector<std::string>{"-", "", "extra.vxc"}));

  ArgsRun o = startup({"g", "--rom", "a.vxc", "b.vxc"});
  EXPECT_EQ(o.code, -1);
  EXPECT_EQ(o.err, "note: --rom a.vxc overrides the positional ROM b.vxc\n");
  EXPECT_EQ(o.args.rom_path, cwd_file("a.vxc"));

  ArgsRun same = startup({"g", "a.vxc", "--rom", "a.vxc", "--rom", "/x/c.vxc"});
  EXPECT_EQ(same.err, "note: --rom /x/c.vxc overrides the positional ROM a.vxc\n");
  EXPECT_STREQ(same.args.rom_path, "/x/c.vxc");  // a later repetition replaces

  ArgsRun h = startup({"g", "--help", "x.vxc"});
  EXPECT_EQ(h.args.rom_path, nullptr);  // help returns before paths are stored
}

// With --help, or a command line that is refused, no path of any option is stored.
TEST(HostArgs, NoPathIsStoredWithHelpOrARefusedLine) {
  const std::vector<std::string> paths = {"--rom",          "r.vxc",  "--config",    "c.ini",
                                          "--script",       "s.txt",  "--framedump", "frames",
                                          "--resume-state", "x.state"};
  for (const char *extra : {"--help", "--launcher"}) {
    std::vector<std::string> words = {"g", "--no-launcher", extra};
    words.insert(words.end(), paths.begin(), paths.end());
    ArgsRun r = startup(words);
    EXPECT_EQ(r.args.rom_path, nullptr) << extra;
    EXPECT_EQ(r.args.config_path, nullptr) << extra;
    EXPECT_EQ(r.args.script_path, nullptr) << extra;
    EXPECT_EQ(r.args.framedump_dir, nullptr) << extra;
    EXPECT_EQ(r.args.resume_state_path, nullptr) << extra;
  }
}

TEST(HostArgs, NullArgumentsAndEntries) {
  HostArgs a;
  int argc = 1;
  char **argv = nullptr;
  EXPECT_EQ(vididudurav_host_args_parse(nullptr, &argv, &a), 0);
  EXPECT_EQ(vididudurav_host_args_parse(&argc, nullptr, &a), 0);
  EXPECT_EQ(vididudurav_host_args_parse(&argc, &argv, nullptr), 0);
  std::string g = "g", rom = "r.vxc";
  char *v[] = {g.data(), nullptr, rom.data(), nullptr};
  argc = 3;
  argv = v;
  EXPECT_EQ(vididudurav_host_args_parse(&argc, &argv, &a), 1);
  EXPECT_EQ(argc, 1);
  EXPECT_EQ(a.rom_path, cwd_file("r.vxc"));
  // Nothing in argv: the program name stands in.
  EXPECT_EQ(vididudurav_host_args_reject_unknown(1, v, nullptr, nullptr), 1);
}

TEST(HostPaths, AbsolutePaths) {
  char out[1024];
  EXPECT_EQ(vididudurav_abspath("/a/./b//../c", out, sizeof out), 1);
  EXPECT_STREQ(out, "/a/c");
  EXPECT_EQ(vididudurav_abspath("x", out, sizeof out), 1);
  EXPECT_EQ(out, cwd_file("x"));
  EXPECT_EQ(vididudurav_abspath("", out, sizeof out), 0);
  EXPECT_EQ(vididudurav_abspath(nullptr, out, sizeof out), 0);
  EXPECT_EQ(vididudurav_abspath("/abc", out, 4), 0);  // needs 5 bytes
  EXPECT_EQ(vididudurav_abspath("/abc", out, 5), 1);
  EXPECT_EQ(vididudurav_abspath(("/" + std::string(1100, 'a')).c_str(), out, sizeof out), 0);
}

// A working directory that no longer exists gives a relative path no absolute
// form; the parser then keeps the text as given.
TEST(HostPaths, RelativePathWithoutAWorkingDirectory) {
  const std::string before = plat_current_dir();
  TempDir dir;
  const std::string gone = dir.file("gone");
  ASSERT_TRUE(plat_mkdir_p(gone));
  ASSERT_TRUE(plat_chdir(gone));
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  char out[1024];
  EXPECT_EQ(vididudurav_abspath("x.vxc", out, sizeof out), 0);
  EXPECT_EQ(vididudurav_abspath("/a/x.vxc", out, sizeof out), 1);
  EXPECT_STREQ(out, "/a/x.vxc");
  std::string g = "g", rom = "x.vxc";
  char *v[] = {g.data(), rom.data(), nullptr};
  int argc = 2;
  char **argv = v;
  HostArgs a;
  ASSERT_EQ(vididudurav_host_args_parse(&argc, &argv, &a), 1);
  EXPECT_EQ(a.rom_path, rom.data());
  plat_chdir(before);
}

TEST(HostPaths, ExecutableNames) {
  char buf[1024];
  vididudurav_set_exe_path_override("/opt/game/Vexal.EXE");
  EXPECT_EQ(vididudurav_exe_path(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "/opt/game/Vexal.EXE");
  EXPECT_EQ(vididudurav_exe_basename(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "Vexal");
  EXPECT_EQ(vididudurav_exe_dir_path("rom.cfg", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "/opt/game/rom.cfg");
  EXPECT_EQ(vididudurav_exe_dir_path("rom.cfg", buf, 17), 0);
  vididudurav_rom_cfg_path(buf, sizeof buf);
  EXPECT_STREQ(buf, "/opt/game/rom.cfg");
  vididudurav_config_ini_path(buf, sizeof buf);
  EXPECT_STREQ(buf, "/opt/game/config.ini");
  vididudurav_set_exe_path_override("/opt/game/.exe");
  EXPECT_EQ(vididudurav_exe_basename(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, ".exe");  // only names longer than four characters lose ".exe"
  // No separator, or a relative "./" directory, is an unknown directory.
  vididudurav_set_exe_path_override("game");
  EXPECT_EQ(vididudurav_exe_dir_path("rom.cfg", buf, sizeof buf), 0);
  vididudurav_rom_cfg_path(buf, sizeof buf);
  EXPECT_STREQ(buf, "rom.cfg");
  vididudurav_set_exe_path_override("./game");
  EXPECT_EQ(vididudurav_exe_dir_path("x", buf, sizeof buf), 0);
  vididudurav_set_exe_path_override(nullptr);
  EXPECT_EQ(vididudurav_exe_dir_path("x", buf, sizeof buf), 1);
  EXPECT_EQ(std::string(buf), plat_executable_dir() + "/x");
}

TEST(HostPaths, AnchorMovesToAWritableDirectoryOnly) {
  TempDir dir;
  const std::string before = plat_current_dir();
  vididudurav_set_exe_path_override((dir.path() + "/missing/game").c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(vididudurav_anchor_to_exe_dir(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Launcher] Executable directory '" + dir.path() +
                "/missing/' is not writable; config and saves stay in the current directory.\n");
  EXPECT_EQ(plat_current_dir(), before);

  // An unknown directory is named as it was found.
  vididudurav_set_exe_path_override("game");
  testing::internal::CaptureStderr();
  EXPECT_EQ(vididudurav_anchor_to_exe_dir(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Launcher] Executable directory './' is not writable; config and saves stay in the "
            "current directory.\n");
  EXPECT_EQ(plat_current_dir(), before);

  vididudurav_set_exe_path_override((dir.path() + "/game").c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(vididudurav_anchor_to_exe_dir(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Launcher] Config/saves anchored to '" + dir.path() + "/'.\n");
  EXPECT_EQ(plat_current_dir(), dir.path());
  EXPECT_FALSE(plat_is_regular_file(dir.file(".vididudurav_write_probe")));
  plat_chdir(before);
  vididudurav_set_exe_path_override(nullptr);
}
