// Console bus, B bus, CPU-side registers and the runtime register layer.
#include <gtest/gtest.h>

#include <string>

#include "hw/apu.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/revoze_hw.h"
#include "runtime/vexal_bus.h"
#include "support/test_console.h"
#include "support/rom_image.h"

namespace {

TEST(WramPort, ReadAdvancesAndWraps) {
  TestConsole c;
  g_ram[0x1FFFF] = 0xAA;
  g_ram[0] = 0xBB;
  vexal_write(c.get(), 0x002181, 0xFF);
  vexal_write(c.get(), 0x002182, 0xFF);
  vexal_write(c.get(), 0x002183, 0x01);
  EXPECT_EQ(c->wramPortAddress, 0x1FFFFu);
  EXPECT_EQ(vexal_read(c.get(), 0x002180), 0xAA);
  EXPECT_EQ(c->wramPortAddress, 0u);
  EXPECT_EQ(vexal_read(c.get(), 0x802180), 0xBB);
  EXPECT_EQ(c->wramPortAddress, 1u);
}

TEST(WramPort, AddressBytesAndWrites) {
  TestConsole c;
  vexal_writeBBus(c.get(), 0x83, 0xFF);  // only bit 16
  EXPECT_EQ(c->wramPortAddress, 0x10000u);
  vexal_writeBBus(c.get(), 0x82, 0x12);
  vexal_writeBBus(c.get(), 0x81, 0x34);
  EXPECT_EQ(c->wramPortAddress, 0x11234u);
  vexal_writeBBus(c.get(), 0x80, 0x5A);
  EXPECT_EQ(g_ram[0x11234], 0x5A);
  EXPECT_EQ(c->wramPortAddress, 0x11235u);
}

std::vector<std::string> g_wlog;
void wlog(uint32_t address, uint8_t value, const char *source) {
  char buf[64];
  snprintf(buf, sizeof buf, "%05X=%02X %s", address, value, source);
  g_wlog.push_back(buf);
}

TEST(ConsoleBus, WorkRamPathsAndWriteLog) {
  TestConsole c;
  g_wlog.clear();
  vexal_set_wram_write_log_hook(wlog);
  vexal_write(c.get(), 0x7E1234, 0x01);
  vexal_write(c.get(), 0x7F0001, 0x02);
  vexal_write(c.get(), 0x811FFF, 0x03);
  vexal_write(c.get(), 0x002180, 0x04);
  vexal_set_wram_write_log_hook(nullptr);
  EXPECT_EQ(g_wlog, (std::vector<std::string>{"01234=01 vexal_write", "10001=02 vexal_write",
                                              "01FFF=03 vexal_write_mirror", "00000=04 wmdata"}));
  EXPECT_EQ(vexal_read(c.get(), 0x001234), 0x01);
  EXPECT_EQ(vexal_read(c.get(), 0x7F0001), 0x02);
  EXPECT_EQ(vexal_read(c.get(), 0x7E1FFF), 0x03);
  // $41:0123 is cartridge space, not work RAM.
  vexal_write(c.get(), 0x410123, 0x09);
  EXPECT_EQ(g_ram[0x0123], 0);
}

TEST(ConsoleBus, Write4017ReachesOnlyTheCartridge) {
  TestConsole c;
  c->joyStrobe = 0;
  vexal_write(c.get(), 0x004017, 0x01);
  EXPECT_EQ(c->joyStrobe, 0);
  vexal_write(c.get(), 0x004016, 0x01);
  EXPECT_EQ(c->joyStrobe, 1);
}

TEST(ConsoleBus, SramWritesThroughTheBusReachTheCartridge) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).chipset(0x02).ram_size_code(3).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  vexal_write(c.get(), 0x700010, 0x66);
  EXPECT_EQ(c->cart->sram[0x10], 0x66);
  EXPECT_EQ(vexal_read(c.get(), 0xF00010), 0x66);
}

