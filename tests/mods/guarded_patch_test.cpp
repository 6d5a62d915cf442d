// Guarded patches: writes only where the guard bytes match, reverts, and the
// registry's suspend, resume and revert-all.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "mods/guarded_patch.h"
#include "runtime/cart.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

class GuardedPatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guarded_patch_revert_all();
    while (guarded_patch_registered_count() > 0) guarded_patch_unregister(guarded_patch_registered_at(0));
  }
  void TearDown() override { SetUp(); }

  std::array<uint8_t, 8> mem{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  const uint8_t expected[3] = {0x12, 0x13, 0x14};
  const uint8_t bytes[3] = {0xEA, 0xEB, 0xEC};

  GuardedPatch make(const char *name = "p") {
    GuardedPatch p;
    EXPECT_EQ(guarded_patch_init(&p, name, mem.data() + 2, 3, expected, bytes), 0u);
    return p;
  }
  std::array<uint8_t, 8> patched() const { return {0x10, 0x11, 0xEA, 0xEB, 0xEC, 0x15, 0x16, 0x17}; }
  std::array<uint8_t, 8> original() const { return {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}; }
};

TEST_F(GuardedPatchTest, InitRefusesBadArguments) {
  GuardedPatch p;
  uint8_t big[300] = {};
  EXPECT_EQ(guarded_patch_init(&p, "x", mem.data(), 0, expected, bytes), 5u);
  EXPECT_EQ(p.last_status, 5u);
  EXPECT_EQ(guarded_patch_init(&p, "x", big, 257, big, big), 5u);
  EXPECT_EQ(guarded_patch_init(&p, "x", nullptr, 3, expected, bytes), 5u);
  EXPECT_EQ(guarded_patch_init(&p, "x", mem.data(), 3, nullptr, bytes), 5u);
  EXPECT_EQ(guarded_patch_init(&p, "x", mem.data(), 3, expected, nullptr), 5u);
  EXPECT_EQ(guarded_patch_apply(&p), 5u);
  EXPECT_EQ(mem, original());
  EXPECT_EQ(guarded_patch_init(nullptr, "x", mem.data(), 3, expected, bytes), 5u);
  EXPECT_EQ(guarded_patch_init(&p, nullptr, big, 256, big, big), 0u);
  EXPECT_STREQ(p.name, "guarded_patch");
}

TEST_F(GuardedPatchTest, ApplyWritesOnlyOverTheExpectedBytes) {
  GuardedPatch p = make();
  EXPECT_EQ(guarded_patch_apply(&p), 0u);
  EXPECT_EQ(mem, patched());
  EXPECT_EQ(guarded_patch_apply(&p), 1u);
  EXPECT_EQ(p.apply_count, 1u);
  EXPECT_EQ(mem, patched());

  mem = original();
  mem[4] = 0x99;
  GuardedPatch q = make();
  EXPECT_EQ(guarded_patch_apply(&q), 3u);
  EXPECT_EQ(q.mismatch_count, 1u);
  EXPECT_EQ(q.applied, 0u);
  EXPECT_EQ(mem[2], 0x12);
  EXPECT_EQ(mem[4], 0x99);
  EXPECT_STREQ(guarded_patch_status_name(q.last_status), "expected-mismatch");
}

TEST_F(GuardedPatchTest, RevertAndVerify) {
  GuardedPatch p = make();
  EXPECT_EQ(guarded_patch_revert(&p), 2u);
  ASSERT_EQ(guarded_patch_apply(&p), 0u);
  EXPECT_EQ(guarded_patch_verify(&p), 0u);
  mem[3] = 0x00;  // a third party overwrote a patched byte
  EXPECT_EQ(guarded_patch_verify(&p), 4u);
  EXPECT_EQ(guarded_patch_revert(&p), 4u);
  EXPECT_EQ(mem, original());
  EXPECT_EQ(p.applied, 0u);
  EXPECT_EQ(guarded_patch_verify(&p), 0u);  // compares with the expected bytes now
  mem[2] = 0;
  EXPECT_EQ(guarded_patch_verify(&p), 3u);
}

