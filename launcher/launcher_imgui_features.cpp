#include "launcher/launcher_imgui_features.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_resources.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

namespace {
const char *t(const char *text) {
  return launcher_i18n_text(text);
}

constexpr const char *kExperimentalText =
    "Works, but has not been validated on this game. Expect rough edges, and turn it off if "
    "something looks wrong.";
constexpr const char *kDeveloperText =
    "A work-in-progress instrument rather than a player feature. Released builds do not include "
    "it -- you are seeing it because this is a local build.";

// Switches every enabled, listed feature off, or none of them: the first
// refusal switches the ones already done back on.
void disable_all(LauncherModel *m) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  if (!p->feature_count || !p->feature_get || !p->feature_enable) return;
  const int n = p->feature_count(p->user);
  std::vector<RevozeLauncherCModFeature> snapshot(size_t(n > 0 ? n : 0));
  for (int i = 0; i < n; i++) {
    memset(&snapshot[size_t(i)], 0, sizeof snapshot[size_t(i)]);
    if (!p->feature_get(p->user, i, &snapshot[size_t(i)])) {
      mod_failure_report(m);
      return;
    }
  }
  std::vector<const RevozeLauncherCModFeature *> done;
  for (const RevozeLauncherCModFeature &f : snapshot) {
    if (!f.enabled || launcher_mod_feature_concealed(p, &f)) continue;
    if (p->feature_enable(p->user, f.package_id, f.id, 0)) {
      done.push_back(&f);
      continue;
    }
    const char *e = p->error ? p->error(p->user) : nullptr;
    const std::string reason = e ? std::string(e).substr(0, 255) : "";
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      p->feature_enable(p->user, (*it)->package_id, (*it)->id, 1);
    if (!reason.empty())
      mod_set_status(m, reason.c_str());
    else
      mod_failure_report(m);
    return;
  }
  mod_bios_recheck(m);
  mod_set_status(m, "All mod features disabled. Changes apply on PLAY.");
}

void tier_tooltip(int tier) {
  ImGui::SetTooltip("%s\n%s", t(tier == 1 ? "EXPERIMENTAL" : "DEVELOPER"),
                    t(tier == 1 ? kExperimentalText : kDeveloperText));
}

void draw_row(LauncherModel *m, const LauncherTheme &theme, const ModFeatureListItem &item) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  const RevozeLauncherCModFeature &f = item.feature;
  ImGui::PushID(f.package_id);
  ImGui::PushID(f.id);
  bool on = f.enabled != 0;
  if (ImGui::Checkbox("##enabled", &on)) {
    if (!p->feature_enable(p->user, f.package_id, f.id, on ? 1 : 0))
      mod_failure_report(m);
    else if (on)
      prompt_missing_mod_resources(m, f.package_id, f.id, 0);
    mod_bios_recheck(m);
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s %s", t(f.enabled ? "Disable" : "Enable"), f.name);
  if (f.needs_attention) {
    ImGui::SameLine();
    ImGui::TextColored(theme_color(theme.bad), "!");
    if (f.status[0] && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.status);
  }
  const int tier = mod_feature_tier(f);
  if (tier == 1 || tier == 2) {
    ImGui::SameLine();
    ImGui::TextColored(theme_color(tier == 1 ? theme.bad : theme.heading), "%s",
                       t(tier == 1 ? "EXP" : "DEV"));
    if (ImGui::IsItemHovered()) tier_tooltip(tier);
  }
  ImGui::SameLine();
  char label[320];
  snprintf(label, sizeof label, "%s\n%s%s%s", f.name,
           f.package_name[0] ? f.package_name : f.package_id, f.package_version[0] ? "  " : "",
           f.package_version);
  if (ImGui::Selectable(label, item.index == m->selected_mod_feature, 0, ImVec2(0, 44)))
    m->selected_mod_feature = item.index;
  ImGui::PopID();
  ImGui::PopID();
}

