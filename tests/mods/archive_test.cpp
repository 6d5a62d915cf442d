#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "host/sha256.h"
#include "mod_test_util.h"
#include "mods/mod_archive.h"
#include "mods/mod_runtime_c.h"
#include "support/temp_dir.h"
#include "zip_builder.h"

using namespace VididUdurav;
using namespace modtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> leftovers(const fs::path &root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(root, ec)) {
    std::string name = e.path().filename().string();
    if (name != "packages" && name != "state.toml") out.push_back(name);
  }
  return out;
}

class ModArchive : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(dir.path()) / "mods";
    ASSERT_TRUE(init(root));
  }
  void TearDown() override { mod_set_host_services(nullptr); }

  // A well-formed package archive with a manifest for id and version.
  ziptest::Archive package(const std::string &id = "pkg", const std::string &version = "1.0") {
    ziptest::Archive a;
    a.add("manifest.toml", base_manifest(id, version), true);
    a.add("res/", "");
    a.add("res/data.bin", std::string("\x01\x02\x03", 3));
    return a;
  }
  std::string write(const std::vector<uint8_t> &bytes, const std::string &name = "a.vexalmod") {
    return this->dir.write(name, bytes);
  }
  // Installs and returns the error ("" on success).
  std::string install(const std::string &path, bool replace = false) {
    std::string id, version, error;
    bool ok = install_archive(state(), path, id, version, error, replace);
    if (ok) {
      installed_id = id;
      installed_version = version;
      return "";
    }
    return error;
  }
  std::string install(const ziptest::Archive &a, bool replace = false) {
    return install(write(a.bytes()), replace);
  }

  TempDir dir;
  fs::path root;
  std::string installed_id, installed_version;
};

}  // namespace

TEST(ArchiveNames, EntryNameRule) {
  struct Case {
    const char *name;
    const char *normalized;  // null: refused
  };
  const Case cases[] = {
      {"a.txt", "a.txt"},
      {"a/./b", "a/b"},
      {"a//b", "a/b"},
      {"a/../b", "b"},
      {"sub/dir/file.bin", "sub/dir/file.bin"},
      {"", nullptr},
      {".", nullptr},
      {"a/..", nullptr},
      {"a/b/..", nullptr},
      {"../x", nullptr},
      {"a/../../x", nullptr},
      {"/x", nullptr},
      {"\\x", nullptr},
      {"C:/x", nullptr},
      {"c:x", nullptr},
      {"a/", nullptr},
      {"a/b:stream", nullptr},
      {"a\x01"
       "b",
       nullptr},
      {"a\x7f", nullptr},
      {"CON", nullptr},
      {"dir/nul.txt", nullptr},
      {"lpt1", nullptr},
      {"console.txt", "console.txt"},
  };
  for (const Case &c : cases) {
    std::string out;
    bool ok = normalize_archive_name(c.name, out);
    EXPECT_EQ(ok, c.normalized != nullptr) << c.name;
    if (c.normalized) {
      EXPECT_EQ(out, c.normalized) << c.name;
    }
    EXPECT_EQ(safe_archive_name(c.name), ok) << c.name;
  }
  EXPECT_TRUE(safe_archive_name(std::string(512, 'a')));
  EXPECT_FALSE(safe_archive_name(std::string(513, 'a')));
  EXPECT_FALSE(safe_archive_name(std::string("a\0b", 3)));
}

TEST_F(ModArchive, InstallsAPackageAndItsFiles) {
  ziptest::Archive a = package();
  a.add("dir\\inner.txt", "backslash", true);
  a.add("empty.txt", "");
  a.add("folder/only/", "");
  ASSERT_EQ(install(a), "");
  EXPECT_EQ(installed_id, "pkg");
  EXPECT_EQ(installed_version, "1.0");
  fs::path v = root / "packages" / "pkg" / "1.0";
  EXPECT_EQ(read_text(v / "manifest.toml"), base_manifest());
  EXPECT_EQ(read_text(v / "res" / "data.bin"), std::string("\x01\x02\x03", 3));
  EXPECT_EQ(read_text(v / "dir" / "inner.txt"), "backslash");
  EXPECT_EQ(read_text(v / "empty.txt"), "");
  EXPECT_TRUE(fs::is_directory(v / "folder" / "only"));
  EXPECT_TRUE(leftovers(root).empty());
  // The catalog is refreshed by the caller.
  ASSERT_TRUE(scan(state()));
  EXPECT_EQ(state().packages.count("pkg"), 1u);
}

