// The game's frame function, draw function, widescreen side space and sprite
// culling hook, its record of hooks for the runtime, and the sound player.
#include "game/velna_rtl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "interp/interp_bridge.h"
#include "runtime/battery_save.h"
#include "runtime/rtl_game.h"
#include "host/widescreen.h"
#include "hw/dsp.h"
#include "hw/ppu.h"
#include "hw/ppu_widescreen.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/program_module.h"
#include "runtime/revoze_ops.h"
#include "runtime/simple_hdma.h"
#include "runtime/vexal.h"

void velna_register_widescreen_plugin();
void velna_register_msu1_plugin();

namespace {
uint8_t g_did_reset = 0;
uint8_t g_first_frame_done = 0;

// Work RAM addresses of the game (bank $7E).
constexpr uint16_t kMainModuleIndex = 0x0010;
constexpr uint16_t kSubmoduleIndex = 0x0011;
constexpr uint16_t kMainLoopWait = 0x0012;
constexpr uint16_t kSubScreenLayers = 0x001D;
constexpr uint16_t kHdmaChannels = 0x009B;
constexpr uint16_t kRoomQuadrantA6 = 0x00A6;
constexpr uint16_t kCameraX = 0x00E2;
constexpr uint16_t kCameraY = 0x00E8;
constexpr uint16_t kSavedModuleIndex = 0x010C;
constexpr uint16_t kInterfaceState = 0x0200;
constexpr uint16_t kPolyRequested = 0x1F00;
constexpr uint16_t kPolyBusy = 0x1F0C;
constexpr uint32_t kMainLoopPc = 0x8034;

uint16_t wram16(uint32_t address) {
  return uint16_t(g_ram[address] | (g_ram[address + 1] << 8));
}

// Registers saved around the NMI: everything but S, D, DB and PB.
struct NmiSave {
  uint16_t A, X, Y;
  uint8_t *wram;
  uint64_t cycles, master, blockMaster;
  uint8_t hrv, P, m, x, e, n, v, z;
  uint8_t c, i, d, bus;
};

NmiSave nmi_save(const CpuState &s) {
  return NmiSave{s.A, s.X, s.Y, s.wram, s.cycles, s.master, s.blockMaster, s.hrv, s.P,  s.m,
                 s.x, s.e, s.n, s.v,    s.z,      s.c,      s.i,           s.d,   s.bus};
}
void nmi_restore(CpuState *s, const NmiSave &v) {
  s->A = v.A;
  s->X = v.X;
  s->Y = v.Y;
  s->wram = v.wram;
  s->cycles = v.cycles;
  s->master = v.master;
  s->blockMaster = v.blockMaster;
  s->hrv = v.hrv;
  s->P = v.P;
  s->m = v.m;
  s->x = v.x;
  s->e = v.e;
  s->n = v.n;
  s->v = v.v;
  s->z = v.z;
  s->c = v.c;
  s->i = v.i;
  s->d = v.d;
  s->bus = v.bus;
}

// The polyhedral renderer's steps in the order the thread runs them:
// EmptyBitMapBuffer, SetShapePointer, SetRotationMatrix, OperateRotation,
// DrawPolyhedron. Their return address is the thread's entry.
constexpr uint32_t kPolyhedralSteps[5] = {0x09FD04, 0x09F83D, 0x09F864, 0x09F8FB, 0x09FA4F};
constexpr uint32_t kPolyhedralThreadSite = 0x09F7DE;
}  // namespace

// The interrupt frame in bank 0 as the console pushes it: PB (native mode
// only), then the two PC bytes ($00, $00) and P.
void VelnaPushInterruptFrame(CpuState *cpu) {
  if (!cpu->e) revoze_push8(cpu, cpu->PB);
  revoze_push8(cpu, 0x00);
  revoze_push8(cpu, 0x00);
  revoze_push8(cpu, cpu->P);
}

void VelnaRunPolyhedralThread(CpuState *cpu, uint8_t stored_p) {
  cpu->x = 1;
  cpu->m = 1;
  cpu->i = 0;
  cpu->d = 0;
  cpu->n = cpu->v = cpu->z = cpu->c = 0;
  cpu->P = 0x30;
  cpu->D = kPolyRequested;
  cpu->DB = cpu->PB = 0x09;
  for (uint32_t step : kPolyhedralSteps) cpu_dispatch_call_pc(cpu, step, kPolyhedralThreadSite);
  cpu->P = stored_p;
  cpu_flags_from_p(cpu);
  g_ram[kPolyRequested] = 0;
  g_ram[kPolyBusy] = 0xFF;
}

