// Battery saves of the wrong size or kind, and save-state paths that are not
// files: each read ends at once and leaves battery RAM and the machine sound.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "runtime/battery_save.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
#include "support/machine_image.h"

namespace {

void write_file(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

class RobustBattery : public ::testing::Test {
 protected:
  void SetUp() override {
    info_.identity = "robust";
    info_.save_prefix = "save";
    cwd_ = std::make_unique<ScopedCwd>(dir_.path());
    scope_ = std::make_unique<MachineScope>(image_, &info_);
    RtlSetSaveRoot(nullptr);
    RtlEnsureSaveDir();
  }
  void TearDown() override {
    RtlSetSaveRoot(nullptr);
    scope_.reset();
    cwd_.reset();
  }
  TempDir dir_;
  RtlGameInfo info_{};
  MachineImage image_;
  std::unique_ptr<ScopedCwd> cwd_;
  std::unique_ptr<MachineScope> scope_;
};

TEST_F(RobustBattery, FilesOfEverySizeAroundTheBatteryRam) {
  ASSERT_GT(g_sram_size, 0);
  const size_t n = size_t(g_sram_size);
  for (size_t len : {size_t(0), size_t(1), n - 1, n, n + 1, 2 * n, n * 64 + 3}) {
    memset(g_sram, 0x11, n);
    write_file("saves/save.srm", std::string(len, '\x5C'));
    testing::internal::CaptureStderr();
    RtlReadSram();
    testing::internal::GetCapturedStderr();
    const size_t loaded = std::min(len, n);
    for (size_t i = 0; i < n; i++)
      ASSERT_EQ(g_sram[i], i < loaded ? 0x5C : 0x11) << len << " " << i;
  }
}

// Regression: a named pipe at the battery save's path made the read wait for
// a writer forever; a directory there is refused too.
TEST_F(RobustBattery, APipeOrDirectoryIsNoBatterySave) {
  memset(g_sram, 0x22, size_t(g_sram_size));
  ASSERT_EQ(mkfifo("saves/save.srm", 0600), 0);
  testing::internal::CaptureStderr();
  RtlReadSram();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error reading saves/save.srm"),
            std::string::npos);
  ASSERT_EQ(remove("saves/save.srm"), 0);
  ASSERT_TRUE(plat_mkdir_p("saves/save.srm"));
  testing::internal::CaptureStderr();
  RtlReadSram();
  testing::internal::GetCapturedStderr();
  for (int i = 0; i < g_sram_size; i++) ASSERT_EQ(g_sram[i], 0x22) << i;
}

// Regression: loading a state from a named pipe (and every other whole-file
// read through the platform layer) waited for a writer forever.
TEST_F(RobustBattery, AStateFileThatIsAPipeIsRefused) {
  ASSERT_EQ(mkfifo("pipe.sav", 0600), 0);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RtlLoadSnapshot("pipe.sav"));
  testing::internal::GetCapturedStdout();
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(plat_read_file("pipe.sav", bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
