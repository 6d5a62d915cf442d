#include "host/audio_trace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "runtime/common_rtl.h"

namespace {

class AudioTrace : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VIDIDUDURAV_AUDIO_STATS");
    audio_trace_set_clock_ms([] { return uint64_t(0); });
    audio_trace_set_beam_probe(nullptr);
    audio_trace_reset();
  }
  void TearDown() override {
    audio_trace_set_clock_ms(nullptr);
    audio_trace_set_beam_probe(nullptr);
    unsetenv("VIDIDUDURAV_AUDIO_STATS");
    audio_trace_reset();
  }
  static std::vector<uint64_t> stats() {
    std::vector<uint64_t> s(kAudioTraceStatSlots);
    audio_trace_get_stats(s.data());
    return s;
  }
  static std::vector<AudioTracePortEvent> port_events() {
    std::vector<AudioTracePortEvent> out(kAudioTracePortRing);
    uint64_t oldest, total;
    uint32_t n = audio_trace_copy_port_events(0, kAudioTracePortRing, out.data(), &oldest, &total);
    out.resize(n);
    return out;
  }
  static std::vector<AudioTraceEvent> events() {
    std::vector<AudioTraceEvent> out(kAudioTraceEventRing);
    uint64_t oldest;
    out.resize(audio_trace_copy_events(0, kAudioTraceEventRing, out.data(), &oldest));
    return out;
  }
};

TEST_F(AudioTrace, SoundCpuPollingRecordsOneReadPerFreshValue) {
  audio_trace_on_cpu_port_write(0, 0x11);
  audio_trace_on_cpu_port_apply(0, 0x11);
  for (int i = 0; i < 50; i++) audio_trace_on_spc_port_read(0, 0x11);
  audio_trace_on_cpu_port_apply(0, 0x11);  // same value, written again: fresh once more
  for (int i = 0; i < 50; i++) audio_trace_on_spc_port_read(0, 0x11);
  audio_trace_on_spc_port_read(0, 0x12);  // a changed value is always recorded

  auto s = stats();
  EXPECT_EQ(s[kAtsSpcPortReads], 101u);
  EXPECT_EQ(s[kAtsSpcPortReadsRecorded], 3u);
  auto p = port_events();
  ASSERT_EQ(p.size(), 6u);
  const uint8_t want[] = {kAudioEvCpuWrite, kAudioEvCpuApply, kAudioEvSpcRead,
                          kAudioEvCpuApply, kAudioEvSpcRead,  kAudioEvSpcRead};
  for (size_t i = 0; i < p.size(); i++) EXPECT_EQ(p[i].type, want[i]) << i;
  EXPECT_EQ(p[5].value, 0x12);
}

TEST_F(AudioTrace, MainCpuReadsAndSoundWritesAreFiltered) {
  // Ports are taken modulo 4.
  audio_trace_on_spc_port_write(6, 0x00);  // equal to the last written (0): not recorded
  audio_trace_on_spc_port_write(2, 0x42);
  audio_trace_on_spc_port_write(2, 0x42);
  for (int i = 0; i < 10; i++) audio_trace_on_cpu_port_read(2, 0x42);
  auto s = stats();
  EXPECT_EQ(s[kAtsSpcPortWrites], 3u);
  EXPECT_EQ(s[kAtsCpuPortReadsRecorded], 1u);
  auto p = port_events();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].type, kAudioEvSpcWrite);
  EXPECT_EQ(p[0].port, 2);
  EXPECT_EQ(p[1].type, kAudioEvCpuRead);
}

TEST_F(AudioTrace, OverwritingAnUnreadValueCountsPerPort) {
  audio_trace_on_cpu_port_apply(1, 5);
  audio_trace_on_cpu_port_apply(1, 6);  // 5 not read yet
  audio_trace_on_cpu_port_apply(1, 0);  // 6 not read yet
  audio_trace_on_cpu_port_apply(1, 7);  // the unread 0 does not count
  audio_trace_on_spc_port_read(1, 7);
  audio_trace_on_cpu_port_apply(1, 8);
  auto s = stats();
  EXPECT_EQ(s[kAtsPortOverwrite0 + 1], 2u);
  EXPECT_EQ(s[kAtsPortOverwrite0 + 0] + s[kAtsPortOverwrite0 + 2] + s[kAtsPortOverwrite0 + 3], 0u);
}