void VelnaGlueResetFirstFrame() {
  g_did_reset = 0;
  g_first_frame_done = 0;
}

int RunOneFrameOfGame() {
  CpuState *cpu = &g_cpu;
  bool run_nmi = true;
  if (!g_did_reset) {
    cpu_state_init(cpu, g_ram);
    if (velna_interpret_only()) {
      cpu_select_interpreted_program();
      VelnaInterpretedReset(cpu);
    } else {
      I_RESET(cpu);
    }
    g_did_reset = 1;
    if (!g_first_frame_done) run_nmi = false;
  }
  if (run_nmi) {
    const NmiSave saved = nmi_save(*cpu);
    if (g_vexal) g_vexal->nmiFlag = 1;
    cpu_p_from_flags(cpu);
    const uint8_t stored_p = cpu->P;
    VelnaPushInterruptFrame(cpu);
    if (velna_interpret_only()) {
      VelnaInterpretedNmi(cpu);
    } else {
      Interrupt_NMI(cpu);
    }
    nmi_restore(cpu, saved);
    cpu->S = 0x01FF;
    if (g_ram[kPolyRequested] != 0 && g_ram[kPolyBusy] == 0)
      VelnaRunPolyhedralThread(cpu, stored_p);
  }
  cpu->DB = cpu->PB = 0;
  cpu->S = 0x01FF;
  cpu->D = 0;
  g_ram[kMainLoopWait] = 0xFF;
  const int result = interp_bridge_run_scheduler(cpu, kMainLoopPc, kMainLoopPc, kMainLoopWait);
  cpu->S = 0x01FF;
  cpu->D = 0;
  cpu->DB = cpu->PB = 0;
  g_first_frame_done = 1;
  return result;
}

void VelnaDrawPpuFrame() {
  if (!g_dma || !g_ppu) return;
  dma_startDma(g_dma, g_ram[kHdmaChannels], 1);
  SimpleHdma hdma[3];
  for (int k = 0; k < 3; k++) SimpleHdma_Init(&hdma[k], &g_dma->channel[5 + k]);
  auto irq_line = []() { return g_vexal && g_vexal->vIrqEnabled ? int(g_vexal->vTimer) + 1 : -1; };
  int irq = irq_line();
  for (int line = 0; line <= 224; line++) {
    ppu_runLine(g_ppu, line);
    for (int k = 0; k < 3; k++) SimpleHdma_DoLine(&hdma[k]);
    if (line == irq) {
      const CpuState saved = g_cpu;
      if (g_vexal) g_vexal->irqFlag = 1;
      if (velna_interpret_only()) {
        VelnaInterpretedIrq(&g_cpu);
      } else {
        I_IRQ(&g_cpu);
      }
      g_cpu = saved;
      irq = irq_line();
    }
  }
}

void VelnaConfigurePpuSideSpace() {
  Ppu *ppu = g_ppu;
  if (!ppu) return;
  PpuSetExtraSpaceCentered(ppu, uint32_t(g_ws_extra));
  const uint8_t m = g_ram[kMainModuleIndex];
  const uint8_t s = g_ram[kSubmoduleIndex];
  const int cx = wram16(kCameraX), cy = wram16(kCameraY);
  const uint8_t e = m == 0x0E ? g_ram[kSavedModuleIndex] : m;
  auto hud = [ppu](bool on) {
    if (on) {
      PpuSetWidescreenHudSplit(ppu, 64, 64, 160);
      PpuSetWidescreenHudAlwaysVisible(ppu, 1);
    } else {
      PpuSetWidescreenHudSplit(ppu, 0, 0, 0);
      PpuSetWidescreenHudAlwaysVisible(ppu, 0);
    }
  };
  if (m == 0x0E && e == 9 && s == 7 && g_ram[kInterfaceState] > 3) {
    PpuSetExtraSideSpace(ppu, 272, 272, 16);
    hud(false);
    return;
  }
  int left = 0, right = 0, bottom = 0;
  if (e == 9) {
    left = cx - int(wram16(0x0604));
    right = int(wram16(0x0606)) - cx;
    bottom = int(wram16(0x0602)) - cy;
  } else if (e == 7) {
    if (g_ram[0x0458] != 0 && g_ram[kSubScreenLayers] != 0) {
      left = right = 0;
    } else {
      const int i = g_ram[kRoomQuadrantA6] >> 1;
      left = std::max(0, cx - int(wram16(0x0608 + 2 * i)));
      right = std::max(0, int(wram16(0x060C + 2 * i)) - cx);
    }
    const int j = g_ram[0x00A7] >> 1;
    bottom = std::max(0, int(wram16(0x0604 + 2 * j)) - cy);
  } else if (e == 0x14 || e < 2) {
    left = right = 272;
    bottom = 16;
  }
  PpuSetExtraSideSpace(ppu, left, right, bottom);
  hud(m == 7 || m == 9 || (m == 0x0E && s == 2 && (e == 7 || e == 9)));
}

