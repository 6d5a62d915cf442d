#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/crash.h"
#include "platform/sysinfo.h"

namespace {

__attribute__((noinline)) int probe_function_for_symbols(int x) {
  return x * 3 + 1;
}

TEST(PlatCrash, SafeTextFormats) {
  PlatSafeText t;
  t.str("a=").dec(-42).str(" b=").udec(18446744073709551615ull).str(" h=").hex(0xBEEF, 8, true);
  t.str(" l=").hex(0xab, 2).str(" z=").hex(0, 1).str(" n=").str(nullptr);
  EXPECT_EQ(std::string(t.data, t.len),
            "a=-42 b=18446744073709551615 h=0000BEEF l=ab z=0 n=(null)");
  PlatSafeText full;
  for (int i = 0; i < 2000; i++) full.str("x");
  EXPECT_EQ(full.len, sizeof full.data);  // cut, never overrun
}

TEST(PlatCrash, SymbolNamesOfTheProgramAndLibraries) {
  char buf[256];
  plat_symbol_name(reinterpret_cast<const void *>(&probe_function_for_symbols), buf, sizeof buf);
  EXPECT_NE(std::string(buf).find("probe_function_for_symbols"), std::string::npos) << buf;
  plat_symbol_name(reinterpret_cast<const void *>(&qsort), buf, sizeof buf);
  EXPECT_STRNE(buf, "?");
  plat_symbol_name(reinterpret_cast<const void *>(uintptr_t(16)), buf, sizeof buf);
  EXPECT_STREQ(buf, "?");
}

TEST(PlatCrash, ForkedHelperStatusAndTimeout) {
  EXPECT_EQ(plat_run_forked([](void *) { _exit(7); }, nullptr, 5000), 7);
  int value = 3;
  EXPECT_EQ(plat_run_forked([](void *p) { _exit(*static_cast<int *>(p)); }, &value, 5000), 3);
  EXPECT_EQ(plat_run_forked([](void *) {}, nullptr, 5000), 0);
  // A helper that hangs is killed once its time is up.
  EXPECT_EQ(plat_run_forked(
                [](void *) {
                  for (;;) pause();
                },
                nullptr, 100),
            -1);
}

TEST(PlatCrash, ThreadNameAndId) {
  plat_set_thread_name("a-rather-long-thread-name");
  char name[32];
  plat_thread_name(name, sizeof name);
  EXPECT_STREQ(name, "a-rather-long-t");
  EXPECT_EQ(plat_thread_id(), int(getpid()));  // gtest runs tests on the main thread
  void *frames[8];
  EXPECT_GT(plat_backtrace(frames, 8), 0);
}

TEST(PlatSysinfo, SystemAndModules) {
  PlatOsInfo os = plat_os_info();
  EXPECT_GT(os.major, 0u);
  EXPECT_GT(os.cpus, 0u);
  EXPECT_GT(os.ram_total, 0u);
  EXPECT_LE(os.ram_avail, os.ram_total);
#if defined(__x86_64__)
  EXPECT_EQ(os.arch, 9u);
#endif
  auto modules = plat_loaded_modules(256);
  ASSERT_FALSE(modules.empty());
  bool self = false, libc = false;
  for (size_t i = 0; i < modules.size(); i++) {
    if (modules[i].path.find("vexal_tests_platform") != std::string::npos) self = true;
    if (modules[i].path.find("libc.so") != std::string::npos) libc = true;
    EXPECT_GT(modules[i].size, 0u);
    if (i) {
      EXPECT_GT(modules[i].base, modules[i - 1].base);
    }
  }
  EXPECT_TRUE(self);
  EXPECT_TRUE(libc);
  EXPECT_EQ(plat_loaded_modules(1).size(), 1u);
  EXPECT_GT(plat_executable_timestamp(), 1500000000u);
}

}  // namespace