void draw_detail(LauncherModel *m, const LauncherTheme &theme, bool any_listed) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  RevozeLauncherCModFeature f;
  memset(&f, 0, sizeof f);
  if (!any_listed || !p->feature_get(p->user, m->selected_mod_feature, &f) ||
      !launcher_mod_feature_listed(p, &f)) {
    ImGui::TextColored(theme_color(theme.text_muted), "%s",
                       t("Install or select a feature to configure it."));
    return;
  }
  const int tier = mod_feature_tier(f);
  ImGui::TextColored(theme_color(theme.heading), "%s", f.name);
  if (tier == 1 || tier == 2) {
    ImGui::SameLine();
    ImGui::TextColored(theme_color(tier == 1 ? theme.bad : theme.heading), "%s",
                       t(tier == 1 ? "EXPERIMENTAL" : "DEVELOPER"));
  }
  if (f.group[0]) {
    ImGui::SameLine();
    ImGui::TextColored(theme_color(theme.text_muted), "%s", f.group);
  }
  ImGui::TextColored(theme_color(theme.text_muted), "%s %s%s%s", t("From"),
                     f.package_name[0] ? f.package_name : f.package_id,
                     f.package_version[0] ? " " : "", f.package_version);
  if (f.author[0]) draw_linkified_mod_author(f.author, f.author_links, f.author_link_count, theme);
  if (f.source_address[0]) {
    ImGui::TextColored(theme_color(theme.text_muted), "%s", t("Source: "));
    ImGui::SameLine(0, 0);
    mod_pages_draw_link(f.source_label[0] ? f.source_label : t("Project page"), f.source_address);
  }
  if (tier == 1 || tier == 2) {
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(tier == 1 ? theme.bad : theme.heading));
    ImGui::TextWrapped("%s", t(tier == 1 ? kExperimentalText : kDeveloperText));
    ImGui::PopStyleColor();
    ImGui::Spacing();
  }
  if (f.description[0]) {
    ImGui::TextWrapped("%s", f.description);
    ImGui::Spacing();
  }
  if (mod_feature_camera_input(f)) {
    ImGui::Separator();
    ImGui::Spacing();
    ImGui::TextColored(theme_color(theme.accent), "%s", t("3D camera controls"));
    if (f.enabled) {
      ImGui::TextWrapped("%s", t("This mod adds live camera input. Review the current "
                                 "right-stick and keyboard bindings before playing."));
      if (ImGui::Button(t("Review Camera Bindings"))) launcher_model_open_config(m, 0);
    } else {
      ImGui::TextWrapped(
          "%s", t("Enable this feature to expose its camera bindings on the Controller page."));
    }
    ImGui::Spacing();
  }
  draw_mod_feature_files(m, theme, f);
  if (f.status[0]) {
    ImGui::Spacing();
    ImGui::TextColored(theme_color(f.needs_attention ? theme.bad : theme.text_muted), "%s",
                       f.status);
  }
  if (p->diagnostic_count && p->diagnostic_get) {
    const int n = p->diagnostic_count(p->user, f.package_id, f.id);
    if (n > 0) {
      ImGui::Spacing();
      ImGui::TextColored(theme_color(theme.accent), "Validation");
      ImGui::Separator();
      for (int i = 0; i < n; i++) {
        RevozeLauncherCModDiagnostic d;
        memset(&d, 0, sizeof d);
        if (!p->diagnostic_get(p->user, f.package_id, f.id, i, &d)) continue;
        ImGui::PushID(i);
        ImGui::PushStyleColor(ImGuiCol_Text,
                              theme_color(d.severity == 2 ? theme.bad : theme.text_muted));
        ImGui::TextWrapped("%s", d.message);
        ImGui::PopStyleColor();
        if (d.subject[0])
          ImGui::TextColored(theme_color(theme.text_muted), "Resource: %s", d.subject);
        if (d.related_feature_id[0])
          ImGui::TextColored(theme_color(theme.text_muted), "Also involved: %s%s%s",
                             d.related_package_id, d.related_package_id[0] ? " / " : "",
                             d.related_feature_id);
        ImGui::PopID();
      }
    }
  }
  if (f.option_count > 0) {
    ImGui::Spacing();
    ImGui::Separator();
    std::string group;
    for (int i = 0; i < f.option_count; i++) {
      RevozeLauncherCModOption o;
      memset(&o, 0, sizeof o);
      if (!p->feature_option_get(p->user, f.package_id, f.id, i, &o)) continue;
      if (group != o.group) {
        group = o.group;
        ImGui::Spacing();
        ImGui::TextColored(theme_color(theme.accent), "%s",
                           o.group[0] ? o.group : t("Configuration"));
        ImGui::Separator();
      }
      draw_mod_feature_option(m, f, o);
    }
  }
}
}  // namespace

