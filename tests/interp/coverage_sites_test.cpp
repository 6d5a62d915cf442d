// The interpreter's fallback sites reach the coverage capture: tier entries as
// pending sites with their outcome, calls and indirect jumps into code without a
// dispatch entry as observed gaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "interp/interp_tier.h"
#include "interp/tier2_capture.h"
#include "runtime/cpu_state.h"
#include "support/bridge_machine.h"
#include "support/json.h"
#include "support/machine_image.h"

namespace {

const char *kCode = R"(
entry:
  SEP #$30
  JSR callee
  JMP (vector)
callee:
  LDA #$11
  STA $10
  RTS
target:
  LDA #$22
  STA $12
  RTS
vector:
  .dw target
)";

class CoverageSites : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VIDIDUDURAV_TIER2");
    setenv("VIDIDUDURAV_TIER2_MANIFEST", dir_.file("cov.json").c_str(), 1);
    tier2_capture_test_reset();
    Tier2CoverageReset();
    tier2_capture_set_default_enabled(1);
    tier2_capture_set_identity(std::string(64, 'b').c_str(), "main", "digest", "lorom");
  }
  void TearDown() override {
    Tier2CoverageReset();
    tier2_capture_test_reset();
    unsetenv("VIDIDUDURAV_TIER2_MANIFEST");
    bridge_test_reset();
  }
  const Tier2Site *find(uint32_t site, uint32_t target, uint8_t kind) const {
    for (int32_t i = 0; i < g_tier2_cov_count; i++) {
      const Tier2Site &s = g_tier2_cov[i];
      if (s.site == site && s.target == target && s.kind == kind) return &s;
    }
    return nullptr;
  }
  TempDir dir_;
  BridgeMachine m{kCode};
};

}  // namespace

TEST_F(CoverageSites, TierEntryAndGapsAreRecorded) {
  ASSERT_EQ(g_tier2_capture_active, 1);
  bridge_push_return(0x00C000, false);
  const uint32_t entry = m.label("entry");
  EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, entry, 0x00BFFD, 2, nullptr), 0);
  EXPECT_EQ(g_ram[0x10], 0x11);
  EXPECT_EQ(g_ram[0x12], 0x22);

  // The tier entry: pending before the run, completed after it.
  const Tier2Site *tier = find(0x00BFFD, entry, kTier2IndirectDispatch);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(tier->completedHits, 1u);
  EXPECT_EQ(tier->pendingHits, 0u);
  // The JSR and the indirect JMP reached code without a dispatch entry.
  const Tier2Site *call = find(entry + 2, m.label("callee"), kTier2CallGap);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->observedHits, 1u);
  const Tier2Site *jump = find(entry + 5, m.label("target"), kTier2GotoGap);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->observedHits, 1u);
}

TEST_F(CoverageSites, ResetStartsTheTierEntryCountAgain) {
  bridge_push_return(0x00C000, false);
  interp_tier_run_call_frame(&g_cpu, m.label("entry"), 0x00BFFD, 2, nullptr);
  ASSERT_GT(interp_tier_hit_count(), 0u);
  Tier2CoverageReset();
  EXPECT_EQ(interp_tier_hit_count(), 0u);
  EXPECT_EQ(g_tier2_cov_count, 0);
}
