// GSU enhancements: program-address hooks and redirects, replays of a job on a
// copy, the presentation replay and the widescreen re-render of a small scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "superfx_test_util.h"

using gsutest::BitmapModel;
using gsutest::Code;
using gsutest::GsuRig;

namespace {

struct HookLog {
  std::vector<uint16_t> r1;
  std::vector<uint32_t> pcs;
  int redirectTo = -1;
  int setR14 = -1;
  uint8_t ramAt100 = 0, ramAt101 = 0, peek101 = 0;
};

void record_hook(SuperFx *g, uint32_t pc24, void *user) {
  HookLog *log = static_cast<HookLog *>(user);
  log->r1.push_back(superfx_reg(g, 1));
  log->pcs.push_back(pc24);
  if (log->redirectTo >= 0) superfx_hook_redirect(g, uint16_t(log->redirectTo));
  if (log->setR14 >= 0) superfx_set_reg(g, 14, uint16_t(log->setR14));
  log->ramAt100 = g->ram[0x100];
  log->ramAt101 = g->ram[0x101];
  log->peek101 = superfx_ram_peek(g, 0x101);
}

void other_hook(SuperFx *, uint32_t, void *) {}

TEST(SuperFxHooks, HookRunsBeforeItsInstructionOncePerPass) {
  GsuRig rig;
  Code c;
  c.iwt(12, 3).iwt(13, 0);
  const uint16_t loop = c.here();
  c.bytes[4] = uint8_t(loop);
  c.inc(1).loop().nop().stop();
  rig.load_cache(c);
  HookLog log;
  ASSERT_EQ(superfx_set_pc_hook(rig.g, 0x1000000u | loop, record_hook, &log),
            1);  // masked to 24 bits
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(log.r1, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(log.pcs, (std::vector<uint32_t>{loop, loop, loop}));
  EXPECT_EQ(rig.r(1), 3);
}

TEST(SuperFxHooks, RedirectSkipsTheHookedInstruction) {
  GsuRig rig;
  Code c;
  c.inc(1).inc(3).stop();
  const uint16_t target = c.here();
  c.inc(4).stop();
  rig.load_cache(c);
  HookLog log;
  log.redirectTo = target;
  superfx_set_pc_hook(rig.g, 1, record_hook, &log);  // at INC R3
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(1), 1);
  EXPECT_EQ(rig.r(3), 0);
  EXPECT_EQ(rig.r(4), 1);
  EXPECT_EQ(log.pcs.size(), 1u);
}

TEST(SuperFxHooks, HookListGrowsByDoublingAndKeepsAcrossResets) {
  GsuRig rig;
  int a = 0, b = 0;
  EXPECT_EQ(superfx_set_pc_hook(rig.g, 0x10, nullptr, nullptr), 1);  // nothing to remove
  EXPECT_EQ(rig.g->hook_count, 0);
  superfx_set_pc_hook(rig.g, 0x10, other_hook, &a);
  EXPECT_EQ(rig.g->hook_capacity, 8);
  superfx_set_pc_hook(rig.g, 0x10, record_hook, &b);  // replaces
  EXPECT_EQ(rig.g->hook_count, 1);
  EXPECT_EQ(rig.g->hooks[0].user, &b);
  superfx_set_pc_hook(rig.g, 0x10, nullptr, nullptr);
  EXPECT_EQ(rig.g->hook_count, 0);
  EXPECT_EQ(rig.g->hook_capacity, 8);
  for (uint32_t i = 0; i < 9; i++) superfx_set_pc_hook(rig.g, 0x100 + i, other_hook, nullptr);
  EXPECT_EQ(rig.g->hook_count, 9);
  EXPECT_EQ(rig.g->hook_capacity, 16);
  // Removing moves the last hook into the freed slot.
  superfx_set_pc_hook(rig.g, 0x100, nullptr, nullptr);
  EXPECT_EQ(rig.g->hooks[0].pc24, 0x108u);
  superfx_reset(rig.g);
  EXPECT_EQ(rig.g->hook_count, 8);
  superfx_clear_pc_hooks(rig.g);
  EXPECT_EQ(rig.g->hook_count, 0);
  EXPECT_EQ(rig.g->hook_capacity, 16);
  EXPECT_EQ(superfx_set_pc_hook(nullptr, 0, other_hook, nullptr), 0);
}

TEST(SuperFxHooks, SettingR14FromAHookReloadsTheRomLatch) {
  GsuRig rig;
  rig.rom[0x0100] = 0x11;
  rig.rom[0x0200] = 0x77;
  Code c;
  c.iwt(14, 0x0100).nop().nop();
  const uint16_t getb = c.here();
  c.getb().stop();
  rig.load_cache(c);
  HookLog log;
  log.setR14 = 0x0200;
  superfx_set_pc_hook(rig.g, getb, record_hook, &log);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(0), 0x77);
  EXPECT_EQ(rig.g->r[14].modified, 0);
}

