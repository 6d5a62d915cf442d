// Crash handling and the post-mortem report, exercised in forked children so
// that each run starts from a clean process state and may crash or exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/host_report.h"
#include "support/temp_dir.h"
#include "host/post_mortem.h"
#include "host/util.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "support/json.h"

namespace {

struct ChildResult {
  pid_t pid = 0;
  int status = 0;
  std::string err;
};

// Runs body in a child whose working directory is dir and whose stderr goes to
// a file; the child ends through body (exit, crash) or with exit code 0.
ChildResult run_child(const TempDir &dir, const std::function<void()> &body) {
  const std::string errPath = dir.file("stderr.txt");
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(99);
    if (!freopen(errPath.c_str(), "w", stderr)) _exit(98);
    setvbuf(stderr, nullptr, _IONBF, 0);
    body();
    exit(0);
  }
  ChildResult r;
  r.pid = pid;
  waitpid(pid, &r.status, 0);
  r.err = dir.read("stderr.txt");
  return r;
}

void install_and_init() {
  post_mortem_install();
  host_report_init("Velna (Revozeiled)", "0.6.6");
}

std::vector<std::string> crash_copies(const TempDir &dir) {
  std::vector<std::string> out;
  for (auto &e : std::filesystem::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    if (name.rfind("crash_report_", 0) == 0) out.push_back(name);
  }
  return out;
}

JsonValue read_report(const TempDir &dir) {
  JsonValue v;
  std::string error;
  EXPECT_TRUE(json_parse_file(dir.file("last_run_report.json"), v, &error))
      << error << "\n"
      << dir.read("last_run_report.json");
  return v;
}

std::vector<std::string> keys(const JsonValue &v) {
  std::vector<std::string> out;
  for (auto &m : v.members) out.push_back(m.first);
  return out;
}

__attribute__((noinline)) void invalid_write() {
  volatile uintptr_t bad = 16;
  *reinterpret_cast<volatile int *>(bad) = 1;
}

__attribute__((noinline)) int invalid_read() {
  volatile uintptr_t bad = 24;
  return *reinterpret_cast<volatile int *>(bad);
}

const char *kQuoted = "Name_\"quoted\"_M1X1";

TEST(PostMortem, NormalExitWritesTheReportInItsOrder) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    post_mortem_arm_exit_report();
    for (int i = 0; i < kRevozeStackCapacity; i++) g_revoze_stack[i] = "Routine_M0X0";
    g_revoze_stack[63] = "Innermost_M1X1";
    g_revoze_stack[0] = kQuoted;
    g_revoze_stack_top = 70;  // deeper than the recorded frames
    g_last_revoze_func = kQuoted;
    g_ram[0x0100] = 7;
    g_ram[0x18003] = 0xAB;
    g_cpu.A = 0x1234;
    g_cpu.e = 1;
    exit(0);
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  JsonValue v = read_report(dir);
  const std::vector<std::string> want = {"reason",
                                         "timestamp",
                                         "build",
                                         "os",
                                         "sdl",
                                         "modules",
                                         "breadcrumbs",
                                         "seh",
                                         "status",
                                         "cpu",
                                         "wram",
                                         "revoze_stack",
                                         "stack_balance",
                                         "stack_balance_disabled",
                                         "unresolved_abandons",
                                         "dispatch_log",
                                         "ppu_frames",
                                         "wram_probes",
                                         "dma_events",
                                         "execution_share",
                                         "trace_recent",
                                         "dbpb_recent",
                                         "scoped_tripwire",
                                         "px_tripwire",
                                         "threads"};
  EXPECT_EQ(keys(v), want);
  EXPECT_EQ(v["reason"].text, "atexit");
  EXPECT_EQ(v["timestamp"].text.size(), 20u);
  EXPECT_TRUE(v["seh"].is_null());
  EXPECT_EQ(v["build"]["game"].text, "Velna (Revozeiled)");
  EXPECT_EQ(v["build"]["version"].text, "0.6.6");
  EXPECT_EQ(v["os"]["platform"].text, "linux");
  EXPECT_GT(v["os"]["cpus"].integer, 0);
  EXPECT_GT(v["modules"].size(), 0u);
  EXPECT_EQ(v["breadcrumbs"]["write_idx"].integer, 1);
  EXPECT_EQ(v["breadcrumbs"]["events"][0]["msg"].text, "host_report: Velna (Revozeiled) 0.6.6");
  EXPECT_EQ(keys(v["status"]), (std::vector<std::string>{"frame", "main_cycles", "trace_write_idx",
                                                         "dbpb_write_idx"}));
  EXPECT_EQ(keys(v["cpu"]), (std::vector<std::string>{"A", "X", "Y", "S", "D", "DB", "PB", "P",
                                                      "m_flag", "x_flag", "emulation"}));
  EXPECT_EQ(v["cpu"]["A"].integer, 0x1234);
  EXPECT_EQ(v["cpu"]["emulation"].integer, 1);
  const std::vector<std::pair<std::string, size_t>> arrays = {
      {"GameMode_0100", 16},      {"DP_0080", 32},
      {"DP_low_0000", 32},        {"sprite_type_009E", 12},
      {"sprite_status_14C8", 12}, {"player_state_1925", 32},
      {"init_sig_7F8000", 4}};
  ASSERT_EQ(v["wram"].size(), arrays.size());
  for (size_t i = 0; i < arrays.size(); i++) {
    EXPECT_EQ(v["wram"].members[i].first, arrays[i].first);
    EXPECT_EQ(v["wram"].members[i].second.size(), arrays[i].second) << arrays[i].first;
  }
  EXPECT_EQ(v["wram"]["GameMode_0100"][0].integer, 7);
  EXPECT_EQ(v["wram"]["init_sig_7F8000"][3].integer, 0xAB);
  const JsonValue &st = v["revoze_stack"];
  EXPECT_EQ(st["top"].integer, 70);
  EXPECT_EQ(st["last_func"].text, kQuoted);
  ASSERT_EQ(st["frames"].size(), 64u);
  EXPECT_EQ(st["frames"][0].text, "Innermost_M1X1");
  EXPECT_EQ(st["frames"][63].text, kQuoted);
  ASSERT_EQ(v["threads"].size(), 1u);
  EXPECT_GT(v["threads"][0]["tid"].integer, 0);
  EXPECT_GT(v["threads"][0]["frames"].size(), 0u);
  EXPECT_LE(v["threads"][0]["frames"].size(), 24u);
  EXPECT_EQ(v["threads"][0]["frames"][0]["i"].integer, 0);
  EXPECT_EQ(v["ppu_frames"]["disabled"].boolean, true);
  EXPECT_TRUE(crash_copies(dir).empty());
}

