#include <gtest/gtest.h>

#include <cstring>

#include "mod_test_util.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {
class ModSelection : public testing::Test {
 protected:
  void SetUp() override { root = tmp.path(); }
  void TearDown() override { mod_set_host_services(nullptr); }
  TempDir tmp;  // removed after each test
  fs::path root;
};

void pres_fn() {}
void plain_fn() {}

std::string feature(const std::string &id, bool on, const std::string &plugin = "") {
  std::string s = "[[feature]]\nid = \"" + id + "\"\nname = \"" + id + "\"\n" +
                  "default_enabled = " + (on ? "true" : "false") + "\n";
  if (!plugin.empty()) s += "[[plugin]]\nfeature = \"" + id + "\"\nid = \"" + plugin + "\"\n";
  return s;
}
}  // namespace

TEST_F(ModSelection, SelectedVersionRules) {
  install(root, "pkg", "1.9.0", base_manifest("pkg", "1.9.0"));
  install(root, "pkg", "1.10.0", base_manifest("pkg", "1.10.0"));
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  EXPECT_EQ(selected_package(rt, "pkg")->version, "1.9.0");
  rt.selections["pkg"].version = "1.10.0";
  EXPECT_EQ(selected_package(rt, "pkg")->version, "1.10.0");
  rt.packages["pkg"].erase("1.10.0");
  EXPECT_EQ(selected_package(rt, "pkg")->version, "1.9.0");
  EXPECT_EQ(selected_package(rt, "absent"), nullptr);
}

TEST_F(ModSelection, AskingCreatesEntriesThatTheNextSaveWrites) {
  install(root, "pkg", "1.0", base_manifest() + "default_enabled = true\n");
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  rt.selections.clear();
  const Package &p = *selected_package(rt, "pkg");
  EXPECT_TRUE(feature_enabled(rt, p, p.features[0]));
  const FeatureSelection &fs = rt.selections.at("pkg").features.at("main");
  EXPECT_EQ(rt.selections.at("pkg").version, "1.0");
  EXPECT_TRUE(fs.enabled);
  EXPECT_FALSE(fs.enabled_explicit);
  std::string body = state_file_body(rt);
  EXPECT_NE(body.find("\n[[package]]\nid = \"pkg\"\nversion = \"1.0\"\n"), std::string::npos);
  EXPECT_NE(body.find("\n[[feature]]\npackage_id = \"pkg\"\nid = \"main\"\nenabled = true\n"),
            std::string::npos);
}

TEST_F(ModSelection, CoverageFeatureAsksTheCapture) {
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  const Package &b = *selected_package(rt, "vididudurav.diagnostics.coverage");
  EXPECT_FALSE(feature_enabled(rt, b, b.features[0]));
  EXPECT_EQ(HostRecorder::capture_selection, 0);
  rt.selections[b.id].features["capture"] = {true, true, {}, {}};
  EXPECT_TRUE(feature_enabled(rt, b, b.features[0]));
  EXPECT_EQ(HostRecorder::capture_selection, 1);
}

TEST_F(ModSelection, EnablingDeselectsRivalPlugins) {
  install(root, "one", "1.0",
          base_manifest("one", "1.0") + feature("wide", true, "velna-ombr.widescreen"));
  install(root, "two", "1.0",
          base_manifest("two", "1.0") + feature("wide2", true, "velna-ombr.widescreen") +
              feature("other", true, "velna-ombr.msu1"));
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  const Package &one = *selected_package(rt, "one");
  deselect_plugin_rivals(rt, one, *find_feature(one, "wide"));
  const FeatureSelection &rival = rt.selections.at("two").features.at("wide2");
  EXPECT_FALSE(rival.enabled);
  EXPECT_TRUE(rival.enabled_explicit);
  EXPECT_TRUE(rt.selections.at("two").features.at("other").enabled);
  EXPECT_TRUE(rt.selections.at("one").features.at("wide").enabled);
}

TEST_F(ModSelection, PresentationClaim) {
  register_presentation_plugin("sel.pres", pres_fn);
  register_activation_plugin("sel.plain", plain_fn);
  install(root, "look", "1.0",
          base_manifest("look", "1.0") + "presentation_only = true\n" +
              "[[plugin]]\nfeature = \"main\"\nid = \"sel.pres\"\n" +
              "[[feature]]\nid = \"sim\"\nname = \"Sim\"\npresentation_only = true\n"
              "[[plugin]]\nfeature = \"sim\"\nid = \"sel.plain\"\n");
  write_text(root / "packages/look/1.0/sub/manifest.toml", "");
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  const Package &p = *selected_package(rt, "look");
  EXPECT_TRUE(claim_admissible(rt, p, p.features[0]));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(claim_admissible(rt, p, p.features[1]));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mods: look/sim claims presentation_only, but this build does not classify plugin "
            "'sel.plain' as presentation -- the claim is refused and the feature is treated as "
            "simulation-affecting\n");
  write_text(root / "packages/look/1.0/sub/deep/tex.png", "x");
  EXPECT_TRUE(claim_admissible(rt, p, p.features[0]));  // remembered until re-initialised
  ASSERT_TRUE(init(root));
  const Package &again = *selected_package(state(), "look");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(claim_admissible(state(), again, again.features[0]));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mods: look claims presentation_only but ships files beyond its manifest -- the claim "
            "is refused\n");
}