TEST_F(AudioTrace, PortEventsCarryFrameAndBeam) {
  audio_trace_on_cpu_port_write(3, 0x99);
  audio_trace_set_beam_probe([](int *v, int *h) -> uint16_t {
    *v = 225;
    *h = 1024;
    return 1024;
  });
  const int saved = vexal_frame_counter;
  vexal_frame_counter = 77;
  audio_trace_on_sample(0, 0, 0, 1);
  audio_trace_on_cpu_port_write(3, 0x9A);
  vexal_frame_counter = saved;
  auto p = port_events();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].scanline, 0);
  EXPECT_EQ(p[0].hclock, 0);
  EXPECT_EQ(p[1].scanline, 225);
  EXPECT_EQ(p[1].hclock, 1024);
  EXPECT_EQ(p[1].frame, 77u);
  EXPECT_EQ(p[1].sample, 1u);
  auto e = events();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].type, kAudioEvCpuWrite);
  EXPECT_EQ(e[1].index, 3);
  EXPECT_EQ(e[1].value, 0x9A);
  EXPECT_EQ(e[1].aux, 77u);
}

TEST_F(AudioTrace, DropRunsAreOneEventEach) {
  audio_trace_set_producer(1);
  for (int i = 0; i < 100; i++) audio_trace_on_sample(1000, 0, 1, 4096);
  audio_trace_on_sample(0, 0, 0, 4096);
  for (int i = 0; i < 3; i++) audio_trace_on_sample(10, -10, 1, 4096);
  audio_trace_on_reg_write(0x4C, 0x01);  // closes the run
  audio_trace_on_sample(0, 0, 1, 4096);
  auto s = stats();
  EXPECT_EQ(s[kAtsDropped], 104u);
  EXPECT_EQ(s[kAtsDropRuns], 3u);
  EXPECT_EQ(s[kAtsDroppedAudible], 100u);
  EXPECT_EQ(s[kAtsProduced], 105u);
  EXPECT_EQ(s[kAtsProducedCpu], 105u);
  EXPECT_EQ(s[kAtsKeyOns], 1u);
  auto e = events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].type, kAudioEvDropRun);
  EXPECT_EQ(e[0].aux, 100u);
  EXPECT_EQ(e[0].producer, 1);
  EXPECT_EQ(e[1].aux, 3u);
  EXPECT_EQ(e[1].sample, 101u);
  EXPECT_EQ(e[2].type, kAudioEvDspWrite);
  EXPECT_EQ(e[3].aux, 1u);
}

TEST_F(AudioTrace, DropRunWhoseEventLeftTheRingStartsAnew) {
  audio_trace_on_sample(0, 0, 1, 0);
  // Port writes do not close a drop run but push its event out of the ring.
  for (uint32_t i = 0; i < kAudioTraceEventRing; i++) audio_trace_on_cpu_port_write(0, 1);
  audio_trace_on_sample(0, 0, 1, 0);
  auto s = stats();
  EXPECT_EQ(s[kAtsDropRuns], 2u);
  std::vector<AudioTraceEvent> e(kAudioTraceEventRing);
  uint64_t oldest;
  ASSERT_EQ(audio_trace_copy_events(0, kAudioTraceEventRing, e.data(), &oldest),
            kAudioTraceEventRing);
  EXPECT_EQ(oldest, 2u);
  // The port event that took the run's slot keeps its frame number.
  EXPECT_EQ(e[kAudioTraceEventRing - 2].type, kAudioEvCpuWrite);
  EXPECT_EQ(e[kAudioTraceEventRing - 1].type, kAudioEvDropRun);
  EXPECT_EQ(e[kAudioTraceEventRing - 1].aux, 1u);
}

