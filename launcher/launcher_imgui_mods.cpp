#include "launcher/launcher_imgui_mods.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_features.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

namespace {
const char *t(const char *text) {
  return launcher_i18n_text(text);
}

bool get_package(const RevozeLauncherCModProvider *p, int index, RevozeLauncherCModPackage &out) {
  memset(&out, 0, sizeof out);
  return p->package_get(p->user, index, &out) != 0;
}

// The choice editor of a package option.
bool package_choice(const RevozeLauncherCModProvider *p, const RevozeLauncherCModPackage &pkg,
                    const RevozeLauncherCModOption &o, char value[128]) {
  ImGui::TextUnformatted(o.label);
  ImGui::SameLine(260);
  ImGui::SetNextItemWidth(230);
  std::vector<RevozeLauncherCModChoice> choices;
  for (int i = 0; i < o.choice_count && p->choice_get; i++) {
    RevozeLauncherCModChoice c;
    memset(&c, 0, sizeof c);
    if (p->choice_get(p->user, pkg.id, o.id, i, &c)) choices.push_back(c);
  }
  const char *preview = o.value;
  for (const RevozeLauncherCModChoice &c : choices)
    if (!strcmp(c.value, o.value)) {
      preview = c.label[0] ? c.label : c.value;
      break;
    }
  bool changed = false;
  if (ImGui::BeginCombo("##choice", preview)) {
    for (size_t i = 0; i < choices.size(); i++) {
      ImGui::PushID(int(i));
      const bool current = !strcmp(choices[i].value, o.value);
      if (ImGui::Selectable(choices[i].label, current)) {
        launcher_copy_text(value, 128, choices[i].value);
        changed = true;
      }
      if (current) ImGui::SetItemDefaultFocus();
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  return changed;
}

void draw_options(LauncherModel *m, const LauncherTheme &theme,
                  const RevozeLauncherCModPackage &pkg) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  if (!p->option_get) return;
  std::string group;
  for (int i = 0; i < pkg.option_count; i++) {
    RevozeLauncherCModOption o;
    memset(&o, 0, sizeof o);
    if (!p->option_get(p->user, pkg.id, i, &o)) continue;
    if (m->mod_search[0]) {
      RevozeLauncherCModPackage probe = pkg;
      launcher_copy_text(probe.name, sizeof probe.name, o.label);
      const std::string desc = std::string(o.description) + " " + o.group;
      launcher_copy_text(probe.description, sizeof probe.description, desc.c_str());
      if (!mod_text_matches(m->mod_search, probe)) continue;
    }
    if (group != o.group) {
      group = o.group;
      ImGui::Spacing();
      ImGui::TextColored(theme_color(theme.accent), "%s", o.group[0] ? o.group : "General");
      ImGui::Separator();
    }
    ImGui::PushID(o.id);
    char value[128];
    launcher_copy_text(value, sizeof value, o.value);
    bool changed = false;
    if (o.type == 0) {
      bool on = !strcmp(o.value, "true");
      if (ImGui::Checkbox(o.label, &on)) {
        launcher_copy_text(value, sizeof value, on ? "true" : "false");
        changed = true;
      }
    } else if (o.type == 1) {
      changed = package_choice(p, pkg, o, value);
    } else if (o.type == 3) {
      changed = draw_mod_text_option(o, value);
    } else {
      changed = draw_mod_integer_option(o, value);
    }
    if (o.description[0] && ImGui::IsItemHovered()) {
      ImGui::BeginTooltip();
      ImGui::PushTextWrapPos(420);
      ImGui::TextUnformatted(o.description);
      ImGui::PopTextWrapPos();
      ImGui::EndTooltip();
    }
    if (changed) {
      if (!p->set_option || !p->set_option(p->user, pkg.id, o.id, value)) mod_failure_report(m);
      mod_bios_recheck(m);
    }
    ImGui::PopID();
  }
}

void draw_detail(LauncherModel *m, const LauncherTheme &theme, bool feature_mode) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  RevozeLauncherCModPackage pkg;
  if (!get_package(p, m->selected_mod_package, pkg) || !launcher_mod_package_listed(p, pkg.id)) {
    ImGui::TextColored(theme_color(theme.text_muted), "%s",
                       "Install or select a package to configure it.");
    return;
  }
  ImGui::TextColored(theme_color(theme.heading), "%s", pkg.name);
  ImGui::SameLine();
  ImGui::TextColored(theme_color(theme.text_muted), "%s", pkg.version);
  if (pkg.author[0])
    draw_linkified_mod_author(pkg.author, pkg.author_links, pkg.author_link_count, theme);
  if (pkg.description[0]) ImGui::TextWrapped("%s", pkg.description);
  if (pkg.source_address[0]) {
    ImGui::TextColored(theme_color(theme.text_muted), "Source: ");
    ImGui::SameLine(0, 0);
    mod_pages_draw_link(pkg.source_label[0] ? pkg.source_label : "Project page",
                        pkg.source_address);
  }
  if (pkg.license[0]) ImGui::TextColored(theme_color(theme.text_muted), "License: %s", pkg.license);
  ImGui::Spacing();
  if (!feature_mode) {
    bool on = pkg.enabled != 0;
    if (ImGui::Checkbox(t("Enabled"), &on)) {
      if (!p->enable || !p->enable(p->user, pkg.id, on ? 1 : 0)) mod_failure_report(m);
      mod_bios_recheck(m);
    }
  }
  if (p->version_count && p->version_get && p->select) {
    const int versions = p->version_count(p->user, pkg.id);
    if (versions > 1) {
      ImGui::SameLine();
      ImGui::SetNextItemWidth(170);
      if (ImGui::BeginCombo("##mod_version", pkg.version)) {
        for (int i = 0; i < versions; i++) {
          RevozeLauncherCModVersion v;
          memset(&v, 0, sizeof v);
          if (!p->version_get(p->user, pkg.id, i, &v)) continue;
          ImGui::PushID(i);
          if (ImGui::Selectable(v.version, v.selected != 0) &&
              !p->select(p->user, pkg.id, v.version))
            mod_failure_report(m);
          if (v.selected) ImGui::SetItemDefaultFocus();
          ImGui::PopID();
        }
        ImGui::EndCombo();
      }
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Select an installed version (rollback)");
    }
  }
  if (pkg.removable) {
    ImGui::SameLine();
    if (ImGui::Button("Remove")) ImGui::OpenPopup("Remove mod package?");
    if (ImGui::BeginPopupModal("Remove mod package?", nullptr,
                               ImGuiWindowFlags_AlwaysAutoResize)) {
      ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30);
      ImGui::TextWrapped("Remove %s %s from this installation?", pkg.name, pkg.version);
      ImGui::PopTextWrapPos();
      if (ImGui::Button(t("Cancel"), ImVec2(110, 0))) ImGui::CloseCurrentPopup();
      ImGui::SameLine();
      if (ImGui::Button("Remove", ImVec2(110, 0))) {
        if (p->remove && p->remove(p->user, pkg.id, pkg.version)) {
          if (m->selected_mod_package > 0) m->selected_mod_package--;
        } else {
          mod_failure_report(m);
        }
        ImGui::CloseCurrentPopup();
      }
      ImGui::EndPopup();
    }
  }
  ImGui::Separator();
  if (!feature_mode && pkg.option_count > 0) draw_options(m, theme, pkg);
}
}  // namespace

