// CX4 as the main CPU sees it: the RAM and register windows, the status byte,
// starting and stopping programs, the interrupt line, DMA, suspension, the
// program-start log and the absent chip.
#include <gtest/gtest.h>

#include <vector>

#include "cx4_test_util.h"
#include "hw/cx4.h"

namespace {

TEST(Cx4Windows, RamWindowsMirrorAndStopAtTheRegisters) {
  Cx4Rig rig;
  rig.write(0x6000, 0x11);
  EXPECT_EQ(rig.read(0x7000), 0x11);
  rig.write(0x7BFF, 0x22);
  EXPECT_EQ(rig.read(0x6BFF), 0x22);
  rig.write(0x6C00, 0x33);  // a register offset with nothing behind it
  EXPECT_EQ(rig.read(0x6C00), 0x00);
  EXPECT_EQ(rig.c->ram[0xC00 - 1], 0x22);
  EXPECT_EQ(cx4_ram_ptr(rig.c, 0x6000), rig.c->ram);
  EXPECT_EQ(cx4_ram_ptr(rig.c, 0x7BFF), rig.c->ram + 0xBFF);
  for (uint32_t a : {0x5FFFu, 0x6C00u, 0x6FFFu, 0x7C00u, 0x8000u}) {
    EXPECT_EQ(cx4_ram_ptr(rig.c, a), nullptr) << std::hex << a;
  }
  EXPECT_EQ(rig.read(0x5FFF), 0);
  EXPECT_EQ(rig.read(0x8000), 0);
}

TEST(Cx4Windows, BothRegisterWindowsReachTheSameRegisters) {
  Cx4Rig rig;
  rig.write(0x6C00 + 0x340, 0xA5);
  EXPECT_EQ(rig.read(0x7F40), 0xA5);
  rig.write(0x7F62, 0x5A);
  EXPECT_EQ(rig.read(0x6F62), 0x5A);
}

TEST(Cx4Windows, RegistersReadBackAsStored) {
  struct Case {
    uint16_t address;
    uint8_t written, read;
  } cases[] = {
      {0x7F40, 0x12, 0x12}, {0x7F42, 0xFF, 0xFF}, {0x7F44, 0x34, 0x34}, {0x7F46, 0x56, 0x56},
      {0x7F49, 0x78, 0x78}, {0x7F4B, 0x9A, 0x9A}, {0x7F4C, 0xFF, 0x03}, {0x7F4D, 0xBC, 0xBC},
      {0x7F4E, 0xFF, 0x7F}, {0x7F50, 0xFF, 0x77}, {0x7F51, 0xFE, 0x00}, {0x7F52, 0xFF, 0x01},
      {0x7F60, 0xDE, 0xDE}, {0x7F7F, 0xAD, 0xAD}, {0x7F80, 0x01, 0x01}, {0x7FAF, 0x02, 0x02},
      {0x7FC5, 0x03, 0x03}, {0x7FB0, 0x44, 0x00}, {0x7FF0, 0x44, 0x00}, {0x7F3F, 0x44, 0x00},
  };
  for (const Case &k : cases) {
    Cx4Rig rig;
    rig.write(k.address, k.written);
    EXPECT_EQ(rig.read(k.address), k.read) << std::hex << k.address;
  }
  Cx4Rig rig;
  EXPECT_EQ(rig.read(0x7F50), 0x33);  // power-on waits
  EXPECT_EQ(rig.read(0x7F52), 0x01);
  rig.write(0x7FC0 + 3 * 15 + 2, 0x9C);  // second GPR window, GPR15 top byte
  EXPECT_EQ(rig.c->r.gpr[15], 0x9C0000u);
  EXPECT_EQ(rig.read(0x7F80 + 3 * 15 + 2), 0x9C);
}

TEST(Cx4Status, HaltedRunningAndBusy) {
  Cx4Rig rig;
  EXPECT_EQ(rig.read(0x7F5E), 0x00);
  rig.program(0, {0x0800});  // jump to self
  rig.start();
  EXPECT_EQ(rig.read(0x7F53), 0x40);
  rig.write(0x7F56, 0);  // suspend for 32 cycles
  EXPECT_EQ(rig.read(0x7F5F), 0x41);
  EXPECT_EQ(rig.read(0x7F58), 0x00);
  EXPECT_EQ(rig.read(0x7F5A), 0x00);
  rig.write(0x7F53, 0);  // stop
  rig.write(0x7F5D, 0);  // resume
  EXPECT_EQ(rig.read(0x7F53), 0x00);
  rig.write(0x7F47, 0);  // DMA request while halted
  EXPECT_EQ(rig.read(0x7F53), 0xC0);
  EXPECT_EQ(cx4_owns_bus(rig.c), 1);
}

TEST(Cx4Status, HaltRaisesTheInterruptUnlessDisabled) {
  Cx4Rig rig;
  rig.program(0, {0xFC00});
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.read(0x7F5E), 0x02);
  EXPECT_EQ(cx4_irq_pending(rig.c), 1);
  cx4_irq_acknowledge(rig.c);
  EXPECT_EQ(cx4_irq_pending(rig.c), 0);
  EXPECT_EQ(rig.read(0x7F5E), 0x02);  // I stays until the CPU clears it
  rig.write(0x7F5E, 0);
  EXPECT_EQ(rig.read(0x7F5E), 0x00);

  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(cx4_irq_pending(rig.c), 1);
  rig.write(0x7F5E, 0);  // the CPU's acknowledge drops the line with I
  EXPECT_EQ(cx4_irq_pending(rig.c), 0);

