#include "launcher/launcher_imgui_resources.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_files.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

namespace {
bool resource_slots(const RevozeLauncherCModProvider *p) {
  return p && p->feature_resource_count && p->feature_resource_get && p->feature_resource_set_path;
}

bool folder_kind(const RevozeLauncherCModResource &r) {
  return !strcmp(r.format, "directory") || !strcmp(r.format, "folder");
}

void set_status_fmt(LauncherModel *m, const char *format, const char *arg) {
  char text[512];
  snprintf(text, sizeof text, format, arg);
  mod_set_status(m, text);
}
}  // namespace

void pick_mod_feature_resource(LauncherModel *m, const char *package_id, const char *feature_id,
                               const RevozeLauncherCModResource &r,
                               ModResourceCompletion completion) {
  if (!m || !m->mod_provider || !m->mod_provider->feature_resource_set_path) return;
  std::vector<std::string> patterns;
  std::string piece;
  for (const char *c = r.file_patterns;; c++) {
    if (*c == ',' || !*c) {
      if (!piece.empty()) patterns.push_back(piece);
      piece.clear();
      if (!*c) break;
    } else {
      piece += *c;
    }
  }
  const RevozeLauncherCModProvider *provider = m->mod_provider;
  auto done = [m, provider, pkg = std::string(package_id ? package_id : ""),
               feat = std::string(feature_id ? feature_id : ""), res = std::string(r.id),
               label = std::string(r.label),
               completion = std::move(completion)](const char *path) {
    bool accepted = false;
    if (path) {
      if (provider->feature_resource_set_path(provider->user, pkg.c_str(), feat.c_str(),
                                              res.c_str(), path)) {
        set_status_fmt(m, "%s verified. Changes apply on PLAY.", label.c_str());
        accepted = true;
      } else {
        mod_failure_report(m);
      }
    }
    if (completion) completion(path, accepted);
  };
  if (folder_kind(r))
    mod_pages_pick(m, 2, r.label, {}, nullptr, std::move(done));
  else
    mod_pages_pick(m, 0, r.label, std::move(patterns),
                   r.file_description[0] ? r.file_description : nullptr, std::move(done));
}

void prompt_missing_mod_resources(LauncherModel *m, const char *package_id,
                                  const char *feature_id, int start_index) {
  if (!m || !resource_slots(m->mod_provider) || !package_id || !feature_id) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  const int n = p->feature_resource_count(p->user, package_id, feature_id);
  for (int i = start_index < 0 ? 0 : start_index; i < n; i++) {
    RevozeLauncherCModResource r;
    memset(&r, 0, sizeof r);
    if (!p->feature_resource_get(p->user, package_id, feature_id, i, &r)) continue;
    if (!r.required || r.path[0]) continue;
    pick_mod_feature_resource(
        m, package_id, feature_id, r,
        [m, pkg = std::string(package_id), feat = std::string(feature_id), next = i + 1,
         label = std::string(r.label)](const char *path, bool accepted) {
          if (accepted)
            prompt_missing_mod_resources(m, pkg.c_str(), feat.c_str(), next);
          else if (!path)
            set_status_fmt(m, "%s not selected. Select it under Files before PLAY.",
                           label.c_str());
        });
    return;
  }
}

bool mod_feature_has_files(const LauncherModel *m, const RevozeLauncherCModFeature &f) {
  if (!m || !resource_slots(m->mod_provider)) return false;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  return p->feature_resource_count(p->user, f.package_id, f.id) > 0;
}

void draw_mod_feature_files(LauncherModel *m, const LauncherTheme &theme,
                            const RevozeLauncherCModFeature &f) {
  if (!mod_feature_has_files(m, f)) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  ImGui::Spacing();
  ImGui::Separator();
  ImGui::Spacing();
  ImGui::TextColored(theme_color(theme.accent), "%s", launcher_i18n_text("Files"));
  const int n = p->feature_resource_count(p->user, f.package_id, f.id);
  for (int i = 0; i < n; i++) {
    RevozeLauncherCModResource r;
    memset(&r, 0, sizeof r);
    if (!p->feature_resource_get(p->user, f.package_id, f.id, i, &r)) continue;
    ImGui::PushID(r.id);
    if (r.required)
      ImGui::TextUnformatted(r.label);
    else
      ImGui::Text("%s %s", r.label, launcher_i18n_text("(optional)"));
    if (r.description[0]) ImGui::TextWrapped("%s", r.description);
    const LauncherColor &status_colour = r.valid                   ? theme.heading
                                         : r.required || r.path[0] ? theme.bad
                                                                   : theme.text_muted;
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(status_colour));
    ImGui::TextWrapped("%s", r.status[0] ? r.status : launcher_i18n_text("Not selected"));
    ImGui::PopStyleColor();
    if (r.path[0]) {
      ImGui::TextColored(theme_color(theme.text_muted), "%s", lm_file_name_part(r.path));
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", r.path);
    }
    const bool folder = folder_kind(r);
    const char *button = folder ? (r.path[0] ? "Change folder" : "Select folder")
                                : (r.path[0] ? "Change file" : "Select file");
    if (ImGui::Button(launcher_i18n_text(button)))
      pick_mod_feature_resource(m, f.package_id, f.id, r, nullptr);
    if (!r.required && r.path[0]) {
      ImGui::SameLine();
      if (ImGui::Button(launcher_i18n_text("Clear selection"))) {
        if (p->feature_resource_set_path(p->user, f.package_id, f.id, r.id, ""))
          set_status_fmt(m, "%s selection cleared. Changes apply on PLAY.", r.label);
        else
          mod_failure_report(m);
      }
    }
    if (folder && r.path[0]) {
      ImGui::SameLine();
      if (ImGui::Button(launcher_i18n_text("Open folder"))) {
        std::string url, reason;
        if (launcher_directory_url(r.path, url, reason)) {
          if (mod_pages_open_url(url.c_str(), &reason))
            set_status_fmt(m, "%s opened.", r.label);
          else if (reason.empty())
            reason = "The system folder opener failed.";
        }
        if (!reason.empty()) set_status_fmt(m, "Could not open folder: %s", reason.c_str());
      }
    }
    ImGui::Spacing();
    ImGui::PopID();
  }
}
