// The launcher provider table, driven as the launcher's mod pages drive it:
// through the table's slots only.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "mod_test_util.h"
#include "mods/mod_launcher_provider.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"
#include "support/temp_dir.h"
#include "zip_builder.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {

void shared_plugin() {}

std::string options_manifest(const std::string &id = "opts", const std::string &version = "1.0") {
  return base_manifest(id, version) +
         "[[option]]\nfeature = \"main\"\nid = \"mode\"\nlabel = \"Mode\"\ntype = \"choice\"\n"
         "default = \"a\"\n[[option.choice]]\nvalue = \"a\"\nlabel = \"Alpha\"\n"
         "[[option.choice]]\nvalue = \"b\"\nlabel = \"Beta\"\n"
         "[[option]]\nfeature = \"main\"\nid = \"count\"\nlabel = \"Count\"\ntype = \"integer\"\n"
         "min = 0\nmax = 10\nstep = 2\ndefault = 2\n"
         "[[resource]]\nfeature = \"main\"\nid = \"pack\"\nlabel = \"Pack\"\nformat = \"folder\"\n"
         "file_patterns = \"*.pcm\"\n";
}

class Provider : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(dir.path()) / "mods";
    register_activation_plugin("provider.test.shared", shared_plugin);
  }
  void TearDown() override { mod_set_host_services(nullptr); }

  const RevozeLauncherCModProvider &start() {
    EXPECT_TRUE(init(root));
    const RevozeLauncherCModProvider *p = vexal_mod_runtime_launcher_provider_c();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  std::string error(const RevozeLauncherCModProvider &p) { return p.error(p.user); }
  std::vector<RevozeLauncherCModPackage> packages(const RevozeLauncherCModProvider &p) {
    std::vector<RevozeLauncherCModPackage> out(size_t(p.package_count(p.user)));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(p.package_get(p.user, int(i), &out[i]), 1);
    return out;
  }

  TempDir dir;
  fs::path root;
};

}  // namespace

TEST_F(Provider, TableOnlyForAnAvailableRuntime) {
  state().available = false;
  EXPECT_EQ(vexal_mod_runtime_launcher_provider_c(), nullptr);
  const RevozeLauncherCModProvider &p = start();
  EXPECT_STREQ(p.archive_extension, ".vexalmod");
  EXPECT_STREQ(p.archive_description, "VididUdurav mod package (.vexalmod)");
  EXPECT_EQ(p.user, nullptr);
  EXPECT_EQ(p.conceal_hidden_features, 0u);
  EXPECT_EQ(p.prepare_in_background, 0u);
  EXPECT_EQ(p.prepare, nullptr);
  EXPECT_EQ(p.failed_package_count, nullptr);
  EXPECT_EQ(p.change_counter, nullptr);
  EXPECT_EQ(p.option_get(p.user, "x", 0, nullptr), 0);
  EXPECT_EQ(p.set_option(p.user, "x", "y", "z"), 0);
  EXPECT_EQ(error(p), "Package-level options are not used; edit the feature.");
}

TEST_F(Provider, PackageRecords) {
  std::string long_id(96, 'l');
  install(root, long_id, "1.0", base_manifest(long_id));
  install(root, "opts", "1.0", "author = \"Someone\"\nlicense = \"MIT\"\n" + options_manifest());
  const RevozeLauncherCModProvider &p = start();
  auto list = packages(p);  // the hidden coverage package is not listed
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(std::string(list[0].id), std::string(95, 'l'));
  const RevozeLauncherCModPackage &o = list[1];
  EXPECT_STREQ(o.id, "opts");
  EXPECT_STREQ(o.version, "1.0");
  EXPECT_STREQ(o.name, "Package opts");
  EXPECT_STREQ(o.author, "Someone");
  EXPECT_STREQ(o.license, "MIT");
  EXPECT_STREQ(o.status, "Installed");
  EXPECT_EQ(o.enabled, 0);
  EXPECT_EQ(o.option_count, 2);
  EXPECT_EQ(o.removable, 1);
  EXPECT_EQ(o.needs_attention, 0);
  RevozeLauncherCModPackage untouched;
  std::memset(&untouched, 0x5A, sizeof untouched);
  EXPECT_EQ(p.package_get(p.user, 2, &untouched), 0);
  EXPECT_EQ(p.package_get(p.user, -1, &untouched), 0);
  EXPECT_EQ(untouched.id[0], 0x5A);

  // Enabling the feature whose folder resource is missing: needs attention.
  ASSERT_EQ(p.enable(p.user, "opts", 1), 1);
  list = packages(p);
  EXPECT_STREQ(list[1].status, "Needs attention");
  EXPECT_EQ(list[1].enabled, 1);
  EXPECT_EQ(p.diagnostic_count(p.user, "opts", "main"), 1);
  EXPECT_EQ(p.diagnostic_count(p.user, "opts", ""), 0);
  RevozeLauncherCModDiagnostic d{};
  ASSERT_EQ(p.diagnostic_get(p.user, "opts", "main", 0, &d), 1);
  EXPECT_EQ(d.severity, 2);
  EXPECT_STREQ(d.subject, "resource:pack");
  EXPECT_STREQ(d.message, "Required: select a folder");
  // Choosing the folder settles it.
  fs::create_directories(root / "pcm");
  ASSERT_EQ(p.feature_resource_set_path(p.user, "opts", "main", "pack", (root / "pcm").c_str()), 1);
  RevozeLauncherCModResource r{};
  ASSERT_EQ(p.feature_resource_count(p.user, "opts", "main"), 1);
  ASSERT_EQ(p.feature_resource_get(p.user, "opts", "main", 0, &r), 1);
  EXPECT_STREQ(r.path, (root / "pcm").c_str());
  EXPECT_STREQ(r.status, "Selected");
  EXPECT_EQ(r.valid, 1);
  EXPECT_EQ(r.required, 1);
  EXPECT_STREQ(r.format, "folder");
  EXPECT_STREQ(r.file_patterns, "*.pcm");
  EXPECT_STREQ(packages(p)[1].status, "Enabled");
}

