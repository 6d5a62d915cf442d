#include "platform/fs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {
std::string read_text(const std::string &path) {
  std::vector<uint8_t> bytes;
  if (!plat_read_file(path, bytes)) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(PlatformFs, AtomicWriteKeepsPreviousFileAsBackup) {
  TempDir tmp;
  const std::string dir = tmp.path();
  std::string path = plat_path_join(dir, "save.srm");
  ASSERT_TRUE(plat_write_file_atomic(path, "first", 5));
  EXPECT_EQ(read_text(path), "first");
  EXPECT_EQ(read_text(path + ".bak"), "<missing>");
  ASSERT_TRUE(plat_write_file_atomic(path, "second!", 7));
  EXPECT_EQ(read_text(path), "second!");
  EXPECT_EQ(read_text(path + ".bak"), "first");
  EXPECT_FALSE(plat_is_regular_file(path + ".tmp"));
}

TEST(PlatformFs, AtomicWriteIntoMissingDirectoryFailsAndLeavesNothing) {
  TempDir tmp;
  const std::string dir = tmp.path();
  std::string path = plat_path_join(dir, "no/such/dir/file");
  EXPECT_FALSE(plat_write_file_atomic(path, "x", 1));
  EXPECT_FALSE(plat_is_regular_file(path));
}

TEST(PlatformFs, ReadRefusesDirectoriesAndOversizedFiles) {
  TempDir tmp;
  const std::string dir = tmp.path();
  std::vector<uint8_t> out;
  EXPECT_FALSE(plat_read_file(dir, out));
  std::string path = plat_path_join(dir, "f");
  ASSERT_TRUE(plat_write_file_atomic(path, "12345", 5, false));
  EXPECT_FALSE(plat_read_file(path, out, 4));
  EXPECT_TRUE(plat_read_file(path, out, 5));
  EXPECT_EQ(out.size(), 5u);
}

TEST(PlatformFs, MkdirPAndSameFile) {
  TempDir tmp;
  const std::string dir = tmp.path();
  std::string deep = plat_path_join(dir, "a/b/c");
  EXPECT_TRUE(plat_mkdir_p(deep));
  EXPECT_TRUE(plat_is_directory(deep));
  std::string f = plat_path_join(deep, "x");
  ASSERT_TRUE(plat_write_file_atomic(f, "x", 1, false));
  EXPECT_TRUE(plat_same_file(f, dir + "/a/b/../b/c/x"));
  EXPECT_FALSE(plat_same_file(f, deep));
}

TEST(PlatformFs, WholeFileWriteTruncatesOrRefusesAnExistingName) {
  TempDir tmp;
  const std::string path = plat_path_join(tmp.path(), "out.bin");
  EXPECT_EQ(plat_write_whole_file(path, "longer text", 11, PlatCreateMode::Truncate, true),
            PlatWriteStage::Ok);
  EXPECT_EQ(plat_write_whole_file(path, "short", 5, PlatCreateMode::Truncate, false),
            PlatWriteStage::Ok);
  EXPECT_EQ(read_text(path), "short");
  // NewOnly never writes over an existing file, nor through a link to one.
  EXPECT_EQ(plat_write_whole_file(path, "other", 5, PlatCreateMode::NewOnly, false),
            PlatWriteStage::Open);
  EXPECT_EQ(read_text(path), "short");
  const std::string link = plat_path_join(tmp.path(), "link.bin");
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  EXPECT_EQ(plat_write_whole_file(link, "other", 5, PlatCreateMode::NewOnly, false),
            PlatWriteStage::Open);
  EXPECT_EQ(read_text(path), "short");
  const std::string fresh = plat_path_join(tmp.path(), "fresh.bin");
  EXPECT_EQ(plat_write_whole_file(fresh, "", 0, PlatCreateMode::NewOnly, true), PlatWriteStage::Ok);
  EXPECT_EQ(read_text(fresh), "");
}
