#include "launcher/launcher_imgui_panels.h"

#include <imgui.h>

#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

namespace {

bool avail_identity(const LauncherModel *m) { return m->identity_offered != 0; }

bool avail_save(const LauncherModel *m) {
  if (!m->profile) return false;
  if (m->profile->save_kind == 2) return true;
  if (m->profile->save_kind == 1) return m->sram_offered != 0;
  return false;
}

// The Cart Cradle panel shows while some port holds an adapter that is on.
bool avail_ccradle(const LauncherModel *m) {
  if (!m->ccradle_offered) return false;
  const int ports = launcher_model_cradle_ports(m);
  for (int i = 0; i < ports; i++)
    if (launcher_model_ccradle_enabled(m, i)) return true;
  return false;
}

bool avail_input(const LauncherModel *m) {
  return launcher_model_multitap_available(m) || launcher_model_multitap_analog_available(m) ||
         launcher_model_virtual_stylus_available(m);
}

bool avail_system(const LauncherModel *m) { return launcher_model_bios_applies(m) != 0; }

bool avail_solar(const LauncherModel *m) { return m->solar_offered != 0; }

const LauncherPanel kPanelRegistry[] = {
    {"game", 0, 0, nullptr, panel_game_draw},
    {"controller", 0, 1, nullptr, panel_controller_draw},
    {"identity", 0, 1, avail_identity, panel_identity_draw},
    {"save", 0, 2, avail_save, panel_save_draw},
    {"ccradle", 0, 1, avail_ccradle, panel_ccradle_draw},
    {"video", 1, 0, nullptr, panel_video_draw},
    {"audio", 1, 1, nullptr, panel_audio_draw},
    {"input", 1, 1, avail_input, panel_input_draw},
    {"system", 1, 1, avail_system, panel_system_draw},
    {"solar", 1, 1, avail_solar, panel_solar_draw},
    {"hotkeys", 1, 2, nullptr, panel_hotkeys_draw},
    {"controller_config", 2, 2, nullptr, panel_controller_config_draw},
    {nullptr, 0, 0, nullptr, nullptr},
};

}  // namespace

const char *launcher_backend_name() { return "Dear ImGui"; }

const LauncherPanel *launcher_panels_all() { return kPanelRegistry; }

const LauncherPanel *launcher_panel_find(const char *id) {
  if (!id) return nullptr;
  for (const LauncherPanel *p = kPanelRegistry; p->id; p++)
    if (strcmp(p->id, id) == 0) return p;
  return nullptr;
}

int launcher_panel_available(const LauncherPanel *row, const LauncherModel *model) {
  if (!row) return 0;
  if (!row->avail) return 1;
  return model && row->avail(model) ? 1 : 0;
}

const LauncherPanel *find_composed(const char *const *list, const char *id,
                                   const LauncherModel *model) {
  if (!list || !id) return nullptr;
  bool listed = false;
  for (const char *const *e = list; *e; e++)
    if (strcmp(*e, id) == 0) {
      listed = true;
      break;
    }
  if (!listed) return nullptr;
  const LauncherPanel *row = launcher_panel_find(id);
  if (!row) return nullptr;
  return launcher_panel_available(row, model) ? row : nullptr;
}

void panel_identity_draw(LauncherModel *model, const LauncherTheme *theme) {
  if (!model || !theme) return;
  if (begin_fit_child("identity", 0, true)) {
    eyebrow_tracked(launcher_i18n_text("ONLINE"));
    const float w = ImGui::GetContentRegionAvail().x;
    ImGui::TextUnformatted(launcher_i18n_text("Player name"));
    ImGui::SetNextItemWidth(w);
    ImGui::InputTextWithHint("##identity_name", launcher_i18n_text("console default"),
                             model->settings.identity_name, sizeof model->settings.identity_name);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "The name other players see online (the console nickname). Leave empty for the "
          "default.");
    if (model->identity_text && model->identity_text[0]) {
      ImGui::Dummy(ImVec2(0, 4));
      ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme->text_muted));
      ImGui::TextWrapped("%s", model->identity_text);
      ImGui::PopStyleColor();
    }
  }
  end_fit_child();
}

// Panels that no screen file of this build defines draw nothing. The build
// defines LAUNCHER_HAS_PANEL_<ID> for every panel draw function it finds in a
// launcher source file (launcher/CMakeLists.txt); after adding one to a file
// that already existed, re-run CMake so the stand-in here drops out.
#define LAUNCHER_PANEL_STAND_IN(id) \
  void panel_##id##_draw(LauncherModel *, const LauncherTheme *) {}
#ifndef LAUNCHER_HAS_PANEL_GAME
LAUNCHER_PANEL_STAND_IN(game)
#endif
#ifndef LAUNCHER_HAS_PANEL_CONTROLLER
LAUNCHER_PANEL_STAND_IN(controller)
#endif
#ifndef LAUNCHER_HAS_PANEL_SAVE
LAUNCHER_PANEL_STAND_IN(save)
#endif
#ifndef LAUNCHER_HAS_PANEL_CCRADLE
LAUNCHER_PANEL_STAND_IN(ccradle)
#endif
#ifndef LAUNCHER_HAS_PANEL_VIDEO
LAUNCHER_PANEL_STAND_IN(video)
#endif
#ifndef LAUNCHER_HAS_PANEL_INPUT
LAUNCHER_PANEL_STAND_IN(input)
#endif
#ifndef LAUNCHER_HAS_PANEL_SYSTEM
LAUNCHER_PANEL_STAND_IN(system)
#endif
#ifndef LAUNCHER_HAS_PANEL_SOLAR
LAUNCHER_PANEL_STAND_IN(solar)
#endif
#ifndef LAUNCHER_HAS_PANEL_HOTKEYS
LAUNCHER_PANEL_STAND_IN(hotkeys)
#endif
#ifndef LAUNCHER_HAS_PANEL_CONTROLLER_CONFIG
LAUNCHER_PANEL_STAND_IN(controller_config)
#endif
