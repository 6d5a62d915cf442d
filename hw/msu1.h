// MSU-1 audio streaming: a data file and 44.1 kHz 16-bit stereo PCM tracks
// reached through the registers at $2000-$2007 and mixed into the host's
// audio output.
//
// Where the files live. The base path (without extension) names the data file
// "<base>.msu" and the tracks "<base>-<n>.pcm". It is chosen once, by
// msu1_init, from the first of:
//   1. the MSU-1 pack chosen by the mod runtime's last commit;
//   2. the environment variable VIDIDUDURAV_MSU1;
//   3. the value the host handed to msu1_set_config.
// A value of "1", "on", "auto" or "true" (any case) takes the base from the
// ROM path (msu1_set_rom_path); "0" or empty leaves the MSU-1 off; anything
// else is the base itself, or a directory in which the most common pack name
// among its "<name>-<n>.pcm" files is looked up.
#pragma once
#include <cstdint>
#include <string>

inline constexpr const char kMsuId[] = "S-MSU1";
inline constexpr uint32_t kMsuTrackRate = 44100;

// Enables the unit from its configuration (see above), closing any open
// files first. Returns 1 when the unit is on (the game registration passes
// the result on).
int msu1_init();
// The MSU-1 setting as the host holds it (config "Msu1Dir" while MSU-1 is
// enabled there); null or empty clears it. Read by the next msu1_init, so
// the host needs no environment variable set after its threads start.
void msu1_set_config(const char *value);
// Called by the host once the ROM is known; gives the base when the setting
// asked for the ROM path.
void msu1_set_rom_path(const char *path);
// Closes the data and track files and turns the unit off.
void msu1_shutdown();

// The unit is on and knows its base.
bool msu1_enabled();
// Registers $2000-$2007 (address & 7). Both take the audio mutex.
uint8_t msu1_read(uint16_t address);
void msu1_write(uint16_t address, uint8_t value);

// Adds the playing track to count interleaved stereo frames in place, at the
// audio output's rate (RtlAudioOutputRate). The audio renderer calls it for
// every output block while holding the audio mutex.
void msu1_mix(int16_t *frames, int count);
// The same at a given output rate in frames per second.
void msu1_mix_at_rate(int16_t *frames, int count, double outputRate);

// Optional hook mapping a track number to a file. It writes a path into
// path (pathSize bytes, NUL-terminated) and returns non-zero; zero means no
// such track. A relative answer is taken inside the base's directory, and an
// answer that leads outside that directory counts as a missing track.
typedef int (*Msu1TrackResolver)(void *context, uint32_t track, char *path, uint32_t pathSize);
void msu1_set_track_resolver(Msu1TrackResolver fn, void *context);

// The base in use ("" when none); for diagnostics and tests.
std::string msu1_base_path();
