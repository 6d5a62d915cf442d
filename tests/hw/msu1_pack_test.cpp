// The MSU-1 base chosen by a mod pack: the mod runtime's committed pack comes
// before the environment and the host's setting.
#include <gtest/gtest.h>

#include "host/sha256.h"
#include "mods/mod_test_util.h"
#include "msu1_test_util.h"
#include "support/rom_image.h"

using namespace msutest;

namespace {

class Msu1Pack : public MsuFixture {
 protected:
  void TearDown() override {
    // Leave no committed pack behind for other tests.
    if (committed) {
      VididUdurav::state().selections["pack"].features["main"].resource_paths["music"] = "";
      EXPECT_TRUE(VididUdurav::mod_runtime_commit(""));
      mod_set_host_services(nullptr);
    }
    MsuFixture::TearDown();
  }
  // Commits a mod selection whose MSU-1 pack is the folder pack_dir.
  void commit_pack(const fs::path &packDir) {
    RomImage rom(RomLayout::LoRom, 0x20000);
    std::vector<uint8_t> bytes = rom.file_bytes();
    uint8_t d[32];
    sha256_compute(bytes.data(), bytes.size(), d);
    std::string sha = sha256_hex(d);
    fs::path root = dir / "mods";
    modtest::install(root, "pack", "1.0",
                     modtest::base_manifest("pack", "1.0", sha) +
                         "default_enabled = true\n[[resource]]\nfeature = \"main\"\n"
                         "id = \"music\"\nlabel = \"Music\"\nformat = \"folder\"\n"
                         "identity = \"vexal.msu1.pack\"\nrequired = false\n");
    modtest::HostRecorder::install();
    std::string error;
    ASSERT_TRUE(VididUdurav::mod_runtime_initialize(root, modtest::kGame, sha, &error)) << error;
    VididUdurav::state().selections["pack"].features["main"].resource_paths["music"] =
        packDir.string();
    ASSERT_TRUE(VididUdurav::mod_runtime_commit("", &error)) << error;
    committed = true;
  }
  bool committed = false;
};

}  // namespace

TEST_F(Msu1Pack, CommittedPackIsTheBaseAndIsSearchedForItsPackName) {
  fs::path pack = dir / "music";
  for (const char *f : {"ombr-1.pcm", "ombr-2.pcm"}) write_bytes(pack / f, {0, 0, 0, 0});
  commit_pack(pack);
  // The host's setting names another folder; the pack wins.
  msu1_set_config((dir / "elsewhere").c_str());
  ASSERT_EQ(msu1_init(), 1);
  EXPECT_EQ(msu1_base_path(), (pack / "ombr").string());
  select_track(2);
  EXPECT_EQ(status() & kMissing, 0);
}

TEST_F(Msu1Pack, WithoutAPackTheHostSettingIsUsed) {
  msu1_set_config((dir / "base").c_str());
  ASSERT_EQ(msu1_init(), 1);
  EXPECT_EQ(msu1_base_path(), (dir / "base").string());
}
