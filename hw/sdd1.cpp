// S-DD1 registers, bank map, decompressor, DMA- and CPU-driven decompression
// and save states.
#include "hw/sdd1.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc_state.h"
#include "hw/section_codec.h"
#include "runtime/core_env.h"
#include "runtime/savestate.h"

namespace {

// ---- Diagnostics ----

bool trace_on() {
  static const bool on = core_env_set("VIDIDUDURAV_SDD1_DEBUG");
  return on;
}
bool mmc_map_on() {
  static const bool on = core_env_on("VIDIDUDURAV_MMC_MAP");
  return on;
}

// Prints a line while fewer than cap lines of its kind were printed.
bool trace_budget(int *count, int cap) {
  if (!trace_on() || *count >= cap) return false;
  ++*count;
  return true;
}
int s_write_lines = 0;
int s_channel_lines = 0;
int s_cpu_read_lines = 0;
int s_cpu_decomp_lines = 0;
int s_decomp_lines = 0;
int s_decomp_test_lines = 0;
int s_mmc_read_lines = 0;

void print_first16(const uint8_t *data, uint32_t n) {
  for (uint32_t i = 0; i < n && i < 16; i++) fprintf(stderr, "%02X ", data[i]);
  fputc('\n', stderr);
}

// ---- Tables ----

struct Evolution {
  uint8_t code, nextIfMps, nextIfLps;
};
constexpr Evolution evolution_table[33] = {
    {0, 25, 25}, {0, 2, 1},   {0, 3, 1},   {0, 4, 2},   {0, 5, 3},   {1, 6, 4},   {1, 7, 5},
    {1, 8, 6},   {1, 9, 7},   {2, 10, 8},  {2, 11, 9},  {2, 12, 10}, {2, 13, 11}, {3, 14, 12},
    {3, 15, 13}, {3, 16, 14}, {3, 17, 15}, {4, 18, 16}, {4, 19, 17}, {5, 20, 18}, {5, 21, 19},
    {6, 22, 20}, {6, 23, 21}, {7, 24, 22}, {7, 24, 23}, {0, 26, 1},  {1, 27, 2},  {2, 28, 4},
    {3, 29, 8},  {4, 30, 12}, {5, 31, 16}, {6, 32, 18}, {7, 24, 22},
};

// Entry v (highest set bit k): (2^k - 1) XOR the k low bits of v reversed.
struct RunCountTable {
  uint8_t v[256];
  constexpr RunCountTable() : v() {
    for (int x = 1; x < 256; x++) {
      int k = 7;
      while (!(x >> k)) k--;
      int reversed = 0;
      for (int i = 0; i < k; i++) reversed |= ((x >> i) & 1) << (k - 1 - i);
      v[x] = uint8_t(((1 << k) - 1) ^ reversed);
    }
  }
};
constexpr RunCountTable run_count_table;
static_assert(run_count_table.v[1] == 0 && run_count_table.v[2] == 1 &&
              run_count_table.v[4] == 3 && run_count_table.v[5] == 1 &&
              run_count_table.v[6] == 2 && run_count_table.v[7] == 0);

// ---- Decoder ----

struct Sdd1Decoder;
using ByteSource = uint8_t (*)(Sdd1Decoder *d, uint32_t position);

struct Sdd1Decoder {
  ByteSource source;
  const uint8_t *input;  // memory sources
  uint32_t inputSize;
  Sdd1 *chip;             // ROM sources
  uint32_t position;      // 24-bit address (ROM) or offset (memory)
  uint8_t bitCount;
  uint8_t runCount[8];
  uint8_t lpsFlag[8];
  uint8_t state[32];
  uint8_t mps[32];
  uint8_t bitplanesInfo;
  uint8_t contextBitsInfo;
  uint8_t bitplane;
  uint16_t history[8];
  uint16_t bitNumber;
};

int32_t mmc_offset(const Sdd1 *s, uint32_t address24);

uint8_t sdd1_read_from_buf(Sdd1Decoder *d, uint32_t position) {
  return position < d->inputSize ? d->input[position] : 0;
}

uint8_t traced_mmc_read(Sdd1 *s, uint32_t address24) {
  const int32_t offset = mmc_offset(s, address24);
  const uint8_t byte = offset < 0 ? 0 : s->rom[offset];
  if (trace_budget(&s_mmc_read_lines, 50)) {
    const uint32_t linear = uint32_t(s->bank[(address24 >> 20) & 3] & 0x0F) << 20 |
                            (address24 & 0xFFFFF);
    fprintf(stderr,
            "[SDD1_MMC_READ] addr24=%06X -> linear_off=%06X rom_size=%u byte=%02X (r4804=%02X "
            "r4805=%02X r4806=%02X r4807=%02X)\n",
            address24 & 0xFFFFFF, linear, s->romSize, offset < 0 ? 0xFF : byte, s->bank[0],
            s->bank[1], s->bank[2], s->bank[3]);
  }
  return byte;
}

uint8_t sdd1_read_from_stream(Sdd1Decoder *d, uint32_t position) {
  return traced_mmc_read(d->chip, position & 0xFFFFFF);
}

uint32_t advance(const Sdd1Decoder *d, uint32_t position) {
  return d->chip ? (position + 1) & 0xFFFFFF : position + 1;
}

// Decoder set-up from the header byte at the start position.
void setup(Sdd1Decoder *d, uint8_t header) {
  d->bitCount = 4;
  memset(d->runCount, 0, sizeof d->runCount);
  memset(d->lpsFlag, 0, sizeof d->lpsFlag);
  memset(d->state, 0, sizeof d->state);
  memset(d->mps, 0, sizeof d->mps);
  memset(d->history, 0, sizeof d->history);
  d->bitNumber = 0;
  d->bitplanesInfo = header & 0xC0;
  d->contextBitsInfo = header & 0x30;
  static const uint8_t kFirstBitplane[4] = {1, 7, 3, 0};
  d->bitplane = kFirstBitplane[d->bitplanesInfo >> 6];
}

void sdd1_prepareDecomp(Sdd1Decoder *d) {
  setup(d, d->source(d, d->position));
}

// Golomb decoder for code c: one run into the code's run count and LPS flag.
void read_run(Sdd1Decoder *d, uint8_t c) {
  const uint8_t byte0 = d->source(d, d->position);
  uint8_t w = uint8_t(byte0 << d->bitCount);
  d->bitCount++;
  if (trace_on()) {
    fprintf(stderr,
            "[SDD1_GCR_DEBUG] byte_ptr=%u byte0=%02X bit_count=%u code_len=%u "
            "codeword_partial=%02X\n",
            d->position, byte0, d->bitCount, c, w);
  }
  if (w & 0x80) {
    const uint8_t byte1 = d->source(d, advance(d, d->position));
    w |= uint8_t(byte1 >> (9 - d->bitCount));
    d->bitCount += c;
    d->lpsFlag[c] = 1;
    d->runCount[c] = run_count_table.v[w >> (c ^ 7)];
    if (trace_on()) {
      fprintf(stderr, "[SDD1_GCR] byte0=%02X byte1=%02X bit_count=%u code_len=%u codeword=%02X ESCAPE\n",
              byte0, byte1, d->bitCount, c, w);
      fprintf(stderr, "[SDD1_GRC] code_num=%u codeword=%02X -> LPSind=1 MPScount=%u (table_idx=%u)\n",
              c, w, d->runCount[c], unsigned(w >> (c ^ 7)));
    }
  } else {
    d->lpsFlag[c] = 0;
    d->runCount[c] = uint8_t(1u << c);
    if (trace_on()) {
      fprintf(stderr, "[SDD1_GCR] byte0=%02X bit_count=%u code_len=%u codeword=%02X\n", byte0,
              d->bitCount, c, w);
      fprintf(stderr, "[SDD1_GRC] code_num=%u codeword=%02X -> LPSind=0 MPScount=%u\n", c, w,
              d->runCount[c]);
    }
  }
  if (d->bitCount & 8) {
    d->position = advance(d, d->position);
    d->bitCount &= 7;
  }
}

// Bit generator for code c: the generated bit (0 = MPS, 1 = LPS); *endOfRun
// when the run ended with it.
uint8_t generate_bit(Sdd1Decoder *d, uint8_t c, bool *endOfRun) {
  if (trace_on()) {
    fprintf(stderr,
            "[SDD1_BG_PRE] code_num=%u MPScount(BEFORE)=%u LPSind(BEFORE)=%u "
            "will_call_getRunCount=%u\n",
            c, d->runCount[c], d->lpsFlag[c], unsigned(!d->runCount[c] && !d->lpsFlag[c]));
  }
  if (!d->runCount[c] && !d->lpsFlag[c]) read_run(d, c);
  if (trace_on()) {
    fprintf(stderr, "[SDD1_BG_MID] code_num=%u MPScount(AFTER)=%u LPSind(AFTER)=%u\n", c,
            d->runCount[c], d->lpsFlag[c]);
  }
  uint8_t bit;
  if (d->runCount[c]) {
    d->runCount[c]--;
    bit = 0;
  } else {
    bit = 1;
    d->lpsFlag[c] = 0;
  }
  *endOfRun = !d->runCount[c] && !d->lpsFlag[c];
  if (trace_on()) {
    fprintf(stderr, "[SDD1_BG_POST] code_num=%u MPScount=%u LPSind=%u -> bit=%u\n", c,
            d->runCount[c], d->lpsFlag[c], bit);
    fprintf(stderr, "[SDD1_BG] code_num=%u MPScount=%u LPSind=%u -> bit=%u endOfRun=%u\n", c,
            d->runCount[c], d->lpsFlag[c], bit, unsigned(*endOfRun));
  }
  return bit;
}

uint8_t context_of(const Sdd1Decoder *d) {
  const uint16_t h = d->history[d->bitplane];
  uint8_t context = uint8_t((d->bitplane & 1) << 4);
  switch (d->contextBitsInfo) {
    case 0x00:
      context |= uint8_t(((h & 0x1C0) >> 5) | (h & 1));
      break;
    case 0x10:
      context |= uint8_t(((h & 0x180) >> 5) | (h & 1));
      break;
    case 0x20:
      context |= uint8_t(((h & 0xC0) >> 5) | (h & 1));
      break;
    default:
      context |= uint8_t(((h & 0x180) >> 5) | (h & 3));
      break;
  }
  return context;
}

// One decoded bit.
uint8_t sdd1_cm_getBit(Sdd1Decoder *d) {
  switch (d->bitplanesInfo) {
    case 0x00:
      d->bitplane ^= 1;
      break;
    case 0x40:
      d->bitplane ^= 1;
      if (!(d->bitNumber & 0x7F)) d->bitplane = (d->bitplane + 2) & 7;
      break;
    case 0x80:
      d->bitplane ^= 1;
      if (!(d->bitNumber & 0x7F)) d->bitplane ^= 2;
      break;
    default:
      d->bitplane = d->bitNumber & 7;
      break;
  }
  const uint8_t context = context_of(d);
  const uint8_t s = d->state[context];
  const uint8_t m = d->mps[context];
  const uint8_t c = evolution_table[s].code;
  bool endOfRun = false;
  const uint8_t bit = generate_bit(d, c, &endOfRun);
  if (endOfRun) {
    if (bit) {
      if (s < 2) d->mps[context] ^= 1;
      d->state[context] = evolution_table[s].nextIfLps;
    } else {
      d->state[context] = evolution_table[s].nextIfMps;
    }
  }
  const uint8_t result = bit ^ m;
  if (trace_on()) {
    fprintf(stderr,
            "[SDD1_PEM] context=%u currStatus=%u code_num=%u currentMPS=%u bit=%u endOfRun=%u\n",
            context, s, c, m, bit, unsigned(endOfRun));
    fprintf(stderr,
            "[SDD1_CM] bitplane_type=%02X contextBitsInfo=%02X bit_number=%u currBitplane=%u "
            "currContext=%u -> bit=%u\n",
            d->bitplanesInfo, d->contextBitsInfo, d->bitNumber, d->bitplane, context, result);
  }
  d->history[d->bitplane] = uint16_t(d->history[d->bitplane] << 1 | result);
  d->bitNumber++;
  return result;
}

// Output stage: n bytes (0 means 65536).
void sdd1_ol_launch(Sdd1Decoder *d, uint8_t *out, uint32_t n) {
  if (n == 0) n = 65536;
  if (d->bitplanesInfo == 0xC0) {
    for (uint32_t i = 0; i < n; i++) {
      uint8_t byte = 0;
      for (int b = 0; b < 8; b++) byte |= uint8_t(sdd1_cm_getBit(d) << b);
      out[i] = byte;
    }
    return;
  }
  for (uint32_t i = 0; i < n; i += 2) {
    uint8_t first = 0, second = 0;
    for (int b = 7; b >= 0; b--) {
      first |= uint8_t(sdd1_cm_getBit(d) << b);
      second |= uint8_t(sdd1_cm_getBit(d) << b);
    }
    out[i] = first;
    if (i + 1 < n) out[i + 1] = second;
  }
}

// Decodes n bytes from the ROM through the bank map starting at address24; the
// stream address after it is returned.
uint32_t decode_rom(Sdd1 *s, uint32_t address24, uint8_t *out, uint32_t n) {
  Sdd1Decoder d{};
  d.source = sdd1_read_from_stream;
  d.chip = s;
  d.position = address24 & 0xFFFFFF;
  sdd1_prepareDecomp(&d);
  sdd1_ol_launch(&d, out, n);
  return d.position;
}

// ---- Bank map ----

int32_t mmc_offset(const Sdd1 *s, uint32_t address24) {
  if (!s || !s->rom || !s->romSize) return -1;
  const uint32_t offset = uint32_t(s->bank[(address24 >> 20) & 3] & 0x0F) << 20 |
                          (address24 & 0xFFFFF);
  return offset >= s->romSize ? -1 : int32_t(offset);
}

void free_dma_buffer(Sdd1DmaChannel &c) {
  free(c.buffer);
  c.buffer = nullptr;
  c.size = 0;
  c.position = 0;
}
void free_cpu_buffer(Sdd1CpuChannel &c) {
  free(c.buffer);
  c.buffer = nullptr;
  c.size = 0;
  c.position = 0;
}

}  // namespace

