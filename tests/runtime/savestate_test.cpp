// Save-state stream, snapshots to memory and files, rollback snapshots.
#include "runtime/savestate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/snapshot_guard.h"
#include "platform/fs.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"
#include "support/mem_saveload.h"

namespace {

struct Hooks {
  uint32_t extraSaved = 0xC0FFEE01;
  uint32_t extraLoaded = 0;
  uint32_t extraLoadVersion = 0;
  uint32_t afterLoadVersion = 0;
  int afterLoads = 0;
  bool allow = true;
  bool valid = true;
  const char *identity = nullptr;
  uint8_t execByte = 0x42;
  uint8_t execLoaded = 0;
  std::vector<const void *> checked;  // arguments seen by the pre-save/load check
};
Hooks g_h;

void save_extra(SaveLoadInfo *info) {
  sl_field(info, g_h.extraSaved);
}
void load_extra(SaveLoadInfo *info, uint32_t version) {
  sl_field(info, g_h.extraLoaded);
  g_h.extraLoadVersion = version;
}
void after_load(uint32_t version) {
  g_h.afterLoadVersion = version;
  g_h.afterLoads++;
}
bool pre_check(const void *arg) {
  g_h.checked.push_back(arg);
  return g_h.allow;
}
bool validate(const uint8_t *, uint64_t) {
  return g_h.valid;
}
const char *identity() {
  return g_h.identity;
}
uint64_t exec_size() {
  return 16;
}
uint64_t save_exec(uint8_t *dst, uint64_t capacity) {
  if (capacity < 1) return 0;
  dst[0] = g_h.execByte;
  return 1;
}
int load_exec(const uint8_t *src, uint64_t length) {
  if (length != 1) return 0;
  g_h.execLoaded = src[0];
  return 1;
}

std::vector<uint8_t> save_bytes() {
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> out(static_cast<size_t>(n));
  EXPECT_EQ(RtlSaveSnapshotToMemory(out.data(), n), n);
  return out;
}

void put32(uint8_t *p, uint32_t v) {
  memcpy(p, &v, 4);
}

class SaveState : public ::testing::Test {
 protected:
  void SetUp() override {
    g_h = Hooks{};
    info_.identity = "state-test";
    info_.save_prefix = "save";
    info_.save_extra_state = save_extra;
    info_.load_extra_state = load_extra;
    info_.after_load = after_load;
    info_.pre_save_load_check = pre_check;
    scope_ = std::make_unique<MachineScope>(image_, &info_);
    for (uint32_t i = 0; i < kWramSize; i++) g_ram[i] = uint8_t(i * 7 + 3);
    for (int i = 0; i < g_sram_size; i++) g_sram[i] = uint8_t(i ^ 0x5A);
  }
  void TearDown() override { scope_.reset(); }
  VexalConsole *console() { return scope_->console(); }

  RtlGameInfo info_{};
  MachineImage image_;
  std::unique_ptr<MachineScope> scope_;
};

TEST_F(SaveState, MeasuredSizeIsWhatASaveWritesAndSaveLoadSaveIsStable) {
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  ASSERT_GT(n, uint64_t(kWramSize));
  std::vector<uint8_t> a(static_cast<size_t>(n));
  EXPECT_EQ(RtlSaveSnapshotToMemory(a.data(), n), n);
  EXPECT_EQ(memcmp(a.data(), "SLTR", 4), 0);
  EXPECT_EQ(a[4], 10);

  g_ram[0x1234] ^= 0xFF;
  g_sram[7] ^= 0xFF;
  g_h.extraSaved = 0;
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(a.data(), a.size()));
  EXPECT_EQ(g_h.extraLoaded, 0xC0FFEE01u);
  EXPECT_EQ(g_h.extraLoadVersion, 10u);
  EXPECT_EQ(g_h.afterLoadVersion, 10u);
  g_h.extraSaved = 0xC0FFEE01;
  EXPECT_EQ(save_bytes(), a);
}

TEST_F(SaveState, ABufferOneByteShortFails) {
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> a(static_cast<size_t>(n));
  EXPECT_EQ(RtlSaveSnapshotToMemory(a.data(), n - 1), 0u);
  EXPECT_EQ(RtlSaveSnapshotToMemory(a.data(), 7), 0u);
}

