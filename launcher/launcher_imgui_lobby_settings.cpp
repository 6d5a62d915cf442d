// The Lobby Settings dialog: the room block and the match settings, edited by
// the host and pushed to the transport slot by slot, shown read-only to a guest.
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

constexpr const char *kDelayHelp =
    "Committed input delay D (send lead / buffer).\n\nWith rollback (Disable Rollback off), auto D "
    "from max peer RTT (§59/§60 WAN-aware):\n  0–50 ms → 4, 50–80 → 5, 80–120 → 7,\n  120–160 → 8, "
    "160–200 → 9, 200+ → 10.\nForced TURN floors at 6 (lobby RTT underestimates the relay "
    "path).\n\nWith delay-sync (Disable Rollback on), auto D covers one-way RTT at 60 Hz plus a "
    "3-frame jitter pad:\n  D = ceil(RTT_ms / 33.3) + 3  (min 3, max 20)\n\nToo low stalls when "
    "packets arrive late. Too high adds input lag for everyone.";
constexpr const char *kPredictionHelp =
    "How far ahead of the remote tip a peer may invent hold-last inputs before stalling "
    "(phase_lock).\n\nTip: prediction should be 4 + delay.\n\nAuto (checkbox off): P = 4 + D "
    "(clamped 6..16).\nManual: keep the same relationship unless you are deliberately "
    "tuning.\n\nOutside this window the fast peer freezes until the buffer refills; sustained "
    "freezes raise delay.";

void wrapped_tip(const char *text) {
  if (!np_hovered_for_tooltip(ImGuiHoveredFlags_AllowWhenDisabled))
    return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(360);
  ImGui::TextUnformatted(t(text));
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

// An integer field that clamps and pushes its value on every change and at
// the end of every edit.
void frames_field(const char *id, int32_t *value, int lo, int hi,
                  void (*push)(void *, int), void *user) {
  ImGui::SetNextItemWidth(140);
  int v = *value;
  const bool changed = ImGui::InputInt(id, &v, 1);
  if (changed || ImGui::IsItemDeactivatedAfterEdit()) {
    *value = std::clamp(v, lo, hi);
    if (push) push(user, *value);
  }
}

void help_button(const char *id, const char *text) {
  const float side = ImGui::GetFrameHeight();
  ImGui::SameLine();
  ImGui::Button(id, ImVec2(side, side));
  wrapped_tip(text);
}

void connection_type(const RevozeLauncherCNetplayCallbacks *cb) {
  if (!cb->connection_type_count || !cb->connection_type_name || !cb->connection_type) return;
  void *u = cb->user_data;
  const int n = cb->connection_type_count(u);
  if (n <= 0) return;
  const int cur = cb->connection_type(u);
  const char *preview = nullptr;
  for (int i = 0; i < n; i++) {
    int value = 0;
    const char *name = cb->connection_type_name(u, i, &value);
    if (name && value == cur) preview = name;
  }
  if (ImGui::BeginCombo(t("Connection type"), preview ? preview : t("Unsupported connection type"))) {
    for (int i = 0; i < n; i++) {
      int value = 0;
      const char *name = cb->connection_type_name(u, i, &value);
      if (!name) continue;
      ImGui::PushID(i);
      if (ImGui::Selectable(name, value == cur) && cb->set_connection_type)
        cb->set_connection_type(u, value);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
}
}  // namespace

void draw_lobby_settings_modal(LauncherModel *m, const LauncherTheme &th,
                               const RevozeLauncherCNetplayCallbacks *cb, bool host) {
  const char *title = "Lobby Settings";
  if (modal_slot_free(title)) ImGui::OpenPopup(title);
  ImGui::SetNextWindowSize(ImVec2(520, 0));
  bool open = true;
  if (!ImGui::BeginPopupModal(title, &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    if (!open) g_lobby.settings_open = false;
    return;
  }
  void *u = cb->user_data;
  draw_lobby_room_panel(m, &th, cb);
  ImGui::Dummy(ImVec2(0, 14));
  eyebrow_tracked(t("MATCH SETTINGS"));
  if (!host) {
    ImGui::SameLine();
    ImGui::TextColored(col(th.text_muted), "%s", t(" (set by the host)"));
  }
  ImGui::Spacing();
  if (!host || !g_lobby.settings_synced) {
    if (cb->input_delay) m->input_delay = cb->input_delay(u);
    m->input_delay = std::clamp(int(m->input_delay), 2, 20);
    if (cb->input_prediction) m->input_prediction = cb->input_prediction(u);
    m->input_prediction = std::clamp(int(m->input_prediction), 2, 16);
    if (cb->rollback_enabled) m->rollback_enabled = cb->rollback_enabled(u) != 0;
    g_lobby.settings_synced = true;
  }
  ImGui::BeginDisabled(!host);
  connection_type(cb);

  ImGui::TextUnformatted(t("Manual Input Delay"));
  ImGui::SameLine();
  ImGui::TextColored(col(th.text_muted), "%s", t("(frames)"));
  ImGui::Checkbox("##manual_input_delay", &g_lobby.manual_delay);
  wrapped_tip("Off (default): at match start the host sets input delay from the highest peer "
              "latency in the lobby.\n\nOn: use the frame value to the right for every player.");
  ImGui::SameLine();
  ImGui::BeginDisabled(!g_lobby.manual_delay);
  frames_field("##lobby_input_delay", &m->input_delay, 2, 20, cb->set_input_delay, u);
  help_button("?##input_delay_help", kDelayHelp);
  ImGui::EndDisabled();

  ImGui::Spacing();
  ImGui::BeginDisabled(!m->rollback_enabled);
  ImGui::TextUnformatted(t("Manual Input Prediction"));
  ImGui::SameLine();
  ImGui::TextColored(col(th.text_muted), "%s", t("(frames)"));
  ImGui::Checkbox("##manual_input_prediction", &g_lobby.manual_prediction);
  wrapped_tip("Rollback invent runway P. Off (default): host sets P from peer RTT at match start. "
              "On: use the frame value to the right.\n\nLocked when Disable Rollback is on "
              "(delay-sync).");
  ImGui::SameLine();
  ImGui::BeginDisabled(!g_lobby.manual_prediction);
  frames_field("##lobby_input_prediction", &m->input_prediction, 2, 16, cb->set_input_prediction, u);
  help_button("?##input_prediction_help", kPredictionHelp);
  ImGui::EndDisabled();
  ImGui::EndDisabled();

  ImGui::Spacing();
  if (launcher_model_multitap_analog_available(m)) {
    bool on = cb->multitap_analog ? cb->multitap_analog(u) != 0 : m->settings.multitap_analog != 0;
    if (ImGui::Checkbox(t("Multitap analog (hack)"), &on)) {
      m->settings.multitap_analog = on;
      if (cb->set_multitap_analog) cb->set_multitap_analog(u, on);
    }
    wrapped_tip("The host enforces analog sticks on the multitap's tap seats for this match "
                "(match_caps.multitap_analog). Off keeps the taps faithfully digital. Every peer "
                "applies the host's setting at launch.");
    ImGui::Spacing();
  }
  ImGui::EndDisabled();
  ImGui::Spacing();
  if (ImGui::Button(t("Close"), ImVec2(120, 0))) {
    g_lobby.settings_open = false;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}
