// DSP-1 (uPD77C25): firmware loading, the instruction interpreter, the host
// ports, master-clock sync, reset and save states.
#include "hw/dsp1.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc_firmware.h"
#include "hw/dsp1_hle.h"
#include "hw/section_codec.h"
#include "runtime/core_env.h"

namespace {

bool timing_trace_on() {
  static const bool on = [] {
    const char *v = std::getenv("VIDIDUDURAV_DSP1_TIMING_TRACE");
    return v && v[0] == '1';
  }();
  return on;
}

bool s_guard_reported = false;

// Everything the firmware can change, as a reset leaves it.
void clear_registers(Dsp1 *d) {
  memset(d->stack, 0, sizeof d->stack);
  d->pc = d->rp = d->dp = 0;
  d->sp = 0;
  d->si = d->so = 0;
  d->k = d->l = 0;
  d->m = d->n = 0;
  d->a = d->b = d->tr = d->trb = d->dr = 0;
  d->sr = Dsp1Status{};
  d->siAck = d->soAck = 0;
  d->flagA = Dsp1Flags{};
  d->flagB = Dsp1Flags{};
  d->budget = 0;
  d->remainder = 0;
  // Unanchored: the first sync only takes the clock's time. Counting from 0
  // instead would run the chip through all the time the console ran before.
  d->lastMaster = UINT64_MAX;
}

uint16_t source_value(Dsp1 *d, unsigned src) {
  switch (src) {
    case 0:
      return d->trb;
    case 1:
      return d->a;
    case 2:
      return d->b;
    case 3:
      return d->tr;
    case 4:
      return d->dp;
    case 5:
      return d->rp;
    case 6:
      return d->dataRom[d->rp];
    case 7:
      return uint16_t(0x8000 - d->flagA.s1);
    case 8:
      d->sr.rqm = 1;
      return d->dr;
    case 9:
      return d->dr;
    case 10:
      return status_pack(d->sr);
    case 11:
    case 12:
      return d->si;
    case 13:
      return uint16_t(d->k);
    case 14:
      return uint16_t(d->l);
    default:
      return d->dataRam[d->dp];
  }
}

void write_status(Dsp1 *d, uint16_t v) {
  const uint8_t drcBefore = d->sr.drc;
  d->sr.p0 = v & 1;
  d->sr.p1 = (v >> 1) & 1;
  d->sr.ei = (v >> 7) & 1;
  d->sr.sic = (v >> 8) & 1;
  d->sr.soc = (v >> 9) & 1;
  d->sr.drc = (v >> 10) & 1;
  d->sr.dma = (v >> 11) & 1;
  d->sr.usf0 = (v >> 13) & 1;
  d->sr.usf1 = (v >> 14) & 1;
  if (drcBefore) d->sr.drs = 0;
}

void write_destination(Dsp1 *d, unsigned dst, uint16_t v) {
  switch (dst) {
    case 0:
      break;
    case 1:
      d->a = v;
      break;
    case 2:
      d->b = v;
      break;
    case 3:
      d->tr = v;
      break;
    case 4:
      d->dp = v & 0xFF;
      break;
    case 5:
      d->rp = v & 0x3FF;
      break;
    case 6:
      d->dr = v;
      d->sr.rqm = 1;
      break;
    case 7:
      write_status(d, v);
      break;
    case 8:
    case 9:
      d->so = v;
      break;
    case 10:
      d->k = int16_t(v);
      break;
    case 11:
      d->k = int16_t(v);
      d->l = int16_t(d->dataRom[d->rp]);
      break;
    case 12:
      d->l = int16_t(v);
      d->k = int16_t(d->dataRam[d->dp | 0x40]);
      break;
    case 13:
      d->l = int16_t(v);
      break;
    case 14:
      d->trb = v;
      break;
    default:
      d->dataRam[d->dp] = v;
      break;
  }
}

// Flags after an addition or subtraction q +/- p (with carry in cin).
void arith_flags(Dsp1Flags &f, uint16_t q, uint16_t p, unsigned cin, bool subtract, uint16_t r) {
  const uint8_t oldOv1 = f.ov1;
  if (subtract) {
    f.ov0 = ((q ^ p) & (q ^ r) & 0x8000) != 0;
    f.c = uint32_t(q) < uint32_t(p) + cin;
  } else {
    f.ov0 = ((q ^ r) & (p ^ r) & 0x8000) != 0;
    f.c = uint32_t(q) + p + cin > 0xFFFF;
  }
  if (f.ov0 && oldOv1) {
    f.ov1 = f.s1 == f.s0;
  } else {
    f.ov1 = f.ov0 | oldOv1;
  }
}

void alu(Dsp1 *d, unsigned function, unsigned pselect, bool useB, uint16_t bus) {
  uint16_t p;
  switch (pselect) {
    case 0:
      p = d->dataRam[d->dp];
      break;
    case 1:
      p = bus;
      break;
    case 2:
      p = d->m;
      break;
    default:
      p = d->n;
      break;
  }
  uint16_t &q = useB ? d->b : d->a;
  Dsp1Flags &f = useB ? d->flagB : d->flagA;
  const unsigned c = useB ? d->flagA.c : d->flagB.c;
  uint16_t r;
  switch (function) {
    case 1:
      r = q | p;
      break;
    case 2:
      r = q & p;
      break;
    case 3:
      r = q ^ p;
      break;
    case 4:
      r = uint16_t(q - p);
      break;
    case 5:
      r = uint16_t(q + p);
      break;
    case 6:
      r = uint16_t(q - p - c);
      break;
    case 7:
      r = uint16_t(q + p + c);
      break;
    case 8:
      r = uint16_t(q - 1);
      break;
    case 9:
      r = uint16_t(q + 1);
      break;
    case 10:
      r = uint16_t(~q);
      break;
    case 11:
      r = uint16_t((q >> 1) | (q & 0x8000));
      break;
    case 12:
      r = uint16_t((q << 1) | c);
      break;
    case 13:
      r = uint16_t((q << 2) | 3);
      break;
    case 14:
      r = uint16_t((q << 4) | 15);
      break;
    default:
      r = uint16_t((q >> 8) | (q << 8));
      break;
  }
  f.s0 = (r >> 15) & 1;
  f.z = r == 0;
  if (!f.ov1) f.s1 = f.s0;
  switch (function) {
    case 4:
      arith_flags(f, q, p, 0, true, r);
      break;
    case 5:
      arith_flags(f, q, p, 0, false, r);
      break;
    case 6:
      arith_flags(f, q, p, c, true, r);
      break;
    case 7:
      arith_flags(f, q, p, c, false, r);
      break;
    case 8:
      arith_flags(f, q, 1, 0, true, r);
      break;
    case 9:
      arith_flags(f, q, 1, 0, false, r);
      break;
    case 11:
      f.c = q & 1;
      f.ov0 = f.ov1 = 0;
      break;
    case 12:
      f.c = (q >> 15) & 1;
      f.ov0 = f.ov1 = 0;
      break;
    default:
      f.c = f.ov0 = f.ov1 = 0;
      break;
  }
  q = r;
}

bool jump_taken(Dsp1 *d, unsigned cond, bool rqmAtFetch) {
  switch (cond) {
    case 0x080:
      return !d->flagA.c;
    case 0x082:
      return d->flagA.c;
    case 0x084:
      return !d->flagB.c;
    case 0x086:
      return d->flagB.c;
    case 0x088:
      return !d->flagA.z;
    case 0x08A:
      return d->flagA.z;
    case 0x08C:
      return !d->flagB.z;
    case 0x08E:
      return d->flagB.z;
    case 0x090:
      return !d->flagA.ov0;
    case 0x092:
      return d->flagA.ov0;
    case 0x094:
      return !d->flagB.ov0;
    case 0x096:
      return d->flagB.ov0;
    case 0x098:
      return !d->flagA.ov1;
    case 0x09A:
      return d->flagA.ov1;
    case 0x09C:
      return !d->flagB.ov1;
    case 0x09E:
      return d->flagB.ov1;
    case 0x0A0:
      return !d->flagA.s0;
    case 0x0A2:
      return d->flagA.s0;
    case 0x0A4:
      return !d->flagB.s0;
    case 0x0A6:
      return d->flagB.s0;
    case 0x0A8:
      return !d->flagA.s1;
    case 0x0AA:
      return d->flagA.s1;
    case 0x0AC:
      return !d->flagB.s1;
    case 0x0AE:
      return d->flagB.s1;
    case 0x0B0:
      return (d->dp & 0x0F) == 0;
    case 0x0B1:
      return (d->dp & 0x0F) != 0;
    case 0x0B2:
      return (d->dp & 0x0F) == 0x0F;
    case 0x0B3:
      return (d->dp & 0x0F) != 0x0F;
    case 0x0B4:
      return !d->siAck;
    case 0x0B6:
      return d->siAck;
    case 0x0B8:
      return !d->soAck;
    case 0x0BA:
      return d->soAck;
    case 0x0BC:
      return !rqmAtFetch;
    case 0x0BE:
      return rqmAtFetch;
    case 0x100:
    case 0x101:
      return true;
    default:
      return false;
  }
}

void trace_rqm_rise(Dsp1 *d) {
  fprintf(stderr, "[dsp1-timing] command=%02x stage=%u dsp_cycles=%llu\n", d->traceCommand,
          d->traceStage, (unsigned long long)(d->instructions - d->traceLastTransfer));
  int params = 0;
  if (dsp1_hle_command_shape(d->traceCommand, &params, nullptr) &&
      d->traceStage == uint32_t(params) + 1) {
    fprintf(stderr, "[dsp1-compute] command=%02x input=", d->traceCommand);
    for (unsigned i = 0; i < d->traceInputCount; i++) {
      fprintf(stderr, "%s%04x", i ? "," : "", d->traceInputs[i]);
    }
    fprintf(stderr, " dsp_cycles=%llu\n",
            (unsigned long long)(d->instructions - d->traceLastTransfer));
  }
}

// One instruction: one DSP cycle.
void step(Dsp1 *d) {
  const uint32_t op = d->programRom[d->pc];
  d->pc = (d->pc + 1) & 0x7FF;
  const bool rqmAtFetch = d->sr.rqm;
  const unsigned type = (op >> 22) & 3;
  bool rqmJump = false;
  if (type == 2) {
    const unsigned cond = (op >> 13) & 0x1FF;
    const uint16_t target = (op >> 2) & 0x7FF;
    rqmJump = cond == 0x0BC || cond == 0x0BE;
    if (cond == 0x000) {
      d->pc = d->so & 0x7FF;
    } else if (cond == 0x140 || cond == 0x141) {
      d->stack[d->sp] = d->pc;
      d->sp = (d->sp + 1) & 15;
      d->pc = target;
    } else if (jump_taken(d, cond, rqmAtFetch)) {
      d->pc = target;
    }
  } else if (type == 3) {
    write_destination(d, op & 15, uint16_t(op >> 6));
  } else {
    const unsigned dst = op & 15;
    const uint16_t bus = source_value(d, (op >> 4) & 15);
    const unsigned function = (op >> 16) & 15;
    if (function) alu(d, function, (op >> 20) & 3, (op >> 15) & 1, bus);
    write_destination(d, dst, bus);
    if (dst != 4) {
      uint16_t low = d->dp & 0x0F;
      switch ((op >> 13) & 3) {
        case 1:
          low = (low + 1) & 0x0F;
          break;
        case 2:
          low = (low - 1) & 0x0F;
          break;
        case 3:
          low = 0;
          break;
        default:
          break;
      }
      d->dp = uint16_t(((d->dp & 0xF0) | low) ^ (((op >> 9) & 15) << 4));
    }
    if (dst != 5 && (op & 0x100)) d->rp = (d->rp - 1) & 0x3FF;
    if (type == 1) {
      d->sp = (d->sp - 1) & 15;
      d->pc = d->stack[d->sp] & 0x7FF;
    }
  }
  d->instructions++;
  const int32_t product = int32_t(d->k) * int32_t(d->l);
  d->m = uint16_t(product >> 15);
  d->n = uint16_t(uint32_t(product) << 1);
  if (d->traceOn && !rqmJump && !rqmAtFetch && d->sr.rqm) trace_rqm_rise(d);
}

// A completed host transfer, for the timing trace.
void trace_transfer(Dsp1 *d) {
  if (!d->traceOn) return;
  d->traceStage++;
  d->traceLastTransfer = d->instructions;
}

bool load_file(Dsp1 *d, const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  static uint8_t buffer[8192];
  const size_t got = fread(buffer, 1, sizeof buffer, f);
  const bool more = fgetc(f) != EOF;
  fclose(f);
  if (got != sizeof buffer || more) {
    fprintf(stderr, "[dsp1] %s is %u bytes, expected 8192 - ignoring\n", path,
            unsigned(got + (more ? 1 : 0)));
    return false;
  }
  return dsp1_load_firmware_image(d, buffer, got, path) == 1;
}

const char *const kDefaultNames[] = {"dsp1b.rom",         "dsp1.rom",
                                     "dsp1.bin",          "firmware/dsp1b.rom",
                                     "firmware/dsp1.rom", "firmware/dsp1.bin"};

}  // namespace

