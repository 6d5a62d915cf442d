#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "host/sha256.h"
#include "mod_test_util.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {
class ModScan : public testing::Test {
 protected:
  void SetUp() override { root = tmp.path(); }
  void TearDown() override { mod_set_host_services(nullptr); }
  TempDir tmp;  // removed after each test
  fs::path root;
};

std::string required_file_resource(const std::string &feature, const std::string &id) {
  return "[[resource]]\nfeature = \"" + feature + "\"\nid = \"" + id + "\"\nlabel = \"" + id +
         "\"\n";
}

void plugin_fn() {}
}  // namespace

TEST_F(ModScan, EmptyRootGetsStoreAndBuiltinPackage) {
  std::string error;
  ASSERT_TRUE(init(root, &error)) << error;
  Runtime &rt = state();
  EXPECT_TRUE(fs::is_directory(root / "packages"));
  ASSERT_EQ(rt.packages.size(), 1u);
  const Package &b = rt.packages.at("vididudurav.diagnostics.coverage").at("1.0.0");
  EXPECT_TRUE(b.engine_owned);
  EXPECT_EQ(b.name, "Developer diagnostics");
  ASSERT_EQ(b.features.size(), 1u);
  EXPECT_EQ(b.features[0].name, "Coverage Capture");
  EXPECT_EQ(b.features[0].group, "Developer");
  EXPECT_EQ(b.targets[0].rom_sha256, kRomSha);
  EXPECT_TRUE(rt.available);
  EXPECT_EQ(rt.last_error, "");
  EXPECT_TRUE(rt.validation.valid);
}

TEST_F(ModScan, BadTargetIdentityFails) {
  for (const std::string &sha : {std::string(64, 'A'), std::string(63, 'a'), std::string()}) {
    std::string error;
    EXPECT_FALSE(mod_runtime_initialize(root, kGame, sha, &error));
    EXPECT_EQ(error, "invalid Vexal mod target identity");
    EXPECT_STREQ(vexal_mod_runtime_last_error_c(), "invalid Vexal mod target identity");
    EXPECT_FALSE(state().available);
  }
  EXPECT_EQ(vexal_mod_runtime_initialize_c(root.c_str(), nullptr, kRomSha.c_str()), 0);
  EXPECT_EQ(vexal_mod_runtime_initialize_c(root.c_str(), kGame.c_str(), kRomSha.c_str()), 1);
}

TEST_F(ModScan, BadPackagesAreSkippedAndTheRestLoad) {
  install(root, "good", "1.0", base_manifest("good", "1.0"));
  install(root, "broken", "1.0", base_manifest("broken", "1.0") + "[[bogus]]\n");
  install(root, "foo", "1.0", base_manifest("foo", "1.1"));
  install(root, "vididudurav.diagnostics.coverage", "1.0.0",
          base_manifest("vididudurav.diagnostics.coverage", "1.0.0"));
  fs::create_directories(root / "packages" / "empty" / "1.0");  // no manifest: ignored
  write_text(root / "packages" / "stray.txt", "x");             // not a directory: ignored
  testing::internal::CaptureStderr();
  std::string error;
  ASSERT_TRUE(init(root, &error)) << error;
  std::string err = testing::internal::GetCapturedStderr();
  Runtime &rt = state();
  EXPECT_EQ(rt.packages.size(), 2u);
  EXPECT_TRUE(rt.packages.count("good"));
  EXPECT_EQ(rt.packages.at("good").at("1.0").directory, root / "packages" / "good" / "1.0");
  ASSERT_EQ(rt.skipped.size(), 3u);
  std::vector<std::string> reasons;
  for (auto &s : rt.skipped) reasons.push_back(s.reason);
  std::sort(reasons.begin(), reasons.end());
  EXPECT_EQ(reasons[0],
            "Coverage Capture is an engine-owned mod; it cannot be replaced by a package.");
  EXPECT_EQ(reasons[1], "package directory does not match manifest: " +
                            (root / "packages" / "foo" / "1.0" / "manifest.toml").string());
  EXPECT_EQ(reasons[2], "unsupported manifest section [[bogus]]");
  EXPECT_NE(err.find("mods: skipping package"), std::string::npos);
}

TEST_F(ModScan, VersionsSortAsText) {
  install(root, "pkg", "9.0", base_manifest("pkg", "9.0"));
  install(root, "pkg", "10.0", base_manifest("pkg", "10.0"));
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  EXPECT_EQ(rt.packages.at("pkg").begin()->first, "10.0");
  EXPECT_EQ(selected_package(rt, "pkg")->version, "9.0");
}

