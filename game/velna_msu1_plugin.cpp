// MSU-1 plug-in: takes the game's music commands on audio port 0 and plays the
// matching MSU-1 track instead (with the game's own music as the fallback when
// a track is missing), and fades a track out over 104 frames.
#include "game/velna_rtl.h"
#include "host/config.h"
#include "hw/msu1.h"
#include "mods/mod_runtime_c.h"
#include "runtime/cpu_state.h"

namespace {
int32_t g_velna_msu1_active = 0;
int32_t g_velna_msu1_fading = 0;
uint8_t g_velna_msu1_fade_volume = 0;

constexpr uint16_t kMsuStatus = 0x2000;
constexpr uint16_t kMsuTrackLo = 0x2004;
constexpr uint16_t kMsuTrackHi = 0x2005;
constexpr uint16_t kMsuVolume = 0x2006;
constexpr uint16_t kMsuControl = 0x2007;
// Tracks 1-34 that play once (bit n = track n); all others repeat.
constexpr uint64_t kPlayOnceMask = 0x620088502ull;
}  // namespace

VelnaMsu1State velna_msu1_state() {
  return VelnaMsu1State{g_velna_msu1_active, g_velna_msu1_fading, g_velna_msu1_fade_volume};
}

void velna_msu1_reset() {
  g_velna_msu1_active = 0;
  g_velna_msu1_fading = 0;
  g_velna_msu1_fade_volume = 0;
  g_config.msu1_enabled = 0;
}

void velna_msu1_activate() {
  g_velna_msu1_active = 1;
  g_velna_msu1_fading = 0;
  g_velna_msu1_fade_volume = 0;
  g_config.msu1_enabled = 1;
  vexal_mod_register_frame_callback(velna_msu1_tick);
  vexal_mod_register_apu_write_callback(velna_msu1_apu_write);
}

int velna_msu1_apu_write(uint16_t address, uint8_t value) {
  if (!g_velna_msu1_active || !msu1_enabled() || address != 0x2140) return 0;
  if (value == 0) return 0;
  switch (value) {
    case 0xF1:
      if (!g_velna_msu1_fading) {
        g_velna_msu1_fading = 1;
        g_velna_msu1_fade_volume = 0xF1;
      }
      g_ram[0x012C] = g_ram[0x0130] = g_ram[0x0133] = 0xF1;
      return 1;
    case 0xF2:
      msu1_write(kMsuVolume, 0x75);
      return 1;
    case 0xF3:
      msu1_write(kMsuVolume, 0xFF);
      return 1;
    case 0xF4:
      g_ram[0x0129] = 0;
      msu1_write(kMsuControl, 0);
      return 1;
    default:
      break;
  }
  const uint8_t mode = value <= 34 && ((kPlayOnceMask >> value) & 1) ? 1 : 3;
  if (value == g_ram[0x0129]) {
    g_ram[0x0133] = 0xF1;
    return 1;
  }
  msu1_write(kMsuTrackLo, value);
  msu1_write(kMsuTrackHi, 0);
  if (msu1_read(kMsuStatus) & 0x08) {  // track missing: the game's own music plays
    msu1_write(kMsuControl, 0);
    return 0;
  }
  g_velna_msu1_fading = 0;
  msu1_write(kMsuVolume, 0xFF);
  msu1_write(kMsuControl, mode);
  g_ram[0x0127] = 0;
  g_ram[0x0129] = value;
  g_ram[0x012C] = 0;
  g_ram[0x0130] = value;
  g_ram[0x0133] = 0xF1;
  return 1;
}

void velna_msu1_tick() {
  if (!g_velna_msu1_active || !msu1_enabled() || !g_velna_msu1_fading) return;
  if (g_velna_msu1_fade_volume > 33) {
    g_velna_msu1_fade_volume = uint8_t(g_velna_msu1_fade_volume - 2);
    msu1_write(kMsuVolume, g_velna_msu1_fade_volume);
  } else {
    g_velna_msu1_fading = 0;
    g_velna_msu1_fade_volume = 0;
    g_ram[0x0129] = 0;
    msu1_write(kMsuVolume, 0);
    msu1_write(kMsuControl, 0);
  }
}

void velna_register_msu1_plugin() {
  vexal_mod_register_reset_callback(velna_msu1_reset);
  vexal_mod_register_activation_plugin("velna-ombr.msu1", velna_msu1_activate);
}