TEST(Registers, Rdnmi) {
  TestConsole c;
  c->vblankNmiFlag = 1;
  EXPECT_EQ(vexal_readReg(c.get(), 0x4210), 0x82);
  EXPECT_EQ(vexal_readReg(c.get(), 0x4210), 0x02);
  c->nmiFlag = 1;
  EXPECT_EQ(vexal_readReg(c.get(), 0x4210), 0x82);
  EXPECT_EQ(c->nmiFlag, 0);
}

TEST(Registers, TimeupAndNmitimen) {
  TestConsole c;
  c->irqFlag = 1;
  EXPECT_EQ(vexal_readReg(c.get(), 0x4211), 0x80);
  EXPECT_EQ(vexal_readReg(c.get(), 0x4211), 0x00);
  vexal_writeReg(c.get(), 0x4200, 0xB1);
  EXPECT_EQ(c->nmiEnabled, 1);
  EXPECT_EQ(c->vIrqEnabled, 1);
  EXPECT_EQ(c->hIrqEnabled, 1);
  EXPECT_EQ(c->autoJoyEnabled, 1);
  c->irqFlag = 1;
  c->autoJoyBusy = 100;
  vexal_writeReg(c.get(), 0x4200, 0x10);  // H only: flag stays
  EXPECT_EQ(c->irqFlag, 1);
  EXPECT_EQ(c->autoJoyBusy, 0);
  vexal_writeReg(c.get(), 0x4200, 0x80);  // no timer interrupt: flag cleared
  EXPECT_EQ(c->irqFlag, 0);
}

TEST(Registers, MultiplyAndDivide) {
  TestConsole c;
  struct Case {
    uint8_t a, b;
  } mul[] = {{0, 0}, {255, 255}, {12, 34}, {1, 200}};
  for (const Case &k : mul) {
    vexal_writeReg(c.get(), 0x4202, k.a);
    vexal_writeReg(c.get(), 0x4203, k.b);
    const uint16_t r =
        uint16_t(vexal_readReg(c.get(), 0x4216) | vexal_readReg(c.get(), 0x4217) << 8);
    EXPECT_EQ(r, k.a * k.b);
  }
  struct Div {
    uint16_t a;
    uint8_t b;
    uint16_t q, r;
  } div[] = {{0x1234, 0, 0xFFFF, 0x1234}, {1000, 7, 142, 6}, {0xFFFF, 1, 0xFFFF, 0}, {5, 9, 0, 5}};
  for (const Div &k : div) {
    vexal_writeReg(c.get(), 0x4204, uint8_t(k.a));
    vexal_writeReg(c.get(), 0x4205, uint8_t(k.a >> 8));
    vexal_writeReg(c.get(), 0x4206, k.b);
    EXPECT_EQ(vexal_readReg(c.get(), 0x4214) | vexal_readReg(c.get(), 0x4215) << 8, k.q);
    EXPECT_EQ(vexal_readReg(c.get(), 0x4216) | vexal_readReg(c.get(), 0x4217) << 8, k.r);
  }
}

TEST(Registers, TimersAndVtimeBehind) {
  TestConsole c;
  vexal_writeReg(c.get(), 0x4207, 0x34);
  vexal_writeReg(c.get(), 0x4208, 0x03);
  EXPECT_EQ(c->hTimer, 0x134);
  vexal_writeReg(c.get(), 0x420A, 0x00);
  vexal_writeReg(c.get(), 0x4209, 0x50);
  EXPECT_EQ(c->vTimer, 0x050);
  EXPECT_EQ(c->vtimeBehindCount, 0u);  // V interrupts off
  vexal_writeReg(c.get(), 0x4200, 0x20);
  c->vPos = 100;
  vexal_writeReg(c.get(), 0x4209, 0x40);
  EXPECT_EQ(c->vtimeBehindCount, 1u);
  EXPECT_EQ(c->vtimeBehindKey, (100u << 16) | 0x40);
  c->vPos = 230;  // vblank: not counted
  vexal_writeReg(c.get(), 0x4209, 0x10);
  EXPECT_EQ(c->vtimeBehindCount, 1u);
}