TEST_F(ModScan, StateFileReader) {
  install(root, "pkg", "1.0",
          base_manifest() + "[[feature]]\nid = \"second\"\nname = \"Second\"\n" +
              required_file_resource("second", "data"));
  write_text(root / "state.toml",
             "id = \"ignored-before-header\"\n"
             "format_version = 1\n"
             "[[package]]\nid = \"pkg\"\nversion = \"1.0\"\n"
             "[[feature]]\npackage_id = \"pkg\"\nid = \"main\"\nenabled = true\n"
             "[feature.values]\nspeed = \"fast = yes\" # comment\nbad = 3\n"
             "[unknown.header]\nenabled = false\n"
             "[[feature]]\npackage_id = \"pkg\"\nid = \"second\"\nenabled = \"true\"\n"
             "[[resource]]\npackage_id = \"pkg\"\nid = \"data\"\npath = \"/x/data.bin\"\n"
             "[[shared_resource]]\nid = \"Any Key\"\npath = \"/shared\"\n"
             "[[shared_resource]]\nid = \"empty\"\npath = \"\"\n");
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  const PackageSelection &ps = rt.selections.at("pkg");
  EXPECT_EQ(ps.version, "1.0");
  const FeatureSelection &main = ps.features.at("main");
  // The unknown header left [feature.values] in force, so "enabled" became a value.
  EXPECT_TRUE(main.enabled);
  EXPECT_TRUE(main.enabled_explicit);
  EXPECT_EQ(main.values.at("speed"), "fast = yes");
  EXPECT_EQ(main.values.count("bad"), 0u);
  EXPECT_EQ(main.values.count("enabled"), 0u);  // "false" is not a string
  const FeatureSelection &second = ps.features.at("second");
  EXPECT_FALSE(second.enabled_explicit);  // quoted "true" is ignored
  EXPECT_EQ(second.resource_paths.at("data"), "/x/data.bin");
  EXPECT_EQ(rt.shared_resources.at("Any Key"), "/shared");
  EXPECT_EQ(rt.shared_resources.at("empty"), "");  // empty paths round-trip
}

TEST_F(ModScan, ValidationFindings) {
  register_activation_plugin("scan.shared-plugin", plugin_fn);
  // Package for another game: one target finding per enabled feature only.
  install(root, "other", "1.0",
          base_manifest("other", "1.0", std::string(64, 'c')) + "default_enabled = true\n" +
              required_file_resource("main", "file") +
              "[[plugin]]\nfeature = \"main\"\nid = \"missing.plugin\"\n");
  install(
      root, "aaa", "1.0",
      base_manifest("aaa", "1.0") + "default_enabled = true\n" +
          required_file_resource("main", "file") +
          "[[resource]]\nfeature = \"main\"\nid = \"opt\"\nlabel = \"Opt\"\nrequired = false\n" +
          "[[resource]]\nfeature = \"main\"\nid = \"dir\"\nlabel = \"Dir\"\n"
          "format = \"folder\"\n"
          "[[plugin]]\nfeature = \"main\"\nid = \"scan.shared-plugin\"\n"
          "[[plugin]]\nfeature = \"main\"\nid = \"scan.shared-plugin\"\n"
          "[[plugin]]\nfeature = \"main\"\nid = \"missing.plugin\"\n");
  install(root, "bbb", "1.0",
          base_manifest("bbb", "1.0") + "default_enabled = true\n" +
              "[[plugin]]\nfeature = \"main\"\nid = \"scan.shared-plugin\"\n");
  ASSERT_TRUE(init(root));
  const ValidationResult &v = state().validation;
  EXPECT_FALSE(v.valid);
  std::vector<std::string> got;
  for (const Diagnostic &d : v.diagnostics)
    got.push_back(d.package_id + "/" + d.feature_id + "|" + d.related_package_id + "/" +
                  d.related_feature_id + "|" + d.subject + "|" + d.message);
  EXPECT_EQ(got, (std::vector<std::string>{
                     "aaa/main|/|resource:file|Required: select a file",
                     "aaa/main|/|resource:dir|Required: select a folder",
                     "aaa/main|/|plugin:missing.plugin|The executable does not provide this "
                     "trusted plugin.",
                     "bbb/main|aaa/main|plugin:scan.shared-plugin|Two enabled features claim the "
                     "same trusted plugin.",
                     "aaa/main|bbb/main|plugin:scan.shared-plugin|Two enabled features claim the "
                     "same trusted plugin.",
                     "other/main|/|target:velna-ombr-us|This feature does not support the "
                     "selected stock ROM.",
                 }));
  ASSERT_EQ(v.plugins.size(), 1u);
  EXPECT_EQ(v.plugins[0].package_id, "aaa");
  EXPECT_EQ(v.plugins[0].activate, plugin_fn);
}