bool mod_provider_feature_mode(const LauncherModel *m) {
  const RevozeLauncherCModProvider *p = m ? m->mod_provider : nullptr;
  return p && p->feature_count && p->feature_get && p->feature_option_get && p->feature_enable &&
         p->feature_set_option;
}

const char *mod_archive_extension(const LauncherModel *m) {
  const RevozeLauncherCModProvider *p = m ? m->mod_provider : nullptr;
  const bool own = p && p->archive_extension && p->archive_extension[0] &&
                   p->archive_description && p->archive_description[0];
  return own ? p->archive_extension : ".sorvexmod";
}

const char *mod_archive_description(const LauncherModel *m) {
  const RevozeLauncherCModProvider *p = m ? m->mod_provider : nullptr;
  const bool own = p && p->archive_extension && p->archive_extension[0] &&
                   p->archive_description && p->archive_description[0];
  return own ? p->archive_description : "SorvexRevoze mod package (.sorvexmod)";
}

void draw_mod_features(LauncherModel *m, const LauncherTheme &theme) {
  if (!mod_provider_feature_mode(m)) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  const int n = p->feature_count(p->user);

  char install[96];
  snprintf(install, sizeof install, "Install %s", mod_archive_extension(m));
  if (ImGui::Button(install))
    mod_pages_pick(m, 0, t("Install Mod Package"), {std::string("*") + mod_archive_extension(m)},
                   mod_archive_description(m),
                   [m](const char *path) { mod_install_completion(m, path, true); });
  ImGui::SameLine();
  if (ImGui::Button(t("Disable all"))) disable_all(m);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", t("Disable every installed mod feature"));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(300);
  ImGui::InputTextWithHint("##mod_search", t("Search features, groups, packages..."),
                           m->mod_search, sizeof m->mod_search);
  if (m->mod_status_text[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme.bad));
    ImGui::TextWrapped("%s", m->mod_status_text);
    ImGui::PopStyleColor();
  }
  ImGui::Spacing();

  // The list of this frame.
  if (n < 1)
    m->selected_mod_feature = 0;
  else if (m->selected_mod_feature >= n)
    m->selected_mod_feature = n - 1;
  std::vector<ModFeatureListItem> rows;
  rows.reserve(size_t(n > 0 ? n : 0));
  int listed = 0, first_listed = -1;
  bool selected_listed = false;
  for (int i = 0; i < n; i++) {
    ModFeatureListItem item;
    memset(&item, 0, sizeof item);
    item.index = i;
    if (!p->feature_get(p->user, i, &item.feature) ||
        !launcher_mod_feature_listed(p, &item.feature))
      continue;
    listed++;
    if (first_listed < 0) first_listed = i;
    if (i == m->selected_mod_feature) selected_listed = true;
    if (mod_feature_text_matches(m->mod_search, item.feature)) rows.push_back(item);
  }
  std::stable_sort(rows.begin(), rows.end(), mod_feature_less);
  if (listed > 0 && !selected_listed)
    m->selected_mod_feature = rows.empty() ? first_listed : rows.front().index;

  ImGui::BeginChild("##mod_feature_list", ImVec2(330, 0), true);
  const bool searching = m->mod_search[0] != 0;
  for (size_t r = 0; r < rows.size();) {
    const char *group = rows[r].feature.group;
    size_t end = r;
    while (end < rows.size() && !strcmp(rows[end].feature.group, group)) end++;
    ImGui::PushID(group[0] ? group : "##general");
    ImGui::SetNextItemOpen(true, searching ? ImGuiCond_Always : ImGuiCond_Once);
    std::string header = std::string(group[0] ? group : t("General")) + "###section";
    if (ImGui::CollapsingHeader(header.c_str()))
      for (size_t i = r; i < end; i++) draw_row(m, theme, rows[i]);
    ImGui::PopID();
    r = end;
  }
  if (rows.empty())
    ImGui::TextColored(theme_color(theme.text_muted), "%s",
                       t(listed > 0 ? "No matching features." : "No mod features installed."));
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChild("##mod_feature_detail", ImVec2(0, 0), true);
  draw_detail(m, theme, listed > 0);
  ImGui::EndChild();
}
