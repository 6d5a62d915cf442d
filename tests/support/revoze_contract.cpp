#include "support/revoze_contract.h"

#include <cstdio>
#include <cstdlib>

#include "interp/interp_bridge.h"
#include "interp/interp_tier.h"
#include "runtime/common_rtl.h"
#include "runtime/revoze_stack.h"

static const DispatchEntry *s_rows = nullptr;
static uint32_t s_count = 0;

void contract_set_table(const DispatchEntry *rows, uint32_t count) {
  s_rows = rows;
  s_count = count;
}

static RevozeFunc static_variant(const CpuState *cpu, uint32_t target24) {
  for (uint32_t i = 0; i < s_count; i++)
    if (s_rows[i].pc24 == (target24 & 0xFFFFFF))
      return s_rows[i].variant[((cpu->m & 1) << 1) | (cpu->x & 1)];
  return nullptr;
}

void contract_push8(CpuState *cpu, uint8_t v) {
  cpu_write8(cpu, 0, cpu->S, v);
  cpu->S = uint16_t(cpu->S - 1);
}

uint8_t contract_pull8(CpuState *cpu) {
  cpu->S = uint16_t(cpu->S + 1);
  return cpu_read8(cpu, 0, cpu->S);
}

int contract_wrapper(CpuState *cpu, const char *name, uint32_t entry24,
                     int (*body)(CpuState *cpu)) {
  g_last_revoze_func = name;
  RevozeStackPush(name);
  cpu_dbg_funcname(name);
  if (interp_bridge_lle_master_deadline_reached(cpu)) {
    RevozeStackPopYield();
    return interp_bridge_lle_yield_unwind(cpu, entry24);
  }
  return body(cpu);
}

ContractFrame contract_enter(CpuState *cpu) {
  ContractFrame f{cpu->S, cpu->hrv, 0};
  if (cpu_take_tailcall_return_context(&f.S0, &f.fs)) cpu->hrv = f.fs;
  if (f.fs == 2 || f.fs == 3) {
    const uint8_t lo = cpu_read8(cpu, 0, uint16_t(f.S0 + 1));
    const uint8_t hi = cpu_read8(cpu, 0, uint16_t(f.S0 + 2));
    const uint8_t bank = f.fs == 3 ? cpu_read8(cpu, 0, uint16_t(f.S0 + 3)) : cpu->PB;
    f.continuation = (uint32_t(bank) << 16) | ((((hi << 8) | lo) + 1) & 0xFFFF);
  }
  cpu_note_entry_s(f.S0);
  return f;
}

bool contract_block(CpuState *cpu, uint32_t block24, uint32_t cycles, int *ret) {
  WatchdogCheck();
  if (interp_bridge_lle_master_deadline_reached(cpu)) {
    RevozeStackPopYield();
    *ret = interp_bridge_lle_yield_unwind(cpu, block24);
    return true;
  }
  cpu->cycles += cycles;
  cpu->blockMaster = cpu->master;
  cpu->master += uint64_t(cycles) * ((g_memsel && cpu->PB >= 0x80) ? 6 : 8);
  return false;
}

bool contract_call(CpuState *cpu, uint32_t target24, uint32_t site24, bool jsl, int *ret) {
  const uint8_t frameSize = jsl ? 3 : 2;
  const uint16_t retAddr = uint16_t(site24);
  if (jsl) contract_push8(cpu, cpu->PB);
  contract_push8(cpu, uint8_t(retAddr >> 8));
  contract_push8(cpu, uint8_t(retAddr));
  cpu->hrv = frameSize;
  const uint8_t pb = cpu->PB;
  if (jsl) cpu->PB = uint8_t(target24 >> 16);
  RevozeFunc fn = static_variant(cpu, target24);
  const int r = fn ? fn(cpu)
                   : interp_tier_run_call_frame(cpu, target24 & 0xFFFFFF, site24 & 0xFFFFFF,
                                                frameSize, nullptr);
  if (jsl) cpu->PB = pb;
  if (r != 0) {
    RevozeStackPop();
    *ret = r - 1;
    return true;
  }
  return false;
}

int contract_tail(CpuState *cpu, const ContractFrame &f, uint32_t target24, uint32_t site24) {
  cpu->hrv = f.fs;
  cpu_tailcall_inherit_return_context(f.S0, f.fs);
  RevozeFunc fn = static_variant(cpu, target24);
  const int r =
      fn ? fn(cpu)
         : interp_tier_dispatch_tail(cpu, target24 & 0xFFFFFF, site24 & 0xFFFFFF, f.S0, f.fs);
  RevozeStackPop();
  return r;
}

int contract_return(CpuState *cpu, const ContractFrame &f, bool rtl, uint32_t site24) {
  const uint16_t sPre = cpu->S;
  const uint8_t lo = contract_pull8(cpu);
  const uint8_t hi = contract_pull8(cpu);
  const uint8_t bank = rtl ? contract_pull8(cpu) : cpu->PB;
  const uint32_t target = (uint32_t(bank) << 16) | ((((hi << 8) | lo) + 1) & 0xFFFF);
  const uint8_t fsI = rtl ? 3 : 2;
  site24 &= 0xFFFFFF;
  auto rewritten = [&] {
    RevozeStackPop();
    return interp_tier_dispatch_rewritten_return(cpu, target, site24);
  };
  if (sPre == f.S0) {
    if (f.fs == fsI && target == f.continuation) {
      RevozeStackPop();
      return 0;
    }
    if (f.fs == fsI && !cpu_dispatch_has_entry(cpu, target)) return rewritten();
  } else {
    const int k = cpu_resolve_ancestor_skip(sPre);
    if (k >= 0) {
      RevozeStackPop();
      return k;
    }
    const int16_t lead = int16_t(uint16_t(sPre - f.S0));
    if (f.fs == fsI && target == f.continuation && lead >= 0) {
      RevozeStackPop();
      return 0;
    }
    if (interp_bridge_return_targets_owner(sPre, cpu->S)) {
      RevozeStackPopYield();
      return interp_bridge_lle_yield_unwind(cpu, target);
    }
    if (lead > 0 && interp_bridge_has_direct_paired_bounce()) return rewritten();
    if (lead < 0) {
      if (interp_bridge_has_direct_paired_bounce()) return rewritten();
      if (cpu->S != f.S0 && int16_t(uint16_t(cpu->S - f.S0)) > 0) return rewritten();
      if (!cpu_dispatch_has_entry(cpu, target)) {
        RevozeStackPop();
        return interp_tier_dispatch_popped_return(cpu, target, site24, uint16_t(f.S0 + fsI));
      }
    }
  }
  RevozeStackPop();
  return cpu_dispatch_pc_from(cpu, target, uint16_t(f.S0 + fsI), site24);
}

int contract_unsuffixed(CpuState *cpu, uint32_t entry24) {
  RevozeFunc fn = static_variant(cpu, entry24);
  const int r = fn ? fn(cpu) : interp_tier_dispatch(cpu, entry24 & 0xFFFFFF);
  if (r != 0) {
    fprintf(stderr, "[revoze] non-local-return SKIP_%d leaked past void alias %s\n", r,
            "contract_unsuffixed");
    exit(1);
  }
  return r;
}