// ---- Life cycle and registers ----

Sdd1 *sdd1_create(uint8_t *rom, uint32_t romSize, uint8_t *, uint32_t) {
  Sdd1 *s = static_cast<Sdd1 *>(calloc(1, sizeof(Sdd1)));
  if (!s) return nullptr;
  s->rom = rom;
  s->romSize = rom ? romSize : 0;
  return s;
}

void sdd1_destroy(Sdd1 *s) {
  if (!s) return;
  for (int i = 0; i < 8; i++) {
    free(s->dma[i].buffer);
    free(s->cpu[i].buffer);
  }
  free(s);
}

void sdd1_reset(Sdd1 *s) {
  if (!s) return;
  s->r4800 = 0;
  s->r4801 = 0;
  for (uint8_t i = 0; i < 4; i++) s->bank[i] = i;
  for (int i = 0; i < 8; i++) {
    free(s->dma[i].buffer);
    free(s->cpu[i].buffer);
  }
  memset(s->dma, 0, sizeof s->dma);
  memset(s->cpu, 0, sizeof s->cpu);
}

void sdd1_sync(Sdd1 *, uint64_t) {}

uint8_t sdd1_read(Sdd1 *s, uint16_t address) {
  if (!s) return 0;
  switch (address & 0x0F) {
    case 0:
      return s->r4800;
    case 1:
      return s->r4801;
    case 4:
    case 5:
    case 6:
    case 7:
      return s->bank[(address & 0x0F) - 4];
    default:
      return 0;
  }
}

