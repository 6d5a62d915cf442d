// Start-up through the launcher: the host fills the launcher's two records from
// its own configuration, runs the launcher once before play and acts on its
// answer. Without launcher screens in the build the launcher answers "no
// window" at once and start-up goes on exactly as when it is skipped.
#pragma once
#include <cstddef>
#include <cstdint>

#include "launcher/launcher_config.h"
#include "launcher/launcher_settings.h"

struct Config;

enum class LauncherStart {
  Quit,          // the user quit: the program ends with exit code 0
  Play,          // play the ROM in the output buffer (also written to rom.cfg)
  OwnRomSearch,  // go on with the host's own ROM search
};

struct LauncherStartRequest {
  const char *game_title;
  const char *config_path;                   // the config.ini the host read
  const char *known_rom;                     // first line of rom.cfg; may be empty
  const uint8_t (*rom_sha256)[32];           // the accepted digest
  const RevozeLauncherCModProvider *mods;    // null when the mod runtime is not active
};

// The host's settings as the launcher sees them, and back.
void launcher_settings_from_host(const Config &config, launcher_settings *out);
void launcher_settings_to_host(const launcher_settings &settings, Config *config);
// The configuration record of this host. help and the request's texts must
// outlive the record.
void launcher_config_for_host(const LauncherStartRequest &request, launcher_config *out);

// Runs the launcher and applies its answer: on play the settings go back into
// the host's record, config.ini is rewritten and the key map reloaded; a
// chosen ROM lands in rom_out and rom.cfg.
LauncherStart host_run_launcher(const LauncherStartRequest &request, char *rom_out,
                                size_t rom_out_size);