TEST_F(SaveState, HeaderCasesInMemoryAndInFiles) {
  const std::vector<uint8_t> good = save_bytes();
  TempDir dir;
  struct Case {
    const char *magic;
    uint32_t version;
    bool loads;
  };
  const Case cases[] = {
      {"SLTR", 10, true},  {"SLTR", 6, false /* layout differs, see below */},
      {"SLP1", 10, false}, {"SLTR", 5, false},
      {"SLTR", 11, false}, {"XXXX", 10, false},
  };
  for (const Case &k : cases) {
    if (k.version == 6) continue;  // a real version-6 stream is tested on its own
    std::vector<uint8_t> s = good;
    memcpy(s.data(), k.magic, 4);
    put32(s.data() + 4, k.version);
    EXPECT_EQ(RtlLoadSnapshotFromMemory(s.data(), s.size()), k.loads) << k.magic << k.version;
    const std::string path = dir.file("case.sav");
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(s.data(), 1, s.size(), f);
    fclose(f);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RtlLoadSnapshot(path.c_str()), k.loads) << k.magic << k.version;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("incompatible magic/version") != std::string::npos, !k.loads) << out;
  }
}

TEST_F(SaveState, VersionSixStreamLoads) {
  // A version-6 container: no pad latches, joypad block or vblank flag.
  MemSaveLoad sl;
  vexal_saveload_set_version(6);
  vexal_saveload(console(), &sl);
  vexal_saveload_set_version(10);
  std::vector<uint8_t> s(8);
  memcpy(s.data(), "SLTR", 4);
  put32(s.data() + 4, 6);
  s.insert(s.end(), sl.data.begin(), sl.data.end());
  g_ram[0x100] ^= 0xFF;
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  EXPECT_EQ(g_ram[0x100], uint8_t(0x100 * 7 + 3));
  EXPECT_EQ(g_h.afterLoadVersion, 6u);
  EXPECT_EQ(g_h.extraLoaded, 0u);  // no bytes remained for the game's data
}

TEST_F(SaveState, GameMinimumVersionRefusesOlderStatesOnBothPaths) {
  std::vector<uint8_t> s = save_bytes();
  put32(s.data() + 4, 8);
  info_.min_state_version = 9;
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  TempDir dir;
  const std::string path = dir.file("v8.sav");
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(s.data(), 1, s.size(), f);
  fclose(f);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RtlLoadSnapshot(path.c_str()));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_h.afterLoads, 0);
}

TEST_F(SaveState, ALoadThatFailsPartWayLeavesTheMachineAsItWas) {
  // The state's battery RAM and work RAM differ from the live machine's.
  const std::vector<uint8_t> state = save_bytes();
  uint32_t version = 0;
  uint64_t wramOffset = 0;
  ASSERT_GT(RtlSnapshotGuestLayout(&version, &wramOffset), 0u);
  for (uint32_t i = 0; i < kWramSize; i++) g_ram[i] = 0xEE;
  for (int i = 0; i < g_sram_size; i++) g_sram[i] = 0x11;
  console()->dma->channel[2].aAdr = 0x4321;
  const uint64_t before = s_state_generation;

  // Cut inside work RAM: the cartridge section (battery RAM) lies before it.
  std::vector<uint8_t> cut(state.begin(), state.begin() + long(wramOffset + 1000));
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(cut.data(), cut.size()));
  for (int i = 0; i < g_sram_size; i++) ASSERT_EQ(g_sram[i], 0x11) << i;
  for (uint32_t i = 0; i < kWramSize; i++) ASSERT_EQ(g_ram[i], 0xEE) << i;
  EXPECT_EQ(console()->dma->channel[2].aAdr, 0x4321);
  EXPECT_EQ(s_state_generation, before);
  EXPECT_EQ(g_h.afterLoads, 0);

  // The same through a file prints the read error.
  TempDir dir;
  const std::string path = dir.file("cut.sav");
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(cut.data(), 1, cut.size(), f);
  fclose(f);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RtlLoadSnapshot(path.c_str()));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Save read error: "), std::string::npos);
  for (int i = 0; i < g_sram_size; i++) ASSERT_EQ(g_sram[i], 0x11) << i;
}