void sdd1_write(Sdd1 *s, uint16_t address, uint8_t value) {
  if (!s || (address & 8)) return;
  const uint8_t reg = address & 7;
  if ((reg == 0 || reg == 1) && trace_budget(&s_write_lines, 30)) {
    fprintf(stderr, "[SDD1_WRITE] $480%d=$%02X (raw=$%04X)\n", reg, value, address);
  }
  switch (reg) {
    case 0:
      s->r4800 = value;
      break;
    case 1:
      s->r4801 = value;
      for (int i = 0; i < 8; i++) {
        Sdd1CpuChannel &c = s->cpu[i];
        if ((s->r4800 & s->r4801) & (1u << i)) {
          c.armed = 1;
        } else if (c.armed) {
          c.armed = 0;
          free_cpu_buffer(c);
        }
      }
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      s->bank[reg - 4] = value & 0x8F;
      break;
    default:
      break;
  }
}

void sdd1_dma_channel_write(Sdd1 *s, uint16_t address, uint8_t value) {
  if (!s || address < 0x4300 || address > 0x437F) return;
  Sdd1CpuChannel &c = s->cpu[(address >> 4) & 7];
  const uint8_t reg = address & 0x0F;
  if (reg >= 2 && reg <= 6 && trace_budget(&s_channel_lines, 30)) {
    fprintf(stderr, "[SDD1_CH_WRITE] ch%d $%04X=$%02X\n", (address >> 4) & 7, address, value);
  }
  switch (reg) {
    case 2:
      c.source = (c.source & 0xFFFF00) | value;
      break;
    case 3:
      c.source = (c.source & 0xFF00FF) | uint32_t(value) << 8;
      break;
    case 4:
      c.source = (c.source & 0x00FFFF) | uint32_t(value) << 16;
      break;
    case 5:
      c.count = uint16_t((c.count & 0xFF00) | value);
      break;
    case 6:
      c.count = uint16_t((c.count & 0x00FF) | value << 8);
      break;
    default:
      break;
  }
}

