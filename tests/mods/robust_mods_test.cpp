// Damaged mod manifests and state.toml: the readers accept or refuse each
// mutated file, and the runtime starts over whatever the store holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "mod_test_util.h"
#include "support/mutator.h"

using namespace VididUdurav;
namespace fs = std::filesystem;

namespace {

const std::string &rich_manifest() {
  static const std::string text =
      "# a comment line\n"
      "format_version = 1 # trailing comment\n"
      "id = \"demo.pack\"\nversion = \"2.0\"\nname = \"Demo # not a comment\"\n"
      "resolver = \"declarative\"\nsave_compatibility = \"any\"\n"
      "description = \"line\\nnext \\\"q\\\" \\\\ \\t\"\n"
      "[[target]]\ngame_id = \"velna-ombr-us\"\nrom_sha256 = \"" +
      modtest::kRomSha +
      "\"\n"
      "[[feature]] # opens a feature\nid = \"main\"\nname = \"Main\"\ndefault_enabled = true\n"
      "[[feature]]\nid = \"hud\"\nname = \"HUD\"\ngroup = \"Look\"\npresentation_only = true\n"
      "[[plugin]]\nfeature = \"main\"\nid = \"velna-ombr.widescreen\"\n"
      "[[option]]\nfeature = \"main\"\nid = \"count\"\nlabel = \"Count\"\ntype = \"integer\"\n"
      "min = -4\nmax = 20\nstep = 4\ndefault = +008\n"
      "[[option]]\nfeature = \"hud\"\nid = \"style\"\nlabel = \"Style\"\ntype = \"choice\"\n"
      "default = \"b\"\n[[option.choice]]\nvalue = \"a\"\nlabel = \"A\"\n"
      "[[option.choice]]\nvalue = \"b\"\nlabel = \"B\"\n"
      "[[resource]]\nfeature = \"main\"\nid = \"music\"\nlabel = \"Music\"\nformat = \"folder\"\n"
      "identity = \"vexal.msu1.pack\"\nrequired = false\n"
      "[[external_rom]]\nfeature = \"main\"\nid = \"rom64\"\nlabel = \"ROM\"\nformat = \"tvl\"\n"
      "size = 8388608\nsha256 = \"" +
      std::string(64, 'b') +
      "\"\n"
      "[[resource]]\nfeature = \"hud\"\nid = \"pic\"\nlabel = \"Picture\"\n"
      "[[variant]]\nfeature = \"main\"\nid = \"alt-world\"\nmodule = \"alt\"\n"
      "selector_group = \"worlds\"\nselector_order = -3\nselector_wram = \" 0x1F000 = 017 \"\n"
      "source_rom = \"rom64\"\nboot_pokes = \"0x7E0010=0x01, 8323088 = \\\"2\\\",\"\n"
      "boot_entry = \"0x008000\"\n";
  return text;
}

class RobustMods : public testing::Test {
 protected:
  void SetUp() override { root = tmp.path(); }
  void TearDown() override { mod_set_host_services(nullptr); }
  TempDir tmp;  // removed after each test
  fs::path root;
};

TEST_F(RobustMods, MutatedManifestsAreReadOrRefused) {
  const fs::path path = root / "manifest.toml";
  modtest::write_text(path, rich_manifest());
  {
    Package p;
    std::string error;
    ASSERT_TRUE(read_manifest(path, p, &error)) << error;
  }
  // A manifest read holds what the catalog relies on; a refused one says why.
  Mutator m(0x3A1F);
  int read = 0;
  for (int i = 0; i < 1500; i++) {
    std::string text = m.mutate(rich_manifest());
    if (i % 50 == 0) text += "min = 99999999999999999999999\nmax = -9223372036854775808\n";
    modtest::write_text(path, text);
    Package p;
    std::string error;
    testing::internal::CaptureStderr();
    const bool ok = read_manifest(path, p, &error);
    testing::internal::GetCapturedStderr();
    if (!ok) {
      EXPECT_FALSE(error.empty()) << text;
      continue;
    }
    read++;
    EXPECT_EQ(error, "");
    EXPECT_EQ(p.format_version, 1);
    EXPECT_FALSE(p.id.empty());
    EXPECT_FALSE(p.version.empty());
    ASSERT_FALSE(p.targets.empty());
    for (const Target &t : p.targets) EXPECT_TRUE(is_hex_digest(t.rom_sha256, 64));
    ASSERT_FALSE(p.features.empty());
    for (const Option &o : p.options) {
      bool has_feature = false;
      for (const Feature &f : p.features) has_feature = has_feature || f.id == o.feature;
      EXPECT_TRUE(has_feature) << o.feature;
      if (o.type == kOptionInteger) {
        int64_t v = 0;
        ASSERT_TRUE(parse_int(o.default_value, v)) << o.default_value;
        EXPECT_GE(v, o.min);
        EXPECT_LE(v, o.max);
      }
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_LT(read, 1500);
}

// Numbers past 64 bits, and fields where they do not belong, are refused with
// the field and its line.
TEST_F(RobustMods, HostileFieldsAreRefusedByName) {
  const std::string option =
      "[[option]]\nfeature = \"main\"\nid = \"n\"\nlabel = \"N\"\ntype = \"integer\"\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {modtest::base_manifest() + option + "min = 99999999999999999999999\n",
       "invalid or unsupported manifest field 'min' on line 16"},
      {modtest::base_manifest() + option + "max = -99999999999999999999\n",
       "invalid or unsupported manifest field 'max' on line 16"},
      {modtest::base_manifest() + "bogus = 1\n",
       "invalid or unsupported manifest field 'bogus' on line 11"},
      {modtest::base_manifest() + "no equals sign\n", "invalid manifest line 11"},
  };
  const fs::path path = root / "manifest.toml";
  for (const Case &c : cases) {
    modtest::write_text(path, c.text);
    Package p;
    std::string error;
    EXPECT_FALSE(read_manifest(path, p, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(RobustMods, MutatedStoreAndStateFileStillInitialise) {
  modtest::install(root, "demo.pack", "2.0", rich_manifest());
  modtest::install(root, "pkg", "1.0", modtest::base_manifest());
  ASSERT_TRUE(modtest::init(root));
  {
    Runtime &rt = state();
    FeatureSelection &f = rt.selections["demo.pack"].features["main"];
    f.enabled = true;
    f.enabled_explicit = true;
    f.values["count"] = "12";
    f.resource_paths["music"] = (root / "msu").string();
    rt.selections["demo.pack"].features["hud"].values["style"] = "a";
    rt.shared_resources["shared.key"] = "/p";
    std::string error;
    ASSERT_TRUE(save_state(rt, &error)) << error;
  }
  const std::string good_state = modtest::read_text(root / "state.toml");
  ASSERT_NE(good_state.find("[[feature]]"), std::string::npos);
  Mutator m(0x57A7E);
  for (int i = 0; i < 150; i++) {
    modtest::write_text(root / "state.toml", m.mutate(good_state));
    if (i % 3 == 0) modtest::install(root, "demo.pack", "2.0", m.mutate(rich_manifest()));
    std::string error;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    if (modtest::init(root, &error)) {
      Runtime &rt = state();
      selected_packages(rt);
      selected_features(rt);
      visible_packages(rt);
      state_file_body(rt);
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
}

}  // namespace

namespace {

// Regression: a manifest.toml or state.toml that is a named pipe made the
// readers wait for a writer forever; one that is a directory is refused too.
TEST_F(RobustMods, ManifestAndStateFilesThatAreNotFiles) {
  modtest::install(root, "pkg", "1.0", modtest::base_manifest());
  fs::create_directories(root / "packages" / "dir" / "1.0" / "manifest.toml");
  fs::create_directories(root / "packages" / "fifo" / "1.0");
  ASSERT_EQ(mkfifo((root / "packages" / "fifo" / "1.0" / "manifest.toml").c_str(), 0600), 0);
  for (bool pipe : {true, false}) {
    fs::remove_all(root / "state.toml");
    if (pipe) {
      ASSERT_EQ(mkfifo((root / "state.toml").c_str(), 0600), 0);
    } else {
      fs::create_directories(root / "state.toml");
    }
    std::string error;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    modtest::init(root, &error);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    Package p;
    EXPECT_FALSE(read_manifest(root / "packages" / "fifo" / "1.0" / "manifest.toml", p, &error));
    EXPECT_FALSE(read_manifest(root / "packages" / "dir" / "1.0" / "manifest.toml", p, &error));
  }
}

}  // namespace
