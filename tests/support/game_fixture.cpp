#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hw/apu.h"
#include "hw/ppu.h"
#include "interp/interp_tier.h"
#include "runtime/apu_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"

namespace {

uint32_t always_draining() {
  static uint32_t index = 0;
  return ++index;
}

std::vector<GameFixture::ApuWrite> s_apu_writes;
int record_apu_write(uint16_t address, uint8_t value) {
  s_apu_writes.push_back({uint8_t(address & 3), value});
  return 0;  // observe only
}
}  // namespace

GameFixture::GameFixture(RomLayout layout, uint32_t size) : rom_(layout, size) {
  rom_.map_mode(layout == RomLayout::LoRom ? 0x20 : 0x21);
}

GameFixture::~GameFixture() {
  rtl_apu_set_consumer_probe(nullptr);
  RtlRemoveApuPortObserver(record_apu_write);
  cpu_select_program(nullptr, 0, nullptr, 0);
}

void GameFixture::code(uint32_t origin, const std::string &source) {
  std::string error;
  const std::vector<uint8_t> bytes = Asm816::build(source, origin, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  rom_.put_bytes(origin, bytes);
}

void GameFixture::start(const DispatchEntry *rows, uint32_t count) {
  rom_.finalize();
  console_.reset();
  console_ = std::make_unique<ConsoleFixture>(
      rom_, rom_.layout() == RomLayout::LoRom ? kCartLoRom : kCartHiRom, sramSize_);
  // The dispatch table is searched by halving: a row out of address order may
  // never be found, and its routine would then silently run in the interpreter.
  for (uint32_t i = 1; rows && i < count; i++) {
    if (rows[i - 1].pc24 < rows[i].pc24) continue;
    char why[96];
    snprintf(why, sizeof why, "dispatch rows out of address order: $%06X after $%06X",
             rows[i].pc24, rows[i - 1].pc24);
    ADD_FAILURE() << why;
  }
  rows_ = rows;
  rowCount_ = count;
  cpu_select_program(rows, count, nullptr, 0);
  s_apu_writes.clear();
  ppu_wlog_clear();  // ppu_writes() reports this call's writes only
  RtlAddApuPortObserver(record_apu_write);
  // Without a reader of its output the audio unit is paced by the wall clock;
  // a reader that always moves on keeps the sound CPU's progress a function of
  // the emulated cycles alone, so every run of a test sees the same ports.
  rtl_apu_set_consumer_probe(always_draining);
  WatchdogFrameStart();
  game_fixture_reset_tier_calls();
  g_cpu.e = 0;  // the game runs in native mode
  cpu_p_from_flags(&g_cpu);
  g_cpu.S = 0x01FF;
  g_cpu.PB = 0x00;
  g_cpu.DB = 0x00;
  g_cpu.D = 0x0000;
}

void GameFixture::wram8(uint32_t addr24, uint8_t v) {
  wram_put8(addr24, v);
}
void GameFixture::wram16(uint32_t addr24, uint16_t v) {
  wram_put16(addr24, v);
}
void GameFixture::wram_bytes(uint32_t addr24, const std::vector<uint8_t> &bytes) {
  for (size_t i = 0; i < bytes.size(); i++) wram_put8(addr24 + uint32_t(i), bytes[i]);
}
uint8_t GameFixture::wram8(uint32_t addr24) const {
  return wram_get8(addr24);
}
uint16_t GameFixture::wram16(uint32_t addr24) const {
  return wram_get16(addr24);
}

void GameFixture::set_width(GameWidth w) {
  test_set_widths(&g_cpu, (w & 2) != 0, (w & 1) != 0);
  revoze_index_width_settled(&g_cpu);
}

bool GameFixture::has_native(uint32_t pc24, GameWidth w) const {
  const uint8_t m = g_cpu.m, x = g_cpu.x;
  g_cpu.m = (w >> 1) & 1;
  g_cpu.x = w & 1;
  const bool native = cpu_dispatch_has_entry(&g_cpu, pc24) != 0;
  g_cpu.m = m;
  g_cpu.x = x;
  return native;
}

int GameFixture::call_unchecked(uint32_t pc24, GameWidth width, Via via) {
  set_width(width);
  const uint8_t bank = uint8_t(pc24 >> 16);
  const uint8_t callerPb = via == Via::Jsl ? 0x00 : bank;
  g_cpu.PB = callerPb;
  const uint16_t site = 0xC000;
  if (via == Via::Jsl) revoze_push8(&g_cpu, callerPb);
  revoze_push16(&g_cpu, uint16_t(site + (via == Via::Jsl ? 3 : 2)));
  const uint8_t fs = via == Via::Jsl ? 3 : 2;
  entryS_ = g_cpu.S;
  before_.assign(g_ram, g_ram + kWramSize);
  cyclesBefore_ = g_cpu.cycles;
  masterBefore_ = g_cpu.master;
  g_cpu.hrv = fs;
  const int r = cpu_dispatch_call_pc_pushed(&g_cpu, pc24 & 0xFFFFFF,
                                            uint32_t(callerPb) << 16 | site, fs, nullptr);
  g_cpu.PB = callerPb;
  return r;
}

int GameFixture::call(uint32_t pc24, GameWidth width, Via via) {
  const int depth = g_revoze_stack_top;
  const uint16_t s = g_cpu.S;
  const int r = call_unchecked(pc24, width, via);
  EXPECT_EQ(r, 0) << "routine at $" << std::hex << pc24;
  EXPECT_EQ(g_revoze_stack_top, depth) << "name stack not restored";
  EXPECT_EQ(g_cpu.S, s) << "S not restored";
  return r;
}

std::vector<std::pair<uint32_t, uint8_t>> GameFixture::wram_changes() const {
  std::vector<std::pair<uint32_t, uint8_t>> out;
  if (before_.empty()) return out;
  for (uint32_t i = 0; i < kWramSize; i++) {
    if (g_ram[i] == before_[i]) continue;
    if (i <= entryS_ && i + 0x100 > entryS_) continue;  // pushed temporaries
    out.emplace_back(0x7E0000 + i, g_ram[i]);
  }
  return out;
}

void GameFixture::expect_wram_changes(
    const std::vector<std::pair<uint32_t, uint8_t>> &expected) const {
  std::vector<std::pair<uint32_t, uint8_t>> want;
  for (const auto &[addr, v] : expected) {
    const int32_t off = test_wram_offset(addr);
    ASSERT_GE(off, 0) << "not work RAM: $" << std::hex << addr;
    want.emplace_back(0x7E0000 + uint32_t(off), v);
  }
  std::sort(want.begin(), want.end());
  const auto got = wram_changes();
  EXPECT_EQ(got, want);
}

uint16_t GameFixture::vram(uint16_t wordAddress) const {
  return g_ppu->vram[wordAddress & 0x7FFF];
}
uint16_t GameFixture::cgram(uint8_t index) const {
  return g_ppu->cgram[index];
}
uint16_t GameFixture::oam(uint8_t wordIndex) const {
  return g_ppu->oam[wordIndex];
}
uint8_t GameFixture::oam_high(uint8_t byteIndex) const {
  return g_ppu->oamHighTable[byteIndex & 31];
}

std::vector<GameFixture::PpuWrite> GameFixture::ppu_writes() const {
  uint32_t frame = 0, line = 0;
  ppu_wlog_position(&frame, &line);
  std::vector<PpuWlogEntry> entries(4096);
  int truncated = 0;
  const int n = ppu_wlog_collect(frame, entries.data(), int(entries.size()), &truncated);
  std::vector<PpuWrite> out;
  for (int i = 0; i < n; i++) out.push_back({entries[i].reg, entries[i].value});
  return out;
}

std::vector<GameFixture::ApuWrite> GameFixture::apu_port_queue() const {
  std::vector<ApuWrite> out;
  const Apu *apu = g_vexal ? g_vexal->apu : nullptr;
  if (!apu) return out;
  for (uint32_t i = apu->queueHead; i != apu->queueTail; i++)
    out.push_back(
        {apu->queue[i % kApuPortQueueSize].port, apu->queue[i % kApuPortQueueSize].value});
  return out;
}

const std::vector<GameFixture::ApuWrite> &GameFixture::apu_port_writes() const {
  return s_apu_writes;
}

GameFixture::State GameFixture::state() const {
  return diff_snapshot(g_cpu);
}

std::string GameFixture::compare_with_interpreter(uint32_t pc24, GameWidth width,
                                                  const std::function<void(GameFixture &)> &set_up,
                                                  Via via) {
  const DispatchEntry *rows = rows_;
  const uint32_t count = rowCount_;
  start(rows, count);
  if (set_up) set_up(*this);
  const bool nativeEntry =
      strncmp(cpu_dispatch_entry_reason(pc24, int(width)), "missing", 7) != 0;
  const uint64_t nativeEntriesBefore = g_dispatch_found1;
  EXPECT_EQ(call_unchecked(pc24, width, via), 0) << "native run";
  const State native = state();
  // A run that entered no native routine compares the interpreter with itself.
  if (!nativeEntry && g_dispatch_found1 == nativeEntriesBefore) {
    char why[160];
    snprintf(why, sizeof why,
             "the run from $%06X in width %d entered no native routine "
             "(are its rows selected with start(rows, count)?)",
             pc24, int(width));
    ADD_FAILURE() << why;
    return why;
  }
  comparedNativeCycles_ = cycles();
  start(rows, count);
  cpu_select_interpreted_program();
  if (set_up) set_up(*this);
  EXPECT_EQ(call_unchecked(pc24, width, via), 0) << "interpreted run";
  const State interpreted = state();
  cpu_select_program(rows, count, nullptr, 0);
  return diff_compare(interpreted, native);
}

static uint64_t s_tier_base = 0;
uint64_t game_fixture_tier_calls() {
  return interp_tier_hit_count() - s_tier_base;
}
void game_fixture_reset_tier_calls() {
  s_tier_base = interp_tier_hit_count();
}
