// Absolute paths, the executable's location, and anchoring the working
// directory there so that configuration and saves live next to the executable.
#pragma once
#include <cstddef>

// 1 with the absolute, lexically normalised form of path in out; 0 when path is
// null or empty, out is null, size is 0, the result is longer than 1024
// characters or does not fit in size - 1.
int vididudurav_abspath(const char *path, char *out, size_t size);
// The executable's full path; 0 when it does not fit.
int vididudurav_exe_path(char *buffer, size_t size);
// The executable's file name without directory and without a final ".exe".
int vididudurav_exe_basename(char *buffer, size_t size);
// The executable's directory (with its separator) followed by name; 0 when the
// directory is unknown or the result does not fit.
int vididudurav_exe_dir_path(const char *name, char *buffer, size_t size);
// Moves the working directory to the executable's directory when that is
// writable. 1 when it moved.
int vididudurav_anchor_to_exe_dir();

// The one place where rom.cfg and config.ini are looked up: the executable's
// directory (the working directory after anchoring), or the plain name in the
// working directory when that directory is unknown.
void vididudurav_rom_cfg_path(char *buffer, size_t size);
void vididudurav_config_ini_path(char *buffer, size_t size);

// Tests: stand-in for the executable's path (null restores the real one).
void vididudurav_set_exe_path_override(const char *path);
