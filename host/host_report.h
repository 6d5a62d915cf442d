// Host report: the recent history of the host as breadcrumbs (a ring of the
// last 160, each also printed to stderr as "[host +%u.%03us] %s"), the fatal
// error message, and the host's half of the post-mortem report: build, system,
// SDL, loaded modules and breadcrumbs as JSON members, plus the time-stamped
// copy of the report kept after a crash or a fatal error. VIDIDUDURAV_CRASH_TEST
// sets off the fatal-error ("die") or the crash path on the 120th frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int kHostReportRingSize = 160;
constexpr int kHostReportMessageMax = 192;  // bytes with the NUL

// Copies the game name and version (each when not null) and writes the
// breadcrumb "host_report: %s %s".
void host_report_init(const char *game_name, const char *version);
void host_report_breadcrumb(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Records the fatal message ("(null)" for null) and writes "FATAL: %s".
void host_report_fatal(const char *message);
int host_report_has_fatal();

// Read access for the report writer: the count of breadcrumbs ever written and
// the entry of a given sequence number (0-based) while it is still in the ring.
uint32_t host_report_breadcrumb_count();
bool host_report_breadcrumb_get(uint32_t seq, uint32_t *t_ms, char *msg, int msg_size);
const char *host_report_game_name();
const char *host_report_version();
// Tests: replaces the millisecond clock of the breadcrumbs (null restores it).
void host_report_set_clock(uint64_t (*now_ms)());
// Copies the fatal message (empty when none) into buf.
void host_report_fatal_message(char *buf, int size);

// JSON string escaping of the diagnostic reports: backslash and quote get a
// backslash, newline, return and tab become \n \r \t, other bytes below 32
// become \u00xx, everything else is copied. Output stops before a character
// when fewer than 7 bytes would remain; buf is always NUL-terminated.
void json_escape(const char *text, char *buf, size_t size);

// Directory of crash copies (and minidumps); "." until set. Empty names are ignored.
void host_report_set_output_directory(const char *dir);
// Writes "build", "os", "sdl", "modules", "breadcrumbs" and, after a fatal error,
// "fatal", each on its own line with two spaces of indentation and followed by a
// comma. Safe in a process forked off a crashed one: a lock that cannot be had
// within a moment is passed over.
void host_report_dump_json(FILE *file);
// Minidumps do not exist on this platform: always null.
const char *host_report_write_minidump(const void *exception);
// Copies source to "<output dir>/crash_report_<UTC %Y%m%d_%H%M%S>.json"; the
// copy's path, or null.
const char *host_report_preserve_crash_copy(const char *source);
// Called once per frame-loop pass; returns the passes counted while the drill is
// armed (0 when it is not). On the 120th armed pass "die" goes through Die, any
// other text makes an invalid memory write.
int host_report_crash_test_tick();
