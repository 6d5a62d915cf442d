// The audio device: 16-bit stereo output fed on SDL's audio thread from the
// machine's audio renderer in blocks of one 60th of a second, with the output
// volume of the host's volume commands.
#pragma once
#include <cstdint>

extern uint32_t g_audio_device;  // 0 = none
extern uint8_t g_audio_channels;
extern int32_t g_frames_per_block;
extern int32_t g_sdl_audio_mixer_volume;  // 0..128

// Output frames per refill for a device rate: one 60th of it, rounded.
int32_t audio_frames_per_block(int rate);

// The renderer the callback pulls blocks from (RtlRenderAudio unless a test
// replaces it; null restores it).
typedef void (*AudioBlockRenderer)(int16_t *out, int count, int channels);
void audio_device_set_renderer(AudioBlockRenderer fn);

// Sets up the block for a rate (frames per block, zeroed buffer, empty read
// position). Returns frames per block.
int32_t audio_device_prepare(int rate);
// Fills n bytes of 16-bit stereo output from whole blocks, at the current
// volume; blocks left over serve the next call. Takes the audio lock.
void audio_device_fill(uint8_t *out, int n);
void audio_device_release();

// Lists the playback devices, opens the default one at the rate (breadcrumbs
// as start-up reports them) and leaves it paused. 0 with the SDL error in the
// breadcrumb and on stdout when it fails.
uint32_t audio_device_open(int freq, int samples_reported);
void audio_device_pause(bool paused);
void audio_device_close();
// Runs the first-callback breadcrumb once per process.
void audio_device_note_first_callback(int len);
