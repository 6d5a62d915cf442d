// The Netplay view's footer row, the header's player-name button and the
// account sign-in page.
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_emoji_text.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_netplay_modals.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_platform.h"

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

const RevozeLauncherCNetplayCallbacks *table(const LauncherModel *m) {
  return m->netplay_enabled ? m->netplay_callbacks : nullptr;
}

void set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, text);
}

void open_name_prompt(LauncherModel *m, const char *name) {
  launcher_copy_text(g_np.name_edit, sizeof g_np.name_edit, name);
  m->name_error[0] = 0;
  m->name_prompt_open = 1;
}

void host_lobby(LauncherModel *m) {
  if (!launcher_model_netplay_disc_ok(m)) {
    const char *why = np_disc_status_text(m);
    set_status(m, why && *why ? why : t("Mount the supported .cue dump before hosting."));
    return;
  }
  const char *name = np_effective_name(m);
  if (!name[0]) {
    open_name_prompt(m, name);
    return;
  }
  m->host_lan = g_np.mode == 1;
  if (!m->host_lan) np_connect_and_list(m);
  np_refresh_host_ip(m);
  if (!m->lobby_title[0]) snprintf(m->lobby_title, sizeof m->lobby_title, "%s's Lobby", name);
  launcher_wipe_secret(m->lobby_password, sizeof m->lobby_password);
  m->host_modal_open = 1;
}

void network_settings(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  const char *url = cb && cb->lobby_url ? cb->lobby_url(cb->user_data) : nullptr;
  launcher_copy_text(m->lobby_url, sizeof m->lobby_url, url);
  g_np_dialogs.network_settings_open = true;
}

void refresh(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (g_np.mode == 1) {
    if (cb && cb->set_lobby_source) cb->set_lobby_source(cb->user_data, 1);
    if (cb && cb->refresh_lobby_list) cb->refresh_lobby_list(cb->user_data);
    m->lobby_connect_requested = 1;
    m->netplay_status[0] = 0;
  } else {
    np_connect_and_list(m);
  }
  m->selected_lobby = -1;
}

struct Automatch {
  bool supported = false, available = false;
  int state = 0, waiting = 0, elapsed = 0;
  char label[80] = "";
  bool enabled() const { return available && state != 2 && state != 3; }
  const char *tip() const {
    if (!supported) return "This build has no automatch support yet";
    if (!available) return "This lobby server does not offer automatch";
    if (state == 2 || state == 3) return "Answer the match offer to continue";
    if (state == 1)
      return waiting < 1 ? "Nobody else is waiting yet - click to leave"
                         : "Others are waiting in this queue - click to leave";
    return "Queue for a match against anyone else waiting";
  }
};

Automatch read_automatch(const LauncherModel *m) {
  Automatch a;
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  a.supported = cb && cb->automatch_available;
  a.available = a.supported && cb->automatch_available(cb->user_data);
  if (cb && cb->match_state) a.state = cb->match_state(cb->user_data);
  if (cb && cb->automatch_waiting) a.waiting = cb->automatch_waiting(cb->user_data);
  if (cb && cb->automatch_elapsed) a.elapsed = cb->automatch_elapsed(cb->user_data);
  char raw[80];
  if (a.state == 1)
    snprintf(raw, sizeof raw, "\xE2\x9A\xA1 %s %d:%02d", t("Queued"), a.elapsed / 60, a.elapsed % 60);
  else
    snprintf(raw, sizeof raw, "\xE2\x9A\xA1 %s", t("Automatch"));
  emoji_display(raw, a.label, sizeof a.label);
  return a;
}

void automatch_action(LauncherModel *m, const Automatch &a) {
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (!cb) return;
  if (a.state == 1) {
    if (cb->automatch_leave) cb->automatch_leave(cb->user_data);
  } else if (cb->automatch_queue_count && cb->automatch_queue_count(cb->user_data) >= 2) {
    g_np.automatch_open = true;
  } else {
    np_automatch_queue(m, "");
  }
}

void tip_any(const char *text) {
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", t(text));
}
}  // namespace

