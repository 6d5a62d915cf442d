// DMA and HDMA unit. Every byte moves through the console bus, so the picture
// unit, the audio ports and the WRAM port see DMA exactly like CPU accesses.
#include "runtime/dma.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc.h"
#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

Dma *g_dma = nullptr;

const uint8_t kDmaBAdrOffsets[8][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1},
                                       {0, 1, 2, 3}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}};
const uint8_t kDmaTransferLength[8] = {1, 2, 2, 4, 4, 4, 2, 4};

static DmaVramNotifyHook g_vram_notify_hook = nullptr;
static bool s_reported = false;

static bool dma_debug() {
  static const bool on = getenv("VIDIDUDURAV_DMA_DEBUG") != nullptr;
  return on;
}

// The picture unit's current VRAM word address, for the VRAM notification and
// the debug line.
static uint16_t ppu_vram_address_for_dma_trace() {
  return g_ppu ? g_ppu->vramAddr : 0;
}

Dma *dma_init(VexalConsole *console) {
  Dma *dma = static_cast<Dma *>(calloc(1, sizeof(Dma)));
  if (dma) dma->console = console;
  g_dma = dma;
  return dma;
}

void dma_free(Dma *dma) {
  if (g_dma == dma) g_dma = nullptr;
  free(dma);
}

void dma_reset(Dma *dma) {
  for (DmaChannel &c : dma->channel) {
    c = DmaChannel{};
    c.bAdr = c.aBank = c.indBank = c.repCount = c.spareByte = 0xFF;
    c.aAdr = c.size = c.tableAdr = 0xFFFF;
    c.mode = 7;
    c.fixed = c.decrement = c.indirect = c.fromB = c.spareBit = 1;
  }
  dma->hdmaPendingInit = 0;
  dma->dmaWait = 0;
  dma->dmaBusy = 0;
}

// ---- Save section ----

constexpr size_t kChannelBytes = 26;

static void pack_channel(const DmaChannel &c, uint8_t *b) {
  memset(b, 0, kChannelBytes);
  b[0] = c.bAdr;
  b[2] = uint8_t(c.aAdr);
  b[3] = uint8_t(c.aAdr >> 8);
  b[4] = c.aBank;
  b[6] = uint8_t(c.size);
  b[7] = uint8_t(c.size >> 8);
  b[8] = c.indBank;
  b[10] = uint8_t(c.tableAdr);
  b[11] = uint8_t(c.tableAdr >> 8);
  b[12] = c.repCount;
  b[13] = c.spareByte;
  const uint8_t flags[11] = {c.dmaActive,  c.hdmaActive, c.mode,    c.fixed,
                             c.decrement,  c.indirect,   c.fromB,   c.spareBit,
                             c.doTransfer, c.terminated, c.offIndex};
  memcpy(b + 14, flags, sizeof flags);
}

static void unpack_channel(DmaChannel &c, const uint8_t *b) {
  c.bAdr = b[0];
  c.aAdr = uint16_t(b[2] | (b[3] << 8));
  c.aBank = b[4];
  c.size = uint16_t(b[6] | (b[7] << 8));
  c.indBank = b[8];
  c.tableAdr = uint16_t(b[10] | (b[11] << 8));
  c.repCount = b[12];
  c.spareByte = b[13];
  uint8_t *flags[11] = {&c.dmaActive,  &c.hdmaActive, &c.mode,    &c.fixed,
                        &c.decrement,  &c.indirect,   &c.fromB,   &c.spareBit,
                        &c.doTransfer, &c.terminated, &c.offIndex};
  for (int i = 0; i < 11; i++) *flags[i] = b[14 + i];
  // The mode and the unit position index the transfer tables: a damaged or
  // hand-made state must not take them out of range.
  c.mode &= 7;
  c.offIndex &= 3;
}