TEST_F(AudioTrace, CopyStartsAtTheOldestAvailable) {
  for (int i = 0; i < 20000; i++) audio_trace_on_reg_write(uint8_t(i), 0);
  std::vector<AudioTraceEvent> e(10);
  uint64_t oldest = 0;
  EXPECT_EQ(audio_trace_copy_events(5, 10, e.data(), &oldest), 10u);
  EXPECT_EQ(oldest, 20000u - kAudioTraceEventRing);
  EXPECT_EQ(e[0].index, uint8_t(oldest));
  EXPECT_EQ(audio_trace_copy_events(19995, 10, e.data(), &oldest), 5u);
  EXPECT_EQ(e[4].index, uint8_t(19999));
  EXPECT_EQ(audio_trace_copy_events(30000, 10, e.data(), nullptr), 0u);
}

TEST_F(AudioTrace, ConsumesUnderflowsAndPacing) {
  EXPECT_EQ(audio_trace_consume_quantum(), 534u);
  audio_trace_on_consume(0, 400, 100);
  EXPECT_EQ(audio_trace_consume_quantum(), 534u);
  audio_trace_on_consume(0, 800, 50);
  EXPECT_EQ(audio_trace_consume_quantum(), 800u);
  audio_trace_on_output_underflow(0, 33);
  audio_trace_on_output_priming(12);
  audio_trace_on_fast_forward_discard(90, 7);
  audio_trace_on_pace(1, 10);
  audio_trace_on_pace(0, 5);
  audio_trace_on_guest_sync(1, 17088);
  audio_trace_on_guest_sync(0, 3);
  audio_trace_on_sample(0, 0, 0, 3000);
  auto s = stats();
  EXPECT_EQ(s[kAtsConsumed], 1200u);
  EXPECT_EQ(s[kAtsConsumeCalls], 2u);
  EXPECT_EQ(s[kAtsUnderflows], 1u);
  EXPECT_EQ(s[kAtsMissingFrames], 33u);
  EXPECT_EQ(s[kAtsPriming], 1u);
  EXPECT_EQ(s[kAtsFastForwardDiscarded], 90u);
  EXPECT_EQ(s[kAtsPaceCycles], 15u);
  EXPECT_EQ(s[kAtsPaceSteps], 2u);
  EXPECT_EQ(s[kAtsPaceWaited], 0u);
  EXPECT_EQ(s[kAtsSyncCycles], 17088u);
  EXPECT_EQ(s[kAtsUnsyncCycles], 3u);
  EXPECT_EQ(uint32_t(s[kAtsOccupancy]), 3000u);  // high-water mark
  EXPECT_EQ(uint32_t(s[kAtsOccupancy] >> 32), 3000u);
  audio_trace_on_consume(0, 1, 20);
  EXPECT_EQ(audio_trace_copy_events(0, 0, nullptr, nullptr), 0u);
  s = stats();
  EXPECT_EQ(uint32_t(s[kAtsOccupancy]), 3000u);
  EXPECT_EQ(uint32_t(s[kAtsOccupancy] >> 32), 20u);
  uint64_t produced, consumed;
  audio_trace_sample_clocks(&produced, &consumed);
  EXPECT_EQ(produced, 1u);
  EXPECT_EQ(consumed, 1201u);
  audio_trace_sample_clocks(nullptr, nullptr);
}

