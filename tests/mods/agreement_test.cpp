#include <gtest/gtest.h>

#include <cstring>

#include "mod_test_util.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"
#include "support/temp_dir.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {

void look_plugin() {}

// "sim": one default-on feature with options declared b before a, and a
// second feature "extra" (off) with a choice option.
std::string sim_manifest(const std::string &version = "1.0") {
  return base_manifest("sim", version) +
         "default_enabled = true\n"
         "[[option]]\nfeature = \"main\"\nid = \"b\"\nlabel = \"B\"\ntype = \"integer\"\n"
         "min = 0\nmax = 10\nstep = 1\ndefault = 4\n"
         "[[option]]\nfeature = \"main\"\nid = \"a\"\nlabel = \"A\"\ntype = \"boolean\"\n"
         "default = false\n"
         "[[feature]]\nid = \"extra\"\nname = \"Extra\"\n"
         "[[option]]\nfeature = \"extra\"\nid = \"mode\"\nlabel = \"Mode\"\ntype = \"choice\"\n"
         "default = \"x\"\n[[option.choice]]\nvalue = \"x\"\nlabel = \"X\"\n"
         "[[option.choice]]\nvalue = \"y\"\nlabel = \"Y\"\n";
}

// "look": a presentation-only feature backed by a presentation plugin, with
// nothing but its manifest: its claim is admissible.
std::string look_manifest() {
  return base_manifest("look", "1.0") +
         "default_enabled = true\npresentation_only = true\n"
         "[[plugin]]\nfeature = \"main\"\nid = \"agree.look\"\n";
}

std::string effective() {
  char buffer[4096];
  int n = vexal_mod_runtime_effective_set_c(buffer, sizeof buffer);
  EXPECT_EQ(size_t(n), std::strlen(buffer));
  return buffer;
}

struct Verdict {
  int code;
  std::string message;
  bool operator==(const Verdict &o) const { return code == o.code && message == o.message; }
};
std::ostream &operator<<(std::ostream &os, const Verdict &v) {
  return os << v.code << " '" << v.message << "'";
}
Verdict check(const char *host) {
  char error[256];
  int code = vexal_mod_runtime_check_set_c(host, error, sizeof error);
  return {code, error};
}
Verdict adopt(const char *host) {
  char error[256];
  int code = vexal_mod_runtime_adopt_set_c(host, error, sizeof error);
  return {code, error};
}

std::string digest_of(const char *id) {
  char out[65];
  return vexal_mod_runtime_package_digest_c(id, nullptr, out, sizeof out) ? out : "";
}

class Agreement : public testing::Test {
 protected:
  void SetUp() override {
    register_presentation_plugin("agree.look", look_plugin);
    root = fs::path(dir.path()) / "mods";
  }
  void TearDown() override {
    vexal_mod_runtime_set_cosmetic_allow_c(nullptr);
    mod_set_host_services(nullptr);
  }
  // Initialises and touches every package so that each has a selection entry.
  void start(const fs::path &store) {
    ASSERT_TRUE(init(store));
    for (const Package *p : selected_packages(state())) package_selection(state(), *p);
  }
  TempDir dir;
  fs::path root;
};

}  // namespace

TEST_F(Agreement, EmptySetAndItsCheck) {
  start(root);
  char small[4];
  EXPECT_EQ(vexal_mod_runtime_effective_set_c(small, sizeof small), 7);
  EXPECT_STREQ(small, "(no");
  EXPECT_EQ(effective(), "(none)\n");
  EXPECT_EQ(check("(none)\n"), (Verdict{0, ""}));
  EXPECT_EQ(check(nullptr), (Verdict{3, "no set supplied"}));
  EXPECT_EQ(adopt("(none)\n"), (Verdict{0, ""}));
}

TEST_F(Agreement, EffectiveSetSortsOptionsAndUsesDefaults) {
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  EXPECT_EQ(effective(), "sim@1.0/main a=false b=4\n");
  feature_selection(state(), *selected_package(state(), "sim"), "main").values["b"] = "7";
  EXPECT_EQ(effective(), "sim@1.0/main a=false b=7\n");
}