TEST(ModQuote, EscapesOnlyTheFiveCharacters) {
  EXPECT_EQ(quote_toml("a\"b\\c\t"), "\"a\\\"b\\\\c\\t\"");
  EXPECT_EQ(quote_toml("\n\r"), "\"\\n\\r\"");
  EXPECT_EQ(quote_toml("\x01\xc3\xa9"), "\"\x01\xc3\xa9\"");
}

TEST_F(ModSelection, StateFileRoundTripKeepsBackup) {
  install(root, "pkg", "1.0",
          base_manifest() +
              "[[option]]\nfeature = \"main\"\nid = \"mode\"\nlabel = \"Mode\"\n"
              "type = \"choice\"\ndefault = \"a\"\n[[option.choice]]\n"
              "value = \"a\"\nlabel = \"A\"\n" +
              "[[resource]]\nfeature = \"main\"\nid = \"file\"\nlabel = \"F\"\nrequired = false\n"
              "[[resource]]\nfeature = \"main\"\nid = \"none\"\nlabel = \"N\"\nrequired = false\n");
  write_text(root / "state.toml", "format_version = 1\n# the old file\n");
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  FeatureSelection &fs = rt.selections["pkg"].features["main"];
  fs.enabled = true;
  fs.enabled_explicit = true;
  fs.values["mode"] = "x = \"y\"\\z";
  fs.resource_paths["file"] = "/data/my file.bin";
  fs.resource_paths["none"] = "";
  rt.shared_resources["shared.key"] = "";
  rt.shared_resources["a.key"] = "/p";
  std::string error;
  ASSERT_TRUE(save_state(rt, &error)) << error;
  EXPECT_EQ(read_text(root / "state.toml.bak"), "format_version = 1\n# the old file\n");
  EXPECT_FALSE(fs::exists(root / "state.toml.tmp"));
  std::string text = read_text(root / "state.toml");
  EXPECT_EQ(text,
            "format_version = 1\n"
            "\n[[shared_resource]]\nid = \"a.key\"\npath = \"/p\"\n"
            "\n[[shared_resource]]\nid = \"shared.key\"\npath = \"\"\n"
            "\n[[package]]\nid = \"pkg\"\nversion = \"1.0\"\n"
            "\n[[package]]\nid = \"vididudurav.diagnostics.coverage\"\nversion = \"1.0.0\"\n"
            "\n[[feature]]\npackage_id = \"pkg\"\nid = \"main\"\nenabled = true\n"
            "\n[feature.values]\nmode = \"x = \\\"y\\\"\\\\z\"\n"
            "\n[[resource]]\npackage_id = \"pkg\"\nfeature_id = \"main\"\nid = \"file\"\n"
            "path = \"/data/my file.bin\"\n"
            "\n[[feature]]\npackage_id = \"vididudurav.diagnostics.coverage\"\nid = \"capture\"\n"
            "enabled = false\n");
  auto before = rt.selections;
  auto shared = rt.shared_resources;
  ASSERT_TRUE(init(root));
  EXPECT_EQ(state().selections.at("pkg").features.at("main").values,
            before["pkg"].features["main"].values);
  EXPECT_EQ(state().selections.at("pkg").features.at("main").resource_paths.at("file"),
            "/data/my file.bin");
  EXPECT_TRUE(state().selections.at("pkg").features.at("main").enabled_explicit);
  EXPECT_EQ(state().shared_resources, shared);
}

TEST_F(ModSelection, SaveFailureKeepsTheOldFile) {
  ASSERT_TRUE(init(root));
  write_text(root / "state.toml", "old");
  fs::create_directories(root / "state.toml.tmp");  // the temporary file cannot be created
  std::string error;
  EXPECT_FALSE(save_state(state(), &error));
  EXPECT_EQ(error, "cannot write mod state");
  EXPECT_EQ(read_text(root / "state.toml"), "old");
}

