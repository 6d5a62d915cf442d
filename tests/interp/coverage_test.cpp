// Coverage capture: the switch and its sources, file paths, journal lines and
// manifest read back with a JSON parser, work-RAM routines and table limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "interp/interp_tier.h"
#include "interp/tier2_capture.h"
#include "mods/mod_host_services.h"
#include "platform/fs.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "support/cpu_setup.h"
#include "support/json.h"
#include "support/machine_image.h"

namespace {

const char *kEnvNames[] = {"VIDIDUDURAV_TIER2", "VIDIDUDURAV_TIER2_CAPTURE",
                           "VIDIDUDURAV_TIER2_JOURNAL", "VIDIDUDURAV_TIER2_MANIFEST",
                           "VIDIDUDURAV_COVERAGE_DIR"};

int64_t s_now = 1000;
int64_t fake_now() {
  return s_now;
}

std::vector<JsonValue> read_json_lines(const std::string &path) {
  std::vector<JsonValue> out;
  std::istringstream in(read_text_file(path));
  std::string line;
  while (std::getline(in, line)) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(json_parse(line, v, &error)) << error << "\n" << line;
    out.push_back(v);
  }
  return out;
}

JsonValue read_json(const std::string &path) {
  JsonValue v;
  std::string error;
  EXPECT_TRUE(json_parse_file(path, v, &error)) << error;
  return v;
}

class Coverage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *n : kEnvNames) unsetenv(n);
    tier2_capture_test_reset();
    Tier2CoverageReset();
    tier2_capture_set_clock(fake_now);
    s_now = 1000;
    test_reset_cpu_and_wram();
    vexal_frame_counter = 7;
  }
  void TearDown() override {
    for (const char *n : kEnvNames) unsetenv(n);
    Tier2CoverageReset();
    tier2_capture_test_reset();
    tier2_capture_set_clock(nullptr);
    vexal_frame_counter = 0;
  }
  // Capture on, an identity, and the manifest at dir/cov.json.
  void start_capture() {
    setenv("VIDIDUDURAV_TIER2_MANIFEST", manifest().c_str(), 1);
    tier2_capture_test_reset();
    tier2_capture_set_default_enabled(1);
    tier2_capture_set_identity(std::string(64, 'a').c_str(), "main", "moddigest", "lorom");
    tier2_capture_set_build_digest("build1");
  }
  std::string manifest() const { return dir_.file("cov.json"); }
  std::string journal() const { return dir_.file("cov.jsonl"); }

  TempDir dir_;
};

TEST_F(Coverage, EnvironmentSwitchValues) {
  struct Case {
    const char *value;
    int defaultOn;
    int expected;
    const char *source;
    bool warns;
  };
  const Case cases[] = {
      {"Yes", 0, 1, "environment", false},
      {"off", 1, 0, "environment", false},
      {"disabled", 0, 0, "default", false},  // over 7 characters: ignored silently
      {"maybe", 1, 1, "default", true},
      {"1", 0, 1, "environment", false},
  };
  for (const Case &k : cases) {
    setenv("VIDIDUDURAV_TIER2", k.value, 1);
    tier2_capture_test_reset();
    testing::internal::CaptureStderr();
    tier2_capture_set_default_enabled(k.defaultOn);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tier2_capture_enabled(), k.expected) << k.value;
    EXPECT_STREQ(tier2_capture_setting_source(), k.source) << k.value;
    EXPECT_EQ(err.find("invalid boolean") != std::string::npos, k.warns) << err;
    if (k.warns) {
      EXPECT_NE(err.find("[coverage] invalid boolean 'maybe'; override ignored"),
                std::string::npos);
    }
  }
}

TEST_F(Coverage, CommandLineWinsOverTheEnvironment) {
  setenv("VIDIDUDURAV_TIER2", "1", 1);
  tier2_capture_test_reset();
  tier2_capture_configure(1, -1, 0);
  EXPECT_EQ(tier2_capture_enabled(), 0);
  EXPECT_STREQ(tier2_capture_setting_source(), "launch");
  EXPECT_EQ(tier2_capture_exposed(), 1);
  tier2_capture_configure(0, -1, 1);
  EXPECT_EQ(tier2_capture_enabled(), 1);
}