TEST_F(Agreement, CheckNamesTheFirstProblem) {
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  const std::vector<std::pair<std::string, Verdict>> cases = {
      {"sim@1.0/main a=false b=4\n", {0, ""}},
      {"gone@1.0/main\nsim@9.0/main\n", {1, "missing mod: gone"}},
      {"sim@9.0/main\n", {2, "sim needs version 9.0"}},
      {"sim@1.0/nothing\n", {3, "sim has no feature nothing"}},
      {"sim@1.0/main c=1\n", {3, "sim has no option c"}},
      {"sim@1.0/main a=false b=11\n", {3, "b=11 not available here"}},
      {"sim@1.0/main a=false   b=4 junk\n", {3, "your selection differs; match the host's"}},
      {"garbage without separators\n(none)\n", {3, "your selection differs; match the host's"}},
  };
  for (const auto &[host, verdict] : cases) EXPECT_EQ(check(host.c_str()), verdict) << host;
  std::string flood;
  while (flood.size() < 4096) flood += "sim@1.0/main a=false b=4\n";
  EXPECT_EQ(check(flood.c_str()), (Verdict{3, "host mod set too large to compare"}));
  EXPECT_EQ(adopt(flood.c_str()), (Verdict{3, "host mod set too large to compare"}));
}

TEST_F(Agreement, AdoptMatchesTheHostAndSavesTheSelection) {
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  const char *host = "sim@1.0/extra mode=y\n";  // main off, extra on with y
  ASSERT_EQ(adopt(host), (Verdict{0, ""}));
  EXPECT_EQ(effective(), host);
  EXPECT_EQ(check(host), (Verdict{0, ""}));
  std::string saved = read_text(root / "state.toml");
  EXPECT_NE(saved.find("id = \"main\"\nenabled = false"), std::string::npos) << saved;
  EXPECT_NE(saved.find("mode = \"y\""), std::string::npos) << saved;
}

TEST_F(Agreement, AnUnsatisfiableSetChangesNothing) {
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  const std::string before = effective();
  for (const char *host : {"sim@1.0/extra mode=y\nsim@1.0/main b=99\n",
                           "sim@1.0/extra\nsim@1.0/../../../etc\n", "../x@1.0/main\n"}) {
    Verdict v = adopt(host);
    EXPECT_NE(v.code, 0) << host;
    EXPECT_FALSE(v.message.empty()) << host;
    EXPECT_EQ(effective(), before) << host;
  }
  EXPECT_FALSE(fs::exists(root / "state.toml"));
}

TEST_F(Agreement, AFailedSaveRestoresTheSelection) {
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  fs::create_directories(root / "state.toml.tmp");  // the writer cannot open its file
  const std::string before = effective();
  EXPECT_EQ(adopt("sim@1.0/extra mode=y\n"), (Verdict{3, "cannot write mod state"}));
  EXPECT_EQ(effective(), before);
}

TEST_F(Agreement, TwoStoresThatDifferInOneFile) {
  // The host's store and a guest's: the same package, one file differs.
  TempDir guest_dir;
  fs::path host_root = root, guest_root = fs::path(guest_dir.path()) / "mods";
  for (const fs::path &store : {host_root, guest_root})
    install(store, "sim", "1.0", sim_manifest());
  write_text(host_root / "packages/sim/1.0/data/level.bin", "host level");
  write_text(guest_root / "packages/sim/1.0/data/level.bin", "old level");

  start(host_root);
  const std::string host_set = effective();
  const std::string host_digest = digest_of("sim");
  uint8_t *blob = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(vexal_mod_runtime_export_package_c("sim", "1.0", &blob, &size, nullptr, 0, nullptr, 0),
            1);

  start(guest_root);
  // The sets name the same features, so they agree; the digests tell the
  // packages apart.
  EXPECT_EQ(check(host_set.c_str()), (Verdict{0, ""}));
  EXPECT_NE(digest_of("sim"), host_digest);
  // The guest takes the host's package and then holds the same bytes.
  char error[128];
  ASSERT_EQ(vexal_mod_runtime_install_blob_c(blob, size, host_digest.c_str(), nullptr, 0, nullptr,
                                             0, error, sizeof error),
            1)
      << error;
  vexal_mod_runtime_free_blob_c(blob);
  EXPECT_EQ(read_text(guest_root / "packages/sim/1.0/data/level.bin"), "host level");
  ASSERT_TRUE(init(guest_root));  // digests are remembered until then
  EXPECT_EQ(digest_of("sim"), host_digest);
  EXPECT_EQ(check(host_set.c_str()), (Verdict{0, ""}));
}

