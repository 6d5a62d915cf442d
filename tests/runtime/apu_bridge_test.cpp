// APU port bridge: guest-cycle stamps, observers, debt catch-up and the direct
// song upload.
#include "runtime/apu_bridge.h"

#include <gtest/gtest.h>

#include "host/audio_trace.h"
#include "hw/apu.h"
#include "hw/spc.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_hw.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

// A host that keeps draining the output ring: the stall check never turns
// wall time into audio debt, so the tests do not depend on how fast they run.
uint32_t s_consumed = 0;
uint32_t busy_consumer() {
  return ++s_consumed;
}

uint64_t s_wall_ms = 0;
uint64_t fake_wall_ms() {
  return s_wall_ms;
}

class ApuBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_timing();
    rtl_apu_set_consumer_probe(busy_consumer);
  }
  void TearDown() override {
    reset_timing();
    rtl_apu_set_consumer_probe(nullptr);
    audio_trace_set_clock_ms(nullptr);
  }
  static void reset_timing() {
    g_apu_frame_time_valid = 0;
    g_extended_frame_timing = 0;
    g_apu_frame_start_master = 0;
    for (uint64_t &v : g_apu_frame_clock) v = 0;
    g_apu_last_sync_cycles = g_apu_pace_cycles_estimate = 0;
    g_apu_last_sync_master = 0;
    g_interp_apu_driving = 0;
    vexal_frame_counter = 0;
  }
  TestConsole c;
};

TEST_F(ApuBridge, GuestCycleStamps) {
  g_apu_frame_time_valid = 1;
  g_apu_frame_start_master = 1000000;
  vexal_frame_counter = 3;
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(1000000 + 178684), 3u * 17088 + 8544);
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(1000000), 3u * 17088);
  // Clamped to the frame's last master clock, and to its start.
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(1000000 + 10 * 357368ull), 3u * 17088 + 17087);
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(5), 3u * 17088);
}

TEST_F(ApuBridge, StampsStayExactBeyond32Bits) {
  g_apu_frame_start_master = 0;
  vexal_frame_counter = 300000;  // 300,000 x 17,088 does not fit 32 bits
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(357367), 300000ull * 17088 + 17087);
  g_extended_frame_timing = 1;
  g_apu_frame_clock[0] = 1ull << 40;
  g_apu_frame_clock[1] = 5000000000ull;
  EXPECT_EQ(rtl_apu_guest_cycle_of_master((1ull << 40) + 357368ull * 1000),
            5000000000ull + 17088ull * 1000);
  EXPECT_EQ(rtl_apu_guest_cycle_of_master(1), 5000000000ull);
}

std::vector<std::pair<uint16_t, uint8_t>> g_seen;
int watch(uint16_t a, uint8_t v) {
  g_seen.emplace_back(a, v);
  return 0;
}
int claim(uint16_t, uint8_t) {
  return 1;
}
int substitute(uint16_t, uint8_t *v) {
  *v = 0xEE;
  return 0;
}
int stop(uint16_t, uint8_t *) {
  return 1;
}

TEST_F(ApuBridge, ObserverRegistration) {
  EXPECT_EQ(RtlAddApuPortObserver(nullptr), 0);
  EXPECT_EQ(RtlAddApuPortObserver(watch), 1);
  EXPECT_EQ(RtlAddApuPortObserver(watch), 1);  // already there
  RtlRemoveApuPortObserver(watch);
  // Eight slots.
  static RtlApuPortObserver fns[9] = {
      [](uint16_t, uint8_t) { return 0; }, [](uint16_t, uint8_t) { return 0; },
      [](uint16_t, uint8_t) { return 0; }, [](uint16_t, uint8_t) { return 0; },
      [](uint16_t, uint8_t) { return 0; }, [](uint16_t, uint8_t) { return 0; },
      [](uint16_t, uint8_t) { return 0; }, [](uint16_t, uint8_t) { return 0; },
      [](uint16_t, uint8_t) { return 0; }};
  for (int i = 0; i < 8; i++) EXPECT_EQ(RtlAddApuPortObserver(fns[i]), 1);
  EXPECT_EQ(RtlAddApuPortObserver(fns[8]), 0);
  RtlRemoveApuPortObserver(fns[3]);
  EXPECT_EQ(RtlAddApuPortObserver(fns[8]), 1);
  for (RtlApuPortObserver f : fns) RtlRemoveApuPortObserver(f);
}