TEST(SuperFxHooks, RamPeekSeesAStoreBeforeItReachesRam) {
  GsuRig rig;
  Code c;
  c.iwt(1, 0x1234).iwt(2, 0x0100).from(1).stw(2);
  const uint16_t after = c.here();
  c.nop().stop();
  rig.load_cache(c);
  HookLog log;
  superfx_set_pc_hook(rig.g, after, record_hook, &log);
  rig.start(0);
  rig.run_to_stop();
  ASSERT_EQ(log.pcs.size(), 1u);
  EXPECT_EQ(log.ramAt100, 0x34);  // the low byte lands at once
  EXPECT_EQ(log.ramAt101, 0x00);  // the high byte is still buffered
  EXPECT_EQ(log.peek101, 0x12);
  rig.run(100);
  EXPECT_EQ(rig.ram[0x101], 0x12);
}

// A job that adds 1 to the word at $20 and stores it at $30.
Code increment_job() {
  Code c;
  c.lm(3, 0x0020).inc(3).sm(3, 0x0030).stop();
  return c;
}

TEST(SuperFxHooks, ReplaySnapshotRunsTheJobOnACopy) {
  GsuRig rig;
  rig.load_cache(increment_job());
  rig.ram[0x20] = 5;
  std::vector<uint8_t> ram(rig.ram.size());
  SuperFx out{};

  // Refused outside presentation mode, on the live RAM, or onto the live record.
  superfx_set_enhancement_mode(rig.g, kGsuModeWidescreen);
  EXPECT_EQ(superfx_replay_snapshot(rig.g, ram.data(), &out), 0);
  superfx_set_enhancement_mode(rig.g, kGsuModePresentation);
  EXPECT_EQ(superfx_replay_snapshot(rig.g, rig.ram.data(), &out), 0);
  EXPECT_EQ(superfx_replay_snapshot(rig.g, ram.data(), rig.g), 0);
  EXPECT_EQ(superfx_replay_snapshot(nullptr, ram.data(), &out), 0);
  // A stopped chip has nothing to replay.
  EXPECT_EQ(superfx_replay_snapshot(rig.g, ram.data(), &out), 1);

  rig.start(0);  // started, not yet run
  ram = rig.ram;
  ram[0x20] = 40;
  HookLog log;
  const SuperFxPcHook hooks[] = {{0x000004, record_hook, &log}};  // at INC R3
  ASSERT_EQ(superfx_replay_snapshot_with_hooks(rig.g, ram.data(), &out, hooks, 1), 1);
  EXPECT_EQ(out.r[3].value, 41);
  EXPECT_EQ(out.sfr & kGsuSfrG, 0);
  EXPECT_EQ(out.hooks, nullptr);
  EXPECT_EQ(log.pcs.size(), 1u);
  superfx_sync(&out, out.sync_master + 1000);  // lands the buffered byte in the copy
  EXPECT_EQ(ram[0x30], 41);
  // The live chip and its RAM did not move.
  EXPECT_EQ(superfx_is_running(rig.g), 1);
  EXPECT_EQ(rig.r(3), 0);
  EXPECT_EQ(rig.ram[0x30], 0);
  rig.run_to_stop();
  rig.run(100);
  EXPECT_EQ(rig.ram[0x30], 6);

  const SuperFxPcHook bad[] = {{0x10, nullptr, nullptr}};
  rig.start(0);
  EXPECT_EQ(superfx_replay_snapshot_with_hooks(rig.g, ram.data(), &out, bad, 1), 0);
  EXPECT_EQ(superfx_replay_snapshot_with_hooks(rig.g, ram.data(), &out, nullptr, 2), 0);
}