TEST_F(ModScan, CopierHeaderIsSkippedWhenHashing) {
  std::string digest;
  uint8_t d[32];
  write_text(root / "header_only.bin", std::string(512, 'h'));
  ASSERT_TRUE(sha256_file(root / "header_only.bin", digest));
  sha256_compute("", 0, d);
  EXPECT_EQ(digest, sha256_hex(d));
  std::string body(32768, 'b');
  write_text(root / "rom.smc", std::string(512, 'h') + body);
  ASSERT_TRUE(sha256_file(root / "rom.smc", digest));
  sha256_compute(body.data(), body.size(), d);
  EXPECT_EQ(digest, sha256_hex(d));
  std::string error;
  EXPECT_FALSE(sha256_file(root / "none.bin", digest, &error));
  EXPECT_EQ(error, "cannot open " + (root / "none.bin").string());
}

TEST_F(ModScan, ResourceFileChecks) {
  HostRecorder::install();
  Resource r;
  r.label = "R";
  std::string status;
  r.required = false;
  EXPECT_TRUE(validate_resource_file(r, "", &status));
  EXPECT_EQ(status, "Not selected");
  r.required = true;
  EXPECT_FALSE(validate_resource_file(r, (root / "nope").string(), &status));
  EXPECT_EQ(status, "File not found");
  std::string rom(4096, 'r');
  write_text(root / "rom.bin", rom);
  r.size = 4095;
  EXPECT_FALSE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "File size does not match");
  r.size = 4096;
  EXPECT_TRUE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "Selected");
  r.normalized_sha1 = std::string(40, '0');
  EXPECT_TRUE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "Selected; identity verified at launch");
  uint8_t d[32];
  sha256_compute(rom.data(), rom.size(), d);
  r.normalized_sha256 = sha256_hex(d);
  EXPECT_TRUE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "ROM verified");
  r.normalized_sha256 = std::string(64, 'e');
  EXPECT_FALSE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "Wrong ROM: select the original supported version");
  r.format = "directory";
  EXPECT_FALSE(validate_resource_file(r, (root / "rom.bin").string(), &status));
  EXPECT_EQ(status, "Folder not found");
  r.normalized_sha256.clear();
  EXPECT_TRUE(validate_resource_file(r, root.string(), &status));
}

namespace {
int g_identity_calls = 0;
int identity_check(const char *, const void *, int, const char *, const char *, const char *,
                   void *, char *message, size_t size) {
  ++g_identity_calls;
  snprintf(message, size, "Not a known dump");
  return 2;
}
}  // namespace

TEST_F(ModScan, HashAndVerdictAreRememberedUntilTheFileChanges) {
  ModHostServices s{};
  s.rom_identity_check_file = identity_check;
  mod_set_host_services(&s);
  Resource r;
  r.normalized_sha256 = std::string(64, 'e');
  std::string path = (root / "rom.bin").string();
  write_text(path, "first");
  g_identity_calls = 0;
  std::string status;
  EXPECT_FALSE(validate_resource_file(r, path, &status));
  EXPECT_EQ(status, "Not a known dump");
  EXPECT_FALSE(validate_resource_file(r, path, &status));
  EXPECT_EQ(g_identity_calls, 1);
  vexal_mod_runtime_set_rom_catalog_c(nullptr, 0);  // new generation: ask again
  EXPECT_FALSE(validate_resource_file(r, path, &status));
  EXPECT_EQ(g_identity_calls, 2);
  // A new write time makes the file hash again; now it matches.
  write_text(path, "later");
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  uint8_t d[32];
  sha256_compute("later", 5, d);
  r.normalized_sha256 = sha256_hex(d);
  EXPECT_TRUE(validate_resource_file(r, path, &status));
  EXPECT_EQ(status, "ROM verified");
}

TEST_F(ModScan, MissingFilesListFitsTheBuffer) {
  install(root, "pkg", "1.0",
          base_manifest() + required_file_resource("main", "x") +
              "[[feature]]\nid = \"a\"\nname = \"A\"\n" + required_file_resource("a", "y") +
              required_file_resource("a", "z") + "[[feature]]\nid = \"bb\"\nname = \"B\"\n" +
              required_file_resource("bb", "y"));
  ASSERT_TRUE(init(root));
  state().selections["pkg"].features["main"].resource_paths["x"] = root.string() + "/state.toml";
  write_text(root / "state.toml", "");
  char buf[16];
  EXPECT_EQ(vexal_mod_runtime_missing_files_c("pkg", buf, 5), 2);
  EXPECT_STREQ(buf, "a,bb");
  EXPECT_EQ(vexal_mod_runtime_missing_files_c("pkg", buf, 4), 2);
  EXPECT_STREQ(buf, "a");
  EXPECT_EQ(vexal_mod_runtime_missing_files_c("pkg", nullptr, 0), 2);
  EXPECT_EQ(vexal_mod_runtime_missing_files_c("nope", buf, 16), 0);
  EXPECT_EQ(vexal_mod_runtime_missing_files_c(nullptr, buf, 16), 0);
}