TEST_F(ApuBridge, ClaimedWritesNeverReachTheAudioUnit) {
  RtlAddApuPortObserver(claim);
  RtlAddApuPortObserver(watch);
  g_seen.clear();
  RtlApuWrite(0x2142, 0x55);
  RtlRemoveApuPortObserver(claim);
  RtlRemoveApuPortObserver(watch);
  EXPECT_EQ(g_seen.size(), 1u);  // every observer is still called
  EXPECT_EQ(c->apu->inPorts[2], 0);
  RtlApuWrite(0x2142, 0x55);
  EXPECT_EQ(c->apu->inPorts[2], 0x55);
}

TEST_F(ApuBridge, ReadObserversMaySubstituteAndStopTheChain) {
  c->apu->outPorts[1] = 0x12;
  EXPECT_EQ(vexal_read(c.get(), 0x002141), 0x12);
  EXPECT_EQ(vexal_read(c.get(), 0x002175), 0x12);  // ports repeat through $217F
  RtlAddApuPortReadObserver(stop);
  RtlAddApuPortReadObserver(substitute);
  EXPECT_EQ(vexal_read(c.get(), 0x002141), 0x12);
  RtlRemoveApuPortReadObserver(stop);
  EXPECT_EQ(vexal_read(c.get(), 0x002141), 0xEE);
  EXPECT_EQ(ReadRegWord(0x2140), 0xEEEE);
  RtlRemoveApuPortReadObserver(substitute);
  c->apu->outPorts[0] = 0x34;
  EXPECT_EQ(ReadRegWord(0x2140), 0x1234);
  EXPECT_EQ(g_cpu.bus, 0x12);
}

TEST_F(ApuBridge, PortAccessesWithoutWindowBecomeDebt) {
  g_apu_pace_cycles_estimate = 7 * 256;  // seven port accesses
  const uint64_t before = c->apu->apuCycles;
  RtlApuWrite(0x2140, 0x01);
  // 2 x 1,792 / 7 = 512 audio cycles owed, then paid by the catch-up.
  EXPECT_EQ(c->apu->apuCycles - before, 512u);
  EXPECT_LT(c->apuDebt, 1.0);
  EXPECT_EQ(g_apu_last_sync_cycles, 7u * 256);
  EXPECT_EQ(c->apu->inPorts[0], 0x01);
  // While the interpreter drives the audio unit the estimate is skipped.
  g_interp_apu_driving = 1;
  g_apu_pace_cycles_estimate += 7 * 256;
  RtlApuWrite(0x2140, 0x02);
  EXPECT_EQ(g_apu_last_sync_cycles, 7u * 256);
  EXPECT_EQ(rtl_accumulate_apu_catchup(), 1);
}

uint32_t stalled_consumer() {
  return 5;
}

// Nobody drains the output ring: after 250 ms without progress, the wall time
// since the last estimate (at most 32 ms) becomes audio debt, 1,024 cycles a ms.
TEST_F(ApuBridge, AStalledConsumerTurnsWallTimeIntoDebt) {
  audio_trace_set_clock_ms(fake_wall_ms);
  rtl_apu_set_consumer_probe(stalled_consumer);
  s_wall_ms = 10000;
  RtlApuWrite(0x2140, 0x01);  // the consumer is seen once
  const uint64_t before = c->apu->apuCycles;
  s_wall_ms += 100;
  RtlApuWrite(0x2140, 0x02);  // 100 ms without progress: still alive
  EXPECT_EQ(c->apu->apuCycles - before, 0u);
  s_wall_ms += 200;
  RtlApuWrite(0x2140, 0x03);  // 300 ms: stalled, 32 ms of audio owed,
  // of which one catch-up pays at most 10,000 cycles (and forgets the rest).
  EXPECT_EQ(c->apu->apuCycles - before, 10000u);
  s_wall_ms += 5;
  RtlApuWrite(0x2140, 0x04);
  EXPECT_EQ(c->apu->apuCycles - before, 10000u + 5 * 1024);
}

