// Mod audio clips: mods register signed 16-bit PCM clips (up to 64 clips within
// 16 MiB) and play them on eight voices with a gain, a pitch and an optional
// loop region. The host's audio render adds the voices on top of the game
// sound once per output block. Every operation except the reset-generation read
// holds the host's recursive audio lock; the mixer is called with it held.
#pragma once
#include <cstdint>

constexpr uint32_t kModAudioMaxClips = 64;
constexpr uint32_t kModAudioVoices = 8;
constexpr uint64_t kModAudioBudgetBytes = 16u * 1024u * 1024u;

extern "C" {
// Copies frames x channels samples; returns the clip handle 1..64, 0 refused.
int32_t vexal_mod_audio_register_pcm_s16(const int16_t *samples, uint32_t frames, uint32_t rate,
                                         uint32_t channels);
void vexal_mod_audio_unregister(int32_t clip);
// One-shot voice: 1 started, 0 refused.
int32_t vexal_mod_audio_play(int32_t clip, int32_t gain);
// The same, answering the voice handle (0 refused).
uint32_t vexal_mod_audio_play_voice(int32_t clip, int32_t gain);
// Looping voice over loopStart..loopEnd-1 (loopEnd 0 = end of clip); voice
// handle or 0. Frames before the loop start play once as a lead-in.
uint32_t vexal_mod_audio_play_loop(int32_t clip, int32_t gain, uint32_t loopStart, uint32_t loopEnd);
int32_t vexal_mod_audio_set_voice_gain(uint32_t voice, int32_t gain);
int32_t vexal_mod_audio_set_voice_pitch(uint32_t voice, int32_t pitch);
void vexal_mod_audio_stop_voice(uint32_t voice);
int32_t vexal_mod_audio_voice_active(uint32_t voice);
void vexal_mod_audio_stop_all();
uint32_t vexal_mod_audio_reset_generation();
void vexal_mod_audio_mix(int16_t *samples, int frames, int rate, int channels);
}
