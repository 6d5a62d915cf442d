// The guest bus: work RAM and its mirrors, I/O, battery RAM, ROM, wrap edges,
// region speed and paced accesses.
#include <gtest/gtest.h>

#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"
#include "support/console_fixture.h"
#include "support/cpu_setup.h"

namespace {

RomImage marked_lorom() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.put8(0x008000, 0x11).put8(0x009234, 0x34).put16(0x01FFFE, 0xBEEF);
  return rom;
}

TEST(Bus, WorkRamBanksAndLowMirror) {
  ConsoleFixture f(marked_lorom());
  cpu_write8(&g_cpu, 0x7E, 0x4567, 0xA1);
  cpu_write8(&g_cpu, 0x7F, 0x4567, 0xB2);
  EXPECT_EQ(g_ram[0x4567], 0xA1);
  EXPECT_EQ(g_ram[0x14567], 0xB2);
  for (uint32_t bank : {0x00u, 0x01u, 0x3Fu, 0x80u, 0x81u, 0xBFu}) {
    g_ram[0x0123] = uint8_t(bank);
    EXPECT_EQ(cpu_read8(&g_cpu, bank, 0x0123), uint8_t(bank)) << std::hex << bank;
    cpu_write8(&g_cpu, bank, 0x0123, 0x5A);
    EXPECT_EQ(g_ram[0x0123], 0x5A);
  }
  // Bank $41 is cartridge space: LoROM offset $41 * $8000 + $0123 (mod 1 MiB).
  f.cart()->rom[(0x41 * 0x8000 + 0x0123) % 0x100000] = 0x77;
  g_ram[0x0123] = 0;
  EXPECT_EQ(cpu_read8(&g_cpu, 0x41, 0x0123), 0x77);
  cpu_write8(&g_cpu, 0x41, 0x0123, 0x99);
  EXPECT_EQ(g_ram[0x0123], 0);
  EXPECT_EQ(f.cart()->rom[(0x41 * 0x8000 + 0x0123) % 0x100000], 0x77);
}

TEST(Bus, WordAccessWrapsWithinTheBank) {
  ConsoleFixture f(marked_lorom());
  g_ram[0xFFFF] = 0x34;
  g_ram[0x0000] = 0x12;
  EXPECT_EQ(cpu_read16(&g_cpu, 0x7E, 0xFFFF), 0x1234);
  EXPECT_EQ(g_cpu.bus, 0x12);
  g_ram[0x1FFFF] = 0x78;
  g_ram[0x10000] = 0x56;
  EXPECT_EQ(cpu_read16(&g_cpu, 0x7F, 0xFFFF), 0x5678);

  cpu_write16(&g_cpu, 0x7E, 0xFFFF, 0xCDAB);
  EXPECT_EQ(g_ram[0xFFFF], 0xAB);
  EXPECT_EQ(g_ram[0x0000], 0xCD);
  EXPECT_EQ(g_cpu.bus, 0xCD);
  cpu_write16(&g_cpu, 0x7F, 0xFFFF, 0x2211);
  EXPECT_EQ(g_ram[0x1FFFF], 0x11);
  EXPECT_EQ(g_ram[0x10000], 0x22);
}

TEST(Bus, LowMirrorWordAtTheTopCrossesIntoIo) {
  ConsoleFixture f(marked_lorom());
  g_ram[0x1FFF] = 0x5A;
  g_ram[0x2000] = 0xEE;  // work RAM behind $2000 must not be seen through the mirror
  // The high byte is an I/O read of $2000, which drives nothing: the open-bus
  // value, i.e. the low byte just read.
  EXPECT_EQ(cpu_read16(&g_cpu, 0x00, 0x1FFF), 0x5A5A);
  const uint64_t io = g_main_cpu_cycles_estimate;
  cpu_write16(&g_cpu, 0x80, 0x1FFF, 0x4321);
  EXPECT_EQ(g_ram[0x1FFF], 0x21);
  EXPECT_EQ(g_ram[0x2000], 0xEE);
  EXPECT_EQ(g_main_cpu_cycles_estimate, io + 256);
}