TEST_F(AudioTrace, DivergenceAndFirstMismatch) {
  EXPECT_DOUBLE_EQ(audio_trace_on_shadow_div(3, -4), 12.5);
  EXPECT_DOUBLE_EQ(audio_trace_on_shadow_div(1, 1), 13.5);
  EXPECT_DOUBLE_EQ(audio_trace_on_faithful_div(-2), 4);
  EXPECT_DOUBLE_EQ(audio_trace_on_echo_div(0.5), 0.25);
  EXPECT_EQ(audio_trace_on_brr_compare(1, 2, 3, 100, 100, 0, 0), 100);
  EXPECT_EQ(audio_trace_on_brr_compare(0xBEEF, 0x12, 0x34, -5, 32763, -1, 7), 32763);
  EXPECT_EQ(audio_trace_on_brr_compare(9, 9, 9, 0, 1, 0, 0), 1);  // not captured again
  auto s = stats();
  double d;
  memcpy(&d, &s[kAtsShadowDivMax], sizeof d);
  EXPECT_DOUBLE_EQ(d, 4);
  EXPECT_EQ(s[kAtsShadowDivCount], 2u);
  EXPECT_EQ(s[kAtsBrrCount], 3u);
  memcpy(&d, &s[kAtsBrrMax], sizeof d);
  EXPECT_DOUBLE_EQ(d, 32768.0 / 32768.0);
  EXPECT_EQ(uint32_t(s[kAtsBrrFirst]), 1u);
  EXPECT_EQ(uint16_t(s[kAtsBrrFirst] >> 32), 0xBEEF);
  EXPECT_EQ(uint8_t(s[kAtsBrrFirst] >> 48), 0x12);
  EXPECT_EQ(uint8_t(s[kAtsBrrFirst] >> 56), 0x34);
  EXPECT_EQ(int32_t(uint32_t(s[kAtsBrrFirstValues])), -5);
  EXPECT_EQ(int32_t(s[kAtsBrrFirstValues] >> 32), 32763);
  EXPECT_EQ(int32_t(uint32_t(s[kAtsBrrFirstContext])), -1);
  EXPECT_EQ(int32_t(s[kAtsBrrFirstContext] >> 32), 7);
}

uint64_t g_fake_ms;

TEST_F(AudioTrace, StatisticsLineOnceASecond) {
  setenv("VIDIDUDURAV_AUDIO_STATS", "1", 1);
  audio_trace_reset();
  g_fake_ms = 5000;
  audio_trace_set_clock_ms([] { return g_fake_ms; });
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3200; i++) {
    audio_trace_on_sample(0, 0, 0, 10);
    if (i % 32 == 31) g_fake_ms += 1;  // 100 ms in all: no second line yet
  }
  g_fake_ms += 1000;
  audio_trace_on_sample(0, 0, 0, 20);
  audio_trace_on_sample(0, 0, 0, 20);
  std::string err = testing::internal::GetCapturedStderr();
  const std::string header =
      "# ms produced consumed dropped dropped_audible drop_runs underflows consume_calls "
      "occupancy hiwater prod_cpu prod_audio missing_frames priming\n";
  ASSERT_EQ(err.rfind(header, 0), 0u) << err;
  EXPECT_EQ(err.find(header, 1), std::string::npos);
  EXPECT_EQ(err.substr(header.size()),
            "5000 1 0 0 0 0 0 0 10 10 0 0 0 0\n"
            "6100 3201 0 0 0 0 0 0 20 20 0 0 0 0\n");
  EXPECT_EQ(stats()[kAtsSnaps], 2u);
  std::vector<AudioTraceSnap> snaps(4);
  uint64_t oldest;
  ASSERT_EQ(audio_trace_copy_snaps(0, 4, snaps.data(), &oldest), 2u);
  EXPECT_EQ(snaps[1].wall_ms, 6100u);
  EXPECT_EQ(snaps[1].produced, 3201u);
  EXPECT_EQ(snaps[1].occupancy, 20u);
}

TEST_F(AudioTrace, StatisticsLineToAFile) {
  TempDir dir;
  setenv("VIDIDUDURAV_AUDIO_STATS", dir.file("stats.txt").c_str(), 1);
  audio_trace_reset();
  audio_trace_set_clock_ms([] { return uint64_t(2000); });
  audio_trace_on_sample(0, 0, 0, 1);
  audio_trace_reset();  // closes the file
  std::string text = dir.read("stats.txt");
  EXPECT_EQ(text.rfind("# ms produced", 0), 0u);
  EXPECT_NE(text.find("\n2000 1 0 0"), std::string::npos) << text;
}

