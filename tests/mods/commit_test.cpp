#include <gtest/gtest.h>

#include <thread>

#include "host/sha256.h"
#include "mod_test_util.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"
#include "support/rom_image.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_order;
void reset_one() {
  g_order.push_back("reset1");
}
void reset_two() {
  g_order.push_back("reset2");
}
void frame_cb() {}
int filter_cb(uint16_t, uint8_t) {
  return 0;
}
void act_zeta() {
  g_order.push_back("zeta");
}
void act_alpha() {
  g_order.push_back("alpha");
  vexal_mod_register_frame_callback(frame_cb);
  vexal_mod_request_synthetic_sram_c(2048);
}

class ModCommit : public testing::Test {
 protected:
  void SetUp() override {
    root = tmp.path();
    // A console image of our own; its digest is the catalog's target.
    RomImage rom(RomLayout::LoRom, 0x20000);
    rom_bytes = rom.file_bytes();
    uint8_t d[32];
    sha256_compute(rom_bytes.data(), rom_bytes.size(), d);
    rom_sha = sha256_hex(d);
    rom_path = root / "game.sfc";
    write_text(rom_path, std::string(rom_bytes.begin(), rom_bytes.end()));
  }
  void TearDown() override { mod_set_host_services(nullptr); }
  bool init_for_rom() {
    HostRecorder::install();
    std::string error;
    bool ok = mod_runtime_initialize(root / "mods", kGame, rom_sha, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  std::string manifest(const std::string &id, const std::string &extra) {
    return base_manifest(id, "1.0", rom_sha) + extra;
  }
  TempDir tmp;  // removed after each test
  fs::path root, rom_path;
  std::vector<uint8_t> rom_bytes;
  std::string rom_sha;
};
}  // namespace

TEST_F(ModCommit, RomDigestIsCheckedFirst) {
  install(root / "mods", "pkg", "1.0", manifest("pkg", "default_enabled = true\n"));
  ASSERT_TRUE(init_for_rom());
  EXPECT_TRUE(mod_runtime_commit(""));
  EXPECT_TRUE(mod_runtime_commit(rom_path));
  EXPECT_TRUE(fs::exists(root / "mods/state.toml"));
  // A copier header in front does not change the identity.
  write_text(root / "headered.smc",
             std::string(512, '\0') + std::string(rom_bytes.begin(), rom_bytes.end()));
  EXPECT_EQ(vexal_mod_runtime_commit_c((root / "headered.smc").c_str()), 1);
  write_text(root / "other.sfc", "not the game");
  std::string error;
  EXPECT_FALSE(mod_runtime_commit(root / "other.sfc", &error));
  EXPECT_EQ(error, "The selected ROM does not match this mod catalog target.");
  EXPECT_STREQ(vexal_mod_runtime_last_error_c(),
               "The selected ROM does not match this mod catalog target.");
  EXPECT_EQ(vexal_mod_runtime_commit_c((root / "missing.sfc").c_str()), 0);
  EXPECT_EQ(std::string(vexal_mod_runtime_last_error_c()),
            "cannot open " + (root / "missing.sfc").string());
}

TEST_F(ModCommit, InvalidSelectionIsRefusedAndStateUntouched) {
  install(root / "mods", "pkg", "1.0",
          manifest("pkg",
                   "default_enabled = true\n[[plugin]]\nfeature = \"main\"\n"
                   "id = \"commit.not-provided\"\n"));
  ASSERT_TRUE(init_for_rom());
  write_text(root / "mods/state.toml", "format_version = 1\n");
  std::string error;
  EXPECT_FALSE(mod_runtime_commit(rom_path, &error));
  EXPECT_EQ(error, "Resolve the highlighted mod conflicts before Play.");
  EXPECT_EQ(read_text(root / "mods/state.toml"), "format_version = 1\n");
  EXPECT_TRUE(state().committed.valid);
  EXPECT_TRUE(state().committed.plugins.empty());
}

TEST_F(ModCommit, UnavailableRuntimeCommitsNothing) {
  ASSERT_TRUE(init_for_rom());
  state().available = false;
  state().last_error = "earlier";
  EXPECT_TRUE(mod_runtime_commit(root / "other.sfc"));
  EXPECT_EQ(state().last_error, "earlier");
}

TEST_F(ModCommit, Msu1PackIsTheFirstNonEmptyPathAndEveryPackIsChecked) {
  fs::create_directories(root / "msu_b");
  std::string pack =
      "[[resource]]\nfeature = \"main\"\nid = \"music\"\nlabel = \"Music\"\n"
      "format = \"folder\"\nidentity = \"vexal.msu1.pack\"\nrequired = false\n";
  install(root / "mods", "aaa", "1.0", manifest("aaa", "default_enabled = true\n" + pack));
  install(root / "mods", "bbb", "1.0", manifest("bbb", "default_enabled = true\n" + pack));
  ASSERT_TRUE(init_for_rom());
  char buf[256];
  EXPECT_TRUE(mod_runtime_commit(rom_path));
  EXPECT_EQ(vexal_mod_runtime_msu1_pack_path_c(buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  state().selections["bbb"].features["main"].resource_paths["music"] = (root / "msu_b").string();
  EXPECT_TRUE(mod_runtime_commit(rom_path));
  EXPECT_EQ(vexal_mod_runtime_msu1_pack_path_c(buf, sizeof buf), 1);
  EXPECT_EQ(std::string(buf), (root / "msu_b").string());
  EXPECT_EQ(vexal_mod_runtime_msu1_pack_path_c(buf, 4), 0);  // does not fit
  // A pack that fails its check stops the commit after the state was saved.
  state().selections["aaa"].features["main"].resource_paths["music"] = (root / "gone").string();
  std::string error;
  EXPECT_FALSE(mod_runtime_commit(rom_path, &error));
  EXPECT_EQ(error, "Folder not found");
  EXPECT_NE(read_text(root / "mods/state.toml").find((root / "gone").string()), std::string::npos);
  EXPECT_EQ(vexal_mod_runtime_msu1_pack_path_c(buf, sizeof buf), 1);  // previous commit's pack
}

TEST_F(ModCommit, CommitRunsOnAWorkerThread) {
  install(root / "mods", "pkg", "1.0", manifest("pkg", "default_enabled = true\n"));
  ASSERT_TRUE(init_for_rom());
  int result = -1;
  std::string path = rom_path.string();
  std::thread worker([&] { result = vexal_mod_runtime_commit_c(path.c_str()); });
  worker.join();
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(vexal_mod_runtime_last_error_c(), "");
}

TEST_F(ModCommit, ActivationRunsResetsThenPluginsInIdOrder) {
  vexal_mod_register_reset_callback(reset_one);
  vexal_mod_register_reset_callback(reset_two);
  vexal_mod_register_activation_plugin("commit.zeta", act_zeta);
  vexal_mod_register_activation_plugin("commit.alpha", act_alpha);
  install(root / "mods", "aaa", "1.0",
          manifest("aaa",
                   "default_enabled = true\n[[plugin]]\nfeature = \"main\"\n"
                   "id = \"commit.zeta\"\n"));
  install(root / "mods", "bbb", "1.0",
          manifest("bbb",
                   "default_enabled = true\n[[plugin]]\nfeature = \"main\"\n"
                   "id = \"commit.alpha\"\n"));
  ASSERT_TRUE(init_for_rom());
  g_order.clear();
  vexal_mod_runtime_activate_plugins_c();  // nothing committed yet: resets only
  std::vector<std::string> resets_only;
  for (auto &s : g_order)
    if (s != "reset1" && s != "reset2") resets_only.push_back(s);
  EXPECT_TRUE(resets_only.empty());
  ASSERT_TRUE(mod_runtime_commit(rom_path));
  vexal_mod_register_frame_callback(frame_cb);
  vexal_mod_register_apu_write_callback(filter_cb);
  frame_callbacks().push_back(frame_cb);
  g_order.clear();
  synthetic_sram_size() = 0;
  vexal_mod_request_synthetic_sram_c(4096);
  vexal_mod_runtime_activate_plugins_c();
  // Other tests may have registered reset callbacks of their own: look at ours.
  std::vector<std::string> ours;
  for (auto &s : g_order) ours.push_back(s);
  ASSERT_GE(ours.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(ours.end() - 4, ours.end()),
            (std::vector<std::string>{"reset1", "reset2", "alpha", "zeta"}));
  EXPECT_EQ(frame_callbacks(), std::vector<CallbackFn>{frame_cb});  // re-registered by alpha
  EXPECT_TRUE(apu_write_callbacks().empty());
  EXPECT_EQ(synthetic_sram_size(), 2048u);
}

TEST_F(ModCommit, ActivationWhileUnavailableDoesNothing) {
  ASSERT_TRUE(init_for_rom());
  state().available = false;
  vexal_mod_register_reset_callback(reset_one);
  g_order.clear();
  vexal_mod_runtime_activate_plugins_c();
  EXPECT_TRUE(g_order.empty());
}