TEST(PostMortem, HelpAndCommandLineErrorsWriteNoReport) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    exit(2);  // rejected before the exit report is armed
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 2);
  EXPECT_FALSE(plat_is_regular_file(dir.file("last_run_report.json")));
}

TEST(PostMortem, FatalErrorKeepsACrashCopy) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();  // not armed: a fatal error writes its report all the same
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Die("cannot \"open\" window");
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 1);
  JsonValue v = read_report(dir);
  EXPECT_EQ(v["reason"].text, "atexit");
  EXPECT_EQ(v["fatal"].text, "cannot \"open\" window");
  auto k = keys(v);
  ASSERT_GE(k.size(), 9u);
  EXPECT_EQ(k[7], "fatal");
  EXPECT_EQ(k[8], "seh");
  auto copies = crash_copies(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(dir.read(copies[0]), dir.read("last_run_report.json"));
  EXPECT_NE(r.err.find("[post_mortem] crash report preserved: ./crash_report_"), std::string::npos)
      << r.err;
}

TEST(PostMortem, AbortWritesASignalReport) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    g_last_revoze_func = "Module07_Dungeon_M1X1";
    g_revoze_stack[0] = "Outer_M0X0";
    g_revoze_stack[1] = "Module07_Dungeon_M1X1";
    g_revoze_stack_top = 2;
    g_ram[0x9E] = 0x3C;
    abort();
  });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGABRT);
  EXPECT_NE(r.err.find("\n*** CRASH (signal 6) in revoze func: Module07_Dungeon_M1X1 ***\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Sprite state at crash:\n  $9E (sprite type)   : 3c 00"), std::string::npos);
  EXPECT_NE(
      r.err.find("Revoze call stack (2 deep):\n  [0] Module07_Dungeon_M1X1\n  [1] Outer_M0X0\n"),
      std::string::npos);
  JsonValue v = read_report(dir);
  EXPECT_EQ(v["reason"].text, "signal");
  EXPECT_TRUE(v["seh"].is_null());
  // The thread that aborted, not the helper that wrote the report.
  EXPECT_EQ(v["threads"][0]["tid"].integer, r.pid);
  EXPECT_EQ(crash_copies(dir).size(), 1u);
}

struct FaultCase {
  const char *name;
  void (*fault)();
  const char *access;
  uint64_t address;
};

