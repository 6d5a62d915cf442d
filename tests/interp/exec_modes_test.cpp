// Execution policy resolution, the optimisation registry and the fallback counter.
#include "interp/exec_modes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ExecModes : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VIDIDUDURAV_EXECUTION_MODE");
    unsetenv("VIDIDUDURAV_FORCE_FLOOR");
    vididudurav_execution_reset_for_tests();
  }
  void TearDown() override { SetUp(); }

  // Resolves with the given default and returns what went to stderr.
  std::string resolve(uint32_t build_default, uint32_t *mode) {
    testing::internal::CaptureStderr();
    *mode = vididudurav_execution_mode(build_default);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(ExecModes, NamesAreMatchedWholeAndWithoutCase) {
  struct Case {
    const char *value;
    uint32_t mode;
    bool ignored;
  } cases[] = {{"LLE", 0, false},  {"Hle", 1, false},  {"force", 2, false}, {"VERIFY", 3, false},
               {"auto", 4, false}, {"verif", 4, true}, {"on ", 4, true}};
  for (const Case &k : cases) {
    vididudurav_execution_reset_for_tests();
    setenv("VIDIDUDURAV_EXECUTION_MODE", k.value, 1);
    uint32_t mode;
    std::string err = resolve(4, &mode);
    EXPECT_EQ(mode, k.mode) << k.value;
    EXPECT_EQ(err.find("[execution_mode] ignoring VIDIDUDURAV_EXECUTION_MODE='" +
                       std::string(k.value) + "' (expected off|on|force|verify|auto)\n") == 0,
              k.ignored)
        << err;
  }
}

TEST_F(ExecModes, PolicyLinesAndCaching) {
  setenv("VIDIDUDURAV_EXECUTION_MODE", "verify", 1);
  uint32_t mode;
  std::string err = resolve(1, &mode);
  EXPECT_EQ(mode, 3u);
  EXPECT_EQ(err,
            "[execution_mode] policy=verify (default on, from VIDIDUDURAV_EXECUTION_MODE) "
            "\xE2\x80\x94 optimized=allowed publishes=floor registered=0\n"
            "[execution_mode] no optimized replacements are registered in this build "
            "\xE2\x80\x94 every policy runs the faithful floor.\n");
  err = resolve(0, &mode);  // cached: same result, nothing printed
  EXPECT_EQ(mode, 3u);
  EXPECT_EQ(err, "");
}

TEST_F(ExecModes, ForceFloorOverridesUnlessItStartsWithZero) {
  setenv("VIDIDUDURAV_EXECUTION_MODE", "force", 1);
  setenv("VIDIDUDURAV_FORCE_FLOOR", "0", 1);
  uint32_t mode;
  resolve(1, &mode);
  EXPECT_EQ(mode, 2u);

  vididudurav_execution_reset_for_tests();
  setenv("VIDIDUDURAV_FORCE_FLOOR", "1", 1);
  std::string err = resolve(1, &mode);
  EXPECT_EQ(mode, 0u);
  EXPECT_NE(err.find("policy=off (default on, from VIDIDUDURAV_FORCE_FLOOR)"), std::string::npos);
  EXPECT_NE(err.find("optimized=blocked publishes=floor"), std::string::npos);
}

TEST_F(ExecModes, Predicates) {
  const char *names[] = {"off", "on", "force", "verify", "auto", "off"};
  for (uint32_t m = 0; m < 6; m++) {
    EXPECT_STREQ(vididudurav_execution_mode_name(m), names[m]);
    EXPECT_EQ(vididudurav_execution_optimized_allowed(m), m != 0);
    EXPECT_EQ(vididudurav_execution_publishes_floor(m), m == 0 || m == 3);
    EXPECT_EQ(vididudurav_execution_fallback_is_failure(m), m == 2);
  }
}

TEST_F(ExecModes, RegistryKeepsThirtyTwoNamesAndCountsAll) {
  static std::string names[33];
  testing::internal::CaptureStderr();
  vididudurav_execution_register_optimization(nullptr);
  vididudurav_execution_register_optimization("");
  for (int i = 0; i < 33; i++) {
    names[i] = "opt" + std::to_string(i);
    vididudurav_execution_register_optimization(names[i].c_str());
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(vididudurav_execution_optimization_count(), 33u);
  EXPECT_NE(err.find("[execution_mode] registered optimization: opt32\n"), std::string::npos);

  uint32_t mode;
  err = resolve(1, &mode);
  EXPECT_NE(err.find("registered=33\n"), std::string::npos);
  EXPECT_NE(err.find("[execution_mode]   optimization[31]=opt31\n"), std::string::npos);
  EXPECT_EQ(err.find("opt32"), std::string::npos);
  EXPECT_EQ(err.find("no optimized replacements"), std::string::npos);
}

TEST_F(ExecModes, FallbacksPrintFirstEightThenEvery256th) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 512; i++) vididudurav_execution_note_fallback(i == 0 ? nullptr : "floor");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(vididudurav_execution_fallback_count(), 512u);
  size_t lines = 0;
  for (char ch : err) lines += ch == '\n';
  EXPECT_EQ(lines, 10u);
  EXPECT_EQ(err.find("[execution_mode] FALLBACK to floor: (unnamed) (total 1)\n"), 0u);
  EXPECT_NE(err.find("(total 8)\n"), std::string::npos);
  EXPECT_EQ(err.find("(total 9)\n"), std::string::npos);
  EXPECT_NE(err.find("(total 256)\n"), std::string::npos);
  EXPECT_NE(err.find("[execution_mode] FALLBACK to floor: floor (total 512)\n"), std::string::npos);
}

}  // namespace
