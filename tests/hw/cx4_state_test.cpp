// CX4 save states (save, run, load, run gives the same trace) and the chip on
// a CX4 cartridge.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cx4_test_util.h"
#include "hw/cx4.h"
#include "runtime/cart.h"
#include "support/mem_saveload.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

// A loop that touches the multiplier, the data ROM, calls, data RAM through
// DPR and bus transfers.
void busy_program(Cx4Rig &rig) {
  rig.program(0, {
                     0x6400,  // 0: A = 0
                     0x8401,  // 1: A += 1
                     0xE060,  // 2: GPR0 = A
                     0x9860,  // 3: MUL = A x GPR0
                     0x7000,  // 4: ROM buffer = data ROM[A]
                     0x280A,  // 5: call 10
                     0x0801,  // 6: jump 1
                 });
  rig.program(0,
              {
                  0xF002,  // 10: swap A, GPR2
                  0x8403,  // 11: A += 3
                  0xE01C,  // 12: DPR = A
                  0xF002,  // 13: swap back
                  0xEC00,  // 14: ram[DPR] = RAM buffer byte 0
                  0x6800,  // 15: RAM buffer byte 0 = ram[A]
                  0x6262,  // 16: MAR = GPR2
                  0x602F,  // 17: read transfer
                  0x3C00,  // 18: return
              },
              10);
}

std::vector<uint8_t> snapshot(const Cx4 *c) {
  std::vector<uint8_t> s;
  auto add = [&](const void *p, size_t n) {
    const uint8_t *b = static_cast<const uint8_t *>(p);
    s.insert(s.end(), b, b + n);
  };
  add(&c->r, sizeof c->r);
  add(&c->io, sizeof c->io);
  add(c->ram, sizeof c->ram);
  add(c->stack, sizeof c->stack);
  add(&c->budget, sizeof c->budget);
  add(&c->clockRemainder, sizeof c->clockRemainder);
  add(&c->irqPending, 1);
  add(&c->syncMaster, sizeof c->syncMaster);
  return s;
}

const uint64_t kSlices[] = {1234, 77, 50000, 3, 9999, 21477, 1, 8000, 4321, 60000};

TEST(Cx4State, SaveRunLoadRunGivesTheSameTrace) {
  Cx4Rig first;
  busy_program(first);
  first.start();
  first.run(30011);
  MemSaveLoad saved;
  cx4_saveload(first.c, &saved);
  cx4_saveload_clock(first.c, &saved);
  EXPECT_EQ(saved.data.size(), 1024u + 3072 + 112 + 84 + 32 + 1 + 8 + 4 + 8);

  std::vector<std::vector<uint8_t>> trace;
  for (uint64_t s : kSlices) {
    first.run(s);
    trace.push_back(snapshot(first.c));
  }
  ASSERT_GT(cx4_instructions_executed(first.c), 1000u);

  Cx4Rig second;
  busy_program(second);
  second.write(0x6000, 0x99);  // overwritten by the load
  saved.begin_load();
  cx4_saveload(second.c, &saved);
  cx4_saveload_clock(second.c, &saved);
  EXPECT_FALSE(saved.overrun);
  EXPECT_EQ(saved.pos, saved.data.size());
  second.now = 30011;
  for (size_t k = 0; k < trace.size(); k++) {
    second.run(kSlices[k]);
    EXPECT_EQ(snapshot(second.c), trace[k]) << "slice " << k;
  }
}

TEST(Cx4State, BlocksSitInTheirOrder) {
  Cx4Rig rig;
  rig.c->programCache[0][0] = 0xBEEF;
  rig.write(0x6000, 0x5A);
  rig.set_gpr(0, 0x123456);
  rig.write(0x7F40, 0x77);  // DMA source byte 0 (I/O offset 64)
  rig.c->stack[0] = 0x00ABCD;
  rig.c->irqPending = 1;
  rig.c->budget = -5;
  rig.c->clockRemainder = 0x01020304;
  MemSaveLoad s;
  cx4_saveload(rig.c, &s);
  ASSERT_EQ(s.data.size(), 4337u);
  const std::vector<uint8_t> &d = s.data;
  EXPECT_EQ(d[0], 0xEF);
  EXPECT_EQ(d[1], 0xBE);
  EXPECT_EQ(d[1024], 0x5A);
  EXPECT_EQ(d[1024 + 3072 + 44], 0x56);     // GPR0 low byte
  EXPECT_EQ(d[1024 + 3072 + 112 + 1], 1);   // halt
  EXPECT_EQ(d[1024 + 3072 + 112 + 36], 3);  // ROM wait
  EXPECT_EQ(d[1024 + 3072 + 112 + 64], 0x77);
  EXPECT_EQ(d[1024 + 3072 + 112 + 84], 0xCD);  // stack entry 0
  EXPECT_EQ(d[4324], 1);                       // interrupt pending
  EXPECT_EQ(d[4325], 0xFB);                    // budget -5
  EXPECT_EQ(d[4332], 0xFF);
  EXPECT_EQ(d[4333], 0x04);  // remainder, little-endian
  // The clock travels alone and only with both pointers.
  MemSaveLoad clock;
  rig.c->syncMaster = 0x1122334455667788ull;
  cx4_saveload_clock(rig.c, &clock);
  cx4_saveload_clock(rig.c, nullptr);
  ASSERT_EQ(clock.data.size(), 8u);
  EXPECT_EQ(clock.data[0], 0x88);
}