TEST_F(SaveState, LoadedValuesAreBroughtIntoTheirRanges) {
  console()->wramPortAddress = 0xFFFFFFFF;
  console()->dma->channel[3].mode = 0xFD;
  console()->dma->channel[3].offIndex = 0x17;
  const std::vector<uint8_t> s = save_bytes();
  console()->wramPortAddress = 0;
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  EXPECT_EQ(console()->wramPortAddress, 0x1FFFFu);
  EXPECT_EQ(console()->dma->channel[3].mode, 5);
  EXPECT_EQ(console()->dma->channel[3].offIndex, 3);
}

TEST_F(SaveState, ABeamPositionOutOfRangeRefusesTheState) {
  console()->vPos = 700;
  const std::vector<uint8_t> s = save_bytes();
  console()->vPos = 10;
  console()->hPos = 20;
  g_ram[5] = 0x99;
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  EXPECT_EQ(console()->vPos, 10);
  EXPECT_EQ(console()->hPos, 20);
  EXPECT_EQ(g_ram[5], 0x99);
}

TEST_F(SaveState, PreSaveLoadCheckAndValidateHookRefuse) {
  const std::vector<uint8_t> s = save_bytes();
  g_h.allow = false;
  EXPECT_EQ(RtlSaveSnapshotToMemory(nullptr, 0), 0u);
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  g_h.allow = true;
  info_.validate_state = validate;
  g_h.valid = false;
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  g_h.valid = true;
  EXPECT_TRUE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
}

TEST_F(SaveState, SnapshotFilesAreReplacedWithTheOldOneKept) {
  TempDir dir;
  const std::string path = dir.file("slot.sav");
  ASSERT_TRUE(RtlSaveSnapshot(path.c_str()));
  const std::string first = read_text_file(path);
  EXPECT_EQ(first.size(), RtlSaveSnapshotToMemory(nullptr, 0));
  g_ram[0x2000] ^= 0xFF;
  ASSERT_TRUE(RtlSaveSnapshot(path.c_str()));
  EXPECT_EQ(read_text_file(path + ".bak"), first);
  EXPECT_NE(read_text_file(path), first);
  g_ram[0x2000] ^= 0xFF;
  ASSERT_TRUE(RtlLoadSnapshot((path + ".bak").c_str()));
  EXPECT_EQ(save_bytes(), std::vector<uint8_t>(first.begin(), first.end()));
  EXPECT_FALSE(RtlLoadSnapshot(dir.file("missing.sav").c_str()));
  EXPECT_FALSE(RtlSaveSnapshot(dir.file("no/such/dir/x.sav").c_str()));
}