TEST_F(ModArchive, HostileArchivesAreRefusedAndLeaveNothing) {
  auto with = [&](std::function<void(ziptest::Archive &)> change) {
    ziptest::Archive a = package();
    change(a);
    return a;
  };
  auto bad_entry = [&](const std::string &name) {
    return with([&](ziptest::Archive &a) { a.add(name, "x"); });
  };
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::vector<Case> cases = {
      {"parent escape", bad_entry("../evil.txt").bytes(), "unsafe ZIP path: ../evil.txt"},
      {"deep escape", bad_entry("a/../../evil.txt").bytes(), "unsafe ZIP path: a/../../evil.txt"},
      {"absolute", bad_entry("/tmp/evil.txt").bytes(), "unsafe ZIP path: /tmp/evil.txt"},
      {"backslash absolute", bad_entry("\\evil.txt").bytes(), "unsafe ZIP path: /evil.txt"},
      {"drive", bad_entry("C:/evil.txt").bytes(), "unsafe ZIP path: C:/evil.txt"},
      {"dot", bad_entry(".").bytes(), "unsafe ZIP path: ."},
      {"empty name", bad_entry("").bytes(), "unsafe ZIP path: "},
      {"control byte", bad_entry("a\nb").bytes(), "unsafe ZIP path: a\\x0ab"},
      {"NUL byte", bad_entry(std::string("a\0b", 3)).bytes(), "unsafe ZIP path: a\\x00b"},
      {"device name", bad_entry("aux.txt").bytes(), "unsafe ZIP path: aux.txt"},
      {"double slash directory", bad_entry("res//").bytes(), "unsafe ZIP path: res//"},
      {"duplicate", bad_entry("res/data.bin").bytes(), "duplicate ZIP entry: res/data.bin"},
      {"duplicate after folding", bad_entry("res/x/../data.bin").bytes(),
       "duplicate ZIP entry: res/x/../data.bin"},
      {"encrypted", with([](auto &a) { a.entries[2].flags = 1; }).bytes(),
       "encrypted ZIP entries are not supported"},
      {"method", with([](auto &a) { a.entries[2].method = 12; }).bytes(),
       "ZIP compression method is not supported"},
      {"crc", with([](auto &a) { a.entries[2].crc = 7; }).bytes(),
       "ZIP entry checksum failed: res/data.bin"},
      {"stored sizes", with([](auto &a) { a.entries[2].uncompressed_size = 2; }).bytes(),
       "stored ZIP entry has inconsistent size"},
      {"deflated one byte short", with([](auto &a) {
                                    a.entries[0].uncompressed_size =
                                        uint32_t(base_manifest().size() - 1);
                                  }).bytes(),
       "cannot inflate ZIP entry: manifest.toml (stream exceeds the declared size)"},
      {"deflated one byte long", with([](auto &a) {
                                   a.entries[0].uncompressed_size =
                                       uint32_t(base_manifest().size() + 1);
                                 }).bytes(),
       "cannot inflate ZIP entry: manifest.toml (stream is shorter than the declared size)"},
      {"payload past end", with([](auto &a) { a.entries[2].compressed_size = 1u << 30; }).bytes(),
       "ZIP entry payload is invalid"},
      {"local header", with([](auto &a) { a.entries[2].local_offset = 3; }).bytes(),
       "ZIP local entry is invalid"},
      {"manifest in a folder",
       [] {
         ziptest::Archive a;
         a.add("pkg/manifest.toml", base_manifest());
         return a.bytes();
       }(),
       "archive has no root manifest.toml"},
      {"empty archive", ziptest::Archive().bytes(), "archive has no root manifest.toml"},
      {"bad manifest",
       [] {
         ziptest::Archive a;
         a.add("manifest.toml", "format_version = 1\n");
         return a.bytes();
       }(),
       "manifest is missing required package fields"},
      {"version escapes", package("pkg", "..").bytes(), "manifest has an invalid package version"},
      {"version with separator", package("pkg", "1/../../x").bytes(),
       "manifest has an invalid package version"},
      {"engine-owned id", package(kCoveragePackageId).bytes(),
       "Coverage Capture is an engine-owned mod; it cannot be replaced by a package."},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(install(write(c.bytes)), c.error) << c.what;
    EXPECT_TRUE(leftovers(root).empty()) << c.what;
    EXPECT_FALSE(fs::exists(root / "packages" / "pkg")) << c.what;
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "evil.txt")) << c.what;
  }
}

