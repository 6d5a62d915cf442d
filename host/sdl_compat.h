// The one place where the host's window-system vocabulary meets SDL2. The host
// is written in terms of SDL3's concepts (gamepads addressed by instance id, an
// audio stream fed by a callback, window flag bits); SDL2 offers the same
// through its GameController API, a fill callback on an audio device and flag
// bits of equal value. Everything that differs between the two sits here.
#pragma once
#include <SDL.h>

#include <cstdint>

// Window flag bits as the host stores them in g_win_flags.
constexpr uint32_t kHostWinFullscreen = 0x01;
constexpr uint32_t kHostWinOpenGL = 0x02;
constexpr uint32_t kHostWinBorderless = 0x10;
constexpr uint32_t kHostWinResizable = 0x20;

// SDL2 flags for the host's bits. Fullscreen is the desktop kind (the window
// covers the display at its current mode), which is what SDL3 gives by default.
inline uint32_t sdlc_window_flags(uint32_t host_flags) {
  uint32_t f = 0;
  if (host_flags & kHostWinFullscreen) f |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (host_flags & kHostWinOpenGL) f |= SDL_WINDOW_OPENGL;
  if (host_flags & kHostWinBorderless) f |= SDL_WINDOW_BORDERLESS;
  if (host_flags & kHostWinResizable) f |= SDL_WINDOW_RESIZABLE;
  return f;
}
inline void sdlc_set_fullscreen(SDL_Window *window, bool on) {
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
inline bool sdlc_window_has(SDL_Window *window, uint32_t sdl_flag) {
  return window && (SDL_GetWindowFlags(window) & sdl_flag) != 0;
}

// Subsystems: SDL3's gamepad subsystem is SDL2's game controller subsystem.
constexpr uint32_t kSdlcInitFlags = SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

inline const char *sdlc_video_driver() {
  const char *d = SDL_GetCurrentVideoDriver();
  return d ? d : "(none)";
}
inline const char *sdlc_audio_driver() {
  const char *d = SDL_GetCurrentAudioDriver();
  return d ? d : "(none)";
}

// Gamepads. SDL3 names a gamepad by its joystick instance id everywhere; SDL2
// opens by device index and reports additions by device index, but axis,
// button and removal events by instance id. sdlc_gamepad_open takes the device
// index of an "added" event and answers the instance id the other events carry.
struct SdlcGamepad {
  SDL_GameController *controller;
  int32_t instance_id;  // -1 when not open
};
inline bool sdlc_is_gamepad(int device_index) {
  return SDL_IsGameController(device_index) == SDL_TRUE;
}
inline SdlcGamepad sdlc_gamepad_open(int device_index) {
  SdlcGamepad g{SDL_GameControllerOpen(device_index), -1};
  if (g.controller)
    g.instance_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g.controller));
  return g;
}
inline int sdlc_gamepad_player_index(const SdlcGamepad &g) {
  return g.controller ? SDL_GameControllerGetPlayerIndex(g.controller) : -1;
}
inline const char *sdlc_gamepad_name(const SdlcGamepad &g) {
  const char *n = g.controller ? SDL_GameControllerName(g.controller) : nullptr;
  return n ? n : "(null)";
}
inline int sdlc_device_instance_id(int device_index) {
  return SDL_JoystickGetDeviceInstanceID(device_index);
}
// Event kinds of the gamepad.
constexpr uint32_t kSdlcGamepadAxis = SDL_CONTROLLERAXISMOTION;
constexpr uint32_t kSdlcGamepadButtonDown = SDL_CONTROLLERBUTTONDOWN;
constexpr uint32_t kSdlcGamepadButtonUp = SDL_CONTROLLERBUTTONUP;
constexpr uint32_t kSdlcGamepadAdded = SDL_CONTROLLERDEVICEADDED;
constexpr uint32_t kSdlcGamepadRemoved = SDL_CONTROLLERDEVICEREMOVED;

// Keyboard state: SDL2 hands out one byte per scancode, as keybinds expects.
inline const uint8_t *sdlc_keyboard_state() {
  return SDL_GetKeyboardState(nullptr);
}

// Audio. SDL3 pulls through an audio stream whose callback is told how many
// bytes to add; SDL2 calls a fill callback with the buffer to fill. The host's
// callback fills exactly the bytes it is asked for, so the SDL2 callback hands
// it the device buffer directly.
inline SDL_AudioDeviceID sdlc_audio_open(int freq, SDL_AudioCallback callback, void *user,
                                         SDL_AudioSpec *obtained) {
  SDL_AudioSpec want{};
  want.freq = freq;
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 1024;
  want.callback = callback;
  want.userdata = user;
  // Channels and format are fixed; only the rate may differ from the request.
  return SDL_OpenAudioDevice(nullptr, 0, &want, obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}
inline void sdlc_audio_pause(SDL_AudioDeviceID device, bool paused) {
  if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}
// Mixes src into dst (16-bit signed samples) at volume 0..128.
inline void sdlc_mix_s16(uint8_t *dst, const uint8_t *src, uint32_t bytes, int volume) {
  SDL_MixAudioFormat(dst, src, AUDIO_S16LSB, bytes, volume);
}

// Renderer: SDL3's named "software" renderer and the default one with vsync;
// SDL3's letterboxed logical presentation is SDL2's logical size.
inline SDL_Renderer *sdlc_create_renderer(SDL_Window *window, bool software) {
  return SDL_CreateRenderer(window, -1,
                            software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
}
inline void sdlc_set_logical_letterbox(SDL_Renderer *renderer, int w, int h) {
  SDL_RenderSetLogicalSize(renderer, w, h);
}
inline void sdlc_clear_logical(SDL_Renderer *renderer) {
  SDL_RenderSetLogicalSize(renderer, 0, 0);
}
inline void sdlc_texture_linear(SDL_Texture *texture, bool linear) {
  SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Window borders (SDL3 reports them the same way; SDL2 may fail on some systems).
inline bool sdlc_window_borders(SDL_Window *window, int *top, int *left, int *bottom, int *right) {
  return SDL_GetWindowBordersSize(window, top, left, bottom, right) == 0;
}
inline void sdlc_window_size_in_pixels(SDL_Window *window, int *w, int *h) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)
    SDL_GL_GetDrawableSize(window, w, h);
  else
    SDL_GetWindowSize(window, w, h);
}
