#include "host/audio_device.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/audio_lock.h"
#include "host/host_report.h"
#include "host/sdl_compat.h"
#include "runtime/audio_output.h"

uint32_t g_audio_device = 0;
uint8_t g_audio_channels = 2;
int32_t g_frames_per_block = 0;
int32_t g_sdl_audio_mixer_volume = 128;

namespace {
int16_t *g_audiobuffer = nullptr;
uint8_t *g_audiobuffer_cur = nullptr;
uint8_t *g_audiobuffer_end = nullptr;
std::atomic<int> first_cb{0};
AudioBlockRenderer s_renderer = nullptr;

void render_block(int16_t *out, int count, int channels) {
  if (s_renderer)
    s_renderer(out, count, channels);
  else
    RtlRenderAudio(out, count, channels);
}

// SDL2's fill callback: the device buffer is filled in place.
void AudioStreamCallback(void *, Uint8 *stream, int len) {
  audio_device_note_first_callback(len);
  audio_device_fill(stream, len);
}
}  // namespace

int32_t audio_frames_per_block(int rate) {
  return int32_t((int64_t(rate) * 534 + 16020) / 32040);
}

void audio_device_set_renderer(AudioBlockRenderer fn) {
  s_renderer = fn;
}

int32_t audio_device_prepare(int rate) {
  audio_device_release();
  g_audio_channels = 2;
  g_frames_per_block = audio_frames_per_block(rate);
  const size_t samples = size_t(g_frames_per_block) * g_audio_channels;
  g_audiobuffer = static_cast<int16_t *>(calloc(samples ? samples : 1, sizeof(int16_t)));
  g_audiobuffer_cur = g_audiobuffer_end = reinterpret_cast<uint8_t *>(g_audiobuffer);
  return g_frames_per_block;
}

void audio_device_release() {
  RtlApuLock();
  free(g_audiobuffer);
  g_audiobuffer = nullptr;
  g_audiobuffer_cur = g_audiobuffer_end = nullptr;
  RtlApuUnlock();
}

void audio_device_note_first_callback(int len) {
  int expected = 0;
  if (first_cb.compare_exchange_strong(expected, 1))
    host_report_breadcrumb("first audio callback (len=%d)", len);
}

void audio_device_fill(uint8_t *out, int n) {
  if (n <= 0) return;
  RtlApuLock();
  if (!g_audiobuffer || g_frames_per_block <= 0) {
    memset(out, 0, size_t(n));
    RtlApuUnlock();
    return;
  }
  const size_t block_bytes = size_t(g_frames_per_block) * g_audio_channels * sizeof(int16_t);
  int done = 0;
  while (done < n) {
    if (g_audiobuffer_cur >= g_audiobuffer_end) {
      render_block(g_audiobuffer, g_frames_per_block, g_audio_channels);
      g_audiobuffer_cur = reinterpret_cast<uint8_t *>(g_audiobuffer);
      g_audiobuffer_end = g_audiobuffer_cur + block_bytes;
    }
    const int take = int(std::min<ptrdiff_t>(g_audiobuffer_end - g_audiobuffer_cur, n - done));
    const int volume = g_sdl_audio_mixer_volume;
    if (volume == 128) {
      memcpy(out + done, g_audiobuffer_cur, size_t(take));
    } else {
      memset(out + done, 0, size_t(take));
      sdlc_mix_s16(out + done, g_audiobuffer_cur, uint32_t(take), volume);
    }
    g_audiobuffer_cur += take;
    done += take;
  }
  RtlApuUnlock();
}

uint32_t audio_device_open(int freq, int samples_reported) {
  const int count = SDL_GetNumAudioDevices(0);
  host_report_breadcrumb("audio outputs: %d device(s)", count);
  for (int k = 0; k < count && k < 8; k++) {
    const char *name = SDL_GetAudioDeviceName(k, 0);
    host_report_breadcrumb("audio output[%d]: %s", k, name ? name : "(null)");
  }
  SDL_AudioSpec have{};
  g_audio_device = sdlc_audio_open(freq, AudioStreamCallback, nullptr, &have);
  if (g_audio_device == 0) {
    host_report_breadcrumb("audio device open FAILED: %s", SDL_GetError());
    printf("Failed to open audio device: %s\n", SDL_GetError());
    return 0;
  }
  RtlSetAudioOutputRate(have.freq);
  audio_device_prepare(have.freq);
  host_report_breadcrumb(
      "audio device opened: freq=%d (want %d) ch=%d samples=%d frames_per_block=%d", have.freq,
      freq, int(have.channels), samples_reported, g_frames_per_block);
  return g_audio_device;
}

void audio_device_pause(bool paused) {
  sdlc_audio_pause(g_audio_device, paused);
}

void audio_device_close() {
  if (g_audio_device) {
    SDL_PauseAudioDevice(g_audio_device, 1);
    SDL_CloseAudioDevice(g_audio_device);
    g_audio_device = 0;
  }
  audio_device_release();
}