TEST_F(Agreement, CosmeticAllowList) {
  install(root, "look", "1.0", look_manifest());
  install(root, "sim", "1.0", sim_manifest());
  start(root);
  const std::string digest = digest_of("look");
  ASSERT_EQ(digest.size(), 64u);
  std::string upper = digest;
  for (char &c : upper) c = char(toupper(c));
  const Package &look = *selected_package(state(), "look");
  struct Case {
    std::string list;
    bool allowed;
  };
  const Case cases[] = {
      {"", false},
      {"  look@1.0 ;", true},
      {"look@1.0#" + upper, true},
      {"look@1.0 # " + digest, true},
      {"look@1.0#" + std::string(64, '0'), false},
      {"look@1.0#" + digest + "0", false},
      {"look@2.0", false},
      {"sim@1.0;look@1.0#", true},  // an empty digest part pins nothing
  };
  for (const Case &c : cases) {
    state().cosmetic_allow = c.list;
    EXPECT_EQ(cosmetic_allowed(state(), look), c.allowed) << c.list;
  }
  // Unapproved, the cosmetic feature counts; allowed, it is exempt.
  state().cosmetic_allow.clear();
  EXPECT_EQ(effective(), "look@1.0/main\nsim@1.0/main a=false b=4\n");
  char text[512];
  EXPECT_EQ(vexal_mod_runtime_unapproved_cosmetics_c(text, sizeof text), 14u);
  EXPECT_STREQ(text, "look@1.0/main\n");
  vexal_mod_runtime_set_cosmetic_allow_c("look@1.0");
  EXPECT_EQ(effective(), "sim@1.0/main a=false b=4\n");
  EXPECT_EQ(vexal_mod_runtime_unapproved_cosmetics_c(text, sizeof text), 0u);
  vexal_mod_runtime_exempted_packages_c(text, sizeof text);
  EXPECT_EQ(std::string(text), "look@1.0#" + digest + "\n");
  ModPlanRow rows[4];
  ASSERT_EQ(vexal_mod_runtime_plan_rows_c(rows, 4), 1);
  EXPECT_STREQ(rows[0].id, "sim");
  EXPECT_STREQ(rows[0].features, "main");
}

TEST_F(Agreement, PinnedItemWithoutADigestRefuses) {
  install(root, "look", "1.0", look_manifest());
  start(root);
  const Package &look = *selected_package(state(), "look");
  fs::rename(root / "packages/look/1.0", root / "aside");  // the digest cannot be computed
  state().cosmetic_allow = "look@1.0#abc;look@1.0";
  EXPECT_FALSE(cosmetic_allowed(state(), look));
  fs::rename(root / "aside", root / "packages/look/1.0");
}

TEST_F(Agreement, SettingTheSameAllowListLogsOnce) {
  start(root);
  testing::internal::CaptureStderr();
  vexal_mod_runtime_set_cosmetic_allow_c("a@1");
  vexal_mod_runtime_set_cosmetic_allow_c("a@1");
  vexal_mod_runtime_set_cosmetic_allow_c("");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mods: cosmetic allowlist = a@1\nmods: cosmetic allowlist = (nothing exempt)\n");
  char out[2];
  vexal_mod_runtime_set_cosmetic_allow_c("abc");
  EXPECT_EQ(vexal_mod_runtime_get_cosmetic_allow_c(out, sizeof out), 3u);
  EXPECT_STREQ(out, "a");
}

TEST_F(Agreement, PlanRows) {
  install(root, "p1", "1.0", base_manifest("p1") + "default_enabled = true\n");
  install(root, "p2", "1.0", base_manifest("p2") + "default_enabled = true\n");
  install(root, "p3", "1.0", base_manifest("p3") + "default_enabled = true\n");
  install(root, "p4", std::string(32, 'v'),
          base_manifest("p4", std::string(32, 'v')) + "default_enabled = true\n");
  start(root);
  ModPlanRow rows[8];
  EXPECT_EQ(vexal_mod_runtime_plan_rows_c(rows, 2), 2);
  EXPECT_STREQ(rows[1].id, "p2");
  EXPECT_STREQ(rows[1].name, "Package p2");
  EXPECT_EQ(vexal_mod_runtime_plan_rows_c(rows, 8), 3);  // p4's version does not fit
  EXPECT_EQ(vexal_mod_runtime_plan_rows_c(nullptr, 8), 0);
}

