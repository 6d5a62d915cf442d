#include <gtest/gtest.h>

#include <cstring>

#include "host/sha256.h"
#include "mod_test_util.h"
#include "mods/mod_archive.h"
#include "mods/mod_runtime_c.h"
#include "support/temp_dir.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {

uint32_t u32(const std::vector<uint8_t> &b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t> &b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

// Names of the entries of a stored archive, read through its central directory.
std::vector<std::string> central_names(const std::vector<uint8_t> &b) {
  size_t end = b.size() - 22;
  size_t at = u32(b, end + 16);
  std::vector<std::string> names;
  for (int i = 0; i < u16(b, end + 10); ++i) {
    uint16_t n = u16(b, at + 28);
    names.emplace_back(b.begin() + long(at + 46), b.begin() + long(at + 46 + n));
    at += 46 + n;
  }
  return names;
}

class ModExport : public testing::Test {
 protected:
  void SetUp() override { root = fs::path(dir.path()) / "mods"; }
  void TearDown() override { mod_set_host_services(nullptr); }
  fs::path version_dir(const std::string &id = "pkg", const std::string &v = "1.0") {
    return root / "packages" / id / v;
  }
  std::string pack(const fs::path &d, std::vector<uint8_t> *out = nullptr) {
    std::vector<uint8_t> local;
    std::string error;
    if (!zip_store_tree(d, out ? *out : local, &error)) return error;
    return "";
  }
  TempDir dir;
  fs::path root;
};

}  // namespace

TEST_F(ModExport, StoredArchiveLayoutAndOrder) {
  fs::path d = version_dir();
  write_text(d / "manifest.toml", base_manifest());
  write_text(d / "a-b", "dash");
  write_text(d / "a" / "z", "inside");
  write_text(d / "B", "upper");
  write_text(d / "empty", "");
  fs::create_directories(d / "nothing" / "here");
  std::vector<uint8_t> b;
  ASSERT_EQ(pack(d, &b), "");
  EXPECT_EQ(central_names(b),
            (std::vector<std::string>{"B", "a/z", "a-b", "empty", "manifest.toml"}));
  // First local record: "B", stored, no timestamps.
  EXPECT_EQ(u32(b, 0), 0x04034B50u);
  EXPECT_EQ(u16(b, 4), 20);
  EXPECT_EQ(u16(b, 8), 0);
  EXPECT_EQ(u32(b, 10), 0u);
  EXPECT_EQ(u32(b, 14), 0x6E5FDF9Cu);  // CRC-32 of "upper"
  EXPECT_EQ(u32(b, 18), 5u);
  EXPECT_EQ(u32(b, 22), 5u);
  EXPECT_EQ(u16(b, 26), 1);
  EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 36), "Bupper");
  // The zero-byte file: CRC 0, sizes 0.
  size_t end = b.size() - 22;
  size_t central = u32(b, end + 16);
  size_t record = central;
  for (int i = 0; i < 3; ++i) record += 46 + u16(b, record + 28);
  size_t local = u32(b, record + 42);
  EXPECT_EQ(std::string(b.begin() + long(local + 30), b.begin() + long(local + 35)), "empty");
  EXPECT_EQ(u32(b, local + 14), 0u);
  EXPECT_EQ(u32(b, local + 18), 0u);
  EXPECT_EQ(u32(b, local + 22), 0u);
  EXPECT_EQ(u16(b, end + 8), 5);
  EXPECT_EQ(u32(b, end + 12), end - central);
  EXPECT_EQ(u16(b, end + 20), 0);
}

TEST_F(ModExport, PackingIsReproducible) {
  fs::path d = version_dir();
  write_text(d / "manifest.toml", base_manifest());
  write_text(d / "sub" / "data.bin", std::string(1000, '\x7f'));
  std::vector<uint8_t> first, second;
  ASSERT_EQ(pack(d, &first), "");
  fs::last_write_time(d / "sub" / "data.bin",
                      fs::file_time_type::clock::now() - std::chrono::hours(50));
  ASSERT_EQ(pack(d, &second), "");
  EXPECT_EQ(first, second);
}

TEST_F(ModExport, PackingRefusals) {
  fs::path d = version_dir();
  fs::create_directories(d / "only" / "folders");
  EXPECT_EQ(pack(d), "package directory is empty");
  EXPECT_EQ(pack(root / "missing"), "package directory is empty");

  fs::path outside = fs::path(dir.path()) / "secret.txt";
  write_text(outside, "secret");
  write_text(d / "manifest.toml", base_manifest());
  fs::create_symlink(outside, d / "link.txt");
  EXPECT_EQ(pack(d), "unsafe path in package: ../../../../secret.txt");
  fs::remove(d / "link.txt");
  fs::create_symlink(d / "manifest.toml", d / "again.toml");
  EXPECT_EQ(pack(d), "duplicate path in package: manifest.toml");
  fs::remove(d / "again.toml");
  write_text(d / "aux.txt", "device");
  EXPECT_EQ(pack(d), "unsafe path in package: aux.txt");
}

