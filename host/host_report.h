// Host report: the recent history of the host as breadcrumbs (a ring of the
// last 160, each also printed to stderr as "[host +%u.%03us] %s") and the fatal
// error message. The JSON writer and the crash artefacts live elsewhere.
#pragma once
#include <cstdint>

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
// Copies the fatal message (empty when none) into buf.
void host_report_fatal_message(char *buf, int size);
