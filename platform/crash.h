// Fault and abort handling (stands in for the unhandled-exception filter and the
// debug-help stack walk): handlers for SIGABRT, SIGSEGV, SIGBUS, SIGFPE and
// SIGILL on an alternate signal stack, the faulting context and a backtrace
// captured on the faulting thread, async-signal-safe output helpers and a
// bounded forked helper for work that is not async-signal-safe.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kPlatCrashMaxFrames = 64;

enum PlatCrashAccess {
  kPlatAccessUnknown = -1,
  kPlatAccessRead = 0,
  kPlatAccessWrite = 1,
  kPlatAccessExecute = 8
};

struct PlatCrashInfo {
  int signo;
  int code;              // si_code
  uintptr_t fault_addr;  // si_addr
  uintptr_t pc, sp, fp;  // registers of the faulting context
  int access;            // PlatCrashAccess; known for memory faults on x86-64
  int tid;
  char thread_name[16];
  int frame_count;
  void *frames[kPlatCrashMaxFrames];  // from the faulting instruction outwards
};

// Runs on the faulting thread, on the alternate stack; only async-signal-safe
// work may happen here. When it returns the process ends with 128 + signal.
typedef void (*PlatCrashHandler)(const PlatCrashInfo *info);

// Installs the handler for the abort signal and the four fault signals and gives
// the calling thread an alternate signal stack. A second thread that faults
// while the first is being handled waits for the process to end; a fault inside
// the handler ends the process at once.
bool plat_crash_install(PlatCrashHandler handler);
// Gives the calling thread its own alternate stack (threads started later).
void plat_crash_thread_init();
// Puts the crash signals back to their default actions (a forked helper does this).
void plat_crash_restore_defaults();

// Current thread: id, name (empty when none) and a backtrace of the caller.
int plat_thread_id();
void plat_thread_name(char *buf, size_t size);
// Names the calling thread (the system keeps the first 15 bytes).
void plat_set_thread_name(const char *name);
int plat_backtrace(void **frames, int max);
// Symbol name of a code address (demangled when possible), "?" when unknown. Not
// async-signal-safe.
void plat_symbol_name(const void *pc, char *buf, size_t size);

// Async-signal-safe output: a fixed buffer filled piece by piece and written
// with write(2).
struct PlatSafeText {
  char data[1024];
  size_t len = 0;
  PlatSafeText &str(const char *s);
  PlatSafeText &dec(int64_t v);
  PlatSafeText &udec(uint64_t v);
  // Lower-case hexadecimal, zero-padded to digits (at least 1).
  PlatSafeText &hex(uint64_t v, int digits, bool upper = false);
  void write_to(int fd);  // writes and empties the buffer
};

// Runs fn(arg) in a forked copy of the process (no fork handlers run, so it is
// safe from a signal handler) that is killed when it takes longer than
// timeout_ms. Returns the child's exit status, or -1 when it could not start or
// was killed.
int plat_run_forked(void (*fn)(void *), void *arg, int timeout_ms);