TEST_F(ApuBridge, WritesInsideTheWindowAreQueued) {
  g_apu_frame_time_valid = 1;
  g_cpu.master = 178684;
  RtlApuWrite(0x2143, 0x77);
  // Queued with its guest stamp, applied when the audio unit reaches it.
  ASSERT_EQ(apu_portQueueDepth(c->apu), 1u);
  const ApuPortWrite &w = c->apu->queue[c->apu->queueHead & (kApuPortQueueSize - 1)];
  EXPECT_EQ(w.port, 3);
  EXPECT_EQ(w.value, 0x77);
  EXPECT_NE(c->apu->inPorts[3], 0x77);
  EXPECT_TRUE(apu_runUntilPortQueueEmpty(c->apu, 100000));
  EXPECT_EQ(c->apu->inPorts[3], 0x77);
  EXPECT_EQ(rtl_apu_frame_timeline_active(), 1);
  g_cpu.master = 0;
}

TEST_F(ApuBridge, FrameTimingQueries) {
  EXPECT_DOUBLE_EQ(RtlLastFramePeriods(), 1.0);
  RtlEnableExtendedFrameTiming();
  g_apu_frame_clock[3] = 17088 * 3;
  EXPECT_DOUBLE_EQ(RtlLastFramePeriods(), 3.0);
  EXPECT_EQ(rtl_apu_extended_frame_timing(), 1);
  rtl_apu_restore_pacing(99, 1);
  uint64_t start = 0;
  uint8_t valid = 0;
  rtl_apu_snapshot_pacing(&start, &valid);
  EXPECT_EQ(start, 99u);
  EXPECT_EQ(valid, 1);
}

// ---- Song upload ----

std::vector<uint16_t> g_restarts;
void record_restart(Apu *, uint16_t pc) {
  g_restarts.push_back(pc);
}

class SongUpload : public ApuBridge {
 protected:
  void load(RomImage &img) {
    img.put8(0x008000, 0x78).finalize();
    ASSERT_TRUE(c.load(img.file_bytes()));
  }
  void point_dp_at(uint32_t addr24) {
    g_cpu.D = 0x0040;
    g_ram[0x40] = uint8_t(addr24);
    g_ram[0x41] = uint8_t(addr24 >> 8);
    g_ram[0x42] = uint8_t(addr24 >> 16);
  }
};

TEST_F(SongUpload, CopiesBlocksAndRestartsTheSpc) {
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put_bytes(0x018000, {0x03, 0x00, 0x00, 0x02, 0xAA, 0xBB, 0xCC,  // 3 bytes to $0200
                           0x02, 0x00, 0xFF, 0xFF, 0x11, 0x22,        // wraps to $0000
                           0x00, 0x00, 0x00, 0x04});                  // start $0400
  load(img);
  point_dp_at(0x018000);
  c->apu->romReadable = 1;
  c->apu->inPorts[0] = c->apu->outPorts[2] = 9;
  c->apuDebt = 55;
  g_restarts.clear();
  rtl_apu_set_spc_restart(record_restart);
  g_apu_pace_cycles_estimate = 4096;
  ASSERT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 1);
  rtl_apu_set_spc_restart(nullptr);
  EXPECT_EQ(c->apu->ram[0x0200], 0xAA);
  EXPECT_EQ(c->apu->ram[0x0202], 0xCC);
  EXPECT_EQ(c->apu->ram[0xFFFF], 0x11);
  EXPECT_EQ(c->apu->ram[0x0000], 0x22);
  EXPECT_EQ(c->apu->romReadable, 0);
  EXPECT_EQ(c->apu->inPorts[0], 0);
  EXPECT_EQ(c->apu->outPorts[2], 0);
  EXPECT_EQ(c->apuDebt, 0);
  EXPECT_EQ(g_restarts, (std::vector<uint16_t>{0x0400}));
  EXPECT_EQ(g_apu_last_sync_cycles, 4096u);
}