TEST_F(ModExport, FileCountLimit) {
  fs::path d = version_dir();
  for (int i = 0; i < 4096; ++i) write_text(d / ("f" + std::to_string(i)), "");
  std::vector<uint8_t> b;
  ASSERT_EQ(pack(d, &b), "");
  EXPECT_EQ(central_names(b).size(), 4096u);
  write_text(d / "one-more", "");
  EXPECT_EQ(pack(d), "package has too many files");
}

TEST_F(ModExport, ExportedEntryAndDigest) {
  install(root, "pkg", "1.0", base_manifest());
  write_text(version_dir() / "res" / "tiles.bin", "tiles");
  ASSERT_TRUE(init(root));
  uint8_t *blob = nullptr;
  uint32_t size = 0;
  char digest[65], error[96];
  EXPECT_EQ(vexal_mod_runtime_export_package_c("pkg", "1.0", &blob, &size, digest, 64, error,
                                               sizeof error),
            0);
  EXPECT_STREQ(error, "digest buffer too small");
  EXPECT_EQ(blob, nullptr);
  ASSERT_EQ(vexal_mod_runtime_export_package_c("pkg", "1.0", &blob, &size, digest, 65, error,
                                               sizeof error),
            1)
      << error;
  uint8_t d[32];
  sha256_compute(blob, size, d);
  EXPECT_EQ(std::string(digest), sha256_hex(d));
  char again[65];
  ASSERT_EQ(vexal_mod_runtime_package_digest_c("pkg", "", again, sizeof again), 1);
  EXPECT_STREQ(again, digest);
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("pkg", "1.0", again, 64), 0);
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("pkg", nullptr, nullptr, 0), 1);
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("none", nullptr, again, sizeof again), 0);
  EXPECT_STREQ(again, "");

  // Installed elsewhere from the exported bytes: the same files, the same digest.
  TempDir other;
  fs::path other_root = fs::path(other.path()) / "mods";
  ASSERT_TRUE(init(other_root));
  char id[16], version[16];
  ASSERT_EQ(vexal_mod_runtime_install_blob_c(blob, size, digest, id, sizeof id, version,
                                             sizeof version, error, sizeof error),
            1)
      << error;
  vexal_mod_runtime_free_blob_c(blob);
  EXPECT_EQ(read_text(other_root / "packages/pkg/1.0/res/tiles.bin"), "tiles");
  EXPECT_EQ(read_text(other_root / "packages/pkg/1.0/manifest.toml"), base_manifest());
  ASSERT_EQ(vexal_mod_runtime_package_digest_c("pkg", "1.0", again, sizeof again), 1);
  EXPECT_STREQ(again, digest);

  EXPECT_EQ(vexal_mod_runtime_export_package_c("pkg", nullptr, &blob, &size, nullptr, 0, error,
                                               sizeof error),
            0);
  EXPECT_STREQ(error, "bad arguments");
  EXPECT_EQ(vexal_mod_runtime_export_package_c("nope", "1.0", &blob, &size, nullptr, 0, error,
                                               sizeof error),
            0);
  EXPECT_STREQ(error, "not installed: nope");
  EXPECT_EQ(vexal_mod_runtime_export_package_c("pkg", "2.0", &blob, &size, nullptr, 0, error,
                                               sizeof error),
            0);
  EXPECT_STREQ(error, "pkg is not installed at version 2.0");
  state().available = false;
  EXPECT_EQ(vexal_mod_runtime_export_package_c("pkg", "1.0", &blob, &size, nullptr, 0, error,
                                               sizeof error),
            0);
  EXPECT_STREQ(error, "mod runtime is not initialized");
  vexal_mod_runtime_free_blob_c(nullptr);
}

TEST_F(ModExport, FailedDigestIsRememberedUntilReinitialised) {
  install(root, "pkg", "1.0", base_manifest());
  ASSERT_TRUE(init(root));
  fs::rename(version_dir(), root / "aside");
  char out[65];
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("pkg", "1.0", out, sizeof out), 0);
  fs::rename(root / "aside", version_dir());
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("pkg", "1.0", out, sizeof out), 0);
  ASSERT_TRUE(init(root));
  EXPECT_EQ(vexal_mod_runtime_package_digest_c("pkg", "1.0", out, sizeof out), 1);
  EXPECT_EQ(std::strlen(out), 64u);
}