struct Presentation {
  int captures = 0;
  std::vector<uint16_t> doneR3;
  int doneNull = 0;
  uint8_t accept = 1;
  uint8_t *ramCopy = nullptr;
};

uint8_t on_capture(void *user, SuperFx *, uint8_t *ramCopy) {
  Presentation *p = static_cast<Presentation *>(user);
  p->captures++;
  p->ramCopy = ramCopy;
  ramCopy[0x20] = 40;  // the replay sees a different input
  return p->accept;
}

void on_done(void *user, SuperFx *replay) {
  Presentation *p = static_cast<Presentation *>(user);
  if (replay) {
    p->doneR3.push_back(replay->r[3].value);
  } else {
    p->doneNull++;
  }
}

TEST(SuperFxHooks, PresentationReplayRerunsTheTriggerJobAfterItStops) {
  GsuRig rig;
  Code c = increment_job();
  rig.load_cache(c);
  rig.ram[0x20] = 5;
  Presentation p;
  EXPECT_EQ(superfx_set_presentation_replay(rig.g, 0, 0, on_capture, on_done, &p), 0);  // mode 0
  superfx_set_enhancement_mode(rig.g, kGsuModePresentation);
  ASSERT_EQ(superfx_set_presentation_replay(rig.g, 0, 0x0000, on_capture, on_done, &p), 1);
  rig.start(0);
  EXPECT_EQ(p.captures, 1);
  rig.run_to_stop();
  rig.run(100);
  EXPECT_EQ(p.doneR3, (std::vector<uint16_t>{41}));
  EXPECT_EQ(rig.ram[0x30], 6);  // the live job saw the real input
  EXPECT_EQ(rig.r(3), 6);

  // A job started elsewhere is not captured; a refused capture never replays.
  rig.start(0x0001);
  rig.run_to_stop();
  EXPECT_EQ(p.captures, 1);
  p.accept = 0;
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(p.captures, 2);
  EXPECT_EQ(p.doneR3.size(), 1u);
  EXPECT_EQ(p.doneNull, 0);
}