// Each step of the save reports its own text: opening the temporary file,
// writing it, and publishing it under the final name.
TEST_F(ModSelection, SaveFailureTextNamesTheStep) {
  struct Case {
    const char *name;
    void (*arrange)(const fs::path &root);
    std::string error;
    bool old_kept;
  };
  const Case cases[] = {
      {"temporary is a folder",
       [](const fs::path &r) { fs::create_directories(r / "state.toml.tmp"); },
       "cannot write mod state", true},
      {"write fails",
       [](const fs::path &r) { fs::create_symlink("/dev/full", r / "state.toml.tmp"); },
       "cannot finish writing mod state", true},
      {"final name is a folder that cannot be removed",
       [](const fs::path &r) {
         fs::remove(r / "state.toml");
         write_text(r / "state.toml" / "inside", "x");
       },
       std::string("cannot publish mod state: ") + std::strerror(EISDIR), false},
  };
  for (const Case &c : cases) {
    if (std::string(c.name) == "write fails" && !fs::exists("/dev/full")) continue;
    ASSERT_TRUE(init(root)) << c.name;
    write_text(root / "state.toml", "old");
    c.arrange(root);
    std::string error;
    EXPECT_FALSE(save_state(state(), &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    if (c.old_kept) {
      EXPECT_EQ(read_text(root / "state.toml"), "old") << c.name;
    }
    fs::remove_all(root);
    fs::create_directories(root);
  }
}

TEST_F(ModSelection, TemporarySetWritesTheUsersOwnSelection) {
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  rt.temporary_active = true;
  rt.saved_selections["mine"].version = "2.0";
  rt.selections.clear();
  rt.selections["theirs"].version = "1.0";
  rt.selections["theirs"].features["f"].resource_paths["r"] = "/live";
  std::string body = state_file_body(rt);
  EXPECT_NE(body.find("id = \"mine\"\nversion = \"2.0\""), std::string::npos);
  EXPECT_NE(body.find("id = \"theirs\"\nversion = \"\"\n"), std::string::npos);
  EXPECT_NE(body.find("package_id = \"theirs\"\nid = \"f\"\nenabled = false\n"), std::string::npos);
  EXPECT_NE(body.find("path = \"/live\""), std::string::npos);
  rt.temporary_active = false;
}

TEST_F(ModSelection, PlainLookupsAndSharedResources) {
  install(root, "aaa", "1.0",
          base_manifest("aaa", "1.0") +
              "[[option]]\nfeature = \"main\"\nid = \"word\"\nlabel = \"Word\"\n"
              "type = \"choice\"\ndefault = \"sixsix\"\n[[option.choice]]\nvalue = \"sixsix\"\n"
              "label = \"Six\"\n"
              "[[resource]]\nfeature = \"main\"\nid = \"rom\"\nlabel = \"R\"\n"
              "shared_key = \"base-rom\"\n"
              "[[resource]]\nfeature = \"main\"\nid = \"own\"\nlabel = \"O\"\n");
  install(root, "bbb", "1.0",
          base_manifest("bbb", "1.0") +
              "[[resource]]\nfeature = \"main\"\nid = \"src\"\nlabel = \"S\"\n"
              "shared_key = \"base-rom\"\n");
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  char buf[32];
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "main", "rom", buf, sizeof buf), 0);
  rt.selections["bbb"].features["main"].resource_paths["src"] = "/roms/base";
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "main", "rom", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "/roms/base");
  EXPECT_EQ(rt.shared_resources.at("base-rom"), "/roms/base");
  rt.selections["aaa"].features["main"].resource_paths["own"] = "0123456789";
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "main", "own", buf, 10), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "main", "own", buf, 11), 1);
  EXPECT_STREQ(buf, "0123456789");
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "nope", "own", buf, 11), 0);
  std::strcpy(buf, "keep");
  EXPECT_EQ(vexal_mod_runtime_feature_option_value_c("aaa", "main", "none", buf, 4), 0);
  EXPECT_STREQ(buf, "keep");
  EXPECT_EQ(vexal_mod_runtime_feature_option_value_c("aaa", "main", "word", buf, 4), 1);
  EXPECT_STREQ(buf, "six");
  rt.selections["aaa"].features["main"].values["word"] = "set";
  EXPECT_EQ(vexal_mod_runtime_feature_option_value_c("aaa", "main", "word", buf, 32), 1);
  EXPECT_STREQ(buf, "set");
  EXPECT_EQ(vexal_mod_runtime_feature_enabled_c("aaa", "main"), 0);
  rt.selections["aaa"].features["main"].enabled = true;
  rt.selections["aaa"].features["main"].enabled_explicit = true;
  EXPECT_EQ(vexal_mod_runtime_feature_enabled_c("aaa", "main"), 1);
  rt.available = false;
  EXPECT_EQ(vexal_mod_runtime_feature_enabled_c("aaa", "main"), 0);
  EXPECT_EQ(vexal_mod_runtime_resource_path_c("aaa", "main", "own", buf, 11), 0);
}
