// Battery save, save roots, slot names, migration and slot save/load.
#include "runtime/battery_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/fs.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "support/machine_image.h"

namespace {

void write_file(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// Each test runs in its own temporary directory with a machine built around an
// image with 8 KiB of battery RAM.
class Battery : public ::testing::Test {
 protected:
  void SetUp() override {
    info_.identity = "brymo";
    info_.save_prefix = "save";
    cwd_ = std::make_unique<ScopedCwd>(dir_.path());
    scope_ = std::make_unique<MachineScope>(image_, &info_);
    RtlSetSaveRoot(nullptr);
    RtlSetQuickSaveRoot(nullptr);
  }
  void TearDown() override {
    RtlSetSaveRoot(nullptr);
    RtlSetQuickSaveRoot(nullptr);
    scope_.reset();
    cwd_.reset();
  }
  std::string sram_bytes() const {
    return std::string(reinterpret_cast<const char *>(g_sram), size_t(g_sram_size));
  }

  TempDir dir_;
  RtlGameInfo info_{};
  MachineImage image_;
  std::unique_ptr<ScopedCwd> cwd_;
  std::unique_ptr<MachineScope> scope_;
};

TEST(SaveRoots, RootsAreNormalised) {
  struct Case {
    const char *in;
    const char *out;
  };
  const Case cases[] = {{"/", "/"},         {"a//", "a"},  {"", "saves"},
                        {nullptr, "saves"}, {"x\\/", "x"}, {"saves/profile2/", "saves/profile2"}};
  for (const Case &k : cases) {
    RtlSetSaveRoot(k.in);
    EXPECT_STREQ(RtlSaveRoot(), k.out) << (k.in ? k.in : "(null)");
  }
  RtlSetSaveRoot(std::string(200, 'r').c_str());
  EXPECT_EQ(strlen(RtlSaveRoot()), 95u);
  RtlSetQuickSaveRoot(nullptr);
  EXPECT_STREQ(RtlQuickSaveRoot(), "");
  RtlSetSaveRoot(nullptr);
}

TEST_F(Battery, SlotPathsFollowPrefixIdentityAndQuickRoot) {
  char buf[128];
  RtlSaveSlotPath(3, buf, sizeof buf);
  EXPECT_STREQ(buf, "saves/save3.sav");
  RtlSaveSlotPath(kQuickSaveSlot, buf, sizeof buf);
  EXPECT_STREQ(buf, "saves/savequick.sav");
  RtlSetQuickSaveRoot("q");
  EXPECT_EQ(RtlSaveSlotPath(kQuickSaveSlot, buf, sizeof buf), int(strlen("q/savequick.sav")));
  EXPECT_STREQ(buf, "q/savequick.sav");
  info_.save_prefix = nullptr;
  RtlSaveSlotPath(kQuickSaveSlot, buf, sizeof buf);
  EXPECT_STREQ(buf, "q/brymo_quick.sav");
  RtlSaveSlotPath(4, buf, sizeof buf);
  EXPECT_STREQ(buf, "saves/brymo_save4.sav");
  info_.identity = nullptr;
  RtlSaveSlotPath(4, buf, sizeof buf);
  EXPECT_STREQ(buf, "saves/save4.sav");
  RtlSaveSlotPath(kQuickSaveSlot, buf, sizeof buf);
  EXPECT_STREQ(buf, "q/quick.sav");
  RtlSramFilePath(buf, sizeof buf);
  EXPECT_STREQ(buf, "saves/save.srm");
}

TEST_F(Battery, EnsureSaveDirCreatesSavesFirst) {
  RtlSetSaveRoot("saves/profile2");
  RtlSetQuickSaveRoot("quick");
  RtlEnsureSaveDir();
  EXPECT_TRUE(plat_is_directory("saves"));
  EXPECT_TRUE(plat_is_directory("saves/profile2"));
  EXPECT_TRUE(plat_is_directory("quick"));
  RtlEnsureSaveDir();  // existing directories are fine
}

TEST_F(Battery, ReadingAShortFileReportsItAndLeavesTheRestZero) {
  RtlEnsureSaveDir();
  write_file("saves/save.srm", std::string(100, '\x7A'));
  testing::internal::CaptureStderr();
  RtlReadSram();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error reading saves/save.srm"),
            std::string::npos);
  EXPECT_EQ(g_sram[99], 0x7A);
  for (int i = 100; i < g_sram_size; i++) ASSERT_EQ(g_sram[i], 0) << i;
}

TEST_F(Battery, MissingFileLeavesBatteryRamAlone) {
  g_sram[3] = 9;
  RtlReadSram();
  EXPECT_EQ(g_sram[3], 9);
}

TEST_F(Battery, WritingCreatesTheFileThenKeepsTheOldOneAsBak) {
  g_sram[0] = 1;
  ASSERT_EQ(RtlWriteSram(), 1);
  EXPECT_EQ(read_text_file("saves/save.srm"), sram_bytes());
  EXPECT_FALSE(plat_is_regular_file("saves/save.srm.bak"));
  EXPECT_FALSE(plat_is_regular_file("saves/save.srm.tmp"));
  const std::string first = sram_bytes();
  g_sram[0] = 2;
  ASSERT_EQ(RtlTryWriteSram(), 1);
  EXPECT_EQ(read_text_file("saves/save.srm.bak"), first);
  EXPECT_EQ(read_text_file("saves/save.srm"), sram_bytes());
  // And it reads back.
  memset(g_sram, 0, size_t(g_sram_size));
  RtlReadSram();
  EXPECT_EQ(g_sram[0], 2);
}

// Each step of the crash-safe write that can fail reports itself in one line
// and leaves the previous battery save and no temporary file behind.
TEST_F(Battery, AFailedWriteNamesTheStepAndKeepsThePreviousSave) {
  struct Case {
    const char *blocker;  // made a non-empty directory before the write
    bool previousSave;    // a save.srm exists before the write
    const char *message;
  };
  const Case cases[] = {
      {"saves/save.srm.tmp", true, "Unable to write saves/save.srm.tmp\n"},
      {"saves/save.srm.bak", true, "Unable to rotate saves/save.srm to saves/save.srm.bak\n"},
      {"saves/save.srm", false, "Unable to publish saves/save.srm\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.blocker);
    std::filesystem::remove_all("saves");
    std::string first;
    if (c.previousSave) {
      g_sram[0] = 1;
      ASSERT_EQ(RtlWriteSram(), 1);
      first = sram_bytes();
      plat_remove("saves/save.srm.bak");
    }
    ASSERT_TRUE(plat_mkdir_p(std::string(c.blocker) + "/keep"));
    g_sram[0] = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RtlWriteSram(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    if (c.previousSave) {
      EXPECT_EQ(read_text_file("saves/save.srm"), first);
    }
    EXPECT_FALSE(plat_is_regular_file("saves/save.srm.tmp"));
    EXPECT_TRUE(plat_is_directory(std::string(c.blocker) + "/keep"));
  }
}

TEST_F(Battery, ImageWriterRefusesBadArguments) {
  EXPECT_EQ(RtlWriteSramImage("", "x", 1), 0);
  EXPECT_EQ(RtlWriteSramImage(nullptr, "x", 1), 0);
  EXPECT_EQ(RtlWriteSramImage("img.bin", nullptr, 1), 0);
  EXPECT_EQ(RtlWriteSramImage("img.bin", "abc", 3), 1);
  EXPECT_EQ(read_text_file("img.bin"), "abc");
}

TEST_F(Battery, LegacyBatterySaveIsMigratedOnce) {
  RtlEnsureSaveDir();
  write_file("saves/brymo.srm", "legacy");
  testing::internal::CaptureStderr();
  RtlMigrateLegacySram("brymo");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "[saves] migrated legacy saves/brymo.srm -> saves/save.srm"),
            std::string::npos);
  EXPECT_EQ(read_text_file("saves/save.srm"), "legacy");
  EXPECT_TRUE(plat_is_regular_file("saves/brymo.srm"));
  write_file("saves/brymo.srm", "changed");
  RtlMigrateLegacySram("brymo");
  EXPECT_EQ(read_text_file("saves/save.srm"), "legacy");
  // Only under the plain root.
  RtlSetSaveRoot("elsewhere");
  RtlMigrateLegacySram("other");
  EXPECT_FALSE(plat_is_regular_file("elsewhere/save.srm"));
}

TEST_F(Battery, SlotSaveAndLoadGoThroughTheSlotFile) {
  g_ram[0x300] = 0x31;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(RtlSaveLoad(1, 3));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("*** Saving slot 3: saves/save3.sav"),
            std::string::npos);
  EXPECT_TRUE(plat_is_regular_file("saves/save3.sav"));
  g_ram[0x300] = 0;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(RtlSaveLoad(0, 3));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("*** Loading slot 3: saves/save3.sav"),
            std::string::npos);
  EXPECT_EQ(g_ram[0x300], 0x31);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RtlSaveLoad(0, 5));
  testing::internal::GetCapturedStdout();
}

}  // namespace