void draw_netplay_footer_row(LauncherModel *m, const LauncherTheme *theme, float x, float y, float w) {
  const Automatch a = read_automatch(m);
  const char *refresh_tip = "Reload server lobbies and rescan LAN/Direct IP";
  if (w >= 708) {
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    if (neon_cta("##np_host", t("Host Lobby"), ImVec2(190, 46), true, false)) host_lobby(m);
    ImGui::SetCursorScreenPos(ImVec2(x + 200, y));
    if (ImGui::Button(t("Network Settings"), ImVec2(170, 46))) network_settings(m);
    ImGui::SetCursorScreenPos(ImVec2(x + 380, y));
    if (ImGui::Button(t("Refresh"), ImVec2(120, 46))) refresh(m);
    tip_any(refresh_tip);
    ImGui::SetCursorScreenPos(ImVec2(x + w - 190, y));
    if (g_np.mode == 1) {
      if (ImGui::Button(t("Join Direct"), ImVec2(190, 46))) g_np_dialogs.join_direct_open = true;
    } else {
      if (neon_cta("##np_automatch", a.label, ImVec2(190, 46), a.enabled(), false))
        automatch_action(m, a);
      tip_any(a.tip());
      if (a.state == 1) {
        char waiting[32];
        snprintf(waiting, sizeof waiting, t("%d waiting"), a.waiting);
        const float tw = ImGui::CalcTextSize(waiting).x;
        ImGui::SetCursorScreenPos(ImVec2(x + w - 190 + (190 - tw) * 0.5f, y + 46 + 2));
        ImGui::TextColored(col(theme->text_muted), "%s", waiting);
      }
    }
    return;
  }
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  if (ImGui::Button(t("Actions##np_footer"), ImVec2(160, 46))) ImGui::OpenPopup("##netplay_footer_menu");
  if (!ImGui::BeginPopup("##netplay_footer_menu")) return;
  ImGui::BeginChild("##np_footer_scroll", ImVec2(220, 168), false);
  if (ImGui::Selectable(t("Host Lobby"))) host_lobby(m);
  if (ImGui::Selectable(t("Network Settings"))) network_settings(m);
  if (ImGui::Selectable(t("Refresh"))) refresh(m);
  tip_any(refresh_tip);
  if (g_np.mode == 1) {
    if (ImGui::Selectable(t("Join Direct"))) g_np_dialogs.join_direct_open = true;
  } else {
    if (ImGui::Selectable(a.label, false, a.enabled() ? 0 : ImGuiSelectableFlags_Disabled))
      automatch_action(m, a);
    tip_any(a.tip());
  }
  ImGui::EndChild();
  ImGui::EndPopup();
}

void draw_player_name_button(LauncherModel *m) {
  const char *name = np_effective_name(m);
  char shown[96];
  emoji_display(name[0] ? name : t("Set player name"), shown, sizeof shown);
  char label[128];
  snprintf(label, sizeof label, "%s##player_name_button", shown);
  if (!ImGui::Button(label, ImVec2(170, 34))) return;
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  const char *account = nullptr;
  if (cb && cb->account_state && cb->account_state(cb->user_data) == 2 && cb->account_name)
    account = cb->account_name(cb->user_data);
  open_name_prompt(m, account && *account ? account : m->settings.player_name);
}

void draw_signin_page(LauncherModel *m, const LauncherTheme *theme) {
  const LauncherTheme &th = *theme;
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (cb && cb->poll) cb->poll(cb->user_data);
  const int state = cb && cb->account_state ? cb->account_state(cb->user_data) : 0;
  if (state == 2) {
    g_np.mode = 2;
    m->lobby_connect_requested = 0;
    set_status(m, t("Connecting to lobby server…"));
    launcher_model_set_view(m, kLauncherViewNetplay);
    return;
  }
  ImGui::TextColored(col(th.heading), "%s", t("SIGN IN"));
  ImGui::Spacing();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 640);
  ImGui::TextColored(col(th.text), "%s",
                     t("Signing in with Discord gives you a name that is yours across sessions and "
                       "devices, on this server and any other that uses it."));
  ImGui::Spacing();
  ImGui::TextColored(col(th.text_muted), "%s",
                     t("Online play on this server needs an account. LAN and Direct IP do not — go "
                       "back and pick those to play without signing in."));
  ImGui::Dummy(ImVec2(0, 16));
  if (state == 1) {
    const double now = ImGui::GetTime();
    if (g_np.signin_waiting_since <= 0) g_np.signin_waiting_since = now > 0 ? now : 1e-9;
    ImGui::TextColored(col(th.heading), "%s", t("Waiting for Discord…"));
    ImGui::TextColored(col(th.text_muted), "%s",
                       t("Finish signing in on the page that opened in your browser. This screen "
                         "will move on by itself."));
    if (now - g_np.signin_waiting_since > 10.0) {
      ImGui::Spacing();
      ImGui::TextColored(col(th.text_muted), "%s",
                         t("Still waiting. If the browser never opened, or you closed the page, "
                           "start again:"));
      ImGui::Spacing();
      if (ImGui::Button(t("Retry Discord Sign In"), ImVec2(240, 36)) && cb && cb->signin_start) {
        g_np.signin_waiting_since = now;
        cb->signin_start(cb->user_data);
      }
    }
  } else {
    g_np.signin_waiting_since = 0;
    if (ImGui::Button(t("Sign in with Discord"), ImVec2(240, 40)) && cb && cb->signin_start)
      cb->signin_start(cb->user_data);
    if (state == 3 && cb && cb->signin_error) {
      const char *err = cb->signin_error(cb->user_data);
      if (err && *err) ImGui::TextColored(col(th.bad), "%s", err);
    }
  }
  ImGui::PopTextWrapPos();
  ImGui::Dummy(ImVec2(0, 20));
  if (ImGui::Button(t("Back"), ImVec2(120, 34))) launcher_model_set_view(m, kLauncherViewNetplayMode);
}