TEST_F(ModArchive, BrokenDirectoriesAndBombs) {
  std::vector<uint8_t> good = package().bytes();
  auto end_at = [&](const std::vector<uint8_t> &b) { return b.size() - 22; };
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::vector<Case> cases;
  cases.push_back({"short file", {'P', 'K', 5, 6}, "not a ZIP archive"});
  {
    std::vector<uint8_t> b = good;
    b[end_at(b)] = 'X';
    cases.push_back({"no end record", b, "ZIP end record is missing"});
  }
  {
    ziptest::Archive a = package();
    a.directory_size = 1u << 20;
    cases.push_back({"directory past the end", a.bytes(), "ZIP central directory is invalid"});
  }
  {
    ziptest::Archive a = package();
    a.count = 4097;
    cases.push_back({"too many entries", a.bytes(),
                     "ZIP central directory is invalid: more than 4096 entries"});
  }
  {
    ziptest::Archive a = package();
    a.count = 4;  // one more record than there is
    cases.push_back({"truncated central directory", a.bytes(), "ZIP entry record is invalid"});
  }
  {
    // The last central record's name length runs past the end of the file.
    std::vector<uint8_t> b = good;
    size_t last = 0;
    for (size_t i = 0; i + 4 <= b.size(); ++i)
      if (b[i] == 'P' && b[i + 1] == 'K' && b[i + 2] == 1 && b[i + 3] == 2) last = i;
    b[last + 28] = 0xFF;
    b[last + 29] = 0xFF;
    cases.push_back({"name past the end", b, "ZIP entry name is truncated"});
  }
  {
    ziptest::Archive a = package();
    a.add("big1", "");
    a.add("big2", "");
    a.entries[3].uncompressed_size = 200u << 20;
    a.entries[4].uncompressed_size = 100u << 20;
    cases.push_back({"declared sizes", a.bytes(),
                     "expanded archive exceeds the size limit of 268435456 bytes"});
  }
  {
    // Many entries declaring the expansion of one highly compressed payload:
    // each within DEFLATE's own ratio, together far beyond the archive.
    ziptest::Archive a = package();
    std::string zeros(1u << 20, '\0');
    ziptest::Entry bomb;
    bomb.name = "bomb0";
    bomb.data = zeros;
    bomb.deflate = true;
    bomb.level = 9;
    a.entries.push_back(bomb);
    for (int i = 1; i < 200; ++i) {
      ziptest::Entry e;
      e.name = "bomb" + std::to_string(i);
      e.payload = std::vector<uint8_t>();
      e.crc = ziptest::zlib_crc(zeros);
      e.uncompressed_size = uint32_t(zeros.size());
      e.method = 8;
      a.entries.push_back(e);
    }
    cases.push_back(
        {"overlapping bomb", a.bytes(), "archive expands more than 1024 times its size"});
  }
  for (const Case &c : cases) {
    EXPECT_EQ(install(write(c.bytes)), c.error) << c.what;
    EXPECT_TRUE(leftovers(root).empty()) << c.what;
  }
}

TEST_F(ModArchive, EndRecordSearchCoversTheLongestComment) {
  ziptest::Archive a = package();
  a.comment = std::string(65535, 'c');
  EXPECT_EQ(install(a), "");
  // One byte more between the end record and the file's end: not found.
  std::vector<uint8_t> b = package("pkg", "2.0").bytes();
  b.insert(b.end(), 65536, 'c');
  EXPECT_EQ(install(write(b)), "ZIP end record is missing");
}

TEST_F(ModArchive, EntryCountLimitAndExtension) {
  ziptest::Archive a = package();
  while (a.entries.size() < 4096) a.add("f" + std::to_string(a.entries.size()), "");
  EXPECT_EQ(install(a), "");
  std::vector<uint8_t> small = package("pkg", "2.0").bytes();
  for (const char *name : {"a.VEXALMOD", "a.zip", ".vexalmod"})
    EXPECT_EQ(install(write(small, name)), "Vexal mod archives must use the .vexalmod extension")
        << name;
  EXPECT_EQ(install(dir.file("missing.vexalmod")).rfind("cannot open ", 0), 0u);
  // A file past the size limit is refused before it is read (a sparse file).
  std::string huge = dir.file("huge.vexalmod");
  ASSERT_EQ(truncate(write(small, "huge.vexalmod").c_str(), 268435457), 0);
  EXPECT_EQ(install(huge), "archive is too large (more than 268435456 bytes)");
}

TEST_F(ModArchive, SecondCopyNeedsReplaceAndReplacesWhole) {
  ASSERT_EQ(install(package()), "");
  ziptest::Archive second = package();
  second.entries[2].data = "new";
  second.add("extra.txt", "more");
  EXPECT_EQ(install(second), "pkg 1.0 is already installed");
  fs::path v = root / "packages" / "pkg" / "1.0";
  EXPECT_EQ(read_text(v / "res" / "data.bin"), std::string("\x01\x02\x03", 3));
  ASSERT_EQ(install(second, true), "");
  EXPECT_EQ(read_text(v / "res" / "data.bin"), "new");
  EXPECT_EQ(read_text(v / "extra.txt"), "more");
  EXPECT_TRUE(leftovers(root).empty());
}