// A damaged state's budget and clock remainder are brought into what a run can
// leave: a huge budget would make the next sync run for seconds of chip time,
// a huge debt would stall the chip, and a remainder past its divisor would
// add a cycle too many.
TEST(Cx4State, DamagedBudgetAndRemainderAreBroughtIntoRange) {
  struct Case {
    int64_t budget;
    uint32_t remainder;
    int64_t budget_after;
    uint32_t remainder_after;
  } cases[] = {
      {-7, 1000, -7, 1000},                          // a state a run leaves: kept
      {-20000000, 21477271, -20000000, 21477271},    // one second of debt, largest remainder
      {INT64_MAX, 0, 0, 0},
      {1, 0, 0, 0},
      {-20000001, 0, 0, 0},
      {INT64_MIN, 0xFFFFFFFFu, 0, 0xFFFFFFFFu % 21477272u},
  };
  for (const Case &k : cases) {
    Cx4Rig rig;
    rig.c->budget = k.budget;
    rig.c->clockRemainder = k.remainder;
    MemSaveLoad s;
    cx4_saveload(rig.c, &s);
    // Patch the saved fields directly, as a damaged file would carry them.
    std::memcpy(&s.data[4325], &k.budget, 8);
    std::memcpy(&s.data[4333], &k.remainder, 4);
    Cx4Rig other;
    s.begin_load();
    cx4_saveload(other.c, &s);
    EXPECT_EQ(other.c->budget, k.budget_after) << k.budget;
    EXPECT_EQ(other.c->clockRemainder, k.remainder_after) << k.remainder;
  }
}

RomImage cx4_board() {
  RomImage img(RomLayout::LoRom, 0x80000);
  img.put8(0x008000, 0x78);
  img.put8(0x018001, 0xFC);  // CX4 program at $018000: HALT
  img.title("CX4 GAME").map_mode(0x20).chipset(0xF3).maker(0x33).header_byte(-1, 0x10);
  img.finalize();
  return img;
}

TEST(Cx4Cartridge, BoardCarriesTheChipWithItsBuiltTable) {
  TestConsole c;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(c.load(cx4_board().file_bytes()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[cx4] data ROM synthesized from closed forms"), std::string::npos) << err;
  Cart *cart = c->cart;
  ASSERT_EQ(cart->type, kCartCx4);
  ASSERT_NE(cart->cx4, nullptr);
  EXPECT_EQ(cx4_firmware_loaded(cart->cx4), 1);

  cart_write(cart, 0x00, 0x6000, 0x5A);
  EXPECT_EQ(cart_read(cart, 0x80, 0x7000), 0x5A);
  EXPECT_EQ(cx4_ram_ptr(cart->cx4, 0x7000), cart->cx4->ram);

  // The CPU starts the HALT program; the interrupt rises once the chip has run.
  const uint8_t start[] = {0x00, 0x80, 0x01, 0x00, 0x00, 0x00};
  for (int k = 0; k < 3; k++) cart_write(cart, 0x00, uint16_t(0x7F49 + k), start[k]);
  cart_write(cart, 0x00, 0x7F4F, 0x00);
  EXPECT_EQ(cart_read(cart, 0x00, 0x7F5E), 0x40);
  cart_sync_coprocessors(cart, cart_master_clock(cart) + 10000);
  EXPECT_EQ(cx4_irq_pending(cart->cx4), 1);
  EXPECT_EQ(cart->cx4->r.pb, 0u);
  EXPECT_EQ(cart->cx4->io.cacheAddress[1], 0x018000u);
}

TEST(Cx4Cartridge, ChiplessBoardHasNoChip) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  EXPECT_EQ(c->cart->cx4, nullptr);
}

}  // namespace
