#include "support/differential.h"

#include <cstdio>

#include "hw/ppu.h"
#include "interp/interp_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/revoze_toolkit.h"
#include "support/console_fixture.h"

namespace {
constexpr uint16_t kTrampoline = 0x1FF0;
}  // namespace

DiffState diff_snapshot(const CpuState &cpu) {
  DiffState s;
  s.wram.assign(g_ram, g_ram + kWramSize);
  s.A = cpu.A;
  s.X = cpu.X;
  s.Y = cpu.Y;
  s.S = cpu.S;
  s.D = cpu.D;
  s.DB = cpu.DB;
  s.PB = cpu.PB;
  s.P = cpu.P;
  s.m = cpu.m;
  s.x = cpu.x;
  s.e = cpu.e;
  s.n = cpu.n;
  s.v = cpu.v;
  s.z = cpu.z;
  s.c = cpu.c;
  s.i = cpu.i;
  s.d = cpu.d;
  if (g_ppu) {
    s.vram.assign(g_ppu->vram, g_ppu->vram + 0x8000);
    s.cgram.assign(g_ppu->cgram, g_ppu->cgram + 256);
    s.oam.assign(g_ppu->oam, g_ppu->oam + 256);
  }
  return s;
}

DiffRun DifferentialRunner::run_interpreted(uint32_t entry24, bool jsl) {
  return run(nullptr, 0, true, entry24, jsl);
}

DiffRun DifferentialRunner::run_native(const DispatchEntry *rows, uint32_t count, uint32_t entry24,
                                       bool jsl) {
  return run(rows, count, false, entry24, jsl);
}

DiffRun DifferentialRunner::run(const DispatchEntry *rows, uint32_t count, bool interpreted,
                                uint32_t entry24, bool jsl) {
  ConsoleFixture machine(image_);
  WatchdogFrameStart();
  if (interpreted) {
    cpu_select_interpreted_program();
  } else {
    cpu_select_program(rows, count, nullptr, 0);
  }
  g_cpu.e = 0;
  g_cpu.S = 0x01FF;
  cpu_p_from_flags(&g_cpu);
  if (setup_) setup_(&g_cpu);

  // $00:1FF0: JSL entry / JSR entry, then RTL back past the run's entry frame.
  uint16_t at = kTrampoline;
  g_ram[at++] = jsl ? 0x22 : 0x20;
  g_ram[at++] = uint8_t(entry24);
  g_ram[at++] = uint8_t(entry24 >> 8);
  if (jsl) g_ram[at++] = uint8_t(entry24 >> 16);
  g_ram[at] = 0x6B;
  // The trampoline's RTL returns to a fake caller at $00:C000.
  revoze_push8(&g_cpu, 0x00);
  revoze_push8(&g_cpu, 0xBF);
  revoze_push8(&g_cpu, 0xFF);

  const uint64_t bounces = g_interp_bridge_bounces;
  DiffRun out;
  out.result = interp_bridge_run(&g_cpu, kTrampoline);
  out.bounces = g_interp_bridge_bounces - bounces;
  out.state = diff_snapshot(g_cpu);
  cpu_select_program(nullptr, 0, nullptr, 0);
  return out;
}

std::string diff_compare(const DiffState &a, const DiffState &b) {
  std::string out;
  char line[96];
  auto field = [&](const char *name, unsigned x, unsigned y) {
    if (x == y) return;
    snprintf(line, sizeof line, "%s: expected $%X, got $%X\n", name, x, y);
    out += line;
  };
  field("A", a.A, b.A);
  field("X", a.X, b.X);
  field("Y", a.Y, b.Y);
  field("S", a.S, b.S);
  field("D", a.D, b.D);
  field("DB", a.DB, b.DB);
  field("PB", a.PB, b.PB);
  field("P", a.P, b.P);
  field("m", a.m, b.m);
  field("x", a.x, b.x);
  field("e", a.e, b.e);
  field("n", a.n, b.n);
  field("v", a.v, b.v);
  field("z", a.z, b.z);
  field("c", a.c, b.c);
  field("i", a.i, b.i);
  field("d", a.d, b.d);
  auto memory = [&](const char *name, const auto &x, const auto &y, int digits) {
    if (x.size() != y.size()) {
      out += std::string(name) + ": sizes differ\n";
      return;
    }
    size_t shown = 0;
    for (size_t i = 0; i < x.size(); i++) {
      if (x[i] == y[i]) continue;
      if (shown++ < 16) {
        snprintf(line, sizeof line, "%s $%05zX: expected $%0*X, got $%0*X\n", name, i, digits,
                 unsigned(x[i]), digits, unsigned(y[i]));
        out += line;
      }
    }
    if (shown > 16) out += std::to_string(shown - 16) + " more " + name + " differences\n";
  };
  memory("WRAM", a.wram, b.wram, 2);
  memory("VRAM", a.vram, b.vram, 4);
  memory("CGRAM", a.cgram, b.cgram, 4);
  memory("OAM", a.oam, b.oam, 4);
  return out;
}