void draw_mod_packages(LauncherModel *m, const LauncherTheme &theme) {
  if (!m || !m->mod_provider || !m->mod_provider->package_count || !m->mod_provider->package_get)
    return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  const bool feature_mode = mod_provider_feature_mode(m);

  char install[96];
  snprintf(install, sizeof install, "%s %s", t("Install"), mod_archive_extension(m));
  if (ImGui::Button(install))
    mod_pages_pick(m, 0, t("Install Mod Package"), {std::string("*") + mod_archive_extension(m)},
                   mod_archive_description(m),
                   [m](const char *path) { mod_install_completion(m, path, false); });
  ImGui::SameLine();
  ImGui::SetNextItemWidth(300);
  ImGui::InputTextWithHint("##mod_search", "Search mods and options...", m->mod_search,
                           sizeof m->mod_search);
  if (m->mod_status_text[0]) {
    ImGui::SameLine();
    ImGui::TextColored(theme_color(theme.bad), "%s", m->mod_status_text);
  }
  ImGui::Spacing();

  ImGui::BeginChild("##mod_list", ImVec2(300, 0), true);
  const int n = p->package_count(p->user);
  int first_listed = -1, drawn = 0;
  bool selected_listed = false;
  for (int i = 0; i < n; i++) {
    RevozeLauncherCModPackage pkg;
    if (!get_package(p, i, pkg) || !launcher_mod_package_listed(p, pkg.id)) continue;
    if (first_listed < 0) first_listed = i;
    if (i == m->selected_mod_package) selected_listed = true;
    if (!mod_text_matches(m->mod_search, pkg)) continue;
    drawn++;
    ImGui::PushID(i);
    char label[196];
    if (feature_mode)
      snprintf(label, sizeof label, "%s\n%s", pkg.name, pkg.version);
    else
      snprintf(label, sizeof label, "%s\n%s  %s", pkg.name, pkg.version,
               pkg.enabled ? "[enabled]" : "[disabled]");
    if (ImGui::Selectable(label, i == m->selected_mod_package, 0, ImVec2(0, 52)))
      m->selected_mod_package = i;
    if (pkg.needs_attention) ImGui::TextColored(theme_color(theme.bad), "%s", pkg.status);
    ImGui::PopID();
  }
  if (drawn == 0) ImGui::TextColored(theme_color(theme.text_muted), "No matching packages.");
  if (first_listed >= 0 && !selected_listed) m->selected_mod_package = first_listed;
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChild("##mod_detail", ImVec2(0, 0), true);
  draw_detail(m, theme, feature_mode);
  ImGui::EndChild();
}