// ---- DMA-driven decompression ----

void sdd1_dma_init(Sdd1 *s, uint8_t channel, uint32_t address24, uint16_t size) {
  if (!s || channel > 7 || !((s->r4800 & s->r4801) & (1u << channel)) || !s->rom || !s->romSize) {
    return;
  }
  Sdd1DmaChannel &c = s->dma[channel];
  free_dma_buffer(c);
  c.active = 1;
  c.source = address24 & 0xFFFFFF;
  c.stream = c.source;
  c.decoded = 0;
  c.remaining = size ? size : 65536u;
}

bool sdd1_dma_active(Sdd1 *s, uint8_t channel) {
  return s && channel < 8 && s->dma[channel].active && s->dma[channel].remaining > 0;
}

uint32_t sdd1_dma_src_addr(Sdd1 *s, uint8_t channel) {
  return s && channel < 8 ? s->dma[channel].source : 0;
}

uint8_t sdd1_dma_get_byte(Sdd1 *s, uint8_t channel) {
  if (!sdd1_dma_active(s, channel)) return 0;
  Sdd1DmaChannel &c = s->dma[channel];
  const uint8_t bit = uint8_t(1u << channel);
  if (!c.decoded) {
    const uint32_t length = std::min<uint32_t>(c.remaining, 65536u);
    c.buffer = static_cast<uint8_t *>(calloc(length, 1));
    if (!c.buffer) {
      c.active = 0;
      s->r4801 &= uint8_t(~bit);
      return 0;
    }
    c.stream = decode_rom(s, c.stream, c.buffer, length);
    c.size = length;
    c.position = 0;
    c.decoded = 1;
    if (trace_budget(&s_decomp_lines, 10)) {
      fprintf(stderr, "[SDD1_DECOMP] ch%d src=%06X size=%u decomp=%u first16: ", channel,
              c.source, c.remaining, length);
      print_first16(c.buffer, length);
    }
  }
  const uint8_t byte = c.position < c.size ? c.buffer[c.position++] : 0;
  if (--c.remaining == 0) {
    c.active = 0;
    s->r4801 &= uint8_t(~bit);
  }
  return byte;
}

