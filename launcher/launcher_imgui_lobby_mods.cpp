// The Lobby Mods dialog (the host's pick list, the guest's view of the host's
// plan with downloads) and the window that asks for files the lobby's mods
// need from this machine.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_resources.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_platform.h"

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
ImU32 u32(const LauncherColor &c, float alpha = 1) {
  return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}
const char *t(const char *text) { return launcher_i18n_text(text); }

void wrapped(const LauncherColor &c, const char *text) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 520);
  ImGui::PushStyleColor(ImGuiCol_Text, col(c));
  ImGui::TextUnformatted(text);
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void set_mod_error(LauncherModel *m, const char *text) {
  launcher_copy_text(m->mod_status_text, sizeof m->mod_status_text, text);
}

void host_list(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb) {
  const RevozeLauncherCModProvider *pv = m->mod_provider;
  const char *empty = launcher_mod_listed_feature_count(pv) ? "No mods enabled — vanilla match."
                                                             : "No mod features installed.";
  wrapped(th.text_muted, t("Everyone in this lobby runs the mods you pick here."));
  ImGui::Spacing();
  ImGui::BeginChild("##lobby_mod_list", ImVec2(520, 300), true);
  const int n = pv->feature_count ? pv->feature_count(pv->user) : 0;
  int drawn = 0;
  for (int i = 0; i < n && pv->feature_get; i++) {
    RevozeLauncherCModFeature f{};
    if (!pv->feature_get(pv->user, i, &f) || !launcher_mod_feature_listed(pv, &f)) continue;
    drawn++;
    ImGui::PushID(f.package_id);
    ImGui::PushID(f.id);
    bool on = f.enabled != 0;
    if (ImGui::Checkbox("##en", &on) && pv->feature_enable) {
      if (pv->feature_enable(pv->user, f.package_id, f.id, on ? 1 : 0)) {
        if (cb->mods_changed) cb->mods_changed(cb->user_data);
        if (on) prompt_missing_mod_resources(m, f.package_id, f.id, 0);
      } else {
        const char *e = pv->error ? pv->error(pv->user) : nullptr;
        set_mod_error(m, e && *e ? e : t("The mod operation failed."));
      }
    }
    if (f.needs_attention) {
      ImGui::SameLine();
      ImGui::TextColored(col(th.bad), "!");
      if (f.status[0] && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.status);
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(f.name);
    if (f.package_name[0] || f.package_version[0]) {
      ImGui::SameLine();
      ImGui::TextColored(col(th.text_muted), "(%s %s)",
                         f.package_name[0] ? f.package_name : f.package_id, f.package_version);
    }
    if (on && f.option_count > 0 && pv->feature_option_get) {
      ImGui::Indent(24);
      for (int j = 0; j < f.option_count; j++) {
        RevozeLauncherCModOption o{};
        if (pv->feature_option_get(pv->user, f.package_id, f.id, j, &o))
          draw_mod_feature_option(m, f, o);
      }
      ImGui::Unindent(24);
    }
    ImGui::Separator();
    ImGui::PopID();
    ImGui::PopID();
  }
  if (drawn == 0) ImGui::TextColored(col(th.text_muted), "%s", t(empty));
  ImGui::EndChild();
}

// The download arrow (or the row's progress) at the right edge of a plan row.
void plan_row_action(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb,
                     const RevozeLauncherCNetplayModPlanEntry &e, int index, int progress, bool offer) {
  const float side = ImGui::GetTextLineHeight() + 4;
  const float right = ImGui::GetWindowContentRegionMax().x - side;
  ImGui::SameLine();
  if (ImGui::GetCursorPosX() < right) ImGui::SetCursorPosX(right);
  if (progress >= 0 && progress <= 99) {
    ImGui::ProgressBar(float(progress) / 100.0f, ImVec2(side, side), "");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip(t("Downloading… %d%%"), progress);
    return;
  }
  const ImVec2 a = ImGui::GetCursorScreenPos();
  bool hovered = false, clicked = false;
  if (offer) {
    clicked = ImGui::InvisibleButton("##get", ImVec2(side, side));
    hovered = ImGui::IsItemHovered();
  } else {
    ImGui::Dummy(ImVec2(side, side));
  }
  ImDrawList *dl = ImGui::GetWindowDrawList();
  if (hovered) dl->AddRectFilled(a, ImVec2(a.x + side, a.y + side), u32(th.accent, 0.14f), 0.2f * side);
  const ImU32 c = !offer ? u32(th.text_muted, 0.45f) : hovered ? u32(th.accent) : u32(th.text);
  const float lw = std::max(1.0f, 0.09f * side), cx = a.x + side * 0.5f;
  dl->AddLine(ImVec2(cx, a.y + side * 0.18f), ImVec2(cx, a.y + side * 0.58f), c, lw);
  dl->AddTriangleFilled(ImVec2(cx - side * 0.22f, a.y + side * 0.50f),
                        ImVec2(cx + side * 0.22f, a.y + side * 0.50f),
                        ImVec2(cx, a.y + side * 0.72f), c);
  dl->AddLine(ImVec2(a.x + side * 0.2f, a.y + side * 0.84f), ImVec2(a.x + side * 0.8f, a.y + side * 0.84f),
              c, lw);
  if (ImGui::IsItemHovered()) {
    char tip[224];
    if (!offer)
      snprintf(tip, sizeof tip, t("%s %s cannot be downloaded from the host in this build"), e.name,
               e.version);
    else if (e.installed)
      snprintf(tip, sizeof tip,
               t("Get %s %s from the host again (replaces your copy — use this if the mod is not "
                 "working)"),
               e.name, e.version);
    else
      snprintf(tip, sizeof tip, t("Download %s %s from the host"), e.name, e.version);
    ImGui::SetTooltip("%s", tip);
  }
  if (!clicked) return;
  const int r = cb->download_mod ? cb->download_mod(cb->user_data, index) : -1;
  char text[256];
  if (r == 0) {
    m->mod_status_text[0] = 0;
    return;
  }
  snprintf(text, sizeof text,
           r == -2 ? t("Already downloading — let it finish, then get %s.")
                   : t("Could not start the download for %s."),
           e.name);
  set_mod_error(m, text);
}

void guest_list(LauncherModel *m, const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb) {
  void *u = cb->user_data;
  const RevozeLauncherCModProvider *pv = m->mod_provider;
  wrapped(th.text_muted,
          t("The host picks this lobby's mods. You will run this set when the match starts."));
  ImGui::Spacing();
  const int plan = cb->lobby_mod_count ? cb->lobby_mod_count(u) : 0;
  const int missing = cb->missing_mod_count ? cb->missing_mod_count(u) : 0;
  const int progress = cb->mod_download_progress ? cb->mod_download_progress(u) : -1;
  const bool offer = !cb->can_download_mods || cb->can_download_mods(u);
  bool other_dump = false;
  ImGui::BeginChild("##lobby_plan_list", ImVec2(520, 260), true);
  for (int i = 0; i < plan && cb->lobby_mod_get; i++) {
    RevozeLauncherCNetplayModPlanEntry e{};
    if (!cb->lobby_mod_get(u, i, &e)) continue;
    e.package_id[sizeof e.package_id - 1] = 0;
    e.version[sizeof e.version - 1] = 0;
    e.name[sizeof e.name - 1] = 0;
    e.status[sizeof e.status - 1] = 0;
    e.host_runs[sizeof e.host_runs - 1] = 0;
    if (e.installed && !launcher_mod_package_listed(pv, e.package_id)) continue;
    if (!e.installed && strstr(e.status, "image")) other_dump = true;
    const int p = cb->mod_plan_progress ? cb->mod_plan_progress(u, i) : -1;
    ImGui::PushID(i);
    if (e.installed)
      ImGui::TextColored(col(th.good), "%s", t("OK"));
    else
      ImGui::TextColored(col(th.bad), "--");
    ImGui::SameLine();
    ImGui::TextUnformatted(e.name);
    std::string note = e.version;
    if (p == -2)
      note += std::string("  — ") + t("download failed");
    else if (e.status[0])
      note += std::string("  — ") + e.status;
    else if (!e.installed)
      note += std::string("  — ") + t("not installed");
    if (e.built_in) note += t("  [built-in]");
    ImGui::SameLine();
    ImGui::TextColored(col(th.text_muted), "%s", note.c_str());
    plan_row_action(m, th, cb, e, i, p, offer);
    if (e.host_runs[0]) {
      ImGui::Indent(24);
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 460);
      const char *s = e.host_runs;
      while (*s) {
        const char *nl = strchr(s, '\n');
        const int len = nl ? int(nl - s) : int(strlen(s));
        ImGui::TextColored(col(th.text_muted), t("host runs: %.*s"), len, s);
        s += len + (nl ? 1 : 0);
      }
      ImGui::PopTextWrapPos();
      ImGui::Unindent(24);
    }
    ImGui::Separator();
    ImGui::PopID();
  }
  if (plan == 0)
    ImGui::TextColored(col(th.text_muted), "%s", t("The host has not enabled any mods — vanilla match."));
  ImGui::EndChild();
  if (missing == 0 && plan > 0) {
    ImGui::Spacing();
    ImGui::TextColored(col(th.good), "%s", t("You have every mod this lobby needs."));
  }
  if (missing > 0) {
    char text[400];
    snprintf(text, sizeof text, t("%d mod(s) unavailable. The match cannot start until they are."),
             missing);
    wrapped(th.bad, text);
    if (other_dump)
      wrapped(th.bad, t("One or more mods target a different dump of this game than yours. "
                        "Downloading will not help — the host and you need the same disc image."));
    if (offer) {
      snprintf(text, sizeof text,
               t("Download All fetches the %d missing mod(s) one after another; the arrow beside a "
                 "row fetches just that one. Downloading runs the host's code on your machine — "
                 "only accept mods from a host you trust."),
               missing);
      wrapped(th.text_muted, text);
      if (progress >= 0 && progress <= 99) {
        ImGui::ProgressBar(float(progress) / 100.0f, ImVec2(320, 0));
        ImGui::SameLine();
        if (ImGui::Button(t("Cancel"), ImVec2(100, 0)) && cb->cancel_mod_download)
          cb->cancel_mod_download(u);
      } else if (ImGui::Button(t(missing == 1 ? "Download" : "Download All"), ImVec2(200, 0))) {
        if (cb->download_missing_mods && cb->download_missing_mods(u) == 0)
          m->mod_status_text[0] = 0;
        else
          set_mod_error(m, t("The download did not start. Leave and re-join to be offered these "
                             "mods, or install them yourself."));
      }
    } else {
      wrapped(th.text_muted,
              t("This build cannot download mods from the host yet. Install them yourself to play. "
                "You can stay in the lobby — the match simply will not start until every player "
                "has them."));
    }
    char err[256] = {};
    if (cb->transfer_error && cb->transfer_error(u, err, sizeof err) && err[0]) {
      err[sizeof err - 1] = 0;
      snprintf(text, sizeof text, t("Transfer failed: %s"), err);
      wrapped(th.bad, text);
    }
  }
}
}  // namespace