uint16_t status_pack(const Dsp1Status &sr) {
  return uint16_t(sr.p0 | sr.p1 << 1 | sr.ei << 7 | sr.sic << 8 | sr.soc << 9 | sr.drc << 10 |
                  sr.dma << 11 | sr.drs << 12 | sr.usf0 << 13 | sr.usf1 << 14 | sr.rqm << 15);
}

Dsp1 *dsp1_create() {
  Dsp1 *d = static_cast<Dsp1 *>(calloc(1, sizeof(Dsp1)));
  if (!d) return nullptr;
  d->traceOn = timing_trace_on();
  d->lastMaster = UINT64_MAX;
  return d;
}

void dsp1_destroy(Dsp1 *dsp1) {
  free(dsp1);
}

void dsp1_reset(Dsp1 *dsp1) {
  if (!dsp1) return;
  clear_registers(dsp1);
  if (dsp1->hleActive) dsp1_hle_reset(dsp1);
}

int dsp1_load_firmware_image(Dsp1 *d, const uint8_t *b, size_t size, const char *name) {
  if (!d || !b || size != 8192) return 0;
  const uint32_t le = b[0] | b[1] << 8 | b[2] << 16;
  const uint32_t be = b[0] << 16 | b[1] << 8 | b[2];
  bool little;
  if (le == 0x97C000) {
    little = true;
  } else if (be == 0x97C000) {
    little = false;
  } else if ((le >> 22) == 3) {
    little = true;
  } else if ((be >> 22) == 3) {
    little = false;
  } else {
    little = true;
  }
  for (int i = 0; i < 2048; i++) {
    const uint8_t *w = b + i * 3;
    d->programRom[i] =
        little ? uint32_t(w[0] | w[1] << 8 | w[2] << 16) : uint32_t(w[0] << 16 | w[1] << 8 | w[2]);
  }
  for (int i = 0; i < 1024; i++) {
    const uint8_t *w = b + 6144 + i * 2;
    d->dataRom[i] = little ? uint16_t(w[0] | w[1] << 8) : uint16_t(w[0] << 8 | w[1]);
  }
  clear_registers(d);
  d->firmwareLoaded = 1;
  if (d->hleActive) dsp1_hle_reset(d);
  fprintf(stderr, "[dsp1] loaded %s (%s firmware byte order)\n", name ? name : "firmware",
          little ? "ares" : "reversed");
  return 1;
}