TEST(PostMortem, FaultsGiveAnAccessViolation) {
  const FaultCase cases[] = {
      {"write", [] { invalid_write(); }, "write", 16},
      {"read", [] { (void)invalid_read(); }, "read", 24},
  };
  for (const FaultCase &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    void (*fault)() = c.fault;
    ChildResult r = run_child(dir, [fault] {
      install_and_init();
      g_last_revoze_func = "Fault_\"here\"";
      fault();
    });
    ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGSEGV);
    EXPECT_NE(r.err.find("\n*** SEH CRASH code=0xC0000005 at "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("    access violation: ") + c.access + " at 0x"),
              std::string::npos)
        << r.err;
    JsonValue v = read_report(dir);
    EXPECT_EQ(v["reason"].text, "seh");
    const JsonValue &seh = v["seh"];
    EXPECT_EQ(keys(seh), (std::vector<std::string>{"code", "address", "last_revoze_func", "access",
                                                   "fault_addr"}));
    EXPECT_EQ(seh["code"].integer, 0xC0000005);
    EXPECT_EQ(seh["access"].text, c.access);
    EXPECT_EQ(uint64_t(seh["fault_addr"].integer), c.address);
    EXPECT_EQ(seh["last_revoze_func"].text, "Fault_\"here\"");
    EXPECT_EQ(uint64_t(v["threads"][0]["rip"].integer), uint64_t(seh["address"].integer));
    EXPECT_EQ(uint64_t(v["threads"][0]["frames"][0]["pc"].integer),
              uint64_t(seh["address"].integer));
    // The faulting function is named from the program's own symbol table.
    EXPECT_NE(v["threads"][0]["frames"][0]["name"].text.find(std::string("invalid_") + c.name),
              std::string::npos)
        << v["threads"][0]["frames"][0]["name"].text;
    EXPECT_EQ(crash_copies(dir).size(), 1u);
  }
}

uint64_t faulting_clock() {
  invalid_write();
  return 0;
}

TEST(PostMortem, FaultWhileHoldingLocksStillReports) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    host_report_breadcrumb("before");
    flockfile(stderr);  // the crashed code held the stderr lock...
    host_report_set_clock(faulting_clock);
    host_report_breadcrumb("never");  // ...and faults inside the host report's lock
  });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGSEGV);
  EXPECT_NE(r.err.find("*** SEH CRASH"), std::string::npos);
  JsonValue v = read_report(dir);
  EXPECT_EQ(v["reason"].text, "seh");
  EXPECT_EQ(v["breadcrumbs"]["write_idx"].integer, 2);
  EXPECT_EQ(v["breadcrumbs"]["events"][1]["msg"].text, "before");
}

TEST(PostMortem, SecondThreadFaultingWaitsForTheFirst) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    std::thread t([] {
      plat_crash_thread_init();
      invalid_read();
    });
    invalid_write();
    t.join();
  });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGSEGV);
  JsonValue v = read_report(dir);
  EXPECT_EQ(v["reason"].text, "seh");
}

TEST(PostMortem, WatchdogTripEndsTheFrameAndTheExitReportFollows) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    post_mortem_arm_exit_report();
    static int32_t fake_ms = 0;
    rtl_set_watchdog_clock([] { return fake_ms; });
    vexal_frame_counter = 5;
    g_revoze_stack[0] = "Stuck_M1X1";
    g_revoze_stack_top = 1;
    WatchdogFrameStart();
    fake_ms = 6000;  // more than five seconds into the frame
    if (setjmp(g_watchdog_jmp) == 0) {
      for (int i = 0; i < 100000; i++) WatchdogCheck();
      _exit(40);  // never tripped
    }
    exit(g_watchdog_tripped ? 0 : 41);
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_NE(r.err.find("=== WATCHDOG: Frame 5 exceeded"), std::string::npos) << r.err;
  JsonValue v = read_report(dir);
  EXPECT_EQ(v["reason"].text, "atexit");
  EXPECT_EQ(v["status"]["frame"].integer, 5);
  EXPECT_TRUE(crash_copies(dir).empty());
}

TEST(CrashDrill, DieModeEndsWithExitOneOnThe120thPass) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    post_mortem_arm_exit_report();
    setenv("VIDIDUDURAV_CRASH_TEST", "die", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (int i = 1; i < 120; i++)
      if (host_report_crash_test_tick() != i) _exit(50);
    host_report_crash_test_tick();
    _exit(51);
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 1);
  EXPECT_NE(r.err.find("VIDIDUDURAV_CRASH_TEST firing (mode=die)"), std::string::npos);
  EXPECT_NE(r.err.find("Error: VIDIDUDURAV_CRASH_TEST=die drill\n"), std::string::npos);
  EXPECT_EQ(read_report(dir)["fatal"].text, "VIDIDUDURAV_CRASH_TEST=die drill");
  EXPECT_EQ(crash_copies(dir).size(), 1u);
}

TEST(CrashDrill, OtherModesFault) {
  TempDir dir;
  ChildResult r = run_child(dir, [] {
    install_and_init();
    setenv("VIDIDUDURAV_CRASH_TEST", "segv", 1);
    for (int i = 0; i < 200; i++) host_report_crash_test_tick();
  });
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGSEGV);
  EXPECT_EQ(read_report(dir)["reason"].text, "seh");
}

TEST(CrashDrill, UnsetOrEmptyNeverFires) {
  for (const char *value : {static_cast<const char *>(nullptr), ""}) {
    TempDir dir;
    ChildResult r = run_child(dir, [value] {
      if (value)
        setenv("VIDIDUDURAV_CRASH_TEST", value, 1);
      else
        unsetenv("VIDIDUDURAV_CRASH_TEST");
      for (int i = 0; i < 500; i++)
        if (host_report_crash_test_tick() != 0) _exit(3);
    });
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
  }
}

}  // namespace