static uint32_t le32(const uint8_t *b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void dma_load_legacy_block(Dma *dma, const uint8_t block[216]) {
  for (int i = 0; i < 8; i++) unpack_channel(dma->channel[i], block + i * kChannelBytes);
  dma->dmaWait = le32(block + 208);
  dma->dmaBusy = block[212] ? 1 : 0;
  dma->hdmaPendingInit = 0;
}

void dma_saveload(Dma *dma, SaveLoadInfo *info) {
  if (info->peek) {
    uint8_t tag[8];
    if (info->peek(info, 216, tag, sizeof tag) && memcmp(tag, "PPU0", 4) == 0 &&
        le32(tag + 4) == 66656) {
      uint8_t block[216];
      sl_transfer(info, block, sizeof block);
      for (int i = 0; i < 8; i++) unpack_channel(dma->channel[i], block + i * kChannelBytes);
      dma->dmaWait = le32(block + 208);
      dma->dmaBusy = block[212];
      return;
    }
  }
  uint8_t block[222] = {};
  for (int i = 0; i < 8; i++) pack_channel(dma->channel[i], block + i * kChannelBytes);
  for (int i = 0; i < 4; i++) block[210 + i] = uint8_t(dma->dmaWait >> (8 * i));
  block[214] = dma->dmaBusy;
  sl_transfer(info, block, sizeof block);
  if (info->peek) {  // loading
    for (int i = 0; i < 8; i++) unpack_channel(dma->channel[i], block + i * kChannelBytes);
    dma->dmaWait = le32(block + 210);
    dma->dmaBusy = block[214];
  }
}

// ---- Registers ----

uint8_t dma_read(Dma *dma, uint16_t address) {
  const DmaChannel &c = dma->channel[(address >> 4) & 7];
  switch (address & 0x0F) {
    case 0x0:
      return uint8_t(c.mode | c.fixed << 3 | c.decrement << 4 | c.spareBit << 5 | c.indirect << 6 |
                     c.fromB << 7);
    case 0x1:
      return c.bAdr;
    case 0x2:
      return uint8_t(c.aAdr);
    case 0x3:
      return uint8_t(c.aAdr >> 8);
    case 0x4:
      return c.aBank;
    case 0x5:
      return uint8_t(c.size);
    case 0x6:
      return uint8_t(c.size >> 8);
    case 0x7:
      return c.indBank;
    case 0x8:
      return uint8_t(c.tableAdr);
    case 0x9:
      return uint8_t(c.tableAdr >> 8);
    case 0xA:
      return c.repCount;
    case 0xB:
    case 0xF:
      return c.spareByte;
    default:
      return 0;
  }
}

void dma_write(Dma *dma, uint16_t address, uint8_t value) {
  const int ch = (address >> 4) & 7;
  DmaChannel &c = dma->channel[ch];
  const int reg = address & 0x0F;
  switch (reg) {
    case 0x0:
      c.mode = value & 7;
      c.fixed = (value >> 3) & 1;
      c.decrement = (value >> 4) & 1;
      c.spareBit = (value >> 5) & 1;
      c.indirect = (value >> 6) & 1;
      c.fromB = (value >> 7) & 1;
      break;
    case 0x1:
      c.bAdr = value;
      break;
    case 0x2:
      c.aAdr = uint16_t((c.aAdr & 0xFF00) | value);
      break;
    case 0x3:
      c.aAdr = uint16_t((c.aAdr & 0x00FF) | value << 8);
      break;
    case 0x4: {
      const uint8_t was = c.aBank;
      c.aBank = value;
      static int s_bank_lines = 0;
      if (dma_debug() && s_bank_lines < 40) {
        s_bank_lines++;
        fprintf(stderr, "[DMA_CFG] ch%d $43%01X(bank)=$%02X (was $%02X) src=$%02X:%04X\n", ch, reg,
                value, was, value, c.aAdr);
      }
      break;
    }
    case 0x5:
      c.size = uint16_t((c.size & 0xFF00) | value);
      break;
    case 0x6:
      c.size = uint16_t((c.size & 0x00FF) | value << 8);
      break;
    case 0x7:
      c.indBank = value;
      break;
    case 0x8:
      c.tableAdr = uint16_t((c.tableAdr & 0xFF00) | value);
      break;
    case 0x9:
      c.tableAdr = uint16_t((c.tableAdr & 0x00FF) | value << 8);
      break;
    case 0xA:
      c.repCount = value;
      break;
    case 0xB:
    case 0xF:
      c.spareByte = value;
      break;
    default:
      break;
  }
  if (reg == 0x2 || reg == 0x3) {
    static int s_lines[2] = {0, 0};
    int &n = s_lines[reg - 2];
    if (dma_debug() && n < 40) {
      n++;
      fprintf(stderr,
              reg == 2 ? "[DMA_CFG] ch%d $43%01X(aAdr_lo)=$%02X -> aAdr=$%04X\n"
                       : "[DMA_CFG] ch%d $43%01X(aAdr_hi)=$%02X -> aAdr=$%04X\n",
              ch, reg, value, c.aAdr);
    }
  }
}

// ---- General DMA ----

static Cart *dma_cart(Dma *dma) {
  return dma->console ? dma->console->cart : nullptr;
}

static Sdd1 *dma_sdd1(Dma *dma) {
  Cart *cart = dma_cart(dma);
  return (cart && cart->type == kCartSdd1) ? cart->sdd1 : nullptr;
}

void dma_startDma(Dma *dma, uint8_t value, int isHdma) {
  if (isHdma) {
    for (int n = 0; n < 8; n++) {
      DmaChannel &c = dma->channel[n];
      const uint8_t bit = uint8_t(1u << n);
      if (!(value & bit)) {
        dma->hdmaPendingInit &= uint8_t(~bit);
      } else if (!c.hdmaActive) {
        dma->hdmaPendingInit |= bit;
      }
      c.hdmaActive = (value & bit) ? 1 : 0;
    }
    return;
  }
  Cart *cart = dma_cart(dma);
  if (!s_reported && cart && (cart->type == kCartLoRom || cart->type == kCartDsp1)) {
    for (int n = 0; n < 8; n++) {
      const DmaChannel &c = dma->channel[n];
      if ((value & (1u << n)) && dma_source_is_offmap(cart->type, c.fromB, c.aBank, c.aAdr)) {
        s_reported = true;
        fprintf(stderr,
                "[dma] channel %d armed from $%02X:%04X, which is not ROM on this cartridge (%u "
                "bytes to $21%02X)\n",
                n, c.aBank, c.aAdr, unsigned(c.size), c.bAdr);
        break;
      }
    }
  }
  for (int n = 0; n < 8; n++) dma->channel[n].dmaActive = (value >> n) & 1;
  dma->dmaBusy = value != 0;
  if (value) dma->dmaWait += 16;

  if (Sdd1 *sdd1 = dma_sdd1(dma)) {
    static int s_arm_lines = 0;
    for (int n = 0; n < 8; n++) {
      const DmaChannel &c = dma->channel[n];
      if (!(value & (1u << n))) continue;
      if (dma_debug() && s_arm_lines < 20) {
        s_arm_lines++;
        fprintf(stderr,
                "[DMA_SDD1_ARM] ch%d mode=%d bAdr=$%02X src=%02X:%04X size=$%04X r4800=$%02X "
                "r4801=$%02X\n",
                n, c.mode, c.bAdr, c.aBank, c.aAdr, c.size, sdd1_read(sdd1, 0), sdd1_read(sdd1, 1));
      }
      if (!c.fromB && c.aBank >= 0xC0) {
        sdd1_dma_init(sdd1, uint8_t(n), uint32_t(c.aBank) << 16 | c.aAdr, c.size);
      }
    }
  }

  if (value && g_ppu) {
    static int s_vram_lines = 0;
    for (int n = 0; n < 8; n++) {
      const DmaChannel &c = dma->channel[n];
      if (!(value & (1u << n))) continue;
      if ((c.bAdr == 0x18 || c.bAdr == 0x19) && g_vram_notify_hook) {
        g_vram_notify_hook(c.aBank, c.aAdr, ppu_vram_address_for_dma_trace(), c.size);
      }
      if (dma_debug() && s_vram_lines < 50 &&
          (c.bAdr == 0x18 || c.bAdr == 0x19 || c.bAdr == 0x21 || c.bAdr == 0x22)) {
        s_vram_lines++;
        fprintf(stderr,
                "[DMA_CH%d] mode=%d bAdr=$%02X src=%02X:%04X size=$%04X vmadd=$%04X fixed=%d "
                "dec=%d fromB=%d\n",
                n, c.mode, c.bAdr, c.aBank, c.aAdr, c.size, ppu_vram_address_for_dma_trace(),
                c.fixed, c.decrement, c.fromB);
      }
    }
  }
}

void dma_transferByte(Dma *dma, uint16_t aAdr, uint8_t aBank, uint8_t bAddress, int channel) {
  VexalConsole *console = dma->console;
  Sdd1 *sdd1 = dma_sdd1(dma);
  uint8_t byte;
  if (sdd1 && sdd1_dma_active(sdd1, uint8_t(channel))) {
    byte = sdd1_dma_get_byte(sdd1, uint8_t(channel));
    static int s_lines = 0;
    if (dma_debug() && s_lines < 30) {
      s_lines++;
      fprintf(stderr, "[SDD1_DMA] ch%d bAdr=$%02X val=$%02X\n", channel, bAddress, byte);
    }
  } else {
    const uint32_t full = uint32_t(aBank) << 16 | aAdr;
    byte = vexal_read(console, full);
    static int s_lines = 0;
    if (dma_debug() && (bAddress == 0x21 || bAddress == 0x22) && s_lines < 30) {
      s_lines++;
      fprintf(stderr, "[DMA_CGRAM] ch%d bAdr=$%02X val=$%02X src=%02X:%04X fullAddr=%06X\n",
              channel, bAddress, byte, aBank, aAdr, full);
    }
  }
  vexal_writeBBus(console, bAddress, byte);
}

// One byte of the lowest active channel; returns false when no channel is active.
static bool dma_step(Dma *dma) {
  int ch = 0;
  while (ch < 8 && !dma->channel[ch].dmaActive) ch++;
  if (ch == 8) return false;
  DmaChannel &c = dma->channel[ch];
  const uint8_t bAddress = uint8_t(c.bAdr + kDmaBAdrOffsets[c.mode][c.offIndex]);
  c.offIndex++;
  g_ppu_wlog_src = 1;
  if (c.fromB) {
    const uint8_t byte = vexal_readBBus(dma->console, bAddress);
    vexal_write(dma->console, uint32_t(c.aBank) << 16 | c.aAdr, byte);
  } else {
    dma_transferByte(dma, c.aAdr, c.aBank, bAddress, ch);
  }
  g_ppu_wlog_src = 0;
  c.offIndex &= 3;
  dma->dmaWait += 6;
  if (!c.fixed) c.aAdr = uint16_t(c.decrement ? c.aAdr - 1 : c.aAdr + 1);
  c.size--;
  if (c.size == 0) {
    c.offIndex = 0;
    c.dmaActive = 0;
    dma->dmaWait += 8;
  }
  return true;
}

int dma_cycle(Dma *dma) {
  if (!dma->dmaBusy) return 0;
  if (dma->dmaWait != 0) {
    dma->dmaWait = dma->dmaWait >= 2 ? dma->dmaWait - 2 : 0;
    return 1;
  }
  if (!dma_step(dma)) dma->dmaBusy = 0;
  return 1;
}

void dma_doDma(Dma *dma) {
  if (dma->dmaWait != 0) {
    dma->dmaWait = dma->dmaWait >= 2 ? dma->dmaWait - 2 : 0;
    return;
  }
  if (!dma_step(dma)) dma->dmaBusy = 0;
}

// ---- HDMA ----

static uint8_t bus_byte(Dma *dma, uint8_t bank, uint16_t address) {
  return vexal_read(dma->console, uint32_t(bank) << 16 | address);
}

void dma_hdmaLoadDescriptor(Dma *dma, int channel) {
  DmaChannel &c = dma->channel[channel];
  const uint8_t count = bus_byte(dma, c.aBank, c.tableAdr++);
  c.repCount = count;
  c.terminated = count == 0;
  if (c.indirect && count) {
    const uint8_t lo = bus_byte(dma, c.aBank, c.tableAdr++);
    const uint8_t hi = bus_byte(dma, c.aBank, c.tableAdr++);
    c.size = uint16_t(lo | hi << 8);
  }
  c.doTransfer = !c.terminated;
}

void dma_initHdma(Dma *dma) {
  for (int n = 0; n < 8; n++) {
    DmaChannel &c = dma->channel[n];
    if (!c.hdmaActive) continue;
    dma->hdmaPendingInit &= uint8_t(~(1u << n));
    c.tableAdr = c.aAdr;
    dma_hdmaLoadDescriptor(dma, n);
    c.offIndex = 0;
  }
}

// Line counter of an HDMA entry after one line. A repeat entry (bit 7) counts
// down its low 7 bits and keeps bit 7, so $80 repeats for 128 lines like the
// hardware; a plain entry counts down to 0.
uint8_t hdma_next_line_count(uint8_t count) {
  return uint8_t((count & 0x80) | ((count - 1) & 0x7F));
}

// The transfer unit of one line and the counter step (step 2 of a line).
static void hdma_line(Dma *dma, int n) {
  DmaChannel &c = dma->channel[n];
  if (c.doTransfer) {
    for (int j = 0; j < kDmaTransferLength[c.mode]; j++) {
      const uint8_t bAddress = uint8_t(c.bAdr + kDmaBAdrOffsets[c.mode][j]);
      g_ppu_wlog_src = 2;
      if (c.indirect) {
        dma_transferByte(dma, c.size++, c.indBank, bAddress, n);
      } else {
        dma_transferByte(dma, c.tableAdr++, c.aBank, bAddress, n);
      }
      g_ppu_wlog_src = 0;
    }
  }
  c.repCount = hdma_next_line_count(c.repCount);
  c.doTransfer = (c.repCount >> 7) & 1;
  if ((c.repCount & 0x7F) == 0) dma_hdmaLoadDescriptor(dma, n);
}

void dma_doHdma(Dma *dma) {
  for (int n = 0; n < 8; n++) {
    DmaChannel &c = dma->channel[n];
    if (!c.hdmaActive) continue;
    const uint8_t bit = uint8_t(1u << n);
    if (dma->hdmaPendingInit & bit) {
      dma->hdmaPendingInit &= uint8_t(~bit);
      c.tableAdr = c.aAdr;
      dma_hdmaLoadDescriptor(dma, n);
      c.offIndex = 0;
      continue;
    }
    if (!c.terminated) hdma_line(dma, n);
  }
}

void dma_primeHdmaFirstLine(Dma *dma) {
  for (int n = 0; n < 8; n++) {
    DmaChannel &c = dma->channel[n];
    if (!c.hdmaActive || c.terminated || !c.doTransfer) continue;
    const DmaChannel saved = c;
    hdma_line(dma, n);
    c = saved;
  }
}

uint8_t dma_hdma_pending_init_get(const Dma *dma) {
  return dma ? dma->hdmaPendingInit : 0;
}
void dma_hdma_pending_init_set(Dma *dma, uint8_t mask) {
  if (dma) dma->hdmaPendingInit = mask;
}

uint64_t dma_hdmaMasterEstimate(const Dma *dma) {
  uint64_t perLine = 0;
  bool any = false;
  for (const DmaChannel &c : dma->channel) {
    if (!c.hdmaActive) continue;
    any = true;
    perLine += 8u * kDmaTransferLength[c.mode] + 8 + 16u * c.indirect;
  }
  return any ? 224 * perLine + 4160 : 0;
}

bool dma_source_is_offmap(uint8_t cartType, uint8_t fromB, uint8_t aBank, uint16_t aAdr) {
  return fromB == 0 && (cartType == kCartLoRom || cartType == kCartDsp1) && aBank >= 0x80 &&
         aAdr < 0x8000;
}

void dma_set_vram_notify_hook(DmaVramNotifyHook fn) {
  g_vram_notify_hook = fn;
}
