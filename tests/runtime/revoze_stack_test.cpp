// The revozeiled call stack on its own: skip searches, capacity, tail context,
// abandoned dispatches, interrupt context and the dumps.
#include "runtime/revoze_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"

namespace {

class RevozeStack : public ::testing::Test {
 protected:
  void SetUp() override { revoze_stack_reset(); }
  void TearDown() override { revoze_stack_reset(); }
  void push(const char *name, uint16_t s, uint8_t hrv) {
    g_cpu.S = s;
    g_cpu.hrv = hrv;
    RevozeStackPush(name);
  }
};

TEST_F(RevozeStack, AncestorSkipCountsTheFramesToUnwind) {
  push("A", 0x01F0, 2);
  push("B", 0x01EC, 2);
  push("C", 0x01E8, 2);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), 2);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01EC), 1);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01E8), -1);  // the innermost frame is not searched
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x0100), -1);
  // C entered by a tail call from B passes results through unchanged.
  g_cpu_entry_tailcall[2] = 1;
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), 1);
}

TEST_F(RevozeStack, AncestorSkipPassesOverInterpreterFrames) {
  push("A", 0x01F0, 2);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), -1);  // one frame only
  g_cpu.S = 0x01EC;
  RevozeStackPushInterpreter("interp@$008000");
  push("C", 0x01E8, 2);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01EC), -1);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), 2);
}

TEST_F(RevozeStack, PostReturnSkipMatchesTheCallersView) {
  push("A", 0x01F0, 2);
  push("B", 0x01EC, 3);
  push("C", 0x01E8, 0);
  EXPECT_EQ(cpu_resolve_post_return_skip(0x01F2), 2);
  EXPECT_EQ(cpu_resolve_post_return_skip(0x01EF), 1);
  EXPECT_EQ(cpu_resolve_post_return_skip(0x01F0), -1);
  EXPECT_EQ(g_cpu_entry_return_frame[2], 0);
}

TEST_F(RevozeStack, LegacyFrameSizeIsNotRecorded) {
  push("A", 0x01F0, 1);
  EXPECT_EQ(g_cpu_entry_return_frame[0], 0);
  EXPECT_EQ(g_cpu_entry_s_valid[0], 1);
}

TEST_F(RevozeStack, PushesPastTheCapacityKeepPopsInStep) {
  static char names[kRevozeStackCapacity][12];
  for (int i = 0; i < kRevozeStackCapacity; i++) {
    snprintf(names[i], sizeof names[i], "F%d", i);
    push(names[i], uint16_t(0x1F0 - i), 2);
  }
  EXPECT_EQ(g_revoze_stack_top, kRevozeStackCapacity);
  push("Deep1", 0x100, 2);
  push("Deep2", 0x0FE, 2);
  EXPECT_EQ(g_revoze_stack_top, kRevozeStackCapacity);
  EXPECT_STREQ(g_last_revoze_func, "Deep2");
  EXPECT_EQ(g_revoze_stack_overflow, 2);
  // The unrecorded frames give no skip answer rather than a miscounted one.
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), -1);
  EXPECT_STREQ(RevozeStackPop(), "F63");
  EXPECT_STREQ(RevozeStackPop(), "F63");
  EXPECT_EQ(g_revoze_stack_top, kRevozeStackCapacity);
  EXPECT_STREQ(RevozeStackPop(), "F62");
  EXPECT_EQ(g_revoze_stack_top, kRevozeStackCapacity - 1);
  EXPECT_EQ(cpu_resolve_ancestor_skip(0x01F0), kRevozeStackCapacity - 2);
}

// The switches below are read once per process, so each case runs in a fresh
// child process.
TEST_F(RevozeStack, StackCapAbortPrintsTheDumpAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        setenv("VIDIDUDURAV_STACK_CAP_ABORT", "", 1);
        for (int i = 0; i < kRevozeStackCapacity; i++) push("Frame", 0x1F0, 2);
        push("Next", 0x100, 2);
      },
      "\\[revoze-stack-cap\\] next=Next depth=64\nRevoze call stack \\(64 deep\\):\n  \\[0\\] "
      "Frame");
}

TEST_F(RevozeStack, StackCapAbortSwitchIsReadOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("VIDIDUDURAV_STACK_CAP_ABORT");
        for (int i = 0; i < kRevozeStackCapacity; i++) push("Frame", 0x1F0, 2);
        push("Over1", 0x100, 2);
        setenv("VIDIDUDURAV_STACK_CAP_ABORT", "1", 1);
        push("Over2", 0x100, 2);
        exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RevozeStack, AncestorTrapMatchesAnyOfManyFragments) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Seventeen fragments; only the last names an open frame.
        std::string list;
        for (int i = 0; i < 16; i++) list += "NoSuchRoutine" + std::to_string(i) + ",";
        setenv("VIDIDUDURAV_TRAP_ANCESTOR", (list + ",Beta").c_str(), 1);
        vexal_frame_counter = 5;
        push("Alpha", 0x01F0, 2);
        push("Beta", 0x01EC, 2);
        push("Gamma", 0x01E8, 2);
        fprintf(stderr, "skip=%d\n", cpu_resolve_ancestor_skip(0x01F0));
        exit(0);
      },
      ::testing::ExitedWithCode(0), "\\[trap-anc\\] f5 ret_s=\\$01F0 top=3 -> skip=2\n.*skip=2");
}