TEST(Registers, WrioLatchesCountersOnFallingBit7) {
  TestConsole c;
  auto latches = [] {
    int n = 0;
    for (const BBusAccess &a : TestConsole::bbus()) n += (!a.isWrite && a.reg == 0x37);
    return n;
  };
  vexal_writeReg(c.get(), 0x4201, 0x00);
  vexal_writeReg(c.get(), 0x4201, 0x00);
  EXPECT_EQ(latches(), 0);
  vexal_writeReg(c.get(), 0x4201, 0x80);
  vexal_writeReg(c.get(), 0x4201, 0x00);
  EXPECT_EQ(latches(), 1);
  vexal_writeReg(c.get(), 0x4201, 0xC0);
  EXPECT_EQ(vexal_readReg(c.get(), 0x4213), 0xC0);
}

TEST(Registers, HvbjoyPollStepsTheBeam) {
  TestConsole c;
  c->vPos = 224;
  c->hPos = 0;
  for (int i = 0; i < 21; i++) vexal_readReg(c.get(), 0x4212);
  EXPECT_EQ(c->vPos, 224);
  EXPECT_EQ(c->hPos, 1344);
  EXPECT_EQ(c->vblankNmiFlag, 0);
  const uint8_t v = vexal_readReg(c.get(), 0x4212);
  EXPECT_EQ(c->vPos, 225);
  EXPECT_EQ(c->hPos, 44);
  EXPECT_EQ(c->vblankNmiFlag, 1);
  EXPECT_EQ(v & 0xC1, 0x80);
  EXPECT_EQ(c->masterAnchor, 0u);

  g_interp_apu_driving = 1;
  vexal_readReg(c.get(), 0x4212);
  g_interp_apu_driving = 0;
  EXPECT_EQ(c->hPos, 44);
}

TEST(Registers, HvbjoyPollStartsAutoReadAndWrapsFrame) {
  TestConsole c;
  c->autoJoyEnabled = 1;
  c->padInput[0] = 0x0001;  // B
  c->vPos = 224;
  c->hPos = 1310;
  const uint8_t v = vexal_readReg(c.get(), 0x4212);  // crosses into line 225 with 10 clocks left
  EXPECT_EQ(c->autoJoyBusy, 4224 - 10);
  EXPECT_EQ(v & 1, 1);
  EXPECT_EQ(vexal_readReg(c.get(), 0x4219), 0x80);  // B in bit 15
  // Run to the frame wrap: the vblank flag clears and the line restarts at 0.
  c->vPos = 261;
  c->hPos = 1360;
  c->irqFiredThisFrame = 1;
  vexal_readReg(c.get(), 0x4212);
  EXPECT_EQ(c->vPos, 0);
  EXPECT_EQ(c->hPos, 60);
  EXPECT_EQ(c->vblankNmiFlag, 0);
  EXPECT_EQ(c->irqFiredThisFrame, 0);
  EXPECT_EQ(c->inVblank, 0);
}

std::vector<uint64_t> g_charges;
size_t g_writes_at_charge = 0;
uint32_t record_charge(VexalConsole *, uint64_t clocks) {
  g_charges.push_back(clocks);
  g_writes_at_charge = TestConsole::bbus_writes().size();
  return 0;
}

TEST(Registers, GeneralDmaChargesItsCostFirst) {
  TestConsole c;
  g_charges.clear();
  vexal_set_master_clock_charge_hook(record_charge);
  for (int ch = 0; ch < 2; ch++) {
    const uint16_t base = uint16_t(0x4300 + ch * 0x10);
    vexal_writeReg(c.get(), 0x420B, 0);  // nothing
    vexal_write(c.get(), base + 0, 0x00);
    vexal_write(c.get(), base + 1, 0x18);
    vexal_write(c.get(), base + 2, 0x00);
    vexal_write(c.get(), base + 3, 0x00);
    vexal_write(c.get(), base + 4, 0x7E);
    vexal_write(c.get(), base + 5, ch == 0 ? 16 : 0);
    vexal_write(c.get(), base + 6, 0);
  }
  g_charges.clear();
  TestConsole::bbus().clear();
  vexal_write(c.get(), 0x00420B, 0x03);
  vexal_set_master_clock_charge_hook(nullptr);
  ASSERT_EQ(g_charges.size(), 1u);
  EXPECT_EQ(g_charges[0], 12u + 136u + 524296u);
  EXPECT_EQ(g_writes_at_charge, 0u);
  EXPECT_EQ(TestConsole::bbus_writes().size(), 16u + 65536u);
  EXPECT_EQ(c->dma->dmaBusy, 0);
}

