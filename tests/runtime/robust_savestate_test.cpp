// Damaged save states: every mutated stream loads or is refused, and a refused
// load leaves the machine exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"
#include "support/mutator.h"

namespace {

uint32_t g_extra = 0xA5A5A5A5;
void save_extra(SaveLoadInfo *info) {
  sl_field(info, g_extra);
}
void load_extra(SaveLoadInfo *info, uint32_t) {
  sl_field(info, g_extra);
}
const char *identity() {
  return "robust";
}
uint64_t exec_size() {
  return 16;
}
uint64_t save_exec(uint8_t *dst, uint64_t capacity) {
  if (capacity < 2) return 0;
  dst[0] = 1;
  dst[1] = 2;
  return 2;
}
int load_exec(const uint8_t *, uint64_t length) {
  return length == 2;
}

std::vector<uint8_t> save_bytes() {
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> out(static_cast<size_t>(n));
  EXPECT_EQ(RtlSaveSnapshotToMemory(out.data(), n), n);
  return out;
}

class RobustSaveState : public ::testing::Test {
 protected:
  void SetUp() override {
    info_.identity = "robust-test";
    info_.save_prefix = "save";
    info_.save_extra_state = save_extra;
    info_.load_extra_state = load_extra;
    info_.execution_state_size = exec_size;
    info_.save_execution_state = save_exec;
    info_.load_execution_state = load_exec;
    scope_ = std::make_unique<MachineScope>(image_, &info_);
    for (uint32_t i = 0; i < kWramSize; i++) g_ram[i] = uint8_t(i * 13 + 1);
    for (int i = 0; i < g_sram_size; i++) g_sram[i] = uint8_t(i ^ 0x3C);
  }
  void TearDown() override { scope_.reset(); }

  RtlGameInfo info_{};
  MachineImage image_;
  std::unique_ptr<MachineScope> scope_;
};

// The stream outside work RAM holds the structure; work RAM is plain bytes.
// Mutating the two ends separately keeps most damage where it matters.
std::vector<uint8_t> mutate_structure(Mutator &m, const std::vector<uint8_t> &s, uint64_t wram) {
  std::vector<uint8_t> head(s.begin(), s.begin() + long(wram));
  std::vector<uint8_t> tail(s.begin() + long(wram + kWramSize), s.end());
  switch (m.below(3)) {
    case 0:
      head = m.mutate(head);
      break;
    case 1:
      tail = m.mutate(tail);
      break;
    default:
      head = m.mutate(head);
      tail = m.mutate(tail);
      break;
  }
  std::vector<uint8_t> out = head;
  out.insert(out.end(), s.begin() + long(wram), s.begin() + long(wram + kWramSize));
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST_F(RobustSaveState, MutatedStatesLoadOrLeaveTheMachineUnchanged) {
  const std::vector<uint8_t> good = save_bytes();
  uint32_t version = 0;
  uint64_t wram = 0;
  ASSERT_GT(RtlSnapshotGuestLayout(&version, &wram), 0u);
  ASSERT_LT(wram + kWramSize, good.size());
  Mutator m(0x5A7E);
  int refused = 0;
  for (int i = 0; i < 500; i++) {
    const std::vector<uint8_t> bad = mutate_structure(m, good, wram);
    const std::vector<uint8_t> before = save_bytes();
    if (!RtlLoadSnapshotFromMemory(bad.data(), bad.size())) {
      refused++;
      ASSERT_EQ(save_bytes(), before) << "case " << i;
    } else {
      ASSERT_TRUE(RtlLoadSnapshotFromMemory(good.data(), good.size()));
    }
  }
  EXPECT_GT(refused, 0);
}

// Each accepted container version reads a different layout; damage behind
// each of them.
TEST_F(RobustSaveState, MutatedStatesUnderEveryAcceptedVersion) {
  const std::vector<uint8_t> good = save_bytes();
  uint32_t version = 0;
  uint64_t wram = 0;
  ASSERT_GT(RtlSnapshotGuestLayout(&version, &wram), 0u);
  Mutator m(0x7E55);
  for (uint32_t v = kStateMinVersion; v <= kStateVersion; v++) {
    for (int i = 0; i < 60; i++) {
      std::vector<uint8_t> bad = mutate_structure(m, good, wram);
      if (bad.size() >= 8) memcpy(bad.data() + 4, &v, 4);
      const std::vector<uint8_t> before = save_bytes();
      if (!RtlLoadSnapshotFromMemory(bad.data(), bad.size())) {
        ASSERT_EQ(save_bytes(), before) << "version " << v << " case " << i;
      } else {
        ASSERT_TRUE(RtlLoadSnapshotFromMemory(good.data(), good.size()));
      }
    }
  }
}

TEST_F(RobustSaveState, EveryShortPrefixOfTheHeaderIsRefused) {
  const std::vector<uint8_t> good = save_bytes();
  const std::vector<uint8_t> before = save_bytes();
  for (size_t n = 0; n < 600 && n < good.size(); n++) {
    ASSERT_FALSE(RtlLoadSnapshotFromMemory(good.data(), n)) << n;
  }
  EXPECT_EQ(save_bytes(), before);
}

TEST_F(RobustSaveState, MutatedFilesWithTheIdentityWrapper) {
  info_.state_identity = identity;
  TempDir dir;
  const std::string path = dir.file("w.sav");
  ASSERT_TRUE(RtlSaveSnapshot(path.c_str()));
  const std::string text = read_text_file(path);
  const std::vector<uint8_t> good(text.begin(), text.end());
  uint32_t version = 0;
  uint64_t wram = 0;
  ASSERT_GT(RtlSnapshotGuestLayout(&version, &wram), 0u);
  const uint64_t wrapped = wram + 48;  // the wrapper's header sits in front
  Mutator m(0xF11E);
  for (int i = 0; i < 60; i++) {
    std::vector<uint8_t> bad = mutate_structure(m, good, wrapped);
    if (i < 48) bad.resize(size_t(i));  // cuts inside the wrapper's header
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bad.data(), 1, bad.size(), f);
    fclose(f);
    const std::vector<uint8_t> before = save_bytes();
    testing::internal::CaptureStdout();
    const bool loaded = RtlLoadSnapshot(path.c_str());
    testing::internal::GetCapturedStdout();
    if (!loaded) {
      ASSERT_EQ(save_bytes(), before) << "case " << i;
    }
  }
}

TEST_F(RobustSaveState, MutatedRollbackSnapshots) {
  std::vector<uint8_t> buf(size_t(RtlRollbackSnapshotBound()) + 4096);
  const uint64_t n = RtlRollbackSaveToMemory(buf.data(), buf.size());
  ASSERT_GT(n, 0u);
  buf.resize(size_t(n));
  uint32_t version = 0;
  uint64_t wram = 0;
  ASSERT_GT(RtlSnapshotGuestLayout(&version, &wram), 0u);
  Mutator m(0x80B0);
  for (int i = 0; i < 150; i++) {
    const std::vector<uint8_t> bad = mutate_structure(m, buf, wram);
    const std::vector<uint8_t> before = save_bytes();
    if (!RtlRollbackLoadFromMemory(bad.data(), bad.size())) {
      ASSERT_EQ(save_bytes(), before) << "case " << i;
    } else {
      ASSERT_TRUE(RtlRollbackLoadFromMemory(buf.data(), buf.size()));
    }
  }
}

}  // namespace