TEST_F(RevozeStack, PopOnAnEmptyStackIsHarmless) {
  EXPECT_STREQ(RevozeStackPop(), "(none)");
  EXPECT_STREQ(RevozeStackPopYield(), "(none)");
  EXPECT_EQ(g_revoze_stack_top, 0);
}

TEST_F(RevozeStack, TailContextHandOver) {
  push("A", 0x01F0, 2);
  uint16_t s = 0;
  uint8_t hrv = 0;
  EXPECT_EQ(cpu_take_tailcall_return_context(&s, &hrv), 0);
  cpu_tailcall_inherit_return_context(0x01E0, 3);
  TailcallContext saved;
  cpu_tailcall_context_save(&saved);
  EXPECT_EQ(cpu_take_tailcall_return_context(&s, &hrv), 1);
  EXPECT_EQ(s, 0x01E0);
  EXPECT_EQ(hrv, 3);
  EXPECT_EQ(g_cpu_entry_tailcall[0], 1);
  EXPECT_EQ(g_tailcall_context_valid, 0);
  // The bridge's form drops a pending context and gives up the frame's S0.
  cpu_tailcall_context_restore(&saved);
  EXPECT_EQ(cpu_take_tailcall_return_context(nullptr, &hrv), 1);
  EXPECT_EQ(g_cpu_entry_s_valid[0], 0);
  EXPECT_EQ(cpu_take_tailcall_return_context(nullptr, nullptr), 0);
}

TEST_F(RevozeStack, AbandonedDispatchRestoresTheStack) {
  cpu_unresolved_abandon_reset();
  g_cpu.S = 0x0100;
  testing::internal::CaptureStderr();
  EXPECT_EQ(cpu_unresolved_abandon_balanced(&g_cpu, 0x12ABCD, 0x01E0, 3), 0);
  EXPECT_EQ(g_cpu.S, 0x01E3);
  EXPECT_EQ(cpu_unresolved_abandon_balanced(&g_cpu, 0x12ABCD, 0x01E0, 1), 0);
  EXPECT_EQ(g_cpu.S, 0x01E0);
  EXPECT_EQ(cpu_unresolved_abandon_balanced(&g_cpu, 0x12ABCE, 0x01E0, 1), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[unresolved-abandon] first hit site=$12ABCD frame="), std::string::npos);
  size_t legacy = 0;
  for (size_t p = err.find("[abandon_balanced] LEGACY"); p != std::string::npos;
       p = err.find("[abandon_balanced] LEGACY", p + 1))
    legacy++;
  EXPECT_LE(legacy, 1u);  // once per process
  EXPECT_EQ(g_unresolved_abandon_count, 2);
  EXPECT_EQ(g_unresolved_abandon_total, 3u);
}

TEST_F(RevozeStack, AbandonTableOverflowsAfter256Sites) {
  cpu_unresolved_abandon_reset();
  testing::internal::CaptureStderr();
  for (uint32_t site = 0; site < 257; site++)
    cpu_unresolved_abandon_balanced(&g_cpu, 0x400000 + site, 0x01E0, 2);
  cpu_unresolved_abandon_balanced(&g_cpu, 0x400000, 0x01E0, 2);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_unresolved_abandon_count, 256);
  EXPECT_EQ(g_unresolved_abandon_overflow, 1u);
  EXPECT_EQ(g_unresolved_abandon_total, 258u);
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  CpuUnresolvedAbandonDumpJson(f);
  fclose(f);
  const std::string json(buf, len);
  free(buf);
  EXPECT_EQ(json.rfind("  \"unresolved_abandons\": {\n    \"total_hits\": 258,\n", 0), 0u);
  EXPECT_NE(json.find("{\"site\": \"0x400000\", \"hits\": 2, "), std::string::npos);
  size_t sites = 0;
  for (size_t p = json.find("\"site\""); p != std::string::npos; p = json.find("\"site\"", p + 1))
    sites++;
  EXPECT_EQ(sites, 256u);
  EXPECT_EQ(json.substr(json.size() - 12), "\n    ]\n  },\n");
  cpu_unresolved_abandon_reset();
}

TEST_F(RevozeStack, InterruptContextDepth) {
  EXPECT_EQ(cpu_interrupt_context_leave(), 0);
  cpu_interrupt_context_enter();
  cpu_interrupt_context_enter();
  EXPECT_TRUE(cpu_interrupt_context_active());
  EXPECT_EQ(cpu_interrupt_context_leave(), 1);
  EXPECT_EQ(cpu_interrupt_context_leave(), 0);
  EXPECT_FALSE(cpu_interrupt_context_active());
}

TEST_F(RevozeStack, Dumps) {
  push("Outer", 0x01F0, 3);
  push("Inner", 0x01EC, 2);
  g_cpu_entry_tailcall[1] = 1;
  testing::internal::CaptureStderr();
  RevozeStackDump();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Revoze call stack (2 deep):\n  [0] Inner\n  [1] Outer\n");
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  revoze_dump_frame_array(f, 0x01F0);
  RevozeStackBalDumpJson(f);
  fclose(f);
  EXPECT_EQ(std::string(buf, len),
            "    [ 1] entry_s=$01EC hrv=2 Inner (tail)   <- innermost\n"
            "    [ 0] entry_s=$01F0 hrv=3 Outer   <== MATCH\n"
            "  \"stack_balance\": [],\n  \"stack_balance_disabled\": true,\n");
  free(buf);
}

}  // namespace