// ---- CPU-driven decompression ----

bool sdd1_cpu_read(Sdd1 *s, uint32_t address24, uint8_t *out) {
  if (!s) return false;
  address24 &= 0xFFFFFF;
  const uint8_t enabled = s->r4800 & s->r4801;
  if (trace_budget(&s_cpu_read_lines, 20)) {
    fprintf(stderr, "[SDD1_CPU_READ] addr=%06X en=$%02X r4800=$%02X r4801=$%02X\n", address24,
            enabled, s->r4800, s->r4801);
  }
  if (!enabled) return false;
  for (int i = 0; i < 8; i++) {
    Sdd1CpuChannel &c = s->cpu[i];
    if (!(enabled & (1u << i)) || c.source != address24) continue;
    if (!c.buffer) {
      const uint32_t length = c.count ? c.count : 65536u;
      c.buffer = static_cast<uint8_t *>(calloc(length, 1));
      if (!c.buffer) return false;
      decode_rom(s, address24, c.buffer, length);
      c.size = length;
      c.position = 0;
      if (trace_budget(&s_cpu_decomp_lines, 10)) {
        fprintf(stderr, "[SDD1_CPU_DECOMP] ch%d addr=%06X size=%u first16: ", i, address24,
                length);
        print_first16(c.buffer, length);
      }
    }
    if (c.position >= c.size) continue;
    *out = c.buffer[c.position++];
    if (c.position == c.size) {
      free_cpu_buffer(c);
      c.armed = 0;
      s->r4801 &= uint8_t(~(1u << i));
    }
    return true;
  }
  return false;
}

