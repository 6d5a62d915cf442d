// The generated program module "main": registered before the program's entry
// runs, so start-up can find it by id.
#include "runtime/program_module.h"

ProgramModule g_program_module = {
    "main",
    "",
    g_dispatch_table,
    g_dispatch_table_count,
    g_ram_routine_guards,
    g_ram_routine_guard_count,
    1048576,
    // SHA-256 of the ROM image the program is generated from, and the digests of
    // the generated module and the build: written by the code generator.
    {},
    "0000000000000000000000000000000000000000000000000000000000000000",
    "0000000000000000000000000000000000000000000000000000000000000000",
};

namespace {
struct RegisterMainModule {
  RegisterMainModule() { vexal_program_module_register(&g_program_module); }
} s_register_main_module;
}  // namespace