TEST_F(Coverage, ModSelectionAndTheModRuntimesWeakHooks) {
  const ModHostServices &s = mod_host_services();
  ASSERT_NE(s.capture_set_selection, nullptr);
  EXPECT_EQ(s.capture_set_selection(1), 1);
  EXPECT_STREQ(tier2_capture_setting_source(), "mod");
  EXPECT_EQ(s.capture_enabled(), 1);
  EXPECT_EQ(s.capture_set_selection(0), 0);
}

TEST_F(Coverage, JournalEnvironmentTurnsCaptureOnAndNamesTheJournal) {
  setenv("VIDIDUDURAV_TIER2_JOURNAL", dir_.file("j.jsonl").c_str(), 1);
  tier2_capture_test_reset();
  EXPECT_EQ(tier2_capture_enabled(), 1);
  EXPECT_STREQ(tier2_capture_setting_source(), "journal environment");
  testing::internal::CaptureStderr();
  EXPECT_EQ(std::string(tier2_capture_journal_path("t")), dir_.file("j.jsonl"));
  testing::internal::GetCapturedStderr();
}

TEST_F(Coverage, JournalPathFollowsTheManifestPath) {
  struct Case {
    std::string manifest, journal;
  };
  const Case cases[] = {{"/tmp/a.json", "/tmp/a.jsonl"}, {"/tmp/b.out", "/tmp/b.out.jsonl"}};
  for (const Case &k : cases) {
    setenv("VIDIDUDURAV_TIER2_MANIFEST", k.manifest.c_str(), 1);
    tier2_capture_test_reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(std::string(tier2_capture_manifest_path("t")), k.manifest);
    EXPECT_EQ(std::string(tier2_capture_journal_path("t")), k.journal);
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(Coverage, DefaultPathsLiveUnderTheCoverageDirectory) {
  setenv("VIDIDUDURAV_COVERAGE_DIR", dir_.path().c_str(), 1);
  tier2_capture_test_reset();
  tier2_capture_set_default_enabled(1);
  testing::internal::CaptureStderr();
  const std::string path = tier2_capture_manifest_path("My Game!");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(path.rfind(dir_.path() + "/My_Game_/My_Game__1000_p", 0), 0u) << path;
  EXPECT_TRUE(plat_is_directory(dir_.path() + "/My_Game_"));
  EXPECT_NE(err.find("[coverage] enabled (default); export: " + path), std::string::npos) << err;
}

TEST_F(Coverage, FirstOutcomesGoToTheJournalAndEverythingToTheManifest) {
  start_capture();
  testing::internal::CaptureStderr();
  tier2_record(0x008123, 0x00A000, 0x03, kTier2CallGap, kTier2Bail);
  tier2_record(0x008123, 0x00A000, 0x03, kTier2CallGap, kTier2Completed);
  tier2_record(0x008123, 0x00A000, 0x03, kTier2CallGap, kTier2Bail);
  tier2_record(0x008123, 0x00A000, 0x03, kTier2CallGap, kTier2Completed);
  EXPECT_EQ(tier2_discover(0x008200, 0x00B000, 0x04, kTier2IndirectGoto, -1), 1);
  const long tierHits = long(interp_tier_hit_count());
  tier2_capture_flush();
  Tier2CoverageWriteDefaultManifest("title");
  testing::internal::GetCapturedStderr();

  const std::vector<JsonValue> lines = read_json_lines(journal());
  ASSERT_EQ(lines.size(), 3u);  // bail, completed, then the pending site
  EXPECT_EQ(lines[0]["schema"].text, "vididudurav tier2 discovery v2");
  EXPECT_EQ(lines[0]["identity"]["rom_sha256"].text, std::string(64, 'a'));
  EXPECT_EQ(lines[0]["identity"]["program_digest"].text, "moddigest");
  EXPECT_EQ(lines[0]["identity"]["generation_digest"].text, "build1");
  EXPECT_EQ(lines[0]["identity"]["mapper"].text, "lorom");
  EXPECT_EQ(lines[0]["row"]["site_pc24"].text, "0x008123");
  EXPECT_EQ(lines[0]["row"]["target_pc24"].text, "0x00A000");
  EXPECT_EQ(lines[0]["row"]["entry_mx"].text, "M1X1");
  EXPECT_EQ(lines[0]["row"]["site_kind"].text, "call_gap");
  EXPECT_EQ(lines[0]["row"]["bail_hits"].integer, 1);
  EXPECT_EQ(lines[0]["row"]["fallback_reason"].text, "exact_entry_unavailable");
  EXPECT_EQ(lines[1]["row"]["completed_hits"].integer, 1);
  EXPECT_EQ(lines[2]["row"]["pending_hits"].integer, 1);
  EXPECT_EQ(lines[2]["row"]["emulation"].integer, 1);
  EXPECT_EQ(lines[2]["row"]["site_kind"].text, "indirect_goto");

  const JsonValue m = read_json(manifest());
  EXPECT_EQ(m["schema"].text, "vididudurav tier2 coverage v2");
  EXPECT_EQ(m["rom_title"].text, "title");
  EXPECT_EQ(m["total_tier_hits"].integer, tierHits);  // the bridge's tier-entry count
  EXPECT_EQ(m["distinct_sites"].integer, 2);
  ASSERT_EQ(m["discoveries"].size(), 2u);
  EXPECT_EQ(m["discoveries"][0]["bail_hits"].integer, 2);
  EXPECT_EQ(m["discoveries"][0]["completed_hits"].integer, 2);
  EXPECT_EQ(m["discoveries"][0]["first_frame"].integer, 7);
  EXPECT_TRUE(m["checkpoint_complete"].boolean);
  EXPECT_FALSE(plat_is_regular_file(manifest() + ".tmp"));
}

TEST_F(Coverage, WorkRamRoutineWhoseBytesChangeIsNondeterministic) {
  start_capture();
  wram_put8(0x7E2000, 0xEA);
  testing::internal::CaptureStderr();
  tier2_record(0x008000, 0x7E2000, 0x03, kTier2IndirectDispatch, kTier2Completed);
  wram_put8(0x7E2005, 0x60);
  tier2_record(0x008000, 0x7E2000, 0x03, kTier2IndirectDispatch, kTier2Completed);
  tier2_record(0x008000, 0x7F1000, 0x00, kTier2IndirectDispatch, kTier2Completed);
  tier2_record(0x008000, 0x7F1000, 0x00, kTier2IndirectDispatch, kTier2Completed);
  tier2_record(0x008000, 0x009000, 0x00, kTier2IndirectDispatch, kTier2Completed);
  Tier2CoverageWriteManifest(manifest().c_str(), "title");
  testing::internal::GetCapturedStderr();
  const JsonValue m = read_json(manifest());
  ASSERT_EQ(m["ram_routines"].size(), 2u);
  const JsonValue &r = m["ram_routines"][0];
  EXPECT_EQ(r["entry_pc24"].text, "0x7E2000");
  EXPECT_TRUE(r["nondeterministic"].boolean);
  EXPECT_EQ(r["hits"].integer, 2);
  EXPECT_EQ(r["bytes"].text.size(), 1024u);
  EXPECT_EQ(r["bytes"].text.substr(0, 2), "EA");
  EXPECT_FALSE(m["ram_routines"][1]["nondeterministic"].boolean);
}

TEST_F(Coverage, TheSiteTableHoldsAtMost65536Sites) {
  start_capture();
  for (uint32_t i = 0; i < kTier2SiteLimit; i++)
    ASSERT_GE(tier2_discover(i, 0x123456, 0, kTier2BankMiss, 0), 0) << i;
  EXPECT_EQ(tier2_discover(0xFFFFFF, 0x123456, 0, kTier2BankMiss, 0), -1);
  EXPECT_EQ(g_tier2_cov_count, int32_t(kTier2SiteLimit));
  EXPECT_EQ(g_tier2_cov_overflow, 1u);
  EXPECT_EQ(tier2_discover(5, 0x123456, 0, kTier2BankMiss, 0), 5);  // existing sites still found
}

TEST_F(Coverage, InstructionCostsInTheCostCheckpoint) {
  start_capture();
  tier2_capture_instruction(0x00C000, 2, 0, 3);
  tier2_capture_instruction(0x00C000, 2, 0, 4);
  tier2_capture_cpu_instruction(1, 0x00C000, 2, 0, 5);
  testing::internal::CaptureStderr();
  ASSERT_EQ(tier2_capture_write_cost_checkpoint("t"), 1);
  testing::internal::GetCapturedStderr();
  const JsonValue m = read_json(manifest());
  EXPECT_EQ(m["capture_scope"].text, "instruction_costs_only");
  ASSERT_EQ(m["costs"].size(), 2u);
  int found = 0;
  for (const JsonValue &c : m["costs"].items) {
    EXPECT_EQ(c["entry_mx"].text, "M1X0");
    if (c["processor"].text == "vexal_cpu") {
      EXPECT_EQ(c["interpreted_instructions"].integer, 2);
      EXPECT_EQ(c["guest_cycles"].integer, 7);
      found++;
    } else {
      EXPECT_EQ(c["processor"].text, "sa1");
      found++;
    }
  }
  EXPECT_EQ(found, 2);
  EXPECT_EQ(tier2_capture_dropped_costs(), 0u);
}

TEST_F(Coverage, PeriodicCheckpointEveryFiveSeconds) {
  start_capture();
  testing::internal::CaptureStderr();
  Tier2CoverageTick();  // starts the clock
  EXPECT_FALSE(plat_is_regular_file(manifest()));
  s_now += 4;
  Tier2CoverageTick();
  EXPECT_FALSE(plat_is_regular_file(manifest()));
  s_now += 1;
  Tier2CoverageTick();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(plat_is_regular_file(manifest()));
  EXPECT_TRUE(read_json(manifest())["checkpoint_complete"].boolean);
}

TEST_F(Coverage, NothingIsRecordedWhileOff) {
  tier2_capture_set_default_enabled(0);
  EXPECT_EQ(tier2_discover(1, 2, 0, 0, -1), -1);
  tier2_record(1, 2, 0, 0, kTier2Bail);
  EXPECT_EQ(g_tier2_cov_count, 0);
  EXPECT_EQ(tier2_capture_journal("t"), nullptr);
  EXPECT_EQ(tier2_capture_write_cost_checkpoint("t"), 1);
}

TEST_F(Coverage, SwitchingOffWritesACheckpointFirst) {
  start_capture();
  static int calls = 0;
  calls = 0;
  tier2_capture_set_checkpoint_hook([] { calls++; });
  tier2_capture_set_default_enabled(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tier2_capture_enabled(), 0);
}

}  // namespace

namespace {

TEST(CoverageIdentity, AnExplicitManifestIsArchivedWhenTheIdentityChanges) {
  TempDir dir;
  const std::string manifest = dir.file("cov.json");
  setenv("VIDIDUDURAV_TIER2_MANIFEST", manifest.c_str(), 1);
  tier2_capture_test_reset();
  tier2_capture_set_default_enabled(1);
  tier2_capture_set_identity("abc", "main", "", "lorom");
  testing::internal::CaptureStderr();
  Tier2CoverageWriteDefaultManifest("t");
  tier2_capture_set_identity("def", "main", "", "lorom");
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(plat_is_regular_file(manifest));
  int archived = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir.path()))
    archived += e.path().string().find(".previous.json") != std::string::npos;
  EXPECT_EQ(archived, 1);
  unsetenv("VIDIDUDURAV_TIER2_MANIFEST");
  tier2_capture_test_reset();
}

}  // namespace