TEST_F(GuardedPatchTest, BoundedInitStaysInsideTheImage) {
  std::vector<uint8_t> rom(16, 0xAA);
  const uint8_t ex[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  const uint8_t by[4] = {1, 2, 3, 4};
  GuardedPatch p;
  EXPECT_EQ(guarded_patch_init_in_image(&p, "r", rom.data(), rom.size(), 13, 4, ex, by), 5u);
  EXPECT_EQ(guarded_patch_apply(&p), 5u);
  EXPECT_EQ(guarded_patch_init_in_image(&p, "r", rom.data(), rom.size(), ~0ull - 1, 4, ex, by), 5u);
  EXPECT_EQ(guarded_patch_init_in_image(&p, "r", nullptr, 16, 0, 4, ex, by), 5u);
  EXPECT_EQ(rom, std::vector<uint8_t>(16, 0xAA));
  ASSERT_EQ(guarded_patch_init_in_image(&p, "r", rom.data(), rom.size(), 12, 4, ex, by), 0u);
  EXPECT_EQ(guarded_patch_apply(&p), 0u);
  EXPECT_EQ(rom[11], 0xAA);
  EXPECT_EQ(rom[12], 1);
  EXPECT_EQ(rom[15], 4);
}

TEST_F(GuardedPatchTest, RomPatchReachesTheConsoleAndStaysInsideTheImage) {
  const uint8_t ex[2] = {0xA9, 0x01};
  const uint8_t by[2] = {0xA9, 0x02};
  GuardedPatch p;
  {
    TestConsole c;
    RomImage img(RomLayout::LoRom, 0x100000);
    img.put8(0x018000, 0xA9).put8(0x018001, 0x01).finalize();
    ASSERT_TRUE(c.load(img.file_bytes(true)));  // behind a copier header: offsets are the image's
    ASSERT_EQ(guarded_patch_init_rom(&p, "lda", 0x8000, 2, ex, by), 0u);
    EXPECT_EQ(guarded_patch_apply(&p), 0u);
    EXPECT_EQ(cart_read(c->cart, 0x01, 0x8001), 0x02);
    EXPECT_EQ(cart_read(c->cart, 0x81, 0x8001), 0x02);
    EXPECT_EQ(guarded_patch_revert(&p), 0u);
    EXPECT_EQ(cart_read(c->cart, 0x01, 0x8001), 0x01);
    const uint8_t last[2] = {c->cart->rom[0xFFFFF], 0};
    EXPECT_EQ(guarded_patch_init_rom(&p, "end", 0xFFFFF, 2, last, by), 5u);
    EXPECT_EQ(guarded_patch_init_rom(&p, "end", 0xFFFFF, 1, last, by), 0u);
  }
  EXPECT_EQ(guarded_patch_init_rom(&p, "none", 0, 1, ex, by), 5u);  // no console
}

TEST_F(GuardedPatchTest, RegistryOrderAndCapacity) {
  std::vector<GuardedPatch> many(65);
  for (auto &p : many) guarded_patch_init(&p, "m", mem.data(), 1, expected, bytes);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(guarded_patch_register(&many[i]), 0u);
  EXPECT_EQ(guarded_patch_register(&many[0]), 0u);
  EXPECT_EQ(guarded_patch_registered_count(), 64u);
  EXPECT_EQ(guarded_patch_register(&many[64]), 6u);
  EXPECT_STREQ(guarded_patch_status_name(6), "registry-full");
  SetUp();

  GuardedPatch P = make("P"), Q = make("Q"), R = make("R");
  guarded_patch_register(&P);
  guarded_patch_register(&Q);
  guarded_patch_register(&R);
  guarded_patch_unregister(&P);
  ASSERT_EQ(guarded_patch_registered_count(), 2u);
  EXPECT_EQ(guarded_patch_registered_at(0), &R);
  EXPECT_EQ(guarded_patch_registered_at(1), &Q);
  EXPECT_EQ(guarded_patch_registered_at(2), nullptr);
  GuardedPatch bad{};
  EXPECT_EQ(guarded_patch_register(&bad), 5u);
  EXPECT_EQ(guarded_patch_register(nullptr), 5u);
}

TEST_F(GuardedPatchTest, NestedSuspendResume) {
  GuardedPatch p = make();
  guarded_patch_register(&p);
  ASSERT_EQ(guarded_patch_apply(&p), 0u);
  guarded_patch_suspend_all();
  guarded_patch_suspend_all();
  EXPECT_EQ(mem, original());
  guarded_patch_resume_all();
  EXPECT_EQ(mem, original());
  EXPECT_EQ(p.suspended, 1u);
  guarded_patch_resume_all();
  EXPECT_EQ(mem, patched());
  EXPECT_EQ(p.suspended, 0u);
  EXPECT_EQ(p.applied, 1u);
}

TEST_F(GuardedPatchTest, ResumeDropsPatchWhoseMemoryChanged) {
  GuardedPatch p = make();
  guarded_patch_register(&p);
  guarded_patch_apply(&p);
  guarded_patch_suspend_all();
  mem[3] = 0x77;
  guarded_patch_resume_all();
  EXPECT_EQ(p.last_status, 3u);
  EXPECT_EQ(p.applied, 0u);
  std::array<uint8_t, 8> changed = original();
  changed[3] = 0x77;
  EXPECT_EQ(mem, changed);
}

TEST_F(GuardedPatchTest, ApplyWhileSuspendedReappliesAndResumeSkipsIt) {
  GuardedPatch p = make();
  guarded_patch_register(&p);
  guarded_patch_apply(&p);
  guarded_patch_suspend_all();
  EXPECT_EQ(guarded_patch_apply(&p), 0u);
  EXPECT_EQ(mem, patched());
  EXPECT_EQ(p.apply_count, 2u);
  guarded_patch_resume_all();
  EXPECT_EQ(mem, patched());
  EXPECT_EQ(p.mismatch_count, 0u);
}

TEST_F(GuardedPatchTest, RevertAllClearsFlagsAndDepth) {
  GuardedPatch p = make();
  guarded_patch_register(&p);
  guarded_patch_apply(&p);
  guarded_patch_suspend_all();
  guarded_patch_revert_all();
  EXPECT_EQ(p.applied, 0u);
  EXPECT_EQ(p.suspended, 0u);
  EXPECT_EQ(mem, original());
  guarded_patch_resume_all();  // depth is 0: nothing happens
  EXPECT_EQ(mem, original());

  guarded_patch_apply(&p);
  guarded_patch_revert_all();
  EXPECT_EQ(mem, original());
  EXPECT_EQ(guarded_patch_registered_count(), 1u);
}

TEST_F(GuardedPatchTest, StatusNames) {
  const char *names[] = {"ok", "already-applied", "not-applied", "expected-mismatch",
                         "patch-mismatch", "invalid", "registry-full"};
  for (uint32_t i = 0; i < 7; ++i) EXPECT_STREQ(guarded_patch_status_name(i), names[i]);
  EXPECT_STREQ(guarded_patch_status_name(7), "unknown");
  EXPECT_STREQ(guarded_patch_status_name(0xFFFFFFFFu), "unknown");
}

}  // namespace
