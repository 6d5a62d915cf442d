#include "host/host_args.h"

#include <cstdio>
#include <cstring>

#include "host/host_paths.h"
#include "interp/tier2_capture.h"

namespace {
struct OptionHelp {
  const char *option;
  const char *lines[2];
};
const OptionHelp kOptions[] = {
    {"<rom>",
     {"ROM to run. Optional: the launcher or a", "cached rom.cfg supplies one otherwise."}},
    {"--rom <path>",
     {"the same thing under a flag, for callers", "that build a command line programmatically."}},
    {"--no-launcher", {"boot straight into the game.", nullptr}},
    {"--launcher", {"force the launcher even with a ROM given.", nullptr}},
    {"--config <path>",
     {"use this config.ini instead of anchoring to", "the executable's directory."}},
    {"--expose-coverage-mod", {"show the optional Coverage Capture mod.", nullptr}},
    {"--coverage-capture=on|off", {"override capture for this run.", nullptr}},
    {"--paused", {"start paused.", nullptr}},
    {"--script <path>", {"run an input script.", nullptr}},
    {"--framedump <dir>", {"write frames to this directory.", nullptr}},
    {"--resume-state <path>",
     {"load this save state before the first frame,",
      "then delete it (the in-game launcher's restart)."}},
    {"--help, -h", {"this message.", nullptr}},
};

// Makes a path absolute into its buffer, or keeps the text when that fails.
const char *absolute_or_same(const char *text, char *buf, size_t size) {
  if (!text) return nullptr;
  return vididudurav_abspath(text, buf, size) ? buf : text;
}
}  // namespace

void vididudurav_host_args_usage(const char *program_name, const char *extra_text) {
  if (!program_name || !*program_name) program_name = "<game>";
  fprintf(stderr, "usage: %s [options] [<rom>]\n\n", program_name);
  for (const OptionHelp &o : kOptions) {
    fprintf(stderr, "  %-21s %s\n", o.option, o.lines[0]);
    if (o.lines[1]) fprintf(stderr, "%24s%s\n", "", o.lines[1]);
  }
  if (extra_text && *extra_text) fputs(extra_text, stderr);
}

int vididudurav_host_args_reject_unknown(int argc, char **argv, const char *program_name,
                                         const char *extra_text) {
  for (int i = 1; argv && i < argc; i++) {
    const char *a = argv[i];
    if (a && a[0] == '-' && a[1]) {
      fprintf(stderr, "unknown option: %s\n\n", a);
      if (!program_name || !*program_name) program_name = argv[0];
      vididudurav_host_args_usage(program_name, extra_text);
      return 0;
    }
  }
  return 1;
}

int vididudurav_host_args_parse(int *argc, char ***argv, HostArgs *args) {
  if (!argc || !argv || !args) return 0;
  memset(args, 0, sizeof *args);
  args->coverage_capture = -1;
  char **v = *argv;
  int n = v ? *argc : 0;
  const char *program = (n >= 1 && v[0]) ? v[0] : "<game>";
  const char *positional = nullptr;
  // Values of --rom, --config, --script, --framedump and --resume-state; stored
  // in the record only once the command line was accepted and --help not given.
  const char *values[5] = {};
  static const char *const kValueOptions[] = {"--rom", "--config", "--script", "--framedump",
                                              "--resume-state"};
  int kept = 1;
  for (int i = 1; i < n; i++) {
    char *a = v[i];
    if (!a) continue;
    if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
      args->help = 1;
      continue;
    }
    if (!strcmp(a, "--no-launcher")) {
      args->no_launcher = 1;
      continue;
    }
    if (!strcmp(a, "--launcher")) {
      args->launcher = 1;
      continue;
    }
    if (!strcmp(a, "--paused")) {
      args->paused = 1;
      continue;
    }
    if (!strcmp(a, "--expose-coverage-mod")) {
      args->expose_coverage_mod = 1;
      continue;
    }
    if (!strncmp(a, "--coverage-capture=", 19)) {
      const char *value = a + 19;
      if (!strcmp(value, "on")) {
        args->coverage_capture = 1;
      } else if (!strcmp(value, "off")) {
        args->coverage_capture = 0;
      } else {
        fprintf(stderr, "--coverage-capture requires on or off\n");
        return 0;
      }
      continue;
    }
    int which = -1;
    for (int k = 0; k < 5; k++)
      if (!strcmp(a, kValueOptions[k])) which = k;
    if (which >= 0) {
      if (i + 1 >= n || !v[i + 1]) {
        fprintf(stderr, "%s requires a path\n\n", a);
        vididudurav_host_args_usage(program, nullptr);
        return 0;
      }
      values[which] = v[++i];
      continue;
    }
    if (!positional && a[0] && a[0] != '-') {
      positional = a;
      continue;
    }
    v[kept++] = a;
  }
  if (v && n >= 1) {
    v[kept] = nullptr;
    *argc = kept;
  }
  if (args->help) return 1;
  if (args->launcher && args->no_launcher) {
    fprintf(stderr, "--launcher and --no-launcher are mutually exclusive\n\n");
    vididudurav_host_args_usage(program, nullptr);
    return 0;
  }
  const char *rom_flag = values[0];
  const char *rom = positional;
  if (rom_flag) {
    if (positional && strcmp(rom_flag, positional) != 0)
      fprintf(stderr, "note: --rom %s overrides the positional ROM %s\n", rom_flag, positional);
    rom = rom_flag;
  }
  args->rom_path = absolute_or_same(rom, args->rom_path_buf, sizeof args->rom_path_buf);
  args->config_path =
      absolute_or_same(values[1], args->config_path_buf, sizeof args->config_path_buf);
  args->script_path =
      absolute_or_same(values[2], args->script_path_buf, sizeof args->script_path_buf);
  args->framedump_dir =
      absolute_or_same(values[3], args->framedump_dir_buf, sizeof args->framedump_dir_buf);
  args->resume_state_path =
      absolute_or_same(values[4], args->resume_state_path_buf, sizeof args->resume_state_path_buf);
  tier2_capture_configure(args->expose_coverage_mod, -1, args->coverage_capture);
  return 1;
}

int vididudurav_host_args_startup(int *argc, char ***argv, HostArgs *args) {
  if (!vididudurav_host_args_parse(argc, argv, args)) return 2;
  const char *program = (argv && *argv && *argc >= 1) ? (*argv)[0] : nullptr;
  if (args->help) {
    vididudurav_host_args_usage(program, nullptr);
    return 0;
  }
  if (!vididudurav_host_args_reject_unknown(*argc, *argv, program, nullptr)) return 2;
  return -1;
}
