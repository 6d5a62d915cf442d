#include "mods/mod_audio.h"

#include <cstdlib>
#include <cstring>

#include "host/audio_lock.h"

namespace {

struct ModAudioClip {
  int16_t *samples;  // owned copy, interleaved by channel; null = free slot
  uint32_t frames;
  uint32_t rate;
  uint32_t channels;
};

struct ModAudioVoice {
  int32_t clip;  // handle; 0 = free voice
  uint64_t position;  // 32.32 frames
  int32_t gain;
  int32_t pitch;
  int32_t loop;
  uint32_t loop_start;
  uint32_t loop_end;
  uint32_t generation;
};

ModAudioClip s_clips[kModAudioMaxClips];
ModAudioVoice s_voices[kModAudioVoices];
uint64_t s_clip_bytes = 0;
uint32_t s_voice_generation = 0;
uint32_t s_reset_generation = 0;
uint32_t s_replace_cursor = 0;

constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;

int32_t clamp_gain(int32_t gain) { return gain < 0 ? 0 : gain > 200 ? 200 : gain; }

const ModAudioClip *clip_of(int32_t handle) {
  if (handle < 1 || handle > static_cast<int32_t>(kModAudioMaxClips)) return nullptr;
  const ModAudioClip &c = s_clips[handle - 1];
  return c.samples ? &c : nullptr;
}

uint32_t voice_handle(uint32_t index) {
  return ((s_voice_generation << 4) & 0x7FFFFFF0u) | (index + 1);
}

// The voice a handle names while it still plays its sound, else null.
ModAudioVoice *voice_of(uint32_t handle) {
  if (static_cast<int32_t>(handle) <= 0) return nullptr;
  uint32_t index = (handle & 0xF) - 1;
  if (index >= kModAudioVoices) return nullptr;
  ModAudioVoice &v = s_voices[index];
  if (v.clip == 0 || (v.generation & 0x7FFFFFFu) != (handle >> 4)) return nullptr;
  return &v;
}

uint32_t choose_voice() {
  for (uint32_t i = 0; i < kModAudioVoices; ++i)
    if (s_voices[i].clip == 0) return i;
  for (uint32_t k = 0; k < kModAudioVoices; ++k) {
    uint32_t i = (s_replace_cursor + k) % kModAudioVoices;
    if (!s_voices[i].loop) {
      s_replace_cursor = (i + 1) % kModAudioVoices;
      return i;
    }
  }
  uint32_t i = s_replace_cursor;
  s_replace_cursor = (s_replace_cursor + 1) % kModAudioVoices;
  return i;
}

uint32_t start_voice(int32_t clip, int32_t gain, bool loop, uint32_t loopStart, uint32_t loopEnd) {
  uint32_t index = choose_voice();
  s_voice_generation++;
  s_voices[index] = ModAudioVoice{clip, 0, clamp_gain(gain), 1024, loop ? 1 : 0,
                                  loop ? loopStart : 0, loop ? loopEnd : 0, s_voice_generation};
  return voice_handle(index);
}

// Channel c of the voice's current frame, interpolated toward the next frame
// except at the clip's last frame, where the sample is held.
int64_t sample_at(const ModAudioClip &c, uint64_t position, uint32_t channel) {
  uint64_t i = position >> 32;
  int64_t s = c.samples[i * c.channels + channel];
  if (i + 1 < c.frames) {
    int64_t next = c.samples[(i + 1) * c.channels + channel];
    int64_t fraction = static_cast<int64_t>(position & 0xFFFFFFFFu);
    s += (next - s) * fraction / 4294967296LL;
  }
  return s;
}

int16_t clamp16(int64_t v) {
  return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

}  // namespace

extern "C" {

int32_t vexal_mod_audio_register_pcm_s16(const int16_t *samples, uint32_t frames, uint32_t rate,
                                         uint32_t channels) {
  if (!samples || frames == 0 || rate < kMinRate || rate > kMaxRate) return 0;
  if (channels != 1 && channels != 2) return 0;
  uint64_t bytes = static_cast<uint64_t>(frames) * channels * 2;
  if (bytes > kModAudioBudgetBytes) return 0;
  RtlApuLockGuard lock;
  if (kModAudioBudgetBytes - bytes < s_clip_bytes) return 0;
  for (uint32_t slot = 0; slot < kModAudioMaxClips; ++slot) {
    if (s_clips[slot].samples) continue;
    auto *copy = static_cast<int16_t *>(std::malloc(bytes));
    if (!copy) return 0;
    std::memcpy(copy, samples, bytes);
    s_clip_bytes += bytes;
    s_clips[slot] = ModAudioClip{copy, frames, rate, channels};
    return static_cast<int32_t>(slot + 1);
  }
  return 0;
}

void vexal_mod_audio_unregister(int32_t clip) {
  RtlApuLockGuard lock;
  if (!clip_of(clip)) return;
  for (ModAudioVoice &v : s_voices)
    if (v.clip == clip) v = ModAudioVoice{};
  ModAudioClip &c = s_clips[clip - 1];
  s_clip_bytes -= static_cast<uint64_t>(c.frames) * c.channels * 2;
  std::free(c.samples);
  c = ModAudioClip{};
}

int32_t vexal_mod_audio_play(int32_t clip, int32_t gain) {
  RtlApuLockGuard lock;
  if (!clip_of(clip)) return 0;
  start_voice(clip, gain, false, 0, 0);
  return 1;
}

uint32_t vexal_mod_audio_play_voice(int32_t clip, int32_t gain) {
  RtlApuLockGuard lock;
  if (!clip_of(clip)) return 0;
  return start_voice(clip, gain, false, 0, 0);
}

uint32_t vexal_mod_audio_play_loop(int32_t clip, int32_t gain, uint32_t loopStart, uint32_t loopEnd) {
  RtlApuLockGuard lock;
  const ModAudioClip *c = clip_of(clip);
  if (!c) return 0;
  uint32_t end = (loopEnd != 0 && loopEnd < c->frames) ? loopEnd : c->frames;
  uint32_t start = loopStart;
  if (start >= end) {
    start = 0;
    if (end < 2) return 0;
  } else if (end - start < 2) {
    return 0;
  }
  return start_voice(clip, gain, true, start, end);
}

int32_t vexal_mod_audio_set_voice_gain(uint32_t voice, int32_t gain) {
  RtlApuLockGuard lock;
  ModAudioVoice *v = voice_of(voice);
  if (!v) return 0;
  v->gain = clamp_gain(gain);
  return 1;
}

int32_t vexal_mod_audio_set_voice_pitch(uint32_t voice, int32_t pitch) {
  RtlApuLockGuard lock;
  ModAudioVoice *v = voice_of(voice);
  if (!v) return 0;
  v->pitch = pitch < 256 ? 256 : pitch > 4096 ? 4096 : pitch;
  return 1;
}

void vexal_mod_audio_stop_voice(uint32_t voice) {
  RtlApuLockGuard lock;
  if (ModAudioVoice *v = voice_of(voice)) *v = ModAudioVoice{};
}

int32_t vexal_mod_audio_voice_active(uint32_t voice) {
  RtlApuLockGuard lock;
  return voice_of(voice) ? 1 : 0;
}

void vexal_mod_audio_stop_all() {
  RtlApuLockGuard lock;
  s_reset_generation++;
  for (ModAudioVoice &v : s_voices) v = ModAudioVoice{};
  s_replace_cursor = 0;
}

uint32_t vexal_mod_audio_reset_generation() { return s_reset_generation; }

void vexal_mod_audio_mix(int16_t *samples, int frames, int rate, int channels) {
  if (!samples || frames <= 0 || rate < static_cast<int>(kMinRate) ||
      rate > static_cast<int>(kMaxRate) || (channels != 1 && channels != 2))
    return;
  const bool stereoOut = channels == 2;
  for (int f = 0; f < frames; ++f) {
    int16_t *out = samples + static_cast<size_t>(f) * channels;
    int64_t left = out[0];
    int64_t right = stereoOut ? out[1] : 0;
    for (ModAudioVoice &v : s_voices) {
      if (v.clip == 0) continue;
      const ModAudioClip *c = clip_of(v.clip);
      if (!c || (v.position >> 32) >= c->frames) {
        v = ModAudioVoice{};
        continue;
      }
      int64_t l = sample_at(*c, v.position, 0);
      if (c->channels == 2) {
        int64_t r = sample_at(*c, v.position, 1);
        if (stereoOut) {
          left += l * v.gain / 100;
          right += r * v.gain / 100;
        } else {
          left += (l + r) / 2 * v.gain / 100;
        }
      } else {
        left += l * v.gain / 100;
        if (stereoOut) right += l * v.gain / 100;
      }
      uint64_t step = (static_cast<uint64_t>(c->rate) << 32) / static_cast<uint64_t>(rate);
      uint64_t pitch = v.pitch > 0 ? static_cast<uint64_t>(v.pitch) : 1024;
      uint64_t next = v.position + ((pitch * step) >> 10);
      if (next < v.position) {
        v = ModAudioVoice{};
        continue;
      }
      v.position = next;
      uint64_t frame = v.position >> 32;
      if (!v.loop) {
        if (frame >= c->frames) v = ModAudioVoice{};
        continue;
      }
      if (frame >= v.loop_end) {
        v.position -= static_cast<uint64_t>(v.loop_end - v.loop_start) << 32;
        frame = v.position >> 32;
        if (frame < v.loop_start || frame >= v.loop_end)
          v.position = static_cast<uint64_t>(v.loop_start) << 32;
      }
    }
    out[0] = clamp16(left);
    if (stereoOut) out[1] = clamp16(right);
  }
}

}  // extern "C"