int dsp1_load_firmware(Dsp1 *d, const char *path) {
  if (!d) return 0;
  d->firmwareLoaded = 0;
  d->hleActive = 0;
  fprintf(stderr, "[dsp1] implementation=%s (build-fixed)\n", dsp1_build_implementation());
  static const char *const kBesideNames[] = {"dsp1b.rom", "dsp1.rom", "dsp1.bin"};
  const char *beside = path && strlen(path) < 1004 ? path : nullptr;
  if (coproc_find_firmware(core_env_text("VIDIDUDURAV_DSP1_ROM"), kDefaultNames, beside,
                           kBesideNames, [d](const char *name) { return load_file(d, name); }))
    return 1;
  clear_registers(d);
  fprintf(stderr,
          "[dsp1] LLE build requires an 8192-byte DSP-1 firmware image. Set VIDIDUDURAV_DSP1_ROM "
          "or place dsp1b.rom/dsp1.rom nearby. DSP-1 will not execute without firmware.\n");
  return 0;
}

void dsp1_sync(Dsp1 *d, uint64_t masterClock) {
  if (!d || d->busy) return;
  uint64_t cycles;
  if (!coproc_advance_to<kDsp1CyclesPerSecond, kDsp1MasterPerSecond>(d->lastMaster, masterClock,
                                                                     d->remainder, cycles))
    return;
  if (d->hleActive) {
    dsp1_hle_advance(d, cycles);
    return;
  }
  d->budget += int64_t(cycles);
  if (d->budget <= 0) return;
  d->busy = 1;
  if (!d->firmwareLoaded) {
    if (d->missingReports++ == 0) {
      fprintf(stderr,
              "[dsp1] firmware missing; DSP-1 will not execute. Set VIDIDUDURAV_DSP1_ROM or "
              "place dsp1b.rom/dsp1.rom nearby.\n");
    }
    d->budget = 0;
    d->busy = 0;
    return;
  }
  int64_t guard = d->budget + 4096;
  while (d->budget > 0) {
    if (--guard <= 0) {
      if (!s_guard_reported) {
        s_guard_reported = true;
        fprintf(stderr, "[dsp1] sync guard tripped; DSP is not converging\n");
      }
      d->budget = 0;
      break;
    }
    step(d);
    d->budget--;
  }
  d->busy = 0;
}

