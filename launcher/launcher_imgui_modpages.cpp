#include "launcher/launcher_imgui_modpages.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

namespace {
ModPickHook s_pick_hook;

// The launcher's picker: the desktop dialog, or the built-in browser.
void default_pick(LauncherModel *model, int kind, const char *title,
                  std::vector<std::string> patterns, const char *filter_label,
                  ModPickCallback callback) {
  if (kind == 2)
    ui_pick_folder(model, title ? title : "", std::move(callback));
  else
    ui_pick_file(model, title, std::move(patterns), filter_label, std::move(callback));
}
ModUrlHook s_url_hook;

// Integer fields keep their number between frames, keyed by the field's ID,
// with the option text the number was last taken from.
struct IntegerEdit {
  int64_t value = 0;
  std::string source;
};
std::unordered_map<ImGuiID, IntegerEdit> s_integer_edits;
// The one text field being typed in and its buffer.
char s_text_edit[128];
ImGuiID s_text_owner = 0;

std::string lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return s;
}

bool haystack_matches(const char *query, const std::string &haystack) {
  if (!query || !query[0]) return true;
  return lower(haystack).find(lower(query)) != std::string::npos;
}

// The label column of an option row, then the control at x = 260, 230 wide.
void option_label(const RevozeLauncherCModOption &o) {
  ImGui::TextUnformatted(o.label);
  ImGui::SameLine(260);
  ImGui::SetNextItemWidth(230);
}

}  // namespace

// The label in the active-button colour, underlined while hovered; the item
// takes the label as its ID.
void mod_pages_draw_link(const char *label, const char *url) {
  if (!label || !label[0]) return;
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::CalcTextSize(label, nullptr, true);
  const bool clicked = ImGui::InvisibleButton(label, size);
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_ButtonActive);
  ImDrawList *draw = ImGui::GetWindowDrawList();
  draw->AddText(pos, colour, label, ImGui::FindRenderedTextEnd(label));
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    draw->AddLine(ImVec2(pos.x, pos.y + size.y), ImVec2(pos.x + size.x, pos.y + size.y), colour);
    ImGui::SetTooltip("%s", url);
  }
  if (clicked) mod_pages_open_url(url, nullptr);
}

int mod_feature_camera_input(const RevozeLauncherCModFeature &f) {
  return f.reserved0;
}

int mod_feature_tier(const RevozeLauncherCModFeature &f) {
  return f.reserved1;
}

int mod_option_locked(const RevozeLauncherCModOption &o) {
  return o.zero1;
}

const char *mod_author_link_name(const char (&link)[320]) {
  return link;  // 64 bytes of name, NUL-terminated
}

const char *mod_author_link_url(const char (&link)[320]) {
  return link + 64;  // 256 bytes of address
}

bool mod_text_matches(const char *query, const RevozeLauncherCModPackage &p) {
  if (!query || !query[0]) return true;
  return haystack_matches(query, std::string(p.name) + " " + p.id + " " + p.author + " " +
                                     p.description);
}

bool mod_feature_text_matches(const char *query, const RevozeLauncherCModFeature &f) {
  if (!query || !query[0]) return true;
  std::string h = std::string(f.name) + " " + f.id + " " + f.group + " " + f.author + " " +
                  f.description + " " + f.package_name + " " + f.package_id + " " + f.status;
  const int tier = mod_feature_tier(f);
  if (tier == 1) h += std::string(" ") + launcher_i18n_text("EXPERIMENTAL");
  if (tier == 2) h += std::string(" ") + launcher_i18n_text("DEVELOPER");
  return haystack_matches(query, h);
}

bool mod_feature_less(const ModFeatureListItem &a, const ModFeatureListItem &b) {
  int c = strcmp(a.feature.group, b.feature.group);
  if (!c) c = strcmp(a.feature.name, b.feature.name);
  if (!c) c = strcmp(a.feature.package_id, b.feature.package_id);
  if (!c) c = strcmp(a.feature.id, b.feature.id);
  return c < 0;
}

void mod_set_status(LauncherModel *m, const char *text) {
  launcher_copy_text(m->mod_status_text, sizeof m->mod_status_text, text);
}