TEST_F(ModArchive, FailedReplaceKeepsTheInstalledVersion) {
  ASSERT_EQ(install(package()), "");
  ziptest::Archive broken = package();
  broken.entries[2].crc = 1;
  EXPECT_EQ(install(broken, true), "ZIP entry checksum failed: res/data.bin");
  EXPECT_EQ(read_text(root / "packages" / "pkg" / "1.0" / "res" / "data.bin"),
            std::string("\x01\x02\x03", 3));
}

TEST_F(ModArchive, LinkedPackageFolderOutsideTheStoreIsRefused) {
  fs::path outside = fs::path(dir.path()) / "outside";
  fs::create_directories(outside);
  fs::create_directories(root / "packages");
  fs::create_directory_symlink(outside, root / "packages" / "pkg");
  EXPECT_EQ(install(package()),
            "cannot publish installed package: pkg 1.0 would lie outside the package store");
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(leftovers(root).empty());
}

TEST_F(ModArchive, LeftoversOfAnInterruptedInstallGoAtTheNextScan) {
  write_text(root / ".staging-123" / "manifest.toml", "half");
  write_text(root / ".incoming-456.vexalmod", "bytes");
  fs::path keep = fs::path(dir.path()) / "keep";
  write_text(keep / "file", "mine");
  fs::create_directory_symlink(keep, root / ".staging-789");
  write_text(root / "other.txt", "stays");
  ASSERT_TRUE(scan(state()));
  EXPECT_EQ(leftovers(root), std::vector<std::string>{"other.txt"});
  EXPECT_EQ(read_text(keep / "file"), "mine");  // a link is removed, not followed
}

TEST_F(ModArchive, BlobInstallChecksTheDigestFirst) {
  std::vector<uint8_t> bytes = package().bytes();
  uint8_t d[32];
  sha256_compute(bytes.data(), bytes.size(), d);
  std::string digest = sha256_hex(d);
  std::string upper = digest;
  for (char &c : upper) c = char(toupper(c));
  char id[8], version[8], error[160];
  auto blob = [&](const void *data, uint32_t size, const char *sha) {
    return vexal_mod_runtime_install_blob_c(data, size, sha, id, sizeof id, version, sizeof version,
                                            error, sizeof error);
  };
  EXPECT_EQ(blob(bytes.data(), 0, digest.c_str()), 0);
  EXPECT_STREQ(error, "nothing was received");
  EXPECT_EQ(blob(bytes.data(), uint32_t(bytes.size()), ""), 0);
  EXPECT_STREQ(error, "refusing to install without a digest to check against");
  EXPECT_EQ(blob(bytes.data(), uint32_t(bytes.size()), (digest + "0").c_str()), 0);
  EXPECT_STREQ(error,
               "the package that arrived is not the one the host sent (digest mismatch); nothing "
               "was installed");
  EXPECT_FALSE(fs::exists(root / "packages" / "pkg"));
  ASSERT_EQ(blob(bytes.data(), uint32_t(bytes.size()), upper.c_str()), 1) << error;
  EXPECT_STREQ(id, "pkg");
  EXPECT_STREQ(version, "1.0");
  EXPECT_STREQ(error, "");
  EXPECT_EQ(state().selections["pkg"].version, "1.0");
  EXPECT_EQ(state().packages.count("pkg"), 1u);
  // A second copy replaces the first; the received file is gone either way.
  ASSERT_EQ(blob(bytes.data(), uint32_t(bytes.size()), digest.c_str()), 1) << error;
  EXPECT_TRUE(leftovers(root).empty());

  ziptest::Archive hostile = package("pkg", "2.0");
  hostile.add("../escape", "x");
  std::vector<uint8_t> hb = hostile.bytes();
  sha256_compute(hb.data(), hb.size(), d);
  EXPECT_EQ(blob(hb.data(), uint32_t(hb.size()), sha256_hex(d).c_str()), 0);
  EXPECT_STREQ(error, "unsafe ZIP path: ../escape");
  EXPECT_TRUE(leftovers(root).empty());
  EXPECT_FALSE(fs::exists(root / "escape"));
}

TEST_F(ModArchive, BlobNeedsAnInitialisedRuntime) {
  state().available = false;
  char error[64];
  const char data[] = "x";
  EXPECT_EQ(
      vexal_mod_runtime_install_blob_c(data, 1, "ab", nullptr, 0, nullptr, 0, error, sizeof error),
      0);
  EXPECT_STREQ(error, "mod runtime is not initialized");
}
