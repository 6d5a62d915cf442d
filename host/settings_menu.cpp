#include "host/settings_menu.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstring>

#include "host/audio_device.h"
#include "host/opengl.h"
#include "host/play_services.h"
#include "host/revoze_runtime_settings.h"
#include "host/revoze_runtime_ui_imgui.h"
#include "host/revoze_runtime_ui_soft.h"
#include "host/vexal_rewind.h"
#include "host/vexal_runahead.h"
#include "host/vexal_savestate_menu.h"
#include "runtime/battery_save.h"
#include "runtime/rtl_game.h"

namespace {

constexpr uint32_t kPadB = 1u << 0, kPadSelect = 1u << 2, kPadStart = 1u << 3,
                   kPadUp = 1u << 4, kPadDown = 1u << 5, kPadLeft = 1u << 6,
                   kPadRight = 1u << 7, kPadA = 1u << 8;
constexpr uint32_t kMenuCombo = kPadSelect | kPadStart;
constexpr int kStateSlots = 10;

const char *const kRunAheadLabels[] = {"Off", "1 frame", "2 frames", "3 frames", "4 frames"};

const RevozeRuntimeUiItem kPlayItems[] = {
    {"play.slot_menu", "Play", "Save-state slots",
     "Twelve slots and the quick slot with pictures (Select+R).", REVOZE_RUNTIME_UI_ACTION, 0, 0,
     0, nullptr, 0, nullptr},
    {"play.rewind", "Play", "Rewind", "Step back through the last moments (Select+L).",
     REVOZE_RUNTIME_UI_ACTION, 0, 0, 0, nullptr, 0, nullptr},
    {"play.run_ahead", "Play", "Run-ahead", "Frames shown ahead of the game to cut input delay.",
     REVOZE_RUNTIME_UI_CHOICE, 0, 4, 1, kRunAheadLabels, 5, nullptr},
};

RevozeRuntimeUi *s_ui = nullptr;
bool s_imgui = false;
int s_slot = 1;  // 1 to kStateSlots
uint32_t s_prev_pad = 0;
uint32_t s_guard = 0;  // buttons that closed the menu, withheld until released

bool is(const RevozeRuntimeUiItem *item, const char *id) {
  return item->id && strcmp(item->id, id) == 0;
}

int get_value(void *, const RevozeRuntimeUiItem *item, int32_t *value) {
  if (is(item, "audio.volume")) {
    *value = (g_sdl_audio_mixer_volume * 100 + 64) / 128;
  } else if (is(item, "system.state_slot")) {
    *value = s_slot;
  } else if (is(item, "play.run_ahead")) {
    *value = vexal_runahead_frames();
  } else {
    return 0;
  }
  return 1;
}

int set_value(void *, const RevozeRuntimeUiItem *item, int32_t value) {
  if (is(item, "audio.volume")) {
    g_sdl_audio_mixer_volume = value * 128 / 100;
  } else if (is(item, "system.state_slot")) {
    s_slot = value;
  } else if (is(item, "play.run_ahead")) {
    vexal_runahead_set_frames(value);
  } else {
    return 0;
  }
  return 1;
}

int activate(void *, const RevozeRuntimeUiItem *item) {
  if (is(item, "system.resume")) {
    revoze_runtime_ui_close(s_ui);
    return 0;
  }
  if (is(item, "system.save_state")) {
    if (!RtlSaveLoad(1, s_slot - 1)) return 0;
    play_services_slot_saved(s_slot - 1);
    return 1;
  }
  if (is(item, "system.load_state")) return RtlSaveLoad(0, s_slot - 1) ? 1 : 0;
  if (is(item, "system.reset")) {
    RtlReset(1);
    return 1;
  }
  if (is(item, "system.quit")) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 1;
  }
  if (is(item, "play.slot_menu") || is(item, "play.rewind")) {
    revoze_runtime_ui_close(s_ui);
    if (is(item, "play.slot_menu"))
      vexal_savestate_menu_open();
    else
      vexal_rewind_open();
    return 0;
  }
  return 0;
}

int is_enabled(void *, const RevozeRuntimeUiItem *item) {
  if (is(item, "play.rewind")) return vexal_rewind_enabled();
  return 1;
}

// The ImGui frame over the OpenGL picture, while there is something to show.
void after_picture() {
  if (!s_ui || (!revoze_runtime_ui_is_open(s_ui) && !revoze_runtime_ui_toast_visible(s_ui)))
    return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  revoze_runtime_ui_render_imgui(s_ui);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void input(uint32_t action, bool repeat = false) {
  revoze_runtime_ui_handle_input(s_ui, action, 1, repeat ? 1 : 0);
}

}  // namespace