TEST(Bus, IoAccessesGrowTheEstimatesOncePerAccess) {
  ConsoleFixture f(marked_lorom());
  const uint64_t main0 = g_main_cpu_cycles_estimate, apu0 = g_apu_pace_cycles_estimate;
  cpu_write16(&g_cpu, 0x00, 0x2140, 0x1234);
  EXPECT_EQ(g_apu_pace_cycles_estimate, apu0 + 256);
  EXPECT_EQ(g_main_cpu_cycles_estimate, main0 + 256);
  cpu_read8(&g_cpu, 0x80, 0x217F);
  EXPECT_EQ(g_apu_pace_cycles_estimate, apu0 + 512);
  cpu_read16(&g_cpu, 0x00, 0x4210);
  EXPECT_EQ(g_apu_pace_cycles_estimate, apu0 + 512);
  EXPECT_EQ(g_main_cpu_cycles_estimate, main0 + 768);
  // $40:2140 is cartridge space, not I/O.
  cpu_read8(&g_cpu, 0x40, 0x2140);
  EXPECT_EQ(g_main_cpu_cycles_estimate, main0 + 768);
}

TEST(Bus, RomReadsAndDroppedWrites) {
  ConsoleFixture f(marked_lorom());
  EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x8000), 0x11);
  EXPECT_EQ(cpu_read8(&g_cpu, 0x80, 0x9234), 0x34);
  EXPECT_EQ(cpu_read16(&g_cpu, 0x01, 0xFFFE), 0xBEEF);
  EXPECT_EQ(g_cpu.bus, 0xBE);
  cpu_write16(&g_cpu, 0x01, 0xFFFE, 0);
  EXPECT_EQ(cpu_read16(&g_cpu, 0x01, 0xFFFE), 0xBEEF);
  EXPECT_EQ(f.cart()->cpuBusAddress, 0x01FFFEu);
}

TEST(Bus, RomReadsFollowTheImageLoadedLast) {
  ConsoleFixture f(marked_lorom());
  f.cart()->rom[0xFF] = 0xA1;
  f.cart()->rom[0x100] = 0xB2;
  EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x8000), 0x11);
  EXPECT_EQ(cpu_read16(&g_cpu, 0x80, 0x80FF), 0xB2A1);  // across two pages
  EXPECT_EQ(g_cpu.bus, 0xB2);
  for (uint32_t size : {0x100000u, 0x80000u}) {
    RomImage other(RomLayout::LoRom, size);
    other.put8(0x008000, 0x22).put8(0x0080FF, 0x33);
    other.finalize();
    cart_load(f.cart(), kCartLoRom, other.data(), other.size(), 0);
    g_rom = f.cart()->rom;
    EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x8000), 0x22) << std::hex << size;
    EXPECT_EQ(cpu_read16(&g_cpu, 0x00, 0x80FE), 0x3300) << std::hex << size;
    EXPECT_EQ(f.cart()->cpuBusAddress, 0x0080FEu);
  }
}

TEST(Bus, WordReadOfTheLastRomByteStaysInTheImage) {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.put8(0x1FFFFF, 0x12);  // last byte of the image
  ConsoleFixture f(rom);
  f.cart()->rom[0x100000] = 0x99;  // whatever lies after the image must not be read
  g_ram[0x0000] = 0xCD;            // $1F:0000 is the low work-RAM mirror
  EXPECT_EQ(cpu_read16(&g_cpu, 0x1F, 0xFFFF), 0xCD12);
  EXPECT_EQ(g_cpu.bus, 0xCD);
  // In a bank whose $0000 is ROM the high byte is that ROM byte.
  f.cart()->rom[(0x5F * 0x8000) % 0x100000] = 0x44;
  EXPECT_EQ(cpu_read16(&g_cpu, 0x5F, 0xFFFF), 0x4412);
}