  rig.start();
  rig.run_to_halt();
  rig.write(0x7F51, 1);  // disabling clears both
  EXPECT_EQ(rig.read(0x7F5E), 0x00);
  EXPECT_EQ(cx4_irq_pending(rig.c), 0);
  rig.start();
  rig.run_to_halt();
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(cx4_irq_pending(rig.c), 0);
  EXPECT_EQ(rig.read(0x7F5E), 0x00);
}

TEST(Cx4Status, WritingTheProgramCounterWhileRunningOnlyStoresIt) {
  Cx4Rig rig;
  rig.program(0, {0x6401, 0x8401, 0x0801});  // A = 1; loop A += 1
  rig.start();
  rig.run(cx4_master_for(3000));
  const uint8_t pc = rig.c->r.pc;
  rig.write(0x7F4F, 0x40);
  EXPECT_EQ(rig.read(0x7F4F), 0x40);
  EXPECT_EQ(rig.c->r.pc, pc);
  EXPECT_EQ(cx4_run_ring_count(rig.c), 1u);
  EXPECT_FALSE(rig.c->io.halt);
}

TEST(Cx4Status, VectorOverrideWhileTheChipOwnsTheBus) {
  Cx4Rig rig;
  rig.write(0x7F40, 0x12);
  rig.write(0x7F6A, 0xEA);  // vector byte $0A
  rig.write(0x7F47, 0x00);  // DMA request: the chip owns the bus
  EXPECT_EQ(cx4_read_vector_override(rig.c, 0xFFC0), 0x12);
  EXPECT_EQ(cx4_read_vector_override(rig.c, 0xFFD3), 0xC0);  // status
  EXPECT_EQ(cx4_read_vector_override(rig.c, 0xFFEA), 0xEA);
}

TEST(Cx4Dma, CopiesRomIntoDataRamAndChargesItsWaits) {
  Cx4Rig rig;
  for (int k = 0; k < 16; k++) rig.rom[0x10000 + k] = uint8_t(0xA0 + k);
  // Source $028000 (ROM $10000), target $006100 (data RAM $100), 16 bytes.
  const uint8_t regs[] = {0x00, 0x80, 0x02, 0x10, 0x00, 0x00, 0x61, 0x00};
  for (int k = 0; k < 8; k++) rig.write(uint16_t(0x7F40 + k), regs[k]);
  EXPECT_EQ(cx4_owns_bus(rig.c), 1);
  rig.run(cx4_master_for(1));
  // One repetition moves the whole block: 16 x (4 + 1) cycles.
  EXPECT_EQ(rig.c->budget, 1 - 80);
  EXPECT_EQ(cx4_owns_bus(rig.c), 0);
  for (int k = 0; k < 16; k++) EXPECT_EQ(rig.read(uint16_t(0x6100 + k)), 0xA0 + k) << k;
}

TEST(Cx4Dma, RomToRomLocksUntilStopped) {
  Cx4Rig rig;
  const uint8_t regs[] = {0x00, 0x80, 0x00, 0x04, 0x00, 0x00, 0x80, 0x01};
  for (int k = 0; k < 8; k++) rig.write(uint16_t(0x7F40 + k), regs[k]);
  rig.run(cx4_master_for(100));
  EXPECT_EQ(cx4_locked(rig.c), 1);
  EXPECT_EQ(rig.c->io.dmaRequest, 1);
  EXPECT_EQ(rig.c->budget, 0);  // locked cycles pass one by one
  rig.write(0x7F53, 0);
  EXPECT_EQ(cx4_locked(rig.c), 0);
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(rig.c->io.dmaRequest, 1);
  rig.run(cx4_master_for(10));  // tried again, locks again
  EXPECT_EQ(cx4_locked(rig.c), 1);
}