uint8_t dsp1_read(Dsp1 *d, uint8_t port) {
  if (!d) return 0;
  d->hostReads++;
  if (d->hleActive) return dsp1_hle_read(d, port);
  if (port & 1) {
    uint8_t v = uint8_t(status_pack(d->sr) >> 8);
    if (d->sr.drc) v &= uint8_t(~0x10);
    return v;
  }
  if (d->sr.drc) {
    d->sr.rqm = 0;
    return uint8_t(d->dr);
  }
  if (!d->sr.drs) {
    d->sr.drs = 1;
    return uint8_t(d->dr);
  }
  d->sr.drs = 0;
  d->sr.rqm = 0;
  trace_transfer(d);
  return uint8_t(d->dr >> 8);
}

void dsp1_write(Dsp1 *d, uint8_t port, uint8_t value) {
  if (!d || (port & 1)) return;
  d->hostWrites++;
  if (d->hleActive) {
    dsp1_hle_write(d, port, value);
    return;
  }
  if (d->sr.drc) {
    d->dr = uint16_t((d->dr & 0xFF00) | value);
    if (d->sr.rqm) {
      d->commandCounts[value]++;
      d->traceCommand = value;
      d->traceStage = 0;
      d->traceInputCount = 0;
    }
    d->sr.rqm = 0;
    trace_transfer(d);
    return;
  }
  if (!d->sr.drs) {
    d->dr = uint16_t((d->dr & 0xFF00) | value);
    d->sr.drs = 1;
    return;
  }
  d->dr = uint16_t((d->dr & 0x00FF) | value << 8);
  d->sr.drs = 0;
  d->sr.rqm = 0;
  if (d->traceOn) {
    if (d->traceInputCount < 7) d->traceInputs[d->traceInputCount++] = d->dr;
    trace_transfer(d);
  }
}

