// Write-log diagnostics: the scoped log opened by the call stack, the address
// watch with its line cap and source tag, and the halt on a work-RAM byte.
#include "runtime/wlog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "support/console_fixture.h"

namespace {

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class WriteLog : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *v : kVars) unsetenv(v);
    path_ = ::testing::TempDir() + "wlog_test_" + std::to_string(getpid()) + ".txt";
    wlog_reconfigure();
    revoze_stack_reset();
  }
  void TearDown() override {
    for (const char *v : kVars) unsetenv(v);
    wlog_reconfigure();
    revoze_stack_reset();
    std::remove(path_.c_str());
  }
  static constexpr const char *kVars[] = {"VIDIDUDURAV_WLOG",       "VIDIDUDURAV_WLOG_MAXCALLS",
                                          "VIDIDUDURAV_WLOG_ADDR",  "VIDIDUDURAV_WLOG_ADDR_CAP",
                                          "VIDIDUDURAV_WLOG_STATE", "VIDIDUDURAV_WLOG_ADDR_HALT"};
  std::string path_;
  ConsoleFixture console_;
};

TEST_F(WriteLog, OffAfterTheFirstWriteWhenNothingIsConfigured) {
  cpu_write8(&g_cpu, 0x7E, 0, 1);
  EXPECT_EQ(g_wlog_hot, 0);
  EXPECT_FALSE(wlog_scope_available());
}

TEST_F(WriteLog, ScopeOpenedByTheCallStack) {
  setenv("VIDIDUDURAV_WLOG", path_.c_str(), 1);
  setenv("VIDIDUDURAV_WLOG_MAXCALLS", "1", 1);
  g_cpu.A = 0x1234;
  g_cpu.DB = 0x7E;
  cpu_write8(&g_cpu, 0x7E, 0x0001, 0x11);  // no scope yet: not logged
  RevozeStackPush("Other_M1X1");
  RevozeStackPush("vram_payload_handler_M1X1");
  EXPECT_EQ(g_wlog_aot_slot, 1);
  cpu_write8(&g_cpu, 0x7E, 0x2000, 0xAB);
  cpu_write16(&g_cpu, 0x00, 0x0100, 0xBEEF);
  RevozeStackPop();
  EXPECT_EQ(g_wlog_aot_slot, -1);
  RevozeStackPush("vram_payload_handler_M0X0");  // MAXCALLS reached
  EXPECT_EQ(g_wlog_aot_slot, -1);
  cpu_write8(&g_cpu, 0x7E, 0x2001, 0xCD);
  RevozeStackPop();
  RevozeStackPop();
  EXPECT_EQ(read_file(path_),
            "# CALL 0 vram_payload_handler_M1X1 A=1234 X=0000 Y=0000 M=1 Xf=1 DB=7E PB=00\n"
            "7E:2000=AB w1\n"
            "00:0100=BEEF w2\n"
            "# EXIT 0 A=1234 X=0000 Y=0000 M=1 Xf=1 DB=7E\n");
}

TEST_F(WriteLog, AddressWatchWithCapAndSource) {
  const std::string range = "1000:10ff:" + path_;
  setenv("VIDIDUDURAV_WLOG_ADDR", range.c_str(), 1);
  setenv("VIDIDUDURAV_WLOG_ADDR_CAP", "0x3", 1);
  vexal_frame_counter = 12;
  g_last_revoze_func = "Writer_M1X1";
  cpu_write8(&g_cpu, 0x7E, 0x1010, 0x05);
  cpu_write8(&g_cpu, 0x7E, 0x2010, 0x06);  // outside the range
  cpu_write16(&g_cpu, 0x00, 0x10FF, 0x0A0B);
  wlog_addr_note_direct(0x11000, 0x42, "wmdata");
  wlog_addr_note_direct(0x01001, 0x43, "wmdata");  // past the cap
  vexal_frame_counter = 0;
  EXPECT_EQ(read_file(path_),
            "f12     7E:1010=05 w1 Writer_M1X1\n"
            "f12     00:10FF=0A0B w2 Writer_M1X1\n"
            "f12     7F:1000=42 w1 Writer_M1X1 via=wmdata\n");
}

TEST_F(WriteLog, HaltOnAWorkRamByte) {
  setenv("VIDIDUDURAV_WLOG_ADDR_HALT", "10123:80", 1);
  cpu_write8(&g_cpu, 0x7F, 0x0123, 0x7F);  // below the minimum
  cpu_write8(&g_cpu, 0x7E, 0x0123, 0xFF);  // another offset
  EXPECT_EXIT(cpu_write16(&g_cpu, 0x7F, 0x0122, 0x8000), ::testing::ExitedWithCode(42),
              "\\[wlog_addr\\] HALT: write of 80 to g_ram\\[10123\\]");
}

}  // namespace
