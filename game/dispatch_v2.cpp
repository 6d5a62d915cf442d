// The built-in dispatch table and work-RAM routine guards of the generated
// program. The code generator fills the rows (sorted by pc24, strictly
// ascending); until the translated routines are added the table has no rows.
#include "runtime/program_module.h"

// One unused row keeps the array well-formed while the count is 0.
const DispatchEntry g_dispatch_table[] = {
    {0xFFFFFFFFu, {nullptr, nullptr, nullptr, nullptr}, 0},
};
const uint32_t g_dispatch_table_count = 0;

// No work-RAM routine has native code: a placeholder record that no address
// matches.
const RamRoutineGuard g_ram_routine_guards[] = {
    {0xFFFFFFFFu, 0, 0},
};
const uint32_t g_ram_routine_guard_count = 1;