void draw_lobby_mods_modal(LauncherModel *m, const LauncherTheme &th,
                           const RevozeLauncherCNetplayCallbacks *cb, bool host) {
  if (!m->mod_provider) return;
  const char *title = "Lobby Mods";
  if (!g_picker.open && modal_slot_free(title)) ImGui::OpenPopup(title);
  bool open = true;
  if (!ImGui::BeginPopupModal(title, &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    if (!open) g_lobby.mods_open = false;
    return;
  }
  if (host)
    host_list(m, th, cb);
  else
    guest_list(m, th, cb);
  if (m->mod_status_text[0]) wrapped(th.bad, m->mod_status_text);
  ImGui::Spacing();
  if (ImGui::Button(t("Close"), ImVec2(120, 0))) {
    g_lobby.mods_open = false;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void draw_lobby_mod_files_popup(LauncherModel *m, const LauncherTheme &th,
                                const RevozeLauncherCNetplayCallbacks *cb, bool host) {
  const std::vector<LobbyMissingFile> list = lobby_local_missing_files(m, cb);
  std::string signature;
  for (const LobbyMissingFile &f : list)
    signature += f.package_id + "/" + f.feature_id + "/" + f.resource.id + ";";
  if (signature.size() > g_lobby.files_seen.size()) g_lobby.files_open = true;
  if (signature != g_lobby.files_seen) g_lobby.files_seen = signature;
  if (list.empty()) g_lobby.files_open = false;
  const char *title = "Mod files needed";
  if (g_lobby.files_open && !g_picker.open && modal_slot_free(title)) ImGui::OpenPopup(title);
  if (!ImGui::BeginPopupModal(title, &g_lobby.files_open, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (!g_lobby.files_open) {
    ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return;
  }
  wrapped(th.text, t(host ? "Mods enabled for this lobby use files from your own copy of other "
                            "games. Select them before you start the match."
                          : "The host enabled mods that use files from your own copy of other "
                            "games. Select them so the match can start."));
  ImGui::Spacing();
  for (const LobbyMissingFile &f : list) {
    const RevozeLauncherCModResource &r = f.resource;
    const std::string id = f.package_id + "/" + f.feature_id + "/" + r.id;
    ImGui::PushID(id.c_str());
    ImGui::Separator();
    ImGui::TextUnformatted(r.label);
    ImGui::SameLine();
    ImGui::TextColored(col(th.text_muted), "(%s)", f.package_name.c_str());
    if (r.description[0]) wrapped(th.text_muted, r.description);
    wrapped(th.bad, r.status[0] ? r.status : t("Not selected"));
    if (ImGui::Button(t(r.path[0] ? "Change file" : "Select file")))
      pick_mod_feature_resource(m, f.package_id.c_str(), f.feature_id.c_str(), r, nullptr);
    ImGui::PopID();
  }
  ImGui::Separator();
  ImGui::Spacing();
  if (ImGui::Button(t("Later"), ImVec2(120, 0))) {
    g_lobby.files_open = false;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}