void VelnaAdjustSpritePrepHorizontalCull(CpuState *cpu) {
  if (!g_ws_active || g_ws_extra <= 0) return;
  const uint16_t e = uint16_t(std::min(g_ws_extra, 95));
  const uint16_t v = cpu_read16(cpu, 0, cpu->D);
  const uint16_t shifted = uint16_t(v + 64 + e);
  const uint16_t limit = uint16_t(2 * e + 368);
  cpu->c = shifted >= limit ? 1 : 0;
  cpu->P = uint8_t((cpu->P & ~1) | cpu->c);
}

void ResetSpritesFunc(int first) {
  for (int i = first < 0 ? 0 : first; i <= 127; i++) g_ram[0x0201 + 4 * i] = 0xF0;
}

// ---- The game's record of hooks ----

const RtlGameInfo kBrymoGameInfo = [] {
  RtlGameInfo info{};
  info.identity = "brymo";
  info.run_frame = RunOneFrameOfGame;
  info.draw_frame = VelnaDrawPpuFrame;
  info.save_prefix = "save";
  // A console reset must boot the game from its reset handler again.
  info.driver_reset = VelnaGlueResetFirstFrame;
  return info;
}();

// ---- Sound player ----

namespace {
constexpr uint8_t kDefDspRegs[12] = {0x0C, 0x1C, 0x2C, 0x3C, 0x6C, 0x0D,
                                     0x2D, 0x3D, 0x4D, 0x5D, 0x6D, 0x7D};
constexpr uint8_t kDefDspValues[12] = {0x7F, 0x7F, 0x00, 0x00, 0x2F, 0x60,
                                       0x00, 0x00, 0x00, 0x80, 0x60, 0x02};
}  // namespace

BrymoSpcPlayer *BrymoSpcPlayer_Create() {
  BrymoSpcPlayer *p = static_cast<BrymoSpcPlayer *>(calloc(1, sizeof(BrymoSpcPlayer)));
  if (!p) return nullptr;
  p->dsp = dsp_init(p->ram);
  p->initialize = BrymoSpcPlayer_Initialize;
  p->upload = BrymoSpcPlayer_Upload;
  return p;
}

void BrymoSpcPlayer_Initialize(BrymoSpcPlayer *p) {
  if (!p || !p->dsp) return;
  dsp_reset(p->dsp);
  memset(p->ram, 0, 1280);
  p->word0 = 0;
  for (int k = 11; k >= 0; k--) dsp_write(p->dsp, kDefDspRegs[k], kDefDspValues[k]);
}

void BrymoSpcPlayer_Upload(BrymoSpcPlayer *p, const uint8_t *data) {
  if (!p || !p->dsp || !data) return;
  dsp_write(p->dsp, 0x6C, 0x60);
  dsp_write(p->dsp, 0x5C, 0xFF);
  for (;;) {
    const uint16_t length = uint16_t(data[0] | (data[1] << 8));
    if (length == 0) break;
    uint16_t address = uint16_t(data[2] | (data[3] << 8));
    data += 4;
    for (uint32_t k = 0; k < length; k++) p->ram[uint16_t(address + k)] = data[k];
    data += length;
  }
  p->word0 = p->word1 = 0;
  dsp_write(p->dsp, 0x6C, 0x20);
}

// ---- Registration before the program's entry ----

namespace {
struct RegisterVelnaPlugins {
  RegisterVelnaPlugins() {
    velna_register_widescreen_plugin();
    velna_register_msu1_plugin();
  }
} s_register_velna_plugins;
}  // namespace
