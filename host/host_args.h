// The host's command line: pulls the host's options out of the argument vector
// and leaves every other argument in it. Parsing reports errors by its result;
// nothing here exits, so the caller (and tests) decide the exit code.
#pragma once
#include <cstdint>

struct HostArgs {
  const char *rom_path;  // --rom, else the positional ROM; absolute when possible
  const char *config_path;
  const char *script_path;
  const char *framedump_dir;
  const char *resume_state_path;  // parsed and made absolute; nothing reads it
  int32_t paused;
  int32_t launcher;
  int32_t no_launcher;
  int32_t expose_coverage_mod;
  int32_t coverage_capture;  // -1 not given, 1 on, 0 off
  int32_t help;
  char rom_path_buf[1024];
  char config_path_buf[1024];
  char script_path_buf[1024];
  char framedump_dir_buf[1024];
  char resume_state_path_buf[1024];
};

// 1 on success, 0 on any error (the message and, where it applies, the usage
// are on stderr; the caller exits with code 2).
int vididudurav_host_args_parse(int *argc, char ***argv, HostArgs *args);
void vididudurav_host_args_usage(const char *program_name, const char *extra_text);
// 1 when no argument left in argv[1..argc-1] looks like an option ("-" and at
// least one more character); otherwise prints "unknown option" and the usage.
int vididudurav_host_args_reject_unknown(int argc, char **argv, const char *program_name,
                                         const char *extra_text);
// The start-up decision: parse, --help, unknown options. -1 to go on, else the
// exit code (0 after --help, 2 for a command-line error).
int vididudurav_host_args_startup(int *argc, char ***argv, HostArgs *args);
