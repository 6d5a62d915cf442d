// Interpreter samplers and their reports. The switches are read once per process,
// so each case runs in a fresh child process (threadsafe death-test style).
#include "interp/interp_counters.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_machine.h"

namespace {

class InterpCountersChild : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

uint32_t bucket_of(uint32_t pc24) {
  return uint32_t(pc24 * 0x9E3779B1u) >> 20;
}

// Eight idle steps at pc24 make exactly one sample there.
void sample_at(TestMachine &m, uint32_t pc24) {
  m.cpu.stopped = 1;
  m.cpu.reg_pb = uint8_t(pc24 >> 16);
  m.cpu.reg_pc = uint16_t(pc24);
  for (int i = 0; i < 8; i++) m.step();
}

TEST_F(InterpCountersChild, PhaseSamplerIsOnWheneverTheVariableExists) {
  // A second address hashing to the same bucket as $00:8000.
  uint32_t twin = 0x008001;
  while (bucket_of(twin) != bucket_of(0x008000)) twin++;
  std::string twin_hex;
  char buf[16];
  snprintf(buf, sizeof buf, "%06X", twin);
  twin_hex = buf;
  EXPECT_EXIT(
      {
        setenv("VIDIDUDURAV_PHASE_MS", "0", 1);
        TestMachine m;
        interp816_perf_dump();  // nothing sampled yet: header only
        sample_at(m, 0x008000);
        sample_at(m, twin);
        sample_at(m, 0x7E1234);
        interp816_perf_dump();
        interp816_perf_dump();  // cleared
        exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^\\[phase\\] top interp PCs \\(sampled 0\\):\n"
      "\\[phase\\] top interp PCs \\(sampled 3\\):\n"
      "  \\$" +
          twin_hex +
          "  2 \\(66\\.7%\\)\n"
          "  \\$7E1234  1 \\(33\\.3%\\)\n"
          "\\[phase\\] top interp PCs \\(sampled 0\\):\n$");
}

TEST_F(InterpCountersChild, PhaseSamplerOffWithoutTheVariable) {
  EXPECT_EXIT(
      {
        unsetenv("VIDIDUDURAV_PHASE_MS");
        TestMachine m;
        sample_at(m, 0x008000);
        interp816_perf_dump();
        exit(0);
      },
      ::testing::ExitedWithCode(0), "^\\[phase\\] top interp PCs \\(sampled 0\\):\n$");
}

void run_nops(int count) {
  TestMachine m;
  for (int i = 0; i < count; i++) m.put8(0x8000 + uint32_t(i), 0xEA);
  m.cpu.reg_pc = 0x8000;
  for (int i = 0; i < count; i++) m.step();
}

TEST_F(InterpCountersChild, OpcodeHistogramOffForZeroOrEmpty) {
  for (const char *value : {"0", ""}) {
    EXPECT_EXIT(
        {
          setenv("VIDIDUDURAV_INTERP_OPCODE_HIST", value, 1);
          run_nops(200);
          interp816_opcode_hist_dump();
          exit(0);
        },
        ::testing::ExitedWithCode(0), "^\\[opcode_hist\\] samples=0 totalhost_ns=0\n$")
        << "value '" << value << "'";
  }
}

TEST_F(InterpCountersChild, OpcodeHistogramTimesOneInstructionIn64) {
  EXPECT_EXIT(
      {
        setenv("VIDIDUDURAV_INTERP_OPCODE_HIST", "1", 1);
        run_nops(129);  // the 1st, 65th and 129th are timed
        interp816_opcode_hist_dump();
        interp816_opcode_hist_dump();
        exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^\\[opcode_hist\\] samples=3 totalhost_ns=[0-9]+\n"
      "  op=EA cnt=3 tot_ns=[0-9]+ avg=[0-9]+ \\([0-9.]+%\\)\n"
      "\\[opcode_hist\\] samples=0 totalhost_ns=0\n$");
}

TEST(InterpCounters, HostClockIsMonotonicNanoseconds) {
  uint64_t a = vididudurav_host_now_ns();
  uint64_t b = vididudurav_host_now_ns();
  EXPECT_GT(a, 0u);
  EXPECT_GE(b, a);
}

}  // namespace