TEST_F(Provider, FeatureOptionsAndChoices) {
  install(root, "opts", "1.0", options_manifest());
  const RevozeLauncherCModProvider &p = start();
  RevozeLauncherCModOption o{};
  ASSERT_EQ(p.feature_option_get(p.user, "opts", "main", 1, &o), 1);
  EXPECT_STREQ(o.id, "count");
  EXPECT_STREQ(o.value, "2");
  EXPECT_STREQ(o.default_value, "2");
  EXPECT_EQ(o.type, 2);
  EXPECT_EQ(o.min, 0);
  EXPECT_EQ(o.max, 10);
  EXPECT_EQ(o.step, 2);
  EXPECT_EQ(p.feature_option_get(p.user, "opts", "main", 2, &o), 0);
  EXPECT_EQ(p.feature_set_option(p.user, "opts", "main", "count", "5"), 0);
  EXPECT_EQ(error(p), "Count is outside its allowed range");
  ASSERT_EQ(p.feature_set_option(p.user, "opts", "main", "count", "8"), 1);
  EXPECT_EQ(error(p), "");  // a successful edit clears the last failure
  ASSERT_EQ(p.feature_option_get(p.user, "opts", "main", 1, &o), 1);
  EXPECT_STREQ(o.value, "8");
  ASSERT_EQ(p.feature_option_get(p.user, "opts", "main", 0, &o), 1);
  EXPECT_EQ(o.type, 1);
  EXPECT_EQ(o.choice_count, 2);
  RevozeLauncherCModChoice c{};
  ASSERT_EQ(p.feature_choice_get(p.user, "opts", "main", "mode", 1, &c), 1);
  EXPECT_STREQ(c.value, "b");
  EXPECT_STREQ(c.label, "Beta");
  EXPECT_EQ(p.feature_choice_get(p.user, "opts", "main", "mode", 2, &c), 0);
  EXPECT_EQ(p.feature_set_option(p.user, "opts", "main", "mode", "c"), 0);
  EXPECT_EQ(error(p), "Mode has an unknown choice");
  EXPECT_EQ(p.feature_set_option(p.user, "opts", "main", "nothing", "c"), 0);
}

TEST_F(Provider, VersionsSelectionAndRemoval) {
  install(root, "pkg", "1.0", base_manifest("pkg", "1.0"));
  install(root, "pkg", "2.0", base_manifest("pkg", "2.0"));
  const RevozeLauncherCModProvider &p = start();
  ASSERT_EQ(p.enable(p.user, "pkg", 1), 1);
  ASSERT_EQ(p.version_count(p.user, "pkg"), 2);
  RevozeLauncherCModVersion v{};
  ASSERT_EQ(p.version_get(p.user, "pkg", 0, &v), 1);
  EXPECT_STREQ(v.version, "1.0");
  EXPECT_EQ(v.selected, 0);
  EXPECT_EQ(v.removable, 1);
  ASSERT_EQ(p.version_get(p.user, "pkg", 1, &v), 1);
  EXPECT_STREQ(v.version, "2.0");
  EXPECT_EQ(v.selected, 1);
  EXPECT_EQ(v.removable, 0);

  EXPECT_EQ(p.select(p.user, "pkg", "3.0"), 0);
  EXPECT_EQ(error(p), "Unknown package version.");
  EXPECT_EQ(state().selections["pkg"].version, "2.0");

  EXPECT_EQ(p.remove(p.user, "pkg", "2.0"), 0);
  EXPECT_EQ(error(p), "Disable this package's features before removing it.");
  for (const char *bad : {"../..", "..", "2.0/../1.0", "9.9"}) {
    EXPECT_EQ(p.remove(p.user, "pkg", bad), 0) << bad;
    EXPECT_EQ(error(p), "Cannot remove package version.") << bad;
  }
  EXPECT_EQ(p.remove(p.user, "../mods/packages/pkg", "1.0"), 0);
  EXPECT_EQ(error(p), "Cannot remove package version.");
  EXPECT_TRUE(fs::exists(root / "packages" / "pkg" / "1.0" / "manifest.toml"));

  ASSERT_EQ(p.enable(p.user, "pkg", 0), 1);
  ASSERT_EQ(p.remove(p.user, "pkg", "2.0"), 1) << error(p);
  EXPECT_FALSE(fs::exists(root / "packages" / "pkg" / "2.0"));
  ASSERT_EQ(p.version_count(p.user, "pkg"), 1);
  ASSERT_EQ(p.version_get(p.user, "pkg", 0, &v), 1);
  EXPECT_STREQ(v.version, "1.0");
  EXPECT_EQ(v.selected, 1);
  EXPECT_EQ(packages(p)[0].enabled, 0);
}