TEST(Cx4Suspend, HoldsTheProgramForItsDurationOrUntilResumed) {
  Cx4Rig rig;
  rig.program(0, {0x6401, 0x8401, 0x0801});  // A = 1; loop A += 1
  rig.start();
  rig.run(cx4_master_for(4000));  // cache load (2048) and the loop running
  const uint32_t a = rig.c->r.a;
  rig.write(0x7F55, 0);  // suspend until resumed
  rig.run(cx4_master_for(5000));
  EXPECT_EQ(rig.c->r.a, a);
  rig.write(0x7F5D, 0);
  rig.write(0x7F5C, 0);  // 224 cycles
  const uint64_t before = cx4_instructions_executed(rig.c);
  rig.run(cx4_master_for(224 + 40));
  // 224 suspended cycles, then about 40 more at 4 cycles per loop pass
  // (the add and the jump: 1 + 1 + 2).
  const uint64_t ran = cx4_instructions_executed(rig.c) - before;
  EXPECT_GE(ran, 18u);
  EXPECT_LE(ran, 22u);
  EXPECT_EQ(rig.c->io.suspendEnable, 0);
}

TEST(Cx4RunLog, KeepsTheNewest4096StartsOldestFirst) {
  Cx4Rig rig;
  for (uint32_t off = 0; off < 0x8000; off += 2) rig.rom[off + 1] = 0xFC;  // HALT in banks 0-63
  rig.write(0x7F4A, 0x80);                                                 // cache base $008000
  for (uint32_t k = 0; k < 5000; k++) {
    rig.write(0x7F4D, uint8_t(k & 0x3F));
    rig.write(0x7F4F, uint8_t(k >> 8));
    rig.run(cx4_master_for(3000));
  }
  EXPECT_EQ(cx4_run_ring_count(rig.c), 5000u);
  std::vector<Cx4RunEntry> out(5000);
  ASSERT_EQ(cx4_run_ring_copy(rig.c, out.data(), 5000), 4096u);
  for (uint32_t j = 0; j < 4096; j += 511) {
    const uint32_t k = 5000 - 4096 + j;
    EXPECT_EQ(out[j].sequence, k);
    EXPECT_EQ(out[j].programBank, k & 0x3F);
    EXPECT_EQ(out[j].pc, k >> 8);
  }
  ASSERT_EQ(cx4_run_ring_copy(rig.c, out.data(), 3), 3u);
  EXPECT_EQ(out[2].sequence, 4999u);
  EXPECT_EQ(out[0].sequence, 4997u);
  EXPECT_EQ(cx4_run_ring_copy(rig.c, out.data(), 0), 0u);
  EXPECT_EQ(cx4_run_ring_copy(rig.c, nullptr, 10), 0u);
}

TEST(Cx4Lifecycle, ResetReturnsToPowerOnButKeepsTablesAndLog) {
  Cx4Rig rig;
  rig.program(0, {0x0800});
  rig.write(0x7F50, 0x00);
  rig.write(0x6123, 0x44);
  rig.start();
  rig.run(cx4_master_for(5000));
  cx4_reset(rig.c);
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(rig.read(0x7F50), 0x33);
  EXPECT_EQ(rig.read(0x7F52), 0x01);
  EXPECT_EQ(rig.c->syncMaster, 0u);
  EXPECT_EQ(rig.c->budget, 0);
  EXPECT_EQ(rig.c->clockRemainder, 0u);
  EXPECT_EQ(cx4_run_ring_count(rig.c), 1u);
  EXPECT_EQ(cx4_firmware_loaded(rig.c), 1);
  EXPECT_EQ(rig.c->dataRom[1], 0x800000u);
}

TEST(Cx4Lifecycle, AbsentChipAnswersAsNoChip) {
  Cx4 *none = nullptr;
  cx4_destroy(none);
  cx4_reset(none);
  cx4_sync(none, 1000);
  cx4_write(none, 0x6000, 1);
  cx4_saveload(none, nullptr);
  cx4_saveload_clock(none, nullptr);
  cx4_synthesize_data_rom(none);
  cx4_irq_acknowledge(none);
  EXPECT_EQ(cx4_read(none, 0x6000), 0);
  EXPECT_EQ(cx4_ram_ptr(none, 0x6000), nullptr);
  EXPECT_EQ(cx4_owns_bus(none), 0);
  EXPECT_EQ(cx4_read_vector_override(none, 0xFFEA), 0);
  EXPECT_EQ(cx4_irq_pending(none), 0);
  EXPECT_EQ(cx4_load_firmware(none, "x"), 0);
  EXPECT_EQ(cx4_firmware_loaded(none), 0);
  EXPECT_EQ(cx4_locked(none), 0);
  EXPECT_EQ(cx4_run_ring_count(none), 0u);
  EXPECT_EQ(cx4_instructions_executed(none), 0u);
  EXPECT_EQ(cx4_rdrom_hits(none), 0u);
  EXPECT_EQ(cx4_rdrom_block_hits(none, 0), 0u);
  EXPECT_EQ(cx4_rdrom_distinct(none), 0u);
  uint32_t lo = 5, hi = 5;
  cx4_rdrom_index_range(none, &lo, &hi);
  EXPECT_EQ(lo + hi, 0u);
}

}  // namespace
