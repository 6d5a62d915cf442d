#include "host/revoze_runtime_settings.h"

#include <bit>
#include <cstdlib>

namespace {

using Item = RevozeRuntimeUiItem;

const char *const kFullscreenChoices[] = {"Windowed", "Borderless", "Exclusive"};
const char *const kTextureFilterChoices[] = {"Nearest", "Linear"};
const char *const kFmvFilterChoices[] = {"Nearest", "Bilinear", "Sharp", "Bicubic"};

Item toggle(const char *id, const char *path, const char *label, const char *help) {
  return Item{id, path, label, help, REVOZE_RUNTIME_UI_TOGGLE, 0, 1, 1, nullptr, 0, nullptr};
}
Item range(const char *id, const char *path, const char *label, const char *help, int32_t lo,
           int32_t hi, int32_t step) {
  return Item{id, path, label, help, REVOZE_RUNTIME_UI_RANGE, lo, hi, step, nullptr, 0, nullptr};
}
Item choice(const char *id, const char *path, const char *label, const char *help,
            const char *const *labels, uint64_t count) {
  return Item{id, path,   label, help,   REVOZE_RUNTIME_UI_CHOICE, 0, (int32_t)count - 1,
              1,  labels, count, nullptr};
}
Item action(const char *id, const char *path, const char *label, const char *help) {
  return Item{id, path, label, help, REVOZE_RUNTIME_UI_ACTION, 0, 0, 0, nullptr, 0, nullptr};
}

int32_t or_default(int32_t v, int32_t fallback) {
  return v > 0 ? v : fallback;
}

}  // namespace