// A plain state file is checked with its path alone; its open and write
// failures are reported on standard output.
TEST_F(SaveState, PlainFileSaveChecksThePathOnceAndReportsFailures) {
  TempDir dir;
  const std::string path = dir.file("slot.sav");
  g_h.checked.clear();
  ASSERT_TRUE(RtlSaveSnapshot(path.c_str()));
  ASSERT_EQ(g_h.checked.size(), 1u);
  EXPECT_EQ(g_h.checked[0], static_cast<const void *>(path.c_str()));

  ASSERT_TRUE(plat_mkdir_p(dir.file("busy.sav/keep")));
  const struct {
    std::string path;
    const char *format;
  } cases[] = {
      {dir.file("no/such/dir/x.sav"), "Failed fopen for save: %s\n"},
      {dir.file("busy.sav"), "Save write error: %s\n"},  // the final name is a directory
  };
  for (const auto &c : cases) {
    char expected[512];
    snprintf(expected, sizeof expected, c.format, c.path.c_str());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(RtlSaveSnapshot(c.path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  }
}

TEST_F(SaveState, IdentityWrapperGuardsTheState) {
  info_.state_identity = identity;
  g_h.identity = "brymo";
  TempDir dir;
  const std::string path = dir.file("w.sav");
  ASSERT_TRUE(RtlSaveSnapshot(path.c_str()));
  const std::string bytes = read_text_file(path);
  ASSERT_GT(bytes.size(), 52u);
  EXPECT_EQ(bytes.compare(0, 7, "RSGUARD"), 0);
  EXPECT_EQ(bytes.compare(48, 4, "SLTR"), 0);
  EXPECT_TRUE(RtlLoadSnapshot(path.c_str()));
  g_h.identity = "other";
  EXPECT_FALSE(RtlLoadSnapshot(path.c_str()));
  g_h.identity = "this identity is far too long for the wrapper";
  EXPECT_EQ(RtlSaveSnapshotToMemory(nullptr, 0), 0u);
}

TEST_F(SaveState, GuestLayoutFindsWorkRamAndKeepsTheEmulationFlag) {
  console()->cpu->E = 1;
  uint32_t version = 0;
  uint64_t wramOffset = 0;
  const uint64_t n = RtlSnapshotGuestLayout(&version, &wramOffset);
  EXPECT_EQ(version, 10u);
  EXPECT_EQ(console()->cpu->E, 1);
  EXPECT_EQ(RtlSnapshotGuestSize(nullptr), n);
  const std::vector<uint8_t> s = save_bytes();
  EXPECT_EQ(n, s.size() - 4);  // the game's 4 bytes of extra data are not included
  EXPECT_EQ(memcmp(s.data() + wramOffset, g_ram, kWramSize), 0);
}

class Rollback : public SaveState {
 protected:
  void SetUp() override {
    SaveState::SetUp();
    info_.execution_state_size = exec_size;
    info_.save_execution_state = save_exec;
    info_.load_execution_state = load_exec;
  }
};

TEST_F(Rollback, RoundTripRestoresMachineResidueAndExecutionState) {
  EXPECT_EQ(RtlRollbackSnapshotBound(), 1067148u + 16u);
  std::vector<uint8_t> buf(size_t(RtlRollbackSnapshotBound()) + 4096);
  g_cpu.A = 0x1234;
  g_cpu.master = 987654;
  vexal_frame_counter = 17;
  const uint64_t n = RtlRollbackSaveToMemory(buf.data(), buf.size());
  ASSERT_GT(n, uint64_t(kRollbackResidueBytes));
  EXPECT_EQ(memcmp(buf.data() + n - kRollbackResidueBytes, "RBRS", 4), 0);

  g_cpu.A = 0;
  g_cpu.master = 5;
  vexal_frame_counter = 99;
  g_ram[0x40] ^= 0xFF;
  uint8_t *wram = g_cpu.wram;
  const uint64_t generation = RtlStateGeneration();
  ASSERT_TRUE(RtlRollbackLoadFromMemory(buf.data(), n));
  EXPECT_EQ(g_cpu.A, 0x1234);
  EXPECT_EQ(g_cpu.master, 987654u);
  EXPECT_EQ(g_cpu.wram, wram);
  EXPECT_EQ(vexal_frame_counter, 17);
  EXPECT_EQ(g_ram[0x40], uint8_t(0x40 * 7 + 3));
  EXPECT_EQ(g_h.execLoaded, 0x42);
  EXPECT_EQ(RtlStateGeneration(), generation);
  EXPECT_EQ(RtlIsRollbackLoad(), 0);

  const std::vector<uint8_t> plain = save_bytes();
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(plain.data(), plain.size()));
  EXPECT_EQ(RtlStateGeneration(), generation + 1);
}

TEST_F(Rollback, RefusesOldResidueShortBuffersAndBadLengths) {
  std::vector<uint8_t> buf(static_cast<size_t>(RtlRollbackSnapshotBound()));
  const uint64_t n = RtlRollbackSaveToMemory(buf.data(), buf.size());
  ASSERT_GT(n, 0u);
  std::vector<uint8_t> v6(buf.begin(), buf.begin() + long(n));
  put32(v6.data() + n - kRollbackResidueBytes + 4, 6);
  EXPECT_FALSE(RtlRollbackLoadFromMemory(v6.data(), v6.size()));
  std::vector<uint8_t> badLen(buf.begin(), buf.begin() + long(n));
  put32(badLen.data() + n - kRollbackTailBytes, 0x7FFFFFFF);
  EXPECT_FALSE(RtlRollbackLoadFromMemory(badLen.data(), badLen.size()));
  EXPECT_FALSE(RtlRollbackLoadFromMemory(buf.data(), kRollbackTailBytes));
  EXPECT_EQ(RtlRollbackSaveToMemory(buf.data(), n - 1), 0u);
  EXPECT_EQ(RtlRollbackSaveToMemory(nullptr, 0), 0u);
}

TEST_F(Rollback, ExecutionStateRefusedByTheGameLeavesTheMachine) {
  std::vector<uint8_t> buf(static_cast<size_t>(RtlRollbackSnapshotBound()));
  const uint64_t n = RtlRollbackSaveToMemory(buf.data(), buf.size());
  ASSERT_GT(n, 0u);
  info_.load_execution_state = [](const uint8_t *, uint64_t) { return 0; };
  g_ram[0x40] = 0xAB;
  g_sram[1] = 0xCD;
  g_cpu.A = 0x7777;
  EXPECT_FALSE(RtlRollbackLoadFromMemory(buf.data(), n));
  EXPECT_EQ(g_ram[0x40], 0xAB);
  EXPECT_EQ(g_sram[1], 0xCD);
  EXPECT_EQ(g_cpu.A, 0x7777);
}

TEST_F(Rollback, NetplayHashesAllButTheResidue) {
  EXPECT_EQ(RtlNetplaySnapshotHashedBytes(18567), 0u);
  EXPECT_EQ(RtlNetplaySnapshotHashedBytes(20000), 1432u);
  std::vector<uint8_t> a(static_cast<size_t>(RtlRollbackSnapshotBound()));
  std::vector<uint8_t> b(a.size());
  const uint64_t na = RtlNetplaySnapshotToMemory(a.data(), a.size());
  const uint64_t nb = RtlNetplaySnapshotToMemory(b.data(), b.size());
  ASSERT_EQ(na, nb);
  ASSERT_GT(na, 0u);
  const uint64_t hashed = RtlNetplaySnapshotHashedBytes(na);
  EXPECT_EQ(memcmp(a.data(), b.data(), size_t(hashed)), 0);
}

TEST_F(Rollback, ExecutionStateTravelsAsAStreamSection) {
  g_cpu.X = 0x0BAD;
  MemSaveLoad sl;
  RtlSaveExecutionState(&sl);
  ASSERT_EQ(sl.data.size(), 4u + kRollbackResidueBytes);
  g_cpu.X = 0;
  sl.begin_load();
  ASSERT_TRUE(RtlLoadExecutionState(&sl));
  RtlApplyExecutionState();
  EXPECT_EQ(g_cpu.X, 0x0BAD);
  EXPECT_NE(g_cpu.wram, nullptr);

  MemSaveLoad bad;
  uint32_t len = 1234;
  bad.data.resize(4);
  memcpy(bad.data.data(), &len, 4);
  bad.begin_load();
  EXPECT_FALSE(RtlLoadExecutionState(&bad));
}

TEST(SaveStateStream, MemoryInterfaceRules) {
  uint8_t mem[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  MemorySaveLoadInfo m;
  memory_sli_init(&m, mem, sizeof mem, false);
  uint8_t out[4];
  uint8_t peek[2];
  EXPECT_TRUE(m.peek(&m, 2, peek, 2));
  EXPECT_EQ(peek[0], 3);
  EXPECT_EQ(RtlStateBytesRemaining(&m), 8);
  sl_transfer(&m, out, 4);
  EXPECT_EQ(out[3], 4);
  EXPECT_FALSE(m.peek(&m, 3, peek, 2));
  sl_transfer(&m, out, 5);  // one byte too many
  EXPECT_EQ(m.failed, 1);
  EXPECT_EQ(RtlStateBytesRemaining(&m), -1);

  MemorySaveLoadInfo measure;
  memory_sli_init(&measure, nullptr, 0, true);
  EXPECT_EQ(measure.peek, nullptr);
  sl_transfer(&measure, out, 4);
  EXPECT_EQ(measure.position, 4u);
  EXPECT_EQ(measure.failed, 0);
  RtlStateStreamFail(&measure);
  EXPECT_EQ(measure.failed, 1);
  RtlStateStreamFail(nullptr);
}

}  // namespace

namespace {

TEST(SaveStateDsp1, MagicFollowsTheCartridge) {
  MachineImage image;
  image.rom().chipset(0x03);  // DSP-1 with battery RAM, LoROM
  RtlGameInfo info{};
  testing::internal::CaptureStderr();
  MachineScope m(image, &info);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(m.console(), nullptr);
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> s(static_cast<size_t>(n));
  ASSERT_EQ(RtlSaveSnapshotToMemory(s.data(), n), n);
  EXPECT_EQ(memcmp(s.data(), "SLP1", 4), 0);
  EXPECT_TRUE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
  memcpy(s.data(), "SLTR", 4);
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(s.data(), s.size()));
}

}  // namespace