// ---- Bank map ----

int32_t sdd1_mmc_offset(Sdd1 *s, uint32_t address24) {
  if (s && mmc_map_on()) {
    const uint32_t page = address24 & 0xFFF000;
    if (page == 0xC20000 || page == 0xC2D000 || page == 0xCA6000) {
      const uint32_t offset = uint32_t(s->bank[(address24 >> 20) & 3] & 0x0F) << 20 |
                              (address24 & 0xFFFFF);
      fprintf(stderr, "[MMC_MAP] addr24=%06X off=%06X p4=%02X p5=%02X p6=%02X p7=%02X\n",
              address24 & 0xFFFFFF, offset, s->bank[0], s->bank[1], s->bank[2], s->bank[3]);
    }
  }
  return mmc_offset(s, address24);
}

uint8_t sdd1_mmc_read(Sdd1 *s, uint32_t address24) {
  if (!s) return 0;
  return traced_mmc_read(s, address24);
}

int32_t sdd1_lorom_window_offset(Sdd1 *s, uint8_t bank, uint16_t address) {
  if (!s || address < 0x8000 || (bank & 0x40) || !s->rom || !s->romSize) return -1;
  uint32_t b = bank & 0x7F;
  const uint8_t mirror = bank < 0x80 ? s->bank[1] : s->bank[3];
  if ((bank & 0x20) && (mirror & 0x80)) b = bank & 0x1F;
  const uint32_t offset = b << 15 | (address & 0x7FFF);
  return offset >= s->romSize ? -1 : int32_t(offset);
}

// ---- Decompression entry points ----