uint8_t dsp1_read_data_ram(Dsp1 *d, uint32_t byteAddress) {
  if (!d) return 0;
  const uint16_t w = d->dataRam[(byteAddress >> 1) & 0xFF];
  return uint8_t((byteAddress & 1) ? w >> 8 : w);
}

void dsp1_write_data_ram(Dsp1 *d, uint32_t byteAddress, uint8_t value) {
  if (!d) return;
  uint16_t &w = d->dataRam[(byteAddress >> 1) & 0xFF];
  w = (byteAddress & 1) ? uint16_t((w & 0x00FF) | value << 8) : uint16_t((w & 0xFF00) | value);
}

int dsp1_firmware_loaded(Dsp1 *d) {
  return d ? d->firmwareLoaded : 0;
}
uint64_t dsp1_instructions_executed(Dsp1 *d) {
  return d ? d->instructions : 0;
}
uint64_t dsp1_host_reads(Dsp1 *d) {
  return d ? d->hostReads : 0;
}
uint64_t dsp1_host_writes(Dsp1 *d) {
  return d ? d->hostWrites : 0;
}
uint64_t dsp1_command_count(Dsp1 *d, uint8_t command) {
  return d ? d->commandCounts[command] : 0;
}
const char *dsp1_build_implementation() {
  return "LLE";
}

