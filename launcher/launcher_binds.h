// The launcher's writer of ini-style files it shares with the user and the
// game (config.ini above all), and the start of the bind stores.
#pragma once

struct LauncherModel;

// Sets one key of one section of an ini file and keeps every other line as it
// was. The key's line in the section is replaced (or a commented-out "# key ="
// line when there is no active one), else the line is added after the
// section's last non-blank line; a missing section is appended. Section and
// key match ignoring ASCII case; a null value writes the empty text. The file
// is replaced crash-safely; a file that exists but cannot be read is left
// alone and reported on stderr.
void launcher_ini_kv_write(const char *path, const char *section, const char *key,
                           const char *value);

// Remembers the config and bind file paths for later bind writes (null: the
// defaults "config.ini" and "keybinds.ini").
void launcher_binds_load(LauncherModel *model, const char *config_path, const char *bind_path);
// The paths the last launcher_binds_load remembered.
const char *launcher_binds_config_path();
const char *launcher_binds_bind_path();