TEST_F(AudioTrace, WavOfTheLastRingFull) {
  for (int i = 0; i < 100000; i++) audio_trace_on_sample(int16_t(i), int16_t(-i), 0, 0);
  TempDir dir;
  uint64_t start = 0;
  uint32_t n = 0;
  ASSERT_EQ(audio_trace_dump_wav(dir.file("a.wav").c_str(), 0, 0, &start, &n), 0);
  EXPECT_EQ(start, 100000u - 65536u);
  EXPECT_EQ(n, 65536u);
  std::string w = dir.read("a.wav");
  ASSERT_EQ(w.size(), 44u + 262144u);
  auto le32 = [&](size_t o) {
    return uint32_t(uint8_t(w[o])) | uint32_t(uint8_t(w[o + 1])) << 8 |
           uint32_t(uint8_t(w[o + 2])) << 16 | uint32_t(uint8_t(w[o + 3])) << 24;
  };
  EXPECT_EQ(w.substr(0, 4), "RIFF");
  EXPECT_EQ(le32(4), 36u + 262144u);
  EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le32(16), 16u);
  EXPECT_EQ(le32(20), 0x00020001u);  // PCM, 2 channels
  EXPECT_EQ(le32(24), 32040u);
  EXPECT_EQ(le32(28), 128160u);
  EXPECT_EQ(le32(32), 0x00100004u);  // block align 4, 16 bits
  EXPECT_EQ(w.substr(36, 4), "data");
  EXPECT_EQ(le32(40), 262144u);
  EXPECT_EQ(le32(44), uint32_t(uint16_t(34464)) | uint32_t(uint16_t(-34464)) << 16);

  // A window inside the ring, clipped at the end; a negative start means the oldest.
  ASSERT_EQ(audio_trace_dump_wav(dir.file("b.wav").c_str(), 99990, 100, &start, &n), 0);
  EXPECT_EQ(start, 99990u);
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(dir.read("b.wav").size(), 44u + 40u);
  ASSERT_EQ(audio_trace_dump_wav(dir.file("c.wav").c_str(), -1, 3, &start, &n), 0);
  EXPECT_EQ(start, 100000u - 65536u);
  EXPECT_EQ(n, 3u);
  ASSERT_EQ(audio_trace_dump_wav(dir.file("d.wav").c_str(), 5, 3, &start, &n), 0);
  EXPECT_EQ(start, 100000u - 65536u);  // long gone: starts at the oldest
}

TEST_F(AudioTrace, WavFailures) {
  uint64_t start = 9;
  uint32_t n = 9;
  EXPECT_EQ(audio_trace_dump_wav(nullptr, 0, 0, &start, &n), -1);
  EXPECT_EQ(audio_trace_dump_wav("", 0, 0, &start, &n), -1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(audio_trace_dump_wav("/nonexistent-dir/x.wav", 0, 0, &start, &n), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "audio_trace_dump_wav: cannot open /nonexistent-dir/x.wav\n");
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(n, 0u);
  // A file size limit makes the write fail: the partial file is removed.
  TempDir limited;
  const std::string path = limited.file("short.wav");
  for (int i = 0; i < 2000; i++) audio_trace_on_sample(1, 1, 0, 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{100, 100};
    setrlimit(RLIMIT_FSIZE, &lim);
    freopen("/dev/null", "w", stderr);
    _exit(audio_trace_dump_wav(path.c_str(), 0, 0, nullptr, nullptr) == -1 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(plat_is_regular_file(path));
  // An empty trace writes a header-only file.
  audio_trace_reset();
  TempDir dir;
  ASSERT_EQ(audio_trace_dump_wav(dir.file("e.wav").c_str(), 0, 0, &start, &n), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(dir.read("e.wav").size(), 44u);
}

TEST(AudioTraceClock, WallClocksAdvance) {
  uint64_t ns = audio_trace_wall_ns();
  uint64_t ms = audio_trace_wall_ms();
  EXPECT_GE(audio_trace_wall_ns(), ns);
  EXPECT_NEAR(double(ms), double(ns / 1000000), 5.0);
}

}  // namespace