void settings_menu_init(SDL_Window *window, bool opengl) {
  RevozeRuntimeUiStandardDesc d{};
  d.base.title = "Settings";
  d.base.get_value = get_value;
  d.base.set_value = set_value;
  d.base.activate = activate;
  d.base.is_enabled = is_enabled;
  d.base.select_hint = opengl ? "Enter" : nullptr;
  d.base.back_hint = opengl ? "Esc" : nullptr;
  d.features = REVOZE_RUNTIME_UI_FEATURE_VOLUME | REVOZE_RUNTIME_UI_FEATURE_RESUME |
               REVOZE_RUNTIME_UI_FEATURE_STATE_SLOT | REVOZE_RUNTIME_UI_FEATURE_SAVE_STATE |
               REVOZE_RUNTIME_UI_FEATURE_LOAD_STATE | REVOZE_RUNTIME_UI_FEATURE_RESET |
               REVOZE_RUNTIME_UI_FEATURE_QUIT;
  d.state_slot_max = kStateSlots;
  d.extra_items = kPlayItems;
  d.extra_count = sizeof kPlayItems / sizeof kPlayItems[0];
  s_ui = revoze_runtime_ui_create_standard(&d);
  if (!s_ui || !opengl || !window) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  s_imgui = ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext()) &&
            ImGui_ImplOpenGL3_Init("#version 330 core");
  if (s_imgui) OpenGLRenderer_SetAfterPicture(after_picture);
}

void settings_menu_shutdown() {
  if (s_imgui) {
    OpenGLRenderer_SetAfterPicture(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  s_imgui = false;
  revoze_runtime_ui_destroy(s_ui);
  s_ui = nullptr;
}

bool settings_menu_is_open() {
  return s_ui && revoze_runtime_ui_is_open(s_ui);
}

bool settings_menu_event(const SDL_Event &event) {
  if (!s_ui) return false;
  const bool open = revoze_runtime_ui_is_open(s_ui);
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
    if (!event.key.repeat && !vexal_savestate_menu_is_open() && !vexal_rewind_is_open())
      input(REVOZE_RUNTIME_UI_INPUT_MENU);
    return true;
  }
  if (!open) return false;
  if (s_imgui) ImGui_ImplSDL2_ProcessEvent(&event);
  // While a text field is edited the keys belong to it.
  if (revoze_runtime_ui_wants_text_input(s_ui)) return event.type != SDL_QUIT;
  if (event.type == SDL_KEYDOWN) {
    const bool repeat = event.key.repeat != 0;
    switch (event.key.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
        input(REVOZE_RUNTIME_UI_INPUT_BACK, repeat);
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        input(REVOZE_RUNTIME_UI_INPUT_ACCEPT, repeat);
        break;
      default:
        break;
    }
  }
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
}

bool settings_menu_pad(uint32_t word, uint32_t *guest) {
  const uint32_t pad = word & 0xFFF;
  const uint32_t pressed = pad & ~s_prev_pad;
  s_prev_pad = pad;
  if (!s_ui) {
    *guest = word;
    return false;
  }
  if (!revoze_runtime_ui_is_open(s_ui)) {
    if ((pad & kMenuCombo) == kMenuCombo && (pressed & kMenuCombo) &&
        !vexal_savestate_menu_is_open() && !vexal_rewind_is_open()) {
      input(REVOZE_RUNTIME_UI_INPUT_MENU);
      return true;
    }
    s_guard &= pad;
    *guest = (word & ~0xFFFu) | (pad & ~s_guard);
    return false;
  }
  struct Map {
    uint32_t button, action;
  } const kMap[] = {{kPadUp, REVOZE_RUNTIME_UI_INPUT_UP},       {kPadDown, REVOZE_RUNTIME_UI_INPUT_DOWN},
                    {kPadLeft, REVOZE_RUNTIME_UI_INPUT_LEFT},   {kPadRight, REVOZE_RUNTIME_UI_INPUT_RIGHT},
                    {kPadA, REVOZE_RUNTIME_UI_INPUT_ACCEPT},    {kPadB, REVOZE_RUNTIME_UI_INPUT_BACK},
                    {kPadStart, REVOZE_RUNTIME_UI_INPUT_MENU}};
  for (const Map &m : kMap)
    if (pressed & m.button) input(m.action);
  if (!revoze_runtime_ui_is_open(s_ui)) s_guard = pad;
  *guest = 0;
  return true;
}

void settings_menu_draw_soft(uint32_t *pixels, int w, int h, int pitch) {
  if (!s_ui || s_imgui) return;
  revoze_runtime_ui_render_argb8888(s_ui, pixels, w, h, pitch);
}