// ---- Temporary sets and package queries ------------------------------------------

TEST_F(Agreement, TemporarySetRestoresTheOwnSelection) {
  install(root, "sim", "1.0", sim_manifest());
  install(root, "sim", "2.0", sim_manifest("2.0"));
  start(root);
  ASSERT_EQ(vexal_mod_runtime_begin_temporary_c(), 1) << "";
  FeatureSelection &mine = state().selections["sim"].features["main"];
  EXPECT_TRUE(mine.enabled);
  const std::string own = effective();
  ASSERT_EQ(own, "sim@2.0/main a=false b=4\n");

  vexal_mod_runtime_set_cosmetic_allow_c("sim@1.0");
  ASSERT_EQ(adopt("sim@1.0/extra mode=y\n"), (Verdict{0, ""}));
  EXPECT_EQ(effective(), "sim@1.0/extra mode=y\n");
  // The file keeps the user's own choices while the temporary set is in force.
  EXPECT_NE(read_text(root / "state.toml").find("version = \"2.0\""), std::string::npos);
  // A file picked during the game.
  state().selections["sim"].features["extra"].resource_paths["rom"] = "/picked/file";
  ASSERT_EQ(vexal_mod_runtime_begin_temporary_c(), 1);  // a second begin keeps the first copy

  vexal_mod_runtime_end_temporary_c();
  EXPECT_FALSE(state().temporary_active);
  EXPECT_EQ(effective(), own);
  EXPECT_EQ(state().selections["sim"].features["extra"].resource_paths["rom"], "/picked/file");
  EXPECT_TRUE(state().cosmetic_allow.empty());
  EXPECT_TRUE(state().committed.plugins.empty());
  EXPECT_TRUE(state().committed.valid);
}

TEST_F(Agreement, EndWithoutBeginChangesNothing) {
  start(root);
  vexal_mod_runtime_set_cosmetic_allow_c("x@1");
  vexal_mod_runtime_end_temporary_c();
  EXPECT_EQ(state().cosmetic_allow, "x@1");
  state().available = false;
  EXPECT_EQ(vexal_mod_runtime_begin_temporary_c(), 0);
}

TEST_F(Agreement, PackageQueries) {
  install(root, "sim", "1.0", sim_manifest());
  install(root, "sim", "2.0", base_manifest("sim", "2.0"));
  install(root, "other", "0.1", base_manifest("other", "0.1"));
  start(root);
  char name[64];
  EXPECT_EQ(vexal_mod_runtime_have_package_c(nullptr, nullptr, name, sizeof name), -1);
  EXPECT_EQ(vexal_mod_runtime_have_package_c("none", nullptr, name, sizeof name), -1);
  EXPECT_EQ(vexal_mod_runtime_have_package_c("sim", nullptr, name, sizeof name), 1);
  EXPECT_STREQ(name, "Package sim");
  EXPECT_EQ(vexal_mod_runtime_have_package_c("sim", "2.0", nullptr, 0), 1);
  EXPECT_EQ(vexal_mod_runtime_have_package_c("sim", "3.0", nullptr, 0), 0);

  const std::string dir2 = (root / "packages" / "sim" / "2.0").string();
  std::vector<char> buffer(dir2.size() + 1);
  ASSERT_EQ(
      vexal_mod_runtime_package_root_c("sim", nullptr, buffer.data(), uint32_t(buffer.size())), 1);
  EXPECT_EQ(std::string(buffer.data()), dir2);
  EXPECT_EQ(
      vexal_mod_runtime_package_root_c("sim", "2.0", buffer.data(), uint32_t(buffer.size() - 1)),
      0);
  EXPECT_STREQ(buffer.data(), "");
  EXPECT_EQ(vexal_mod_runtime_package_root_c("sim", "9.9", buffer.data(), uint32_t(buffer.size())),
            0);

  ModPlanRow rows[8];
  ASSERT_EQ(vexal_mod_runtime_installed_rows_c(rows, 8), 3);  // the built-in package excepted
  EXPECT_STREQ(rows[0].id, "other");
  EXPECT_STREQ(rows[1].version, "1.0");
  EXPECT_STREQ(rows[2].version, "2.0");
  EXPECT_STREQ(rows[2].features, "");
  EXPECT_EQ(vexal_mod_runtime_installed_rows_c(rows, 2), 2);
}
