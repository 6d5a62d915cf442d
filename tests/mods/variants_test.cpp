#include <gtest/gtest.h>

#include <cstring>

#include "mod_test_util.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {
class ModVariants : public testing::Test {
 protected:
  void SetUp() override { root = tmp.path(); }
  void TearDown() override { mod_set_host_services(nullptr); }
  TempDir tmp;  // removed after each test
  fs::path root;
};

const std::string kDigest = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
}  // namespace

TEST_F(ModVariants, PublishesEveryDeclaredVariant) {
  install(root, "pkg", "1.0",
          base_manifest() +
              "[[feature]]\nid = \"off\"\nname = \"Off\"\n"
              "[[external_rom]]\nfeature = \"main\"\nid = \"base\"\nlabel = \"Base\"\n"
              "sha256 = \"" +
              kDigest +
              "\"\n"
              "[[patch]]\nfeature = \"main\"\nid = \"fix\"\nfile = \"patches/fix.bps\"\n"
              "target_sha256 = \"" +
              kDigest +
              "\"\n"
              "[[variant]]\nfeature = \"main\"\nid = \"hard\"\nmodule = \"hard-mode\"\n"
              "selector_order = 4294967297\nselector_wram = \"0x100=0x7\"\n"
              "source_rom = \"base\"\npatch = \"fix\"\nboot_pokes = \"0x7E0001=5,0x7E0002=6\"\n"
              "boot_entry = 0x808000\n"
              "[[variant]]\nfeature = \"off\"\nid = \"quiet\"\nmodule = \"q\"\n"
              "display_name = \"Quiet\"\nsave_namespace = \"quiet-saves\"\n"
              "selector_group = \"g\"\n");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(init(root));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(HostRecorder::clears, 1);
  ASSERT_EQ(HostRecorder::variants.size(), 2u);
  const ContentVariantDeclaration &h = HostRecorder::variants[0];
  EXPECT_STREQ(h.id, "hard");
  EXPECT_STREQ(h.display_name, "hard");
  EXPECT_STREQ(h.module, "hard-mode");
  EXPECT_STREQ(h.save_namespace, "hard");
  EXPECT_STREQ(h.selector_group, "");
  EXPECT_EQ(h.selector_order, 1);  // low 32 bits
  EXPECT_EQ(h.has_selector_wram, 1u);
  EXPECT_EQ(h.selector_wram_address, 0x100u);
  EXPECT_EQ(h.selector_wram_value, 7);
  EXPECT_STREQ(h.package_id, "pkg");
  EXPECT_STREQ(h.feature_id, "main");
  EXPECT_STREQ(h.source_rom, "base");
  EXPECT_EQ(h.has_source_sha256, 1u);
  EXPECT_EQ(h.source_sha256[0], 0x00);
  EXPECT_EQ(h.source_sha256[15], 0xff);
  EXPECT_EQ(std::string(h.patch_path), (root / "packages/pkg/1.0/patches/fix.bps").string());
  EXPECT_EQ(h.has_patch_target_sha256, 1u);
  EXPECT_EQ(h.patch_target_sha256[1], 0x11);
  EXPECT_EQ(h.boot_poke_count, 2u);
  EXPECT_EQ(h.boot_pokes[1].address, 0x7E0002u);
  EXPECT_EQ(h.boot_pokes[1].value, 6);
  EXPECT_EQ(h.boot_entry, 0x808000u);
  // A variant of a disabled feature is published all the same.
  const ContentVariantDeclaration &q = HostRecorder::variants[1];
  EXPECT_STREQ(q.display_name, "Quiet");
  EXPECT_STREQ(q.save_namespace, "quiet-saves");
  EXPECT_STREQ(q.selector_group, "g");
  EXPECT_EQ(q.has_source_sha256, 0u);
  EXPECT_EQ(q.boot_poke_count, 0u);

  // Publishing again gives the same content: the earlier declarations go first.
  std::vector<uint8_t> first(sizeof(ContentVariantDeclaration) * 2);
  std::memcpy(first.data(), HostRecorder::variants.data(), first.size());
  publish_variants(state());
  EXPECT_EQ(HostRecorder::clears, 2);
  ASSERT_EQ(HostRecorder::variants.size(), 2u);
  EXPECT_EQ(std::memcmp(first.data(), HostRecorder::variants.data(), first.size()), 0);
}

TEST_F(ModVariants, PokesCappedAndBadDigestsLeaveTheFlagClear) {
  ASSERT_TRUE(init(root));
  Runtime &rt = state();
  Package p;
  p.id = "made";
  p.version = "1";
  p.features.push_back(Feature{"f", "F", "", "General", false, false, {}});
  Resource r;
  r.feature = "f";
  r.id = "short";
  r.sha256 = std::string(63, 'a');
  p.resources.push_back(r);
  r.id = "odd";
  r.sha256 = "abcd" + std::string(58, '0') + "zz";
  p.resources.push_back(r);
  VariantDecl v;
  v.feature = "f";
  v.id = "nine";
  v.module = "m";
  for (uint32_t i = 0; i < 9; ++i) v.boot_pokes.push_back({i, uint8_t(i)});
  v.source_rom = "short";
  p.variants.push_back(v);
  v.id = "odd";
  v.boot_pokes.clear();
  v.source_rom = "odd";
  p.variants.push_back(v);
  rt.packages["made"]["1"] = p;
  publish_variants(rt);
  ASSERT_EQ(HostRecorder::variants.size(), 2u);
  EXPECT_EQ(HostRecorder::variants[0].boot_poke_count, 8u);
  EXPECT_EQ(HostRecorder::variants[0].boot_pokes[7].address, 7u);
  EXPECT_STREQ(HostRecorder::variants[0].source_rom, "short");
  EXPECT_EQ(HostRecorder::variants[0].has_source_sha256, 0u);
  EXPECT_EQ(HostRecorder::variants[1].has_source_sha256, 0u);
  EXPECT_EQ(HostRecorder::variants[1].source_sha256[0], 0xab);  // decoded before the bad digit
  EXPECT_EQ(HostRecorder::variants[1].source_sha256[1], 0xcd);
}