TEST_F(SongUpload, DefaultRestartStartsTheSpcAtTheEntry) {
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put_bytes(0x018000, {0x01, 0x00, 0x00, 0x05, 0x6F, 0x00, 0x00, 0x00, 0x05});
  load(img);
  point_dp_at(0x018000);
  Spc *spc = c->apu->spc;
  c->apu->romReadable = 1;
  c->apu->cpuCyclesLeft = 3;
  spc->a = spc->x = spc->y = 9;
  spc->sp = 0;
  ASSERT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 1);
  EXPECT_EQ(spc->pc, 0x0500);
  EXPECT_EQ(spc->a, 0);
  EXPECT_EQ(spc->x, 0);
  EXPECT_EQ(spc->y, 0);
  EXPECT_EQ(spc->sp, 0xEF);
  EXPECT_EQ(c->apu->cpuCyclesLeft, 0);
  EXPECT_EQ(c->apu->ram[0x0500], 0x6F);
}

TEST_F(SongUpload, TerminatorOnlyStreamRestartsAt0400) {
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put_bytes(0x018000, {0x00, 0x00, 0x00, 0x04});
  load(img);
  point_dp_at(0x018000);
  c->apu->romReadable = 1;
  g_restarts.clear();
  rtl_apu_set_spc_restart(record_restart);
  g_cpu.A = 0x1234;
  g_cpu.X = g_cpu.Y = 7;
  g_cpu.n = 1;
  ASSERT_EQ(RtlHandleSpcUpload(&g_cpu), 1);
  rtl_apu_set_spc_restart(nullptr);
  EXPECT_EQ(g_restarts, (std::vector<uint16_t>{0x0400}));
  EXPECT_EQ(g_cpu.A, 0x1200);
  EXPECT_EQ(g_cpu.X, 0);
  EXPECT_EQ(g_cpu.Y, 0);
  EXPECT_EQ(g_cpu.z, 1);
  EXPECT_EQ(g_cpu.n, 0);
  EXPECT_EQ(g_cpu.P & 0x82, 0x02);
}

TEST_F(SongUpload, StreamWithoutTerminatorFails) {
  RomImage img(RomLayout::LoRom, 0x40000);
  std::vector<uint8_t> stream;
  for (int i = 0; i < 513; i++) stream.insert(stream.end(), {0x01, 0x00, 0x00, 0x10, uint8_t(i)});
  stream.insert(stream.end(), {0x00, 0x00, 0x00, 0x04});  // block 514: never read
  img.put_bytes(0x018000, stream);
  load(img);
  point_dp_at(0x018000);
  EXPECT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 0);
}

TEST_F(SongUpload, StreamRunningPastTheImageEndFails) {
  RomImage img(RomLayout::LoRom, 0x40000);
  // The last six bytes of the image: a block claiming 256 bytes.
  img.put_bytes(0x07FFFA, {0x00, 0x01, 0x00, 0x02, 0x55, 0x66});
  load(img);
  point_dp_at(0x07FFFA);
  EXPECT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 0);
  point_dp_at(0x07FFFE);  // not even a whole block header
  EXPECT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 0);
}

TEST_F(SongUpload, TransferReadyTimeoutReportsTheSpcState) {
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put_bytes(0x018000, {0x00, 0x00, 0x00, 0x04});
  load(img);
  point_dp_at(0x018000);
  // A stopped SPC700 never answers the transfer handshake.
  c->apu->romReadable = 0;
  c->apu->spc->pc = 0x1234;
  c->apu->spc->stopped = 1;
  c->apu->inPorts[0] = 0x01;
  c->apu->inPorts[1] = 0xCC;
  c->apu->outPorts[0] = 0x5A;
  c->apu->outPorts[1] = 0xA5;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RtlUploadSpcImageFromDpLive(&g_cpu), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[apu] SPC transfer-ready timeout pc=1234 stopped=1 in=01cc out=5aa5 edge=0000 "
            "buf=0000\n");
}

TEST_F(SongUpload, UnmappedBootRomNotLiveZeroesPorts) {
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put_bytes(0x018000, {0x01, 0x00, 0x00, 0x03, 0x42, 0x00, 0x00, 0x00, 0x00});
  load(img);
  point_dp_at(0x018000);
  c->apu->romReadable = 0;
  c->apu->outPorts[1] = 5;
  ASSERT_EQ(RtlUploadSpcImageFromDp(&g_cpu), 1);
  EXPECT_EQ(c->apu->ram[0x0300], 0x42);
  EXPECT_EQ(c->apu->outPorts[1], 0);
}

}  // namespace
