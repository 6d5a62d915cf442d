// Crash handling and the post-mortem report "last_run_report.json": where the
// game was and what the host was doing when the program ended. The report is
// rewritten at every exit once the command line was accepted; after a crash or
// a fatal error it is also copied to a time-stamped crash report in the host
// report's output directory.
//
// On a crash the faulting thread does only async-signal-safe work: the stderr
// summary is formatted into fixed buffers and written with write(2), the
// context and backtrace are captured on the alternate signal stack, and the
// JSON report (which needs stdio, time conversion and symbol lookup) is written
// by a forked copy of the process that is killed after a few seconds. A lock
// held by the crashed code can therefore only stall that copy, never the
// handler; the copy passes over locks it cannot get within a moment.
#pragma once
#include <cstdio>

#include "platform/crash.h"

// Installs, in this order, the abort handler, the fault handler (the two share
// one alternate-stack handler) and the exit hook. The exit hook writes no report
// until post_mortem_arm_exit_report is called (main does so once the command
// line was accepted), so that "--help" and command-line errors leave none
// behind; a fatal error (Die) and a crash always write one.
void post_mortem_install();
void post_mortem_arm_exit_report();

// Abort-signal path, usable on its own: stderr summary, report, exit 128 + signal.
[[noreturn]] void crash_handler(int signo);
// The exit hook: revoze_post_mortem_dump ("atexit", null) once armed or after a
// fatal error.
void post_mortem_atexit();
// Game-state summary on stderr; async-signal-safe.
void dump_sprite_state();
// Writes the report: reason "atexit", "signal" (abort) or "seh" (a fault). crash,
// when given, is the crashed thread's context; the "seh" member describes it for
// a fault. Reports are serialised by one lock.
void revoze_post_mortem_dump(const char *reason, const PlatCrashInfo *crash);
void revoze_post_mortem_set_game_section(void (*fn)(FILE *file));
// The report's last member "threads": the current thread (the crashed one when
// crash is given) with its registers and up to 24 frames.
void dump_all_threads_json(FILE *file, const PlatCrashInfo *crash);

// Windows-style exception code the report gives a fault signal (0xC0000005 for
// an access violation), or 0 for a signal that is not a fault.
unsigned long post_mortem_exception_code(int signo);