void mod_failure_report(LauncherModel *m) {
  if (!m) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  const char *e = p && p->error ? p->error(p->user) : nullptr;
  mod_set_status(m, e && e[0] ? e : "The mod operation failed.");
}

void mod_bios_recheck(LauncherModel *) {
  // Only consoles that boot through a BIOS image re-check it after a mod
  // change; this console has none, and the model keeps no BIOS file to check.
}

void mod_install_completion(LauncherModel *m, const char *path, bool translate) {
  if (!m || !path) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  if (p && p->install && p->install(p->user, path)) {
    const char *ok = "Package installed. Changes apply when you press PLAY.";
    mod_set_status(m, translate ? launcher_i18n_text(ok) : ok);
  } else {
    mod_failure_report(m);
  }
}

bool mod_commit_launch(LauncherModel *m) {
  if (!m) return true;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  if (p && p->commit && !p->commit(p->user, launcher_model_effective_rom_path(m))) {
    mod_failure_report(m);
    return false;
  }
  if (m->bios_required && m->bios_check_cb) {
    mod_bios_recheck(m);
    if (!m->bios_usable) {
      mod_set_status(m, m->bios_status);
      return false;
    }
  }
  return true;
}

void draw_mod_feature_option(LauncherModel *m, const RevozeLauncherCModFeature &f,
                             const RevozeLauncherCModOption &o) {
  if (!m) return;
  const RevozeLauncherCModProvider *p = m->mod_provider;
  ImGui::PushID(o.id);
  char value[128];
  launcher_copy_text(value, sizeof value, o.value);
  const bool locked = mod_option_locked(o) != 0;
  if (locked) ImGui::BeginDisabled();
  bool changed = false;
  if (o.type == 0) {
    bool on = strcmp(o.value, "true") == 0;
    if (ImGui::Checkbox(o.label, &on)) {
      launcher_copy_text(value, sizeof value, on ? "true" : "false");
      changed = true;
    }
  } else if (o.type == 1) {
    option_label(o);
    std::vector<RevozeLauncherCModChoice> choices;
    for (int i = 0; i < o.choice_count && p && p->feature_choice_get; i++) {
      RevozeLauncherCModChoice c;
      memset(&c, 0, sizeof c);
      if (p->feature_choice_get(p->user, f.package_id, f.id, o.id, i, &c)) choices.push_back(c);
    }
    const char *preview = o.value;
    for (const RevozeLauncherCModChoice &c : choices)
      if (!strcmp(c.value, o.value)) {
        preview = c.label[0] ? c.label : c.value;
        break;
      }
    if (ImGui::BeginCombo("##choice", preview)) {
      for (size_t i = 0; i < choices.size(); i++) {
        ImGui::PushID(int(i));
        const bool current = !strcmp(choices[i].value, o.value);
        if (ImGui::Selectable(choices[i].label, current)) {
          launcher_copy_text(value, sizeof value, choices[i].value);
          changed = true;
        }
        if (current) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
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
  if (locked) ImGui::EndDisabled();
  if (changed && !locked) {
    if (!p || !p->feature_set_option ||
        !p->feature_set_option(p->user, f.package_id, f.id, o.id, value))
      mod_failure_report(m);
    mod_bios_recheck(m);
  }
  ImGui::PopID();
}

bool draw_mod_integer_option(const RevozeLauncherCModOption &o, char value[128]) {
  option_label(o);
  const ImGuiID id = ImGui::GetID("##integer");
  IntegerEdit &edit = s_integer_edits[id];
  if (edit.source != o.value) {
    errno = 0;
    char *end = nullptr;
    long long parsed = strtoll(o.value, &end, 10);
    if (errno == ERANGE || (end && *end)) parsed = o.min;
    edit.value = parsed < o.min ? o.min : parsed > o.max ? o.max : parsed;
    edit.source = o.value;
  }
  const int64_t step = o.step > 0 ? o.step : 1;
  // The number field and its two step buttons, under the field's ID. (The
  // stepped InputScalar of this ImGui version trips its own edit assertion
  // while typing, so the buttons are drawn here.)
  ImGui::BeginGroup();
  ImGui::PushID("##integer");
  const float button = ImGui::GetFrameHeight();
  const float inner = ImGui::GetStyle().ItemInnerSpacing.x;
  ImGui::SetNextItemWidth(230 - 2 * (button + inner));
  int64_t v = edit.value;
  const bool typed = ImGui::InputScalar("##value", ImGuiDataType_S64, &v, nullptr, nullptr, "%lld");
  const bool typing = ImGui::IsItemActive();
  const bool ended = ImGui::IsItemDeactivatedAfterEdit();
  bool stepped = false;
  ImGui::SameLine(0, inner);
  if (ImGui::Button("-", ImVec2(button, button))) {
    v -= step;
    stepped = true;
  }
  ImGui::SameLine(0, inner);
  if (ImGui::Button("+", ImVec2(button, button))) {
    v += step;
    stepped = true;
  }
  ImGui::PopID();
  ImGui::EndGroup();  // the row's tooltip covers the field and its buttons
  edit.value = v;
  const bool changed = typed || stepped;
  if (!ended && !(changed && !typing)) return false;
  int64_t n = edit.value < o.min ? o.min : edit.value > o.max ? o.max : edit.value;
  if (o.max >= o.min) n -= (n - o.min) % step;
  snprintf(value, 128, "%lld", static_cast<long long>(n));
  edit.value = n;
  edit.source = value;
  return true;
}

bool draw_mod_text_option(const RevozeLauncherCModOption &o, char value[128]) {
  option_label(o);
  const ImGuiID id = ImGui::GetID("##text");
  if (s_text_owner != id) launcher_copy_text(s_text_edit, sizeof s_text_edit, o.value);
  ImGui::InputText("##text", s_text_edit, sizeof s_text_edit);
  if (ImGui::IsItemActivated()) s_text_owner = id;
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    launcher_copy_text(value, 128, s_text_edit);
    s_text_owner = 0;
    return true;
  }
  if (ImGui::IsItemDeactivated() && s_text_owner == id) s_text_owner = 0;
  return false;
}

void draw_linkified_mod_author(const char *author, const char (*links)[320], int link_count,
                               const LauncherTheme &theme) {
  if (!author || !author[0]) return;
  const ImVec4 muted = theme_color(theme.text_muted);
  ImGui::TextColored(muted, "%s", "by: ");
  ImGui::SameLine(0, 0);
  const std::string text = author;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t best = std::string::npos;
    int which = -1;
    for (int i = 0; links && i < link_count && i < 8; i++) {
      const char *name = mod_author_link_name(links[i]);
      if (!name[0] || !mod_author_link_url(links[i])[0]) continue;
      const size_t at = text.find(name, pos);
      if (at != std::string::npos && (best == std::string::npos || at < best)) {
        best = at;
        which = i;
      }
    }
    if (which < 0) {
      ImGui::TextColored(muted, "%s", text.c_str() + pos);
      return;
    }
    if (best > pos) {
      ImGui::TextColored(muted, "%s", text.substr(pos, best - pos).c_str());
      ImGui::SameLine(0, 0);
    }
    const char *name = mod_author_link_name(links[which]);
    ImGui::PushID(which);
    mod_pages_draw_link(name, mod_author_link_url(links[which]));
    ImGui::PopID();
    pos = best + strlen(name);
    if (pos < text.size()) ImGui::SameLine(0, 0);
  }
}

void mod_pages_pick(LauncherModel *model, int kind, const char *title,
                    std::vector<std::string> patterns, const char *filter_label,
                    ModPickCallback callback) {
  if (s_pick_hook) {
    s_pick_hook(kind, title, patterns, filter_label, std::move(callback));
    return;
  }
  default_pick(model, kind, title, std::move(patterns), filter_label, std::move(callback));
}

void mod_pages_set_pick_hook(ModPickHook hook) {
  s_pick_hook = std::move(hook);
}

void mod_pages_set_url_hook(ModUrlHook hook) {
  s_url_hook = std::move(hook);
}

bool mod_pages_open_url(const char *url, std::string *error) {
  if (s_url_hook) return s_url_hook(url, error);
  if (SDL_OpenURL(url) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}