TEST_F(Provider, EnablingAPackageLetsItsLastRivalFeatureWin) {
  install(root, "two", "1.0",
          base_manifest("two") + "[[plugin]]\nfeature = \"main\"\nid = \"provider.test.shared\"\n" +
              "[[feature]]\nid = \"second\"\nname = \"Second\"\n"
              "[[plugin]]\nfeature = \"second\"\nid = \"provider.test.shared\"\n");
  const RevozeLauncherCModProvider &p = start();
  ASSERT_EQ(p.enable(p.user, "two", 1), 1);
  ASSERT_EQ(p.feature_count(p.user), 3);  // the coverage feature is always listed
  RevozeLauncherCModFeature f{};
  std::map<std::string, int> enabled;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(p.feature_get(p.user, i, &f), 1);
    enabled[f.id] = f.enabled;
  }
  EXPECT_EQ(enabled["main"], 0);
  EXPECT_EQ(enabled["second"], 1);
  EXPECT_EQ(p.diagnostic_count(p.user, "two", "second"), 0);
}

TEST_F(Provider, CoverageFeatureHiddenUnlessExposed) {
  static int exposed = 0;
  HostRecorder::install();
  ModHostServices s{};
  s.capture_set_selection = HostRecorder::set_capture;
  s.capture_enabled = HostRecorder::capture_enabled;
  s.capture_exposed = [] { return exposed; };
  s.capture_setting_source = [] { return "mod"; };
  mod_set_host_services(&s);
  ASSERT_TRUE(mod_runtime_initialize(root, kGame, kRomSha));
  const RevozeLauncherCModProvider &p = *vexal_mod_runtime_launcher_provider_c();
  EXPECT_EQ(p.package_count(p.user), 0);
  ASSERT_EQ(p.feature_count(p.user), 1);
  RevozeLauncherCModFeature f{};
  ASSERT_EQ(p.feature_get(p.user, 0, &f), 1);
  EXPECT_STREQ(f.id, "capture");
  EXPECT_EQ(f.hidden, 1);
  EXPECT_STREQ(f.status, "Disabled (mod)");
  exposed = 1;
  ASSERT_EQ(p.feature_enable(p.user, kCoveragePackageId, "capture", 1), 1);
  EXPECT_EQ(HostRecorder::capture_selection, 1);
  ASSERT_EQ(p.feature_get(p.user, 0, &f), 1);
  EXPECT_EQ(f.hidden, 0);
  EXPECT_STREQ(f.status, "Capturing (mod)");
  ASSERT_EQ(p.package_count(p.user), 1);
  RevozeLauncherCModPackage pk{};
  ASSERT_EQ(p.package_get(p.user, 0, &pk), 1);
  EXPECT_EQ(pk.removable, 0);
  EXPECT_EQ(p.remove(p.user, kCoveragePackageId, "1.0.0"), 0);
  exposed = 0;
}

TEST_F(Provider, InstallAndCommitThroughTheTable) {
  const RevozeLauncherCModProvider &p = start();
  ziptest::Archive a;
  a.add("manifest.toml", base_manifest("fresh", "0.1"), true);
  std::string path = dir.write("fresh.vexalmod", a.bytes());
  ASSERT_EQ(p.install(p.user, path.c_str()), 1) << error(p);
  EXPECT_EQ(error(p), "");
  auto list = packages(p);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list[0].id, "fresh");
  EXPECT_EQ(state().selections["fresh"].version, "0.1");
  EXPECT_EQ(p.install(p.user, path.c_str()), 0);
  EXPECT_EQ(error(p), "fresh 0.1 is already installed");
  EXPECT_EQ(p.install(p.user, nullptr), 0);

  ASSERT_EQ(p.feature_enable(p.user, "fresh", "main", 1), 1);
  ASSERT_EQ(p.commit(p.user, nullptr), 1) << error(p);
  EXPECT_NE(
      read_text(root / "state.toml").find("package_id = \"fresh\"\nid = \"main\"\nenabled = true"),
      std::string::npos);
  std::string rom = dir.write("rom.sfc", "not the rom");
  EXPECT_EQ(p.commit(p.user, rom.c_str()), 0);
  EXPECT_EQ(error(p), "The selected ROM does not match this mod catalog target.");
}