// ---- Register layer ----

std::vector<std::pair<uint16_t, uint8_t>> g_port_writes;
int watch_port(uint16_t address, uint8_t value) {
  g_port_writes.emplace_back(address, value);
  return 0;
}

TEST(RegisterLayer, WordWriteToVramPortIsTwoByteWrites) {
  TestConsole c;
  WriteRegWord(0x2118, 0xBEEF);
  EXPECT_EQ(TestConsole::bbus_writes(),
            (std::vector<std::pair<uint8_t, uint8_t>>{{0x18, 0xEF}, {0x19, 0xBE}}));
  TestConsole::bbus().clear();
  WriteRegWord(0x2116, 0x1234);
  EXPECT_EQ(TestConsole::bbus_writes(),
            (std::vector<std::pair<uint8_t, uint8_t>>{{0x16, 0x34}, {0x17, 0x12}}));
}

TEST(RegisterLayer, WordWriteToApuPortsTakesHighByteFirst) {
  TestConsole c;
  g_port_writes.clear();
  ASSERT_EQ(RtlAddApuPortObserver(watch_port), 1);
  WriteRegWord(0x2140, 0x1234);
  RtlRemoveApuPortObserver(watch_port);
  EXPECT_EQ(g_port_writes,
            (std::vector<std::pair<uint16_t, uint8_t>>{{0x2141, 0x12}, {0x2140, 0x34}}));
  EXPECT_EQ(c->apu->inPorts[0], 0x34);
  EXPECT_EQ(c->apu->inPorts[1], 0x12);
}

TEST(RegisterLayer, RoutesCpuRegistersDmaAndMemsel) {
  TestConsole c;
  WriteReg(0x4202, 20);
  WriteReg(0x4203, 30);
  EXPECT_EQ(ReadRegOpenBus(0x4216, 0) | ReadRegOpenBus(0x4217, 0) << 8, 600);
  WriteReg(0x4305, 0x77);
  EXPECT_EQ(ReadRegOpenBus(0x4305, 0), 0x77);
  WriteReg(0x420D, 0x01);
  EXPECT_EQ(g_memsel, 1);
  WriteReg(0x420D, 0x00);
  EXPECT_EQ(g_memsel, 0);
  WriteReg(0x420C, 0x24);
  EXPECT_EQ(g_vididudurav_last_hdmaen, 0x24);
  EXPECT_EQ(c->dma->channel[2].hdmaActive, 1);
  WriteReg(0x4016, 1);
  EXPECT_EQ(c->joyStrobe, 1);
  WriteReg(0x4016, 0);
  EXPECT_EQ(c->joyStrobe, 0);
}

TEST(RegisterLayer, UndecodedReadsReturnOpenBus) {
  TestConsole c;
  EXPECT_EQ(ReadRegOpenBus(0x4000, 0x5D), 0x5D);
  EXPECT_EQ(ReadRegOpenBus(0x2000, 0x5D), 0x5D);  // MSU-1 absent
  EXPECT_EQ(ReadRegOpenBus(0x3000, 0x5D), 0x5D);  // no GSU
  g_cpu.bus = 0x3C;
  EXPECT_EQ(ReadRegWord(0x5000), 0x3C3C);  // the first byte is the second's open bus
  EXPECT_EQ(g_cpu.bus, 0x3C);
}

TEST(RegisterLayer, WramPortThroughTheLayer) {
  TestConsole c;
  WriteReg(0x2181, 0x00);
  WriteReg(0x2182, 0x10);
  WriteReg(0x2183, 0x00);
  WriteReg(0x2180, 0x99);
  EXPECT_EQ(g_ram[0x1000], 0x99);
  WriteReg(0x2181, 0x00);
  EXPECT_EQ(ReadRegOpenBus(0x2180, 0), 0x99);
}

}  // namespace