TEST(Bus, LoRomOpenBusWindowWithoutBatteryRam) {
  ConsoleFixture f(marked_lorom());
  g_ram[0x10] = 0x6B;
  cpu_read8(&g_cpu, 0x00, 0x0010);
  EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x6000), 0x6B);
  EXPECT_EQ(cpu_read16(&g_cpu, 0x00, 0x6000), 0x6B6B);
  EXPECT_EQ(cpu_sram_offset(0x70, 0x0000), -1);
}

TEST(Bus, LoRomBatteryRamWindow) {
  ConsoleFixture f(marked_lorom(), kCartLoRom, 0x2000);
  struct Case {
    uint32_t bank, addr;
    int32_t offset;
  } cases[] = {
      {0x70, 0x0000, 0},    {0x71, 0x0000, 0},  {0x70, 0x1FFF, 0x1FFF}, {0x7D, 0x0005, 5},
      {0xF0, 0x0010, 0x10}, {0xFD, 0x0001, 1},  {0xFE, 0x0002, 2},      {0xFF, 0x7FFF, 0x1FFF},
      {0x70, 0x8000, -1},   {0x6F, 0x0000, -1}, {0x7E, 0x0000, -1},     {0x7F, 0x0000, -1},
      {0xEF, 0x0000, -1},   {0x00, 0x6000, -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(cpu_sram_offset(c.bank, c.addr), c.offset) << std::hex << c.bank << ":" << c.addr;
  cpu_write8(&g_cpu, 0x71, 0x0000, 0x42);
  EXPECT_EQ(f.cart()->sram[0], 0x42);
  EXPECT_EQ(cpu_read8(&g_cpu, 0xFF, 0x6000), f.cart()->sram[0x6000 & 0x1FFF]);
  cpu_write16(&g_cpu, 0xF0, 0x1FFF, 0xA55A);
  EXPECT_EQ(f.cart()->sram[0x1FFF], 0x5A);
  EXPECT_EQ(f.cart()->sram[0x0000], 0xA5);  // $F0:2000 masks to offset 0
  EXPECT_EQ(cpu_read16(&g_cpu, 0xF0, 0x1FFF), 0xA55A);
  // The top of the window: $70:7FFF + 1 is ROM, read through the bus.
  f.cart()->sram[0x1FFF] = 0x01;
  EXPECT_EQ(cpu_read16(&g_cpu, 0x70, 0x7FFF),
            uint16_t(0x01 | (f.cart()->rom[(0x70 * 0x8000) % 0x100000] << 8)));
}

TEST(Bus, HiRomBatteryRam) {
  RomImage rom(RomLayout::HiRom, 0x100000);
  rom.put8(0xC01234, 0x5C);
  ConsoleFixture f(rom, kCartHiRom, 0x2000);
  EXPECT_EQ(cpu_sram_offset(0x20, 0x6000), 0);
  EXPECT_EQ(cpu_sram_offset(0xA0, 0x7FFF), 0x1FFF);
  EXPECT_EQ(cpu_sram_offset(0x21, 0x6001), 1);  // ($21 & $3F) << 13 masked by 8 KiB
  EXPECT_EQ(cpu_sram_offset(0x40, 0x6000), -1);
  EXPECT_EQ(cpu_sram_offset(0x20, 0x8000), -1);
  cpu_write8(&g_cpu, 0x30, 0x6003, 0x77);
  EXPECT_EQ(f.cart()->sram[3], 0x77);
  EXPECT_EQ(cpu_read8(&g_cpu, 0xC0, 0x1234), 0x5C);
  EXPECT_EQ(cpu_read8(&g_cpu, 0x40, 0x1234), 0x5C);
}

TEST(Bus, RegionSpeed) {
  ConsoleFixture f(marked_lorom());
  struct Case {
    uint32_t addr24;
    uint32_t slow, fast;  // memsel 0, memsel 1
  } cases[] = {
      {0x004016, 12, 12}, {0x004200, 6, 6}, {0x002100, 6, 6}, {0x000100, 8, 8},
      {0x006000, 8, 8},   {0x008000, 8, 8}, {0x808000, 8, 6}, {0xBFFFFF, 8, 6},
      {0x7E0000, 8, 8},   {0x400000, 8, 8}, {0xC00000, 8, 6}, {0x805FFF, 6, 6},
  };
  for (const Case &c : cases) {
    g_memsel = 0;
    EXPECT_EQ(cpu_region_speed(c.addr24), c.slow) << std::hex << c.addr24;
    g_memsel = 1;
    EXPECT_EQ(cpu_region_speed(c.addr24), c.fast) << std::hex << c.addr24;
  }
  g_memsel = 0;
}

TEST(Bus, PacedAccessesChargeTheMasterClock) {
  ConsoleFixture f(marked_lorom());
  g_cpu.master = 100;
  cpu_read8_paced(&g_cpu, 0x00, 0x4016);
  EXPECT_EQ(g_cpu.master, 112u);
  cpu_read16_paced(&g_cpu, 0x00, 0x41FF);  // $41FF (12) + $4200 (6)
  EXPECT_EQ(g_cpu.master, 130u);
  g_memsel = 1;
  cpu_write16_paced(&g_cpu, 0x80, 0xFFFF, 0);  // $80:FFFF (6) + $80:0000 (8)
  EXPECT_EQ(g_cpu.master, 144u);
  cpu_write8_paced(&g_cpu, 0x7E, 0x0000, 3);
  EXPECT_EQ(g_cpu.master, 152u);
  EXPECT_EQ(g_ram[0], 3);
  g_memsel = 0;
}

TEST(Bus, RomPtrNeverNull) {
  ConsoleFixture f(marked_lorom());
  EXPECT_EQ(g_fail, 0);
  EXPECT_EQ(RomPtr(0x008000), f.cart()->rom);
  EXPECT_NE(RomPtr(0x7E1234), nullptr);
  EXPECT_EQ(g_fail, 1);
  EXPECT_EQ(VexalRomPtr(0x7E1234), g_rom);
  // Unmapped addresses fall back to the image's first byte.
  EXPECT_EQ(RomPtr(0x002000), g_rom);
}

TEST(Bus, WithoutAConsoleEverythingOutsideWorkRamIsTheImageFallback) {
  test_reset_cpu_and_wram();
  VexalConsole *saved = g_vexal;
  g_vexal = nullptr;
  uint8_t image[4] = {0xAA, 0xBB, 0, 0};
  g_rom = image;
  EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x8000), 0xAA);
  EXPECT_EQ(cpu_sram_offset(0x70, 0), -1);
  g_rom = nullptr;
  EXPECT_NE(RomPtr(0x008000), nullptr);
  EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x8000), 0);
  g_vexal = saved;
}

TEST(Bus, StageWindowStoreHook) {
  ConsoleFixture f(marked_lorom());
  static std::vector<uint16_t> seen;
  seen.clear();
  cpu_set_stage_window_store_hook([](uint16_t a, uint32_t) { seen.push_back(a); });
  cpu_write8(&g_cpu, 0x7E, 0x1E72, 1);
  cpu_write8(&g_cpu, 0x00, 0x1E79, 1);
  cpu_write8(&g_cpu, 0x7E, 0x1E71, 1);  // outside the byte window
  cpu_write8(&g_cpu, 0x7F, 0x1E72, 1);  // bank $7F is not watched
  cpu_write16(&g_cpu, 0x7E, 0x1E74, 1);
  cpu_write16(&g_cpu, 0x00, 0x1E71, 1);
  cpu_set_stage_window_store_hook(nullptr);
  EXPECT_EQ(seen, (std::vector<uint16_t>{0x1E72, 0x1E79, 0x1E75, 0x1E71}));
}

}  // namespace
