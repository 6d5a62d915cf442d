// A 65C816 interpreter over a flat 16 MB RAM for the interpreter's tests, with a
// log of every bus access and optional word hooks that record their calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/interp816.h"
#include "support/asm816.h"

struct TestMachine {
  struct Access {
    char kind;  // 'r' or 'w'
    uint32_t addr;
    uint8_t value;
  };
  struct HookCall {
    char kind;  // 'R' or 'W'
    uint32_t lo, hi;
    uint16_t value;
    bool high_first;
  };

  std::vector<uint8_t> ram = std::vector<uint8_t>(1u << 24, 0);
  std::vector<Access> log;
  std::vector<HookCall> hook_calls;
  bool hooks_serve = false;  // hooks return true (serve the access) when set
  Interp816 cpu{};

  TestMachine() {
    cpu.user = this;
    cpu.read = [](void *u, uint32_t a) {
      auto *m = static_cast<TestMachine *>(u);
      uint8_t v = m->ram[a & 0xFFFFFF];
      m->log.push_back({'r', a, v});
      return v;
    };
    cpu.write = [](void *u, uint32_t a, uint8_t v) {
      auto *m = static_cast<TestMachine *>(u);
      m->ram[a & 0xFFFFFF] = v;
      m->log.push_back({'w', a, v});
    };
    cpu.brk_hook_enabled = 0;
  }

  void install_hooks() {
    cpu.read_word_hook = [](void *u, uint32_t lo, uint32_t hi, uint16_t *out) {
      auto *m = static_cast<TestMachine *>(u);
      m->hook_calls.push_back({'R', lo, hi, 0, false});
      if (!m->hooks_serve) return false;
      *out = uint16_t(m->ram[lo] | m->ram[hi] << 8);
      return true;
    };
    cpu.write_word_hook = [](void *u, uint32_t lo, uint32_t hi, uint16_t v, bool high_first) {
      auto *m = static_cast<TestMachine *>(u);
      m->hook_calls.push_back({'W', lo, hi, v, high_first});
      if (!m->hooks_serve) return false;
      m->ram[lo] = uint8_t(v);
      m->ram[hi] = uint8_t(v >> 8);
      return true;
    };
  }

  void put8(uint32_t a, uint8_t v) { ram[a & 0xFFFFFF] = v; }
  void put16(uint32_t a, uint16_t v) {
    put8(a, uint8_t(v));
    put8(a + 1, uint8_t(v >> 8));
  }
  uint8_t get8(uint32_t a) const { return ram[a & 0xFFFFFF]; }
  uint16_t get16(uint32_t a) const { return uint16_t(get8(a) | get8(a + 1) << 8); }

  // Assembles source at pc24 (fails the test on an error), points PB:PC at it and
  // returns the assembler for its labels.
  Asm816 load(const std::string &source, uint32_t pc24, bool m8, bool x8);

  // Native mode with the given widths (e = 0), S = $1FF, D = 0, DB = 0.
  void native(bool m8, bool x8) {
    cpu.flag_e = 0;
    interp816_setFlags(&cpu, uint8_t((m8 ? 0x20 : 0) | (x8 ? 0x10 : 0)));
    cpu.reg_sp = 0x01FF;
  }
  int step() { return interp816_runOpcode(&cpu); }
  // Steps until PB:PC reaches pc24 (at most max_steps); returns the cycles spent.
  long run_to(uint32_t pc24, int max_steps = 100000);
};
