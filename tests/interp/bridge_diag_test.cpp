// Bridge diagnostics: the resume, edge and recent-steps rings and their dumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/cpu_state.h"
#include "support/bridge_machine.h"

using namespace interp_bridge_detail;

namespace {

// The text a dump writes, through a temporary stream.
template <typename Dump>
std::string capture(Dump dump) {
  FILE *f = tmpfile();
  if (!f) return "";
  dump(f);
  std::string text;
  rewind(f);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  return text;
}

int count_lines(const std::string &s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

class BridgeDiag : public ::testing::Test {
 protected:
  void TearDown() override { bridge_test_reset(); }
};

TEST_F(BridgeDiag, ResumeRingKeepsTheNewest1024) {
  const uint64_t base = interp_bridge_resume_total();
  for (uint32_t i = 0; i < 2000; i++) interp_bridge_set_lle_resume_pc(0x010000 + i);
  const uint64_t total = interp_bridge_resume_total();
  ASSERT_EQ(total, base + 2000);
  InterpResumeRecord r;
  EXPECT_EQ(interp_bridge_resume_get(total - 1025, &r), 0);  // overwritten
  ASSERT_EQ(interp_bridge_resume_get(total - 1024, &r), 1);
  EXPECT_EQ(r.to, 0x010000u + 2000 - 1024);
  EXPECT_EQ(r.from, 0x010000u + 2000 - 1025);
  EXPECT_STREQ(interp_bridge_resume_site_name(r.site), "external");
  EXPECT_STREQ(interp_bridge_resume_kind_name(r.kind), "set");
  EXPECT_EQ(interp_bridge_resume_get(total, &r), 0);
  EXPECT_EQ(interp_bridge_resume_get(total - 1, nullptr), 0);
  EXPECT_EQ(interp_bridge_resume_capacity(), 1024u);
  EXPECT_STREQ(interp_bridge_resume_site_name(16), "?");
  EXPECT_STREQ(interp_bridge_resume_kind_name(4), "?");

  const std::string text = capture([](FILE *f) { interp_bridge_dump_resume_ring(3, f); });
  EXPECT_EQ(count_lines(text), 4);
  EXPECT_EQ(text.rfind("[interp_resume] last 3 resume-PC writes (of ", 0), 0u);
  EXPECT_NE(text.find("external        set            $0107CE -> $0107CF"), std::string::npos);
}

TEST_F(BridgeDiag, EdgeRingCoalescesALoop) {
  BridgeMachine m(R"(
main:
  LDX #$64
loop:
  DEX
branch:
  BNE loop
  RTL
)");
  bridge_push_return(0x00C000, true);
  const uint64_t before = interp_bridge_edge_total();
  ASSERT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 1);
  // The entry and the loop's back edge: one record for 99 taken branches.
  EXPECT_EQ(interp_bridge_edge_total() - before, 2u);
  InterpEdgeRecord e;
  ASSERT_TRUE(interp_bridge_edge_get(interp_bridge_edge_total() - 1, &e));
  EXPECT_EQ(e.from, m.label("branch"));
  EXPECT_EQ(e.to, m.label("loop"));
  EXPECT_EQ(e.count, 99u);
  EXPECT_STREQ(interp_bridge_edge_kind_name(e.kind), "branch");
  EXPECT_EQ(e.opcode, 0xD0);
  EXPECT_STREQ(interp_bridge_edge_kind_name(0), "?");
  EXPECT_STREQ(interp_bridge_edge_kind_name(9), "?");
  EXPECT_STREQ(interp_bridge_edge_kind_name(8), "entry");

  const std::string text = capture([](FILE *f) { interp_bridge_dump_recent_edges(1, f); });
  EXPECT_NE(text.find("branch   $008003 -> $008002 op=D0"), std::string::npos) << text;
  EXPECT_NE(text.find(" x99\n"), std::string::npos);
}

TEST_F(BridgeDiag, RecentStepsDumpIsBoundedByTheRing) {
  BridgeMachine m(R"(
main:
  LDY #$00
outer:
  LDX #$00
inner:
  DEX
  BNE inner
  DEY
  BNE outer
  RTL
)");
  bridge_push_return(0x00C000, true);
  // 2 + 256 x (1 + 2 x 256 + 2) steps, beyond the step cap of these tests.
  EXPECT_EQ(interp_bridge_run(&g_cpu, m.label("main")), 0);
  ASSERT_GE(interp_bridge_steps_total(), 8192u);
  const std::string text = capture([](FILE *f) { interp_bridge_dump_recent_steps(20000, f); });
  EXPECT_EQ(count_lines(text), 8193);
  EXPECT_NE(text.find("[interp_recent] last 8192 interp steps"), std::string::npos);
  const std::string few = capture([](FILE *f) { interp_bridge_dump_recent_steps(2, f); });
  EXPECT_EQ(count_lines(few), 3);
  EXPECT_NE(few.find("op=CA sp=01FC"), std::string::npos) << few;

  // The combined dump is the runtime's recent-work hook.
  EXPECT_EQ(g_interp_recent_dump_hook, &interp_bridge_dump_recent);
  const std::string all = capture([](FILE *f) { interp_bridge_dump_recent(8, f); });
  EXPECT_NE(all.find("[interp_recent] last 8"), std::string::npos);
  EXPECT_NE(all.find("[interp_edges] last 2"), std::string::npos);
  EXPECT_NE(all.find("[interp_resume] last"), std::string::npos);
}

}  // namespace