void sdd1_decompress_bounded(uint8_t *out, const uint8_t *in, uint32_t inSize, uint32_t length) {
  if (!out || !in) return;
  Sdd1Decoder d{};
  d.source = sdd1_read_from_buf;
  d.input = in;
  d.inputSize = inSize;
  sdd1_prepareDecomp(&d);
  sdd1_ol_launch(&d, out, length);
  if (trace_budget(&s_decomp_test_lines, 10)) {
    fprintf(stderr, "[SDD1_DECOMP_TEST] len=%d first16: ", int(length));
    print_first16(out, length ? length : 65536);
  }
}

void sdd1_decompress(uint8_t *out, const uint8_t *in, uint32_t length) {
  const uint32_t n = length ? length : 65536u;
  sdd1_decompress_bounded(out, in, 8 * n + 2, length);
}

uint32_t sdd1_decompress_to_buf(Sdd1 *s, uint32_t address24, uint32_t length, uint8_t *out,
                                uint32_t capacity) {
  if (!s || !s->rom || !s->romSize || !out || !length || !capacity) return 0;
  const uint32_t n = std::min(length, capacity);
  Sdd1Decoder d{};
  d.source = sdd1_read_from_stream;
  d.chip = s;
  d.position = address24 & 0xFFFFFF;
  if (mmc_offset(s, d.position) < 0) {
    setup(&d, 0x00);  // header beyond the ROM: bit planes $00, context bits $00
  } else {
    setup(&d, traced_mmc_read(s, d.position));
  }
  sdd1_ol_launch(&d, out, std::min<uint32_t>(n, 65535));
  return n;
}

uint32_t sdd1_test_decompress(Sdd1 *s, uint32_t address24, uint32_t length, uint8_t *out,
                              uint32_t capacity) {
  if (!s || !s->rom || !s->romSize || !out || !length || !capacity) return 0;
  const int32_t offset = mmc_offset(s, address24 & 0xFFFFFF);
  if (offset < 0) return 0;
  const uint32_t n = std::min(length, capacity);
  const uint32_t window = n + 256;
  uint8_t *copy = static_cast<uint8_t *>(calloc(window, 1));
  if (!copy) return 0;
  const uint32_t available = std::min<uint32_t>(window, s->romSize - uint32_t(offset));
  memcpy(copy, s->rom + offset, available);
  Sdd1Decoder d{};
  d.source = sdd1_read_from_buf;
  d.input = copy;
  d.inputSize = window;
  sdd1_prepareDecomp(&d);
  sdd1_ol_launch(&d, out, std::min<uint32_t>(n, 65535));
  free(copy);
  return n;
}

// ---- Save states ----

void sdd1_saveload(Sdd1 *s, SaveLoadInfo *info) {
  if (!s || !info) return;
  const bool loading = sl_is_loading(info);
  static const char kTag[4] = {'S', 'D', 'D', '1'};
  if (!coproc_section_tag(
          info, kTag,
          "[SDD1_STATE] save state refused: it has no S-DD1 section (saved without the chip)"))
    return;
  uint8_t regs[6] = {s->r4800, s->r4801, s->bank[0], s->bank[1], s->bank[2], s->bank[3]};
  sl_transfer(info, regs, sizeof regs);
  s->r4800 = regs[0];
  s->r4801 = regs[1];
  for (int i = 0; i < 4; i++) s->bank[i] = regs[2 + i] & 0x8F;
  for (Sdd1DmaChannel &c : s->dma) {
    sl_fields(info, c.active, c.source, c.stream, c.remaining, c.decoded);
    c.active = coproc_flag(c.active);
    c.decoded = coproc_flag(c.decoded);
    c.source &= 0xFFFFFF;
    c.stream &= 0xFFFFFF;
    c.remaining = std::min<uint32_t>(c.remaining, 65536u);
  }
  if (!loading) return;
  // Decoded output is not part of a state: buffers of the machine that was
  // running belong to another history, so they go, and a CPU-driven decode
  // starts afresh at its next read.
  for (int i = 0; i < 8; i++) {
    free_dma_buffer(s->dma[i]);
    free_cpu_buffer(s->cpu[i]);
  }
}
