// The run core keeps the beam behind the CPU between beam events and syncs it
// before anything can see it. Everything the guest can observe (the H/V counter
// latch, the hblank/vblank flags, the timer interrupt flag, HDMA) must come out
// as with a sync after every step, the reference run with the lazy sync off.
// Both runs have the write-log and clock-charge hooks the game installs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interp/interp_bridge.h"
#include "interp/interp_tier.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"
#include "support/bridge_machine.h"

namespace {

void no_log(uint32_t, uint8_t, const char *) {}

struct BeamRun {
  std::vector<uint8_t> seen;  // what the program stored
  uint64_t master;
  uint16_t hPos, vPos;
  uint32_t irqFires;
  uint8_t irqFlag;
  bool operator==(const BeamRun &o) const {
    return seen == o.seen && master == o.master && hPos == o.hPos && vPos == o.vPos &&
           irqFires == o.irqFires && irqFlag == o.irqFlag;
  }
};

// HDMA writes one byte a line into work RAM through the $2180 port while the
// program spins without I/O over that RAM (what it sees depends on the line
// each HDMA write lands in), then reads the H/V latch, the status flags and the
// timer flag; a horizontal timer interrupt fires on every line.
// A quiescent run loops until its deadline instead of returning.
BeamRun run_program(bool perStepBeam, bool quiescent = false) {
  std::string source = R"(
main:
  SEI              ; the timer interrupt only raises its flag
  SEP #$30
  STZ $2181        ; work RAM port at $7E:0800
  LDA #$08
  STA $2182
  STZ $2183
  STZ $4310        ; DMA channel 1: the table's first bytes to $2180
  LDA #$80
  STA $4311
  LDA #<table
  STA $4312
  LDA #>table
  STA $4313
  STZ $4314
  LDA #$06
  STA $4315
  STZ $4316
  LDA #$02
  STA $420B
  STZ $2181        ; the port back to $7E:0800
  STZ $4300        ; HDMA channel 0: one byte a line to $2180
  LDA #$80
  STA $4301
  LDA #<table
  STA $4302
  LDA #>table
  STA $4303
  STZ $4304
  LDA #$01
  STA $420C
  LDA #$40
  STA $4207        ; H timer low
  STZ $4208
  LDA #$10
  STA $4200        ; horizontal timer interrupt on
  LDY #$00
loop:
  TYA
  AND #$1F
  TAX
  INX
spin:
  LDA $0800
  CLC
  ADC $0801
  ADC $0802
  ADC $0803
  ADC $0804
  ADC $0805
  DEX
  BNE spin
  STA $0700,Y
  TYA
  AND #$07
  BNE skip
  LDA $2137        ; latch the counters
  LDA $213F        ; reset the read order
  LDA $213C
  STA $0200,Y
  LDA $213C
  STA $0300,Y
  LDA $213D
  STA $0400,Y
  LDA $4212
  STA $0500,Y
  LDA $4211
  STA $0600,Y
skip:
  INY
  BNE loop
  )";
  source += quiescent ? "BRA loop\n" : "RTS\n";
  source += "table:\n  .db $01, $11, $01, $23, $01, $35, $01, $47, $01, $59, $01, $6B, $00\n";
  BridgeMachine m(source);
  interp_bridge_set_lazy_beam(!perStepBeam);
  vexal_set_wram_write_log_hook(no_log);
  vexal_set_master_clock_charge_hook(rtl_vexal_charge_master_cycles);
  VexalConsole *c = m.console();
  c->vPos = kLinesPerFrame - 2;  // HDMA starts with the frame two lines on
  if (quiescent) {
    interp_bridge_set_master_deadline(g_cpu.master + 400000);
    EXPECT_EQ(interp_bridge_run_until_quiescent(&g_cpu, m.label("main")), 1);
  } else {
    bridge_push_return(0x00C000, false);
    uint32_t exitPc = 0;
    EXPECT_EQ(interp_tier_run_call_frame(&g_cpu, m.label("main"), 0x00BFFF, 2, &exitPc), 0);
  }
  vexal_set_wram_write_log_hook(nullptr);
  vexal_set_master_clock_charge_hook(nullptr);
  interp_bridge_set_lazy_beam(1);
  BeamRun r;
  r.seen.assign(g_ram + 0x200, g_ram + 0x808);
  r.master = g_cpu.master;
  r.hPos = c->hPos;
  r.vPos = c->vPos;
  r.irqFires = c->irqFireCount;
  r.irqFlag = c->irqFlag;
  return r;
}

TEST(BridgeBeam, LazyBeamMatchesASyncAfterEveryStep) {
  const BeamRun lazy = run_program(false);
  bridge_test_reset();
  const BeamRun reference = run_program(true);
  bridge_test_reset();
  EXPECT_TRUE(lazy == reference);
  EXPECT_EQ(lazy.master, reference.master);
  EXPECT_EQ(lazy.vPos, reference.vPos);
  EXPECT_EQ(lazy.hPos, reference.hPos);
  EXPECT_EQ(lazy.irqFires, reference.irqFires);
  // The program ran long enough to cross lines and take timer interrupts.
  EXPECT_GT(reference.irqFires, 10u);
  // HDMA filled the RAM, and the spins saw it grow.
  EXPECT_EQ(reference.seen[0x600], 0x11);
  EXPECT_EQ(reference.seen[0x605], 0x6B);
  int changes = 0;
  for (int i = 0x501; i < 0x600; i++) changes += reference.seen[i] != reference.seen[i - 1];
  EXPECT_GT(changes, 2);
}

TEST(BridgeBeam, LazyBeamInAQuiescentRunMatchesASyncAfterEveryStep) {
  const BeamRun lazy = run_program(false, true);
  bridge_test_reset();
  const BeamRun reference = run_program(true, true);
  bridge_test_reset();
  EXPECT_TRUE(lazy == reference);
  EXPECT_EQ(lazy.master, reference.master);
  EXPECT_GT(reference.irqFires, 10u);
  EXPECT_EQ(reference.seen[0x605], 0x6B);
}

TEST(BridgeBeam, NextEventIsTheHdmaPointLineEndOrTimerPoint) {
  BridgeMachine m("main:\n  RTS\n");
  VexalConsole *c = m.console();
  const uint64_t anchor = c->masterAnchor;
  struct Case {
    uint16_t h, v;
    uint8_t hIrq;
    uint16_t hTimer;
    uint64_t dist;
  };
  const Case cases[] = {
      {0, 10, 0, 0, kHdmaClock},                      // visible line: the HDMA point
      {1100, 10, 0, 0, kMasterClocksPerLine - 1100},  // past it: the line end
      {0, 230, 0, 0, kMasterClocksPerLine},           // vblank: the line end
      {0, 10, 1, 100, 400},                           // the timer point first
      {400, 10, 1, 100, 0},                           // at the timer point
      {500, 10, 1, 100, kHdmaClock - 500},            // timer point passed
  };
  for (const Case &k : cases) {
    c->hPos = k.h;
    c->vPos = k.v;
    c->hIrqEnabled = k.hIrq;
    c->vIrqEnabled = 0;
    c->hTimer = k.hTimer;
    c->autoJoyBusy = 0;
    EXPECT_EQ(vexal_next_beam_event_master(c), anchor + k.dist) << "h=" << k.h << " v=" << k.v;
  }
  // While the automatic joypad read runs, every step is an event.
  c->autoJoyBusy = 100;
  EXPECT_EQ(vexal_next_beam_event_master(c), anchor);
  c->autoJoyBusy = 0;
  c->hIrqEnabled = 0;
  bridge_test_reset();
}

}  // namespace