RevozeRuntimeUi *revoze_runtime_ui_create_standard(const RevozeRuntimeUiStandardDesc *desc) {
  if (!desc) return nullptr;
  const uint64_t f = desc->features;
  auto has = [f](int bit) { return (f >> bit) & 1; };
  const bool extras = desc->extra_items && desc->extra_count;
  uint64_t count = (uint64_t)std::popcount(f) + (has(19) ? 1 : 0);
  if (extras) count += desc->extra_count;
  if (count == 0) return nullptr;

  Item *items = (Item *)std::calloc(count, sizeof(Item));
  const char **prompts = nullptr;
  const char **view_labels = nullptr;
  int32_t *view_values = nullptr;
  uint64_t view_count = 0;
  bool ok = items != nullptr;
  if (ok && (has(17) || has(18))) {
    prompts = (const char **)std::calloc(count, sizeof(const char *));
    ok = prompts != nullptr;
  }
  if (ok && has(2)) {
    view_count = 1 + ((desc->view_modes >> 1) & 1) + ((desc->view_modes >> 2) & 1);
    view_labels = (const char **)std::calloc(view_count, sizeof(const char *));
    view_values = (int32_t *)std::calloc(view_count, sizeof(int32_t));
    ok = view_labels && view_values;
    if (ok) {
      uint64_t k = 0;
      view_labels[k] = desc->native_label ? desc->native_label : "Native";
      view_values[k++] = 0;
      if (desc->view_modes & REVOZE_RUNTIME_UI_VIEW_FIXED) {
        view_labels[k] = desc->fixed_label ? desc->fixed_label : "16:9 fixed";
        view_values[k++] = 1;
      }
      if (desc->view_modes & REVOZE_RUNTIME_UI_VIEW_ADAPTIVE) {
        view_labels[k] = desc->adaptive_label ? desc->adaptive_label : "Adaptive";
        view_values[k++] = 2;
      }
    }
  }
  if (!ok) {
    std::free(items);
    std::free(prompts);
    std::free(view_labels);
    std::free(view_values);
    return nullptr;
  }

  uint64_t n = 0;
  auto add = [&](const Item &it) { items[n++] = it; };
  const int32_t window_max = or_default(desc->window_scale_max, 8);
  const int32_t res_max = or_default(desc->resolution_scale_max, 8);
  const int32_t slot_max = or_default(desc->state_slot_max, 10);

  if (has(0))
    add(choice("display.fullscreen", "Display", "Fullscreen",
               "Choose windowed or fullscreen output.", kFullscreenChoices, 3));
  if (has(1))
    add(range("display.window_scale", "Display", "Window scale",
              "Resize the window in native-size steps.", 1, window_max, 1));
  if (has(2)) {
    Item it = choice("display.view_mode", "Display", "View mode",
                     "Native, fixed widescreen, or live window aspect.", view_labels, view_count);
    it.min = 0;
    it.max = 2;
    it.choice_values = view_values;
    add(it);
  }
  if (has(3))
    add(toggle("display.widescreen_hud", "Display", "Edge HUD",
               "Anchor status groups to widescreen edges."));
  if (has(19)) {
    add(range("display.menu_dim", "Display", "Game dimming",
              "How dark the game gets behind a menu.", 0, 100, 10));
    add(range("display.menu_opacity", "Display", "Menu opacity",
              "How solid the menus' backgrounds are.", 0, 100, 10));
  }
  if (has(4))
    add(toggle("graphics.integer_scale", "Graphics", "Integer scaling",
               "Snap output to whole native-pixel multiples."));
  if (has(5))
    add(toggle("graphics.linear_filter", "Graphics", "Linear filter",
               "Smooth the final game image."));
  if (has(6))
    add(choice("graphics.texture_filter", "Graphics", "Texture filtering",
               "Choose nearest or linear sampling.", kTextureFilterChoices, 2));
  if (has(16))
    add(choice("graphics.fmv_filter", "Graphics", "FMV filtering",
               "Choose how full-motion video is scaled up.", kFmvFilterChoices, 4));
  if (has(7))
    add(range("graphics.resolution_scale", "Graphics", "Resolution scale",
              "Set the internal rendering resolution.", 1, res_max, 1));
  if (has(8))
    add(toggle("graphics.color_correction", "Graphics", "Color correction",
               "Use display-aware handheld color correction."));
  if (has(9))
    add(toggle("graphics.lcd_ghosting", "Graphics", "LCD ghosting",
               "Simulate the original LCD response."));
  if (has(10)) add(toggle("audio.enabled", "Audio", "Audio", "Enable or mute game audio output."));
  if (has(11))
    add(range("audio.volume", "Audio", "Volume", "Set the in-game mixer volume.", 0, 100, 5));
  if (has(12))
    add(action("system.resume", "System", "Resume game", "Close settings and return to the game."));
  if (has(21))
    add(range("system.state_slot", "System", "State slot",
              "The slot Save state and Load state use.", 1, slot_max, 1));
  if (has(13)) add(action("system.save_state", "System", "Save state", "Save the current state."));
  if (has(14))
    add(action("system.load_state", "System", "Load state", "Load the current state slot."));
  if (has(20))
    add(toggle("system.pause_in_menu", "System", "Pause in menu",
               "Hold the game while a menu is open."));
  if (has(15)) add(action("system.reset", "System", "Reset game", "Reset the emulated machine."));
  if (has(17)) {
    prompts[n] = "Press again for the launcher";
    add(action("system.return_to_launcher", "System", "Return to launcher",
               "Close the game, open the launcher. Press twice."));
  }
  if (has(18)) {
    prompts[n] = "Press again to quit";
    add(action("system.quit", "System", "Quit game", "Close the game. Press twice."));
  }
  if (extras)
    for (uint64_t i = 0; i < desc->extra_count; ++i) add(desc->extra_items[i]);

  RevozeRuntimeUiDesc base = desc->base;
  base.items = items;
  base.item_count = n;
  RevozeRuntimeUi *ui = revoze_runtime_ui_create(&base);
  if (!ui) {
    std::free(items);
    std::free(prompts);
    std::free(view_labels);
    std::free(view_values);
    return nullptr;
  }
  ui->owned_items = items;
  ui->owned_choice_labels = view_labels;
  ui->owned_choice_values = view_values;
  ui->confirm_texts = prompts;
  return ui;
}
