// The built-in dispatch table and work-RAM routine guards of the game. Every
// row comes from game/dispatch_rows.inc; a variant marked S (planned, not yet
// built) is null here, so callers and the interpreter run it interpreted, and
// marking it B points the row at its variant entry Name_MxXy.
#include "game/dispatch_plan.h"
#include "runtime/program_module.h"

// Variant entries of the built routines.
#define RVZ_DECL__(Name, MX)
#define RVZ_DECL_S(Name, MX)
#define RVZ_DECL_B(Name, MX) int Name##_##MX(CpuState *cpu);
#define RVZ_ROW(pc, Name, batch, a, b, c, d)                                 \
  RVZ_DECL_##a(Name, M0X0) RVZ_DECL_##b(Name, M0X1) RVZ_DECL_##c(Name, M1X0) \
      RVZ_DECL_##d(Name, M1X1)
#include "game/dispatch_rows.inc"
#undef RVZ_ROW

#define RVZ_FN__(Name, MX) nullptr
#define RVZ_FN_S(Name, MX) nullptr
#define RVZ_FN_B(Name, MX) Name##_##MX
const DispatchEntry g_dispatch_table[] = {
#define RVZ_ROW(pc, Name, batch, a, b, c, d)                                \
  {pc,                                                                      \
   {RVZ_FN_##a(Name, M0X0), RVZ_FN_##b(Name, M0X1), RVZ_FN_##c(Name, M1X0), \
    RVZ_FN_##d(Name, M1X1)},                                                \
   0},
#include "game/dispatch_rows.inc"
#undef RVZ_ROW
};
const uint32_t g_dispatch_table_count = sizeof g_dispatch_table / sizeof g_dispatch_table[0];

#define RVZ_BIT__(i) 0
#define RVZ_BIT_S(i) (1 << (i))
#define RVZ_BIT_B(i) (1 << (i))
#define RVZ_BUILT__(i) 0
#define RVZ_BUILT_S(i) 0
#define RVZ_BUILT_B(i) (1 << (i))
const DispatchRowPlan g_dispatch_plan[] = {
#define RVZ_ROW(pc, Name, batch, a, b, c, d)                                                     \
  {pc, #Name, batch, uint8_t(RVZ_BIT_##a(0) | RVZ_BIT_##b(1) | RVZ_BIT_##c(2) | RVZ_BIT_##d(3)), \
   uint8_t(RVZ_BUILT_##a(0) | RVZ_BUILT_##b(1) | RVZ_BUILT_##c(2) | RVZ_BUILT_##d(3))},
#include "game/dispatch_rows.inc"
#undef RVZ_ROW
};
const uint32_t g_dispatch_plan_count = sizeof g_dispatch_plan / sizeof g_dispatch_plan[0];

// No work-RAM routine has native code: a placeholder record that no address
// matches.
const RamRoutineGuard g_ram_routine_guards[] = {
    {0xFFFFFFFFu, 0, 0},
};
const uint32_t g_ram_routine_guard_count = 1;