void dsp1_saveload(Dsp1 *d, SaveLoadInfo *info) {
  if (!d || !info) return;
  const bool loading = sl_is_loading(info);
  sl_transfer(info, d->dataRam, sizeof d->dataRam);
  sl_transfer(info, d->stack, sizeof d->stack);
  uint8_t zero = 0;
  sl_fields(info, d->pc, d->rp, d->dp, d->sp, zero);
  sl_fields(info, d->si, d->so, d->k, d->l, d->m, d->n, d->a, d->b, d->tr, d->trb, d->dr);
  Dsp1Status &s = d->sr;
  for (uint8_t *bit : {&s.p0, &s.p1, &s.ei, &s.sic, &s.soc, &s.drc, &s.dma, &s.drs, &s.usf0,
                       &s.usf1, &s.rqm, &d->siAck, &d->soAck}) {
    sl_field(info, *bit);
  }
  zero = 0;
  sl_field(info, zero);
  for (Dsp1Flags *f : {&d->flagA, &d->flagB}) {
    sl_fields(info, f->ov0, f->ov1, f->z, f->c, f->s0, f->s1);
  }
  sl_fields(info, d->budget, d->remainder);
  sl_transfer(info, &d->hle, sizeof d->hle);
  if (!loading) return;
  // Values a damaged stream could carry are brought back into range.
  d->pc &= 0x7FF;
  d->rp &= 0x3FF;
  d->dp &= 0xFF;
  d->sp &= 15;
  for (uint8_t *bit : {&s.p0, &s.p1, &s.ei, &s.sic, &s.soc, &s.drc, &s.dma, &s.drs, &s.usf0,
                       &s.usf1, &s.rqm, &d->siAck, &d->soAck}) {
    *bit &= 1;
  }
  d->remainder %= uint32_t(kDsp1MasterPerSecond);
  // The sync loop leaves no cycles owed; a stored debt would stall the chip.
  if (d->budget > 0 || d->budget < -int64_t(kDsp1CyclesPerSecond)) d->budget = 0;
  dsp1_hle_after_load(d);
  // The stream holds no master clock: the next sync only re-anchors.
  d->lastMaster = UINT64_MAX;
}
