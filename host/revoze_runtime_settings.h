// Ready-made settings pages for the in-game menu: display, graphics, audio and
// system items chosen by a feature bit set. Only the items are described here;
// the host's callbacks still read and write the values, recognising items by id.
#pragma once
#include <cstdint>

#include "host/revoze_runtime_ui.h"

// Feature bits (one per standard item; bit 19 brings in two items).
enum : uint64_t {
  REVOZE_RUNTIME_UI_FEATURE_FULLSCREEN = 1ull << 0,
  REVOZE_RUNTIME_UI_FEATURE_WINDOW_SCALE = 1ull << 1,
  REVOZE_RUNTIME_UI_FEATURE_VIEW_MODE = 1ull << 2,
  REVOZE_RUNTIME_UI_FEATURE_WIDESCREEN_HUD = 1ull << 3,
  REVOZE_RUNTIME_UI_FEATURE_INTEGER_SCALE = 1ull << 4,
  REVOZE_RUNTIME_UI_FEATURE_LINEAR_FILTER = 1ull << 5,
  REVOZE_RUNTIME_UI_FEATURE_TEXTURE_FILTER = 1ull << 6,
  REVOZE_RUNTIME_UI_FEATURE_RESOLUTION_SCALE = 1ull << 7,
  REVOZE_RUNTIME_UI_FEATURE_COLOR_CORRECTION = 1ull << 8,
  REVOZE_RUNTIME_UI_FEATURE_LCD_GHOSTING = 1ull << 9,
  REVOZE_RUNTIME_UI_FEATURE_AUDIO_ENABLED = 1ull << 10,
  REVOZE_RUNTIME_UI_FEATURE_VOLUME = 1ull << 11,
  REVOZE_RUNTIME_UI_FEATURE_RESUME = 1ull << 12,
  REVOZE_RUNTIME_UI_FEATURE_SAVE_STATE = 1ull << 13,
  REVOZE_RUNTIME_UI_FEATURE_LOAD_STATE = 1ull << 14,
  REVOZE_RUNTIME_UI_FEATURE_RESET = 1ull << 15,
  REVOZE_RUNTIME_UI_FEATURE_FMV_FILTER = 1ull << 16,
  REVOZE_RUNTIME_UI_FEATURE_RETURN_TO_LAUNCHER = 1ull << 17,
  REVOZE_RUNTIME_UI_FEATURE_QUIT = 1ull << 18,
  REVOZE_RUNTIME_UI_FEATURE_MENU_BACKDROP = 1ull << 19,
  REVOZE_RUNTIME_UI_FEATURE_PAUSE_IN_MENU = 1ull << 20,
  REVOZE_RUNTIME_UI_FEATURE_STATE_SLOT = 1ull << 21,
};

// View modes beyond "Native" (always offered).
enum : uint32_t {
  REVOZE_RUNTIME_UI_VIEW_FIXED = 1u << 1,     // "16:9 fixed", value 1
  REVOZE_RUNTIME_UI_VIEW_ADAPTIVE = 1u << 2,  // "Adaptive", value 2
};

struct RevozeRuntimeUiStandardDesc {
  RevozeRuntimeUiDesc base;  // items and item_count are ignored
  uint64_t features;
  uint32_t view_modes;
  const char *native_label;                // NULL keeps "Native"
  const char *fixed_label;                 // NULL keeps "16:9 fixed"
  const char *adaptive_label;              // NULL keeps "Adaptive"
  int32_t window_scale_max;                // 0 or less means 8
  int32_t resolution_scale_max;            // 0 or less means 8
  const RevozeRuntimeUiItem *extra_items;  // appended by value after the standard items
  uint64_t extra_count;
  int32_t state_slot_max;  // 0 or less means 10
};

RevozeRuntimeUi *revoze_runtime_ui_create_standard(const RevozeRuntimeUiStandardDesc *desc);
