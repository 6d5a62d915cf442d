// The GSU's instruction step and instruction set. While a job runs, R15
// addresses the byte after the executing opcode and `prefetch` holds it, so
// every jump and branch has one delay slot.
#include "hw/superfx_internal.h"

namespace gsu {
namespace {

inline uint16_t reg(const SuperFx *g, unsigned n) {
  return g->r[n].value;
}
// A register write by an instruction: R15 makes it a jump, R14 reloads the ROM latch.
inline void set(SuperFx *g, unsigned n, uint16_t v) {
  g->r[n].value = v;
  g->r[n].modified = 1;
}
inline uint16_t rs(const SuperFx *g) {
  return g->r[g->source_reg].value;
}
inline void set_rd(SuperFx *g, uint16_t v) {
  set(g, g->dest_reg, v);
}
inline void set_sz(SuperFx *g, uint16_t v) {
  set_sfr(g, kGsuSfrS, (v & 0x8000) != 0);
  set_sfr(g, kGsuSfrZ, v == 0);
}
inline void end(SuperFx *g) {
  g->sfr &= uint16_t(~(kGsuSfrAlt1 | kGsuSfrAlt2 | kGsuSfrB));
  g->source_reg = g->dest_reg = 0;
}

uint8_t operand(SuperFx *g) {
  const uint8_t v = g->prefetch;
  g->r[15].value++;
  g->current_pc24 = uint32_t(g->pbr) << 16 | g->r[15].value;
  g->prefetch = fetch(g, g->r[15].value);
  g->r[15].modified = 0;
  return v;
}
uint16_t operand_word(SuperFx *g) {
  const uint8_t lo = operand(g);
  return uint16_t(lo | operand(g) << 8);
}

uint8_t colour_filter(const SuperFx *g, uint8_t v) {
  if (g->por & 0x04) return uint8_t((g->colr & 0xF0) | (v >> 4));
  if (g->por & 0x08) return uint8_t((g->colr & 0xF0) | (v & 0x0F));
  return v;
}

bool branch_taken(const SuperFx *g, uint8_t op) {
  const bool s = sfr(g, kGsuSfrS), ov = sfr(g, kGsuSfrOv);
  switch (op) {
    case 0x05:
      return true;
    case 0x06:
      return s == ov;
    case 0x07:
      return s != ov;
    case 0x08:
      return !sfr(g, kGsuSfrZ);
    case 0x09:
      return sfr(g, kGsuSfrZ);
    case 0x0A:
      return !s;
    case 0x0B:
      return s;
    case 0x0C:
      return !sfr(g, kGsuSfrCy);
    case 0x0D:
      return sfr(g, kGsuSfrCy);
    case 0x0E:
      return !ov;
    default:
      return ov;  // $0F
  }
}

void multiply_wait(SuperFx *g, uint32_t fastCycles, uint32_t slowCycles) {
  clock(g, (g->cfgr & 0x20 ? fastCycles : slowCycles) * (g->clsr ? 1 : 2));
}

void execute(SuperFx *g, uint8_t op) {
  const unsigned n = op & 0x0F;
  const bool alt1 = sfr(g, kGsuSfrAlt1), alt2 = sfr(g, kGsuSfrAlt2);
  const bool b = sfr(g, kGsuSfrB);
  switch (op >> 4) {
    case 0x0:
      if (op >= 0x05) {
        const int8_t e = int8_t(operand(g));
        if (branch_taken(g, op)) set(g, 15, uint16_t(reg(g, 15) + e));
        return;  // branches keep the prefixes
      }
      switch (op) {
        case 0x00:
          stop(g);
          break;
        case 0x01:
          break;
        case 0x02:
          if ((reg(g, 15) & 0xFFF0) != g->cbr) {
            g->cbr = reg(g, 15) & 0xFFF0;
            invalidate_cache(g);
          }
          break;
        case 0x03: {
          const uint16_t v = rs(g);
          set_rd(g, v >> 1);
          set_sfr(g, kGsuSfrCy, v & 1);
          set_sz(g, v >> 1);
          break;
        }
        case 0x04: {
          const uint16_t v = rs(g);
          const uint16_t r = uint16_t(v << 1 | (sfr(g, kGsuSfrCy) ? 1 : 0));
          set_rd(g, r);
          set_sfr(g, kGsuSfrCy, v & 0x8000);
          set_sz(g, r);
          break;
        }
      }
      end(g);
      return;
    case 0x1:  // TO / MOVE
      if (!b) {
        g->dest_reg = uint8_t(n);
        return;
      }
      set(g, n, rs(g));
      break;
    case 0x2:  // WITH
      set_sfr(g, kGsuSfrB, true);
      g->source_reg = g->dest_reg = uint8_t(n);
      return;
    case 0x3:
      if (n <= 0x0B) {
        g->ram_address = reg(g, n);
        if (alt1) {
          ram_write_byte(g, g->ram_address, uint8_t(rs(g)));
        } else {
          ram_write_word(g, g->ram_address, rs(g));
        }
        break;
      }
      if (n == 0x0C) {  // LOOP
        const uint16_t count = uint16_t(reg(g, 12) - 1);
        set(g, 12, count);
        set_sz(g, count);
        if (count) set(g, 15, reg(g, 13));
        break;
      }
      // ALT1 / ALT2 / ALT3 (no end)
      set_sfr(g, kGsuSfrB, false);
      if (n != 0x0E) set_sfr(g, kGsuSfrAlt1, true);
      if (n != 0x0D) set_sfr(g, kGsuSfrAlt2, true);
      return;
    case 0x4:
      if (n <= 0x0B) {
        g->ram_address = reg(g, n);
        set_rd(g, alt1 ? ram_read_byte(g, g->ram_address) : ram_read_word(g, g->ram_address));
        break;
      }
      switch (n) {
        case 0x0C:
          if (!alt1) {
            if (g->wide_recording && g->enhancement_mode == kGsuModeWidescreen) {
              wide_plot(g);
            } else {
              plot(g);
            }
          } else {
            const uint8_t v = g->wide_recording && g->enhancement_mode == kGsuModeWidescreen
                                  ? wide_read_pixel(g)
                                  : read_pixel(g);
            set_rd(g, v);
            set_sz(g, v);
          }
          break;
        case 0x0D: {
          const uint16_t v = rs(g);
          const uint16_t r = uint16_t(v >> 8 | v << 8);
          set_rd(g, r);
          set_sz(g, r);
          break;
        }
        case 0x0E:
          if (alt1) {
            g->por = rs(g) & 0x1F;
          } else {
            g->colr = colour_filter(g, uint8_t(rs(g)));
          }
          break;
        default: {  // NOT
          const uint16_t r = uint16_t(~rs(g));
          set_rd(g, r);
          set_sz(g, r);
        }
      }
      break;
    case 0x5: {  // ADD / ADC / ADD # / ADC #
      const uint32_t a = rs(g);
      const uint32_t o = alt2 ? n : reg(g, n);
      const uint32_t r = a + o + (alt1 && sfr(g, kGsuSfrCy) ? 1 : 0);
      set_sfr(g, kGsuSfrOv, (~(a ^ o) & (o ^ r) & 0x8000) != 0);
      set_sfr(g, kGsuSfrCy, r >= 0x10000);
      set_rd(g, uint16_t(r));
      set_sz(g, uint16_t(r));
      break;
    }
    case 0x6: {  // SUB / SBC / SUB # / CMP
      const bool cmp = alt1 && alt2;
      const int32_t a = rs(g);
      const int32_t o = alt2 && !alt1 ? int32_t(n) : int32_t(reg(g, n));
      const int32_t r = a - o - (alt1 && !alt2 && !sfr(g, kGsuSfrCy) ? 1 : 0);
      set_sfr(g, kGsuSfrOv, ((a ^ o) & (a ^ r) & 0x8000) != 0);
      set_sfr(g, kGsuSfrCy, r >= 0);
      set_sz(g, uint16_t(r));
      if (!cmp) set_rd(g, uint16_t(r));
      break;
    }
    case 0x7: {
      if (n == 0) {  // MERGE
        const uint16_t r = uint16_t((reg(g, 7) & 0xFF00) | reg(g, 8) >> 8);
        set_rd(g, r);
        set_sfr(g, kGsuSfrS, (r & 0x8080) != 0);
        set_sfr(g, kGsuSfrOv, (r & 0xC0C0) != 0);
        set_sfr(g, kGsuSfrCy, (r & 0xE0E0) != 0);
        set_sfr(g, kGsuSfrZ, (r & 0xF0F0) != 0);
        break;
      }
      uint16_t o = alt2 ? uint16_t(n) : reg(g, n);
      if (alt1) o = uint16_t(~o);
      const uint16_t r = rs(g) & o;
      set_rd(g, r);
      set_sz(g, r);
      break;
    }
    case 0x8: {  // MULT / UMULT / MULT # / UMULT #
      const uint16_t o = alt2 ? uint16_t(n) : reg(g, n);
      const uint16_t r =
          alt1 ? uint16_t(uint8_t(rs(g)) * uint8_t(o)) : uint16_t(int8_t(rs(g)) * int8_t(o));
      set_rd(g, r);
      set_sz(g, r);
      end(g);
      if (!(g->cfgr & 0x20)) clock(g, g->clsr ? 1 : 2);
      return;
    }
    case 0x9:
      switch (n) {
        case 0x0:
          ram_write_word(g, g->ram_address, rs(g));
          break;  // SBK
        case 0x1:
        case 0x2:
        case 0x3:
        case 0x4:
          set(g, 11, uint16_t(reg(g, 15) + n));
          break;
        case 0x5: {  // SEX
          const uint16_t r = uint16_t(int16_t(int8_t(rs(g))));
          set_rd(g, r);
          set_sz(g, r);
          break;
        }
        case 0x6: {  // ASR / DIV2
          const uint16_t v = rs(g);
          const uint16_t r = alt1 && v == 0xFFFF ? 0 : uint16_t(int16_t(v) >> 1);
          set_sfr(g, kGsuSfrCy, v & 1);
          set_rd(g, r);
          set_sz(g, r);
          break;
        }
        case 0x7: {  // ROR
          const uint16_t v = rs(g);
          const uint16_t r = uint16_t((sfr(g, kGsuSfrCy) ? 0x8000 : 0) | v >> 1);
          set_rd(g, r);
          set_sfr(g, kGsuSfrCy, v & 1);
          set_sz(g, r);
          break;
        }
        case 0xE: {  // LOB
          const uint16_t r = rs(g) & 0xFF;
          set_rd(g, r);
          set_sfr(g, kGsuSfrS, r & 0x80);
          set_sfr(g, kGsuSfrZ, r == 0);
          break;
        }
        case 0xF: {  // FMULT / LMULT
          const int32_t p = int32_t(int16_t(rs(g))) * int32_t(int16_t(reg(g, 6)));
          const uint32_t up = uint32_t(p);
          if (alt1) set(g, 4, uint16_t(up));
          set_rd(g, uint16_t(up >> 16));
          set_sfr(g, kGsuSfrCy, up & 0x8000);
          set_sfr(g, kGsuSfrS, up & 0x80000000u);
          set_sfr(g, kGsuSfrZ, uint16_t(up >> 16) == 0);
          end(g);
          multiply_wait(g, 3, 7);
          return;
        }
        default:  // $98-$9D JMP / LJMP
          if (alt1) {
            g->pbr = reg(g, n) & 0x7F;
            set(g, 15, rs(g));
            g->cbr = rs(g) & 0xFFF0;
            invalidate_cache(g);
          } else {
            set(g, 15, reg(g, n));
          }
      }
      break;
    case 0xA:
      if (alt1) {  // LMS
        g->ram_address = uint16_t(operand(g) << 1);
        set(g, n, ram_read_word(g, g->ram_address));
      } else if (alt2) {  // SMS
        g->ram_address = uint16_t(operand(g) << 1);
        ram_write_word(g, g->ram_address, reg(g, n));
      } else {  // IBT
        set(g, n, uint16_t(int16_t(int8_t(operand(g)))));
      }
      break;
    case 0xB:  // FROM / MOVES
      if (!b) {
        g->source_reg = uint8_t(n);
        return;
      } else {
        const uint16_t v = reg(g, n);
        set_rd(g, v);
        set_sfr(g, kGsuSfrOv, v & 0x80);
        set_sz(g, v);
      }
      break;
    case 0xC:
      if (n == 0) {  // HIB
        const uint16_t r = rs(g) >> 8;
        set_rd(g, r);
        set_sfr(g, kGsuSfrS, r & 0x80);
        set_sfr(g, kGsuSfrZ, r == 0);
      } else {  // OR / XOR / OR # / XOR #
        const uint16_t o = alt2 ? uint16_t(n) : reg(g, n);
        const uint16_t r = alt1 ? uint16_t(rs(g) ^ o) : uint16_t(rs(g) | o);
        set_rd(g, r);
        set_sz(g, r);
      }
      break;
    case 0xD:
      if (n != 0xF) {  // INC
        const uint16_t r = uint16_t(reg(g, n) + 1);
        set(g, n, r);
        set_sz(g, r);
      } else if (!alt2) {  // GETC
        settle_rom_latch(g);
        g->colr = colour_filter(g, g->rom_latch);
      } else if (!alt1) {  // RAMB
        settle_ram_write(g);
        g->rambr = rs(g) & 1;
      } else {  // ROMB
        settle_rom_latch(g);
        g->rombr = rs(g) & 0x7F;
      }
      break;
    case 0xE:
      if (n != 0xF) {  // DEC
        const uint16_t r = uint16_t(reg(g, n) - 1);
        set(g, n, r);
        set_sz(g, r);
      } else {  // GETB / GETBH / GETBL / GETBS
        settle_rom_latch(g);
        const uint8_t v = g->rom_latch;
        uint16_t r = v;
        if (alt1 && alt2) {
          r = uint16_t(int16_t(int8_t(v)));
        } else if (alt1) {
          r = uint16_t(v << 8 | (rs(g) & 0xFF));
        } else if (alt2) {
          r = uint16_t((rs(g) & 0xFF00) | v);
        }
        set_rd(g, r);
      }
      break;
    default:       // $F0-$FF
      if (alt1) {  // LM
        g->ram_address = operand_word(g);
        set(g, n, ram_read_word(g, g->ram_address));
      } else if (alt2) {  // SM
        g->ram_address = operand_word(g);
        ram_write_word(g, g->ram_address, reg(g, n));
      } else {  // IWT
        set(g, n, operand_word(g));
      }
      break;
  }
  end(g);
}

}  // namespace

void step(SuperFx *g) {
  if (!(g->sfr & kGsuSfrG)) {
    clock(g, 6);
    return;
  }
  if (g->hook_count && g->current_pc24 != 0xFFFFFFFFu && check_hooks(g)) return;
  g->current_pc24 = uint32_t(g->pbr) << 16 | g->r[15].value;
  const uint8_t op = g->prefetch;
  g->prefetch = fetch(g, g->r[15].value);
  g->r[15].modified = 0;
  execute(g, op);
  if (g->r[14].modified) {
    g->r[14].modified = 0;
    schedule_rom_latch(g);
  }
  if (g->r[15].modified) {
    g->r[15].modified = 0;
  } else {
    g->r[15].value++;
  }
}

bool run_to_stop(SuperFx *g, int limit) {
  for (int i = 0; i < limit && (g->sfr & kGsuSfrG); i++) step(g);
  return !(g->sfr & kGsuSfrG);
}

void stop(SuperFx *g) {
  SuperFxPresentationReplay *p = g->presentation;
  if (p && p->armed) {
    p->armed = 0;
    p->run_pending = 1;
  }
  if (g->wide_capture_armed) {
    g->wide_capture_armed = 0;
    if (g->enhancement_mode == kGsuModeWidescreen) g->wide_render_pending = 1;
  }
  if (!(g->cfgr & 0x80)) {
    g->irq_line = 1;
    g->sfr |= kGsuSfrIrq;
  }
  job_log_stop(g);
  g->sfr &= uint16_t(~kGsuSfrG);
  g->prefetch = 0x01;
  g->current_pc24 = 0xFFFFFFFFu;
}

}  // namespace gsu