TEST(SuperFxHooks, WidescreenSettingsAreClampedAndNeedWidescreenMode) {
  GsuRig rig;
  superfx_set_widescreen(rig.g, 64, 1, 0x1234, 0, 2, 100);
  EXPECT_EQ(rig.g->wide_side, 0);
  EXPECT_EQ(rig.g->wide_trigger_pc, 0);  // mode 0 stores nothing
  EXPECT_EQ(rig.g->wide_front, nullptr);
  superfx_set_enhancement_mode(rig.g, 7);  // out of range: none
  EXPECT_EQ(superfx_get_enhancement_mode(rig.g), 0u);
  superfx_set_enhancement_mode(rig.g, kGsuModeWidescreen);
  superfx_set_widescreen(rig.g, 400, 1, 0x1234, 0, 2, 224);
  EXPECT_EQ(rig.g->wide_side, 288);
  EXPECT_EQ(rig.g->wide_height, 192);
  superfx_set_widescreen(rig.g, 70000, 1, 0x1234, 0, 2, 300);  // no wrap before the clamp
  EXPECT_EQ(rig.g->wide_side, 288);
  EXPECT_EQ(rig.g->wide_height, 192);
  EXPECT_NE(rig.g->wide_front, nullptr);
  const uint16_t words[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  superfx_set_widescreen_replay_zero_words(rig.g, words, 10);
  EXPECT_EQ(rig.g->zero_word_count, 8);
  // Leaving the mode clears the settings but keeps the buffers.
  superfx_set_enhancement_mode(rig.g, kGsuModeNone);
  EXPECT_EQ(rig.g->wide_side, 0);
  EXPECT_EQ(rig.g->zero_word_count, 0);
  EXPECT_NE(rig.g->wide_front, nullptr);
  EXPECT_EQ(superfx_get_widescreen_frame(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

constexpr uint16_t kShift = 0xF000, kLimit = 0xF002, kColourAdd = 0xF004;

// Plots one row at y = 5 from the shift word's x to the limit word's x, in
// colour 3 plus the word at kColourAdd, then writes the line back.
Code row_job() {
  Code c;
  c.base = 0x8000;
  c.lm(1, kShift).lm(12, kLimit).from(12).to(12).raw({0x61}).inc(12);  // R12 = limit - shift + 1
  c.ibt(2, 5).lm(4, kColourAdd).ibt(0, 3).with(0).raw({0x54}).color();
  c.iwt(13, 0);
  const size_t patch = c.bytes.size() - 2;
  const uint16_t loop = c.here();
  c.bytes[patch] = uint8_t(loop);
  c.bytes[patch + 1] = uint8_t(loop >> 8);
  c.plot().loop().nop();
  c.rpix().stop();
  return c;
}

TEST(SuperFxHooks, WidescreenReplayDrawsTheWidenedJobIntoItsOwnPlanes) {
  GsuRig rig;
  BitmapModel model;
  model.depth = 1;
  model.put(rig.ram, 10, 3, 2);  // already on screen when the job starts
  auto put_word = [&](uint16_t at, uint16_t v) {
    rig.ram[at] = uint8_t(v);
    rig.ram[at + 1] = uint8_t(v >> 8);
  };
  put_word(kShift, 128);
  put_word(kLimit, 255);
  put_word(kColourAdd, 4);
  rig.load_rom(0x8000, row_job());
  rig.io_write(0x303A, 0x01);  // 4 planes, 128 lines

  superfx_set_enhancement_mode(rig.g, kGsuModeWidescreen);
  superfx_set_widescreen(rig.g, 64, 0x00, 0x8000, kShift, kLimit, 8);
  const uint16_t zero[] = {kColourAdd, 0xFFFF};  // the second lies on the last byte: skipped
  superfx_set_widescreen_replay_zero_words(rig.g, zero, 2);
  EXPECT_EQ(superfx_get_widescreen_frame(rig.g, nullptr, nullptr, nullptr, nullptr), 0);

  const std::vector<uint8_t> ramBefore = rig.ram;
  rig.start(0x8000);
  EXPECT_EQ(rig.g->wide_capture_armed, 1);
  EXPECT_EQ(rig.g->wide_width, 384);
  rig.run_to_stop();
  rig.run(100);
  EXPECT_EQ(rig.g->wide_frame_ready, 1);

  // The live job drew its 128 pixels in colour 7 and nothing else changed.
  std::vector<uint8_t> want = ramBefore;
  for (int x = 128; x < 256; x++) model.put(want, x, 5, 7);
  EXPECT_EQ(rig.ram, want);

  superfx_latch_widescreen_frame(rig.g);
  const uint8_t *colour = nullptr, *mask = nullptr;
  uint16_t width = 0, height = 0;
  ASSERT_EQ(superfx_get_widescreen_frame(rig.g, &colour, &mask, &width, &height), 1);
  EXPECT_EQ(width, 384);
  EXPECT_EQ(height, 8);
  // The bitmap at the job's start, moved right by the side width, unmasked.
  EXPECT_EQ(colour[3 * 384 + 10 + 64], 2);
  EXPECT_EQ(mask[3 * 384 + 10 + 64], 0);
  // The replay saw shift 192 and limit 383 and its colour word cleared.
  for (int x = 0; x < 384; x++) {
    SCOPED_TRACE(x);
    const bool drawn = x >= 192;
    ASSERT_EQ(colour[5 * 384 + x], drawn ? 3 : 0);
    ASSERT_EQ(mask[5 * 384 + x], drawn ? 1 : 0);
  }
  // Reading does not consume the frame; a new side width hides it.
  EXPECT_EQ(superfx_get_widescreen_frame(rig.g, nullptr, nullptr, &width, nullptr), 1);
  superfx_set_widescreen(rig.g, 32, 0x00, 0x8000, kShift, kLimit, 8);
  EXPECT_EQ(superfx_get_widescreen_frame(rig.g, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(SuperFxHooks, WidescreenTriggerIgnoresImpossibleLimits) {
  struct Case {
    uint16_t shift, limit, side;
    bool captured;
  };
  const Case cases[] = {
      {128, 255, 64, true},
      {200, 100, 64, false},  // limit below shift
      {0, 255, 288, false},   // 255 + 576 + 1 > 800
      {0, 223, 288, true},    // exactly 800
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(testing::Message() << t.shift << " " << t.limit << " " << t.side);
    GsuRig rig;
    rig.ram[kShift] = uint8_t(t.shift);
    rig.ram[kShift + 1] = uint8_t(t.shift >> 8);
    rig.ram[kLimit] = uint8_t(t.limit);
    rig.ram[kLimit + 1] = uint8_t(t.limit >> 8);
    superfx_set_enhancement_mode(rig.g, kGsuModeWidescreen);
    superfx_set_widescreen(rig.g, t.side, 0x00, 0x8000, kShift, kLimit, 8);
    rig.start(0x8000);
    EXPECT_EQ(rig.g->wide_capture_armed, t.captured ? 1 : 0);
  }
}

}  // namespace

namespace {

constexpr uint16_t kGate = 0x0040;

// Stops when the word at kGate is non-zero, spins forever when it is zero.
Code gated_job() {
  Code c;
  c.base = 0x8000;
  c.lm(3, kGate).from(3).to(3).raw({0x3E, 0x60});  // SUB #0: Z when the word is 0
  c.raw({0x09, 0xFE}).nop();                       // spin: BEQ spin
  c.stop();
  return c;
}

uint8_t zero_gate(void *user, SuperFx *, uint8_t *ramCopy) {
  ramCopy[kGate] = 0;
  static_cast<Presentation *>(user)->captures++;
  return 1;
}

TEST(SuperFxHooks, RunawayReplaysAreCutOffAndReported) {
  // Widescreen: the replay's RAM has the gate cleared, so it never stops.
  {
    GsuRig rig;
    rig.ram[kGate] = 1;
    rig.ram[0xF002] = 10;  // limit word; shift word 0
    rig.load_rom(0x8000, gated_job());
    superfx_set_enhancement_mode(rig.g, kGsuModeWidescreen);
    superfx_set_widescreen(rig.g, 16, 0x00, 0x8000, 0xF000, 0xF002, 8);
    const uint16_t zero[] = {kGate};
    superfx_set_widescreen_replay_zero_words(rig.g, zero, 1);
    rig.start(0x8000);
    ASSERT_EQ(rig.g->wide_capture_armed, 1);
    testing::internal::CaptureStderr();
    rig.run_to_stop();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[superfx] widescreen replay exceeded guard\n");
    EXPECT_EQ(rig.g->wide_frame_ready, 0);
    superfx_latch_widescreen_frame(rig.g);
    EXPECT_EQ(superfx_get_widescreen_frame(rig.g, nullptr, nullptr, nullptr, nullptr), 0);
  }
  // Presentation: the done callback hears of it with no record.
  {
    GsuRig rig;
    rig.ram[kGate] = 1;
    rig.load_rom(0x8000, gated_job());
    superfx_set_enhancement_mode(rig.g, kGsuModePresentation);
    Presentation p;
    superfx_set_presentation_replay(rig.g, 0x00, 0x8000, zero_gate, on_done, &p);
    rig.start(0x8000);
    rig.run_to_stop();
    EXPECT_EQ(p.captures, 1);
    EXPECT_EQ(p.doneNull, 1);
    EXPECT_TRUE(p.doneR3.empty());
  }
}

}  // namespace
