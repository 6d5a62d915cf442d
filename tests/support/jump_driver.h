// Native stand-ins for callers that enter a routine by a jump after pushing
// their bank (PHB; PHK; PLB; optional width change; JMP target). The
// interpreter's JMP never leaves the interpreter, so a driver whose jump must
// reach a routine's native code has to be native itself. The test assembles
// the same instructions at the driver's address for the interpreter's run.
#pragma once
#include "runtime/revoze_toolkit.h"

// PHB; PHK; PLB; JMP Target16 at Entry24.
#define TEST_JUMP_DRIVER(Name, Entry24, Target16)                       \
  RVZ_BODY(Name) {                                                      \
    RVZ_BLOCK(uint16_t(Entry24), RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x4C)); \
    revoze_phb(cpu);                                                    \
    revoze_phk(cpu);                                                    \
    revoze_plb(cpu);                                                    \
    RVZ_JMP(Target16, uint16_t(Entry24) + 3);                           \
  }                                                                     \
  RVZ_ROUTINE(Name, Entry24, M1X1)

// PHB; PHK; PLB; REP #Rep; JMP Target16 at Entry24.
#define TEST_JUMP_DRIVER_REP(Name, Entry24, Rep, Target16)                    \
  RVZ_BODY(Name) {                                                            \
    RVZ_BLOCK(uint16_t(Entry24), RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xC2, 0x4C)); \
    revoze_phb(cpu);                                                          \
    revoze_phk(cpu);                                                          \
    revoze_plb(cpu);                                                          \
    revoze_rep(cpu, Rep);                                                     \
    RVZ_JMP(Target16, uint16_t(Entry24) + 5);                                 \
  }                                                                           \
  RVZ_ROUTINE(Name, Entry24, M1X1)

// PHB; PHK; PLB; REP #Rep; SEP #Sep; JMP Target16 at Entry24.
#define TEST_JUMP_DRIVER_REP_SEP(Name, Entry24, Rep, Sep, Target16)                 \
  RVZ_BODY(Name) {                                                                  \
    RVZ_BLOCK(uint16_t(Entry24), RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xC2, 0xE2, 0x4C)); \
    revoze_phb(cpu);                                                                \
    revoze_phk(cpu);                                                                \
    revoze_plb(cpu);                                                                \
    revoze_rep(cpu, Rep);                                                           \
    revoze_sep(cpu, Sep);                                                           \
    RVZ_JMP(Target16, uint16_t(Entry24) + 7);                                       \
  }                                                                                 \
  RVZ_ROUTINE(Name, Entry24, M1X1)
