#include "launcher/launcher_imgui_shaders.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "launcher/launcher_files.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

namespace fs = std::filesystem;

namespace {
constexpr const char *kRoot = "assets/shaders";

bool hidden_component(const fs::path &relative) {
  for (const fs::path &part : relative) {
    const std::string s = part.string();
    if (!s.empty() && (s[0] == '_' || s[0] == '.')) return true;
  }
  return false;
}

std::string label_of(const fs::path &relative) {
  fs::path stem = relative;
  stem.replace_extension();
  std::string label = stem.generic_string();
  for (char &c : label)
    if (c == '-' || c == '/' || c == '_') c = ' ';
  bool word_start = true;
  for (char &c : label) {
    if (word_start) c = char(toupper(static_cast<unsigned char>(c)));
    word_start = isspace(static_cast<unsigned char>(c)) != 0;
  }
  return label;
}

const std::string &presets_root() {
  static const std::string root = asset(kRoot);
  return root;
}

}  // namespace

std::vector<ShaderPresetEntry> shader_catalogue(const std::string &root_text) {
  std::vector<ShaderPresetEntry> out;
  std::error_code ec;
  const fs::path root(root_text);
  if (!fs::exists(fs::status(root, ec)) || ec) return out;
  fs::recursive_directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry &entry = *it;
    std::error_code type_ec;
    bool regular = entry.is_regular_file(type_ec);
    if (type_ec || entry.is_symlink(type_ec)) regular = fs::is_regular_file(entry.path(), type_ec);
    if (!regular) continue;
    std::string ext = entry.path().extension().string();
    for (char &c : ext) c = char(tolower(static_cast<unsigned char>(c)));
    if (ext != ".glsl" && ext != ".glslp") continue;
    std::error_code rel_ec;
    const fs::path relative = fs::relative(entry.path(), root, rel_ec);
    if (rel_ec || relative.empty()) continue;
    if (hidden_component(relative)) continue;
    out.push_back({label_of(relative), entry.path().generic_string()});
  }
  sort_shader_presets(out);
  return out;
}

void refresh_shader_presets() {
  g_shader_presets = shader_catalogue(presets_root());
}

std::string shader_setting_for(const LauncherModel *m, const std::string &entry_path) {
  std::error_code ec;
  if (m && !strcmp(m->system_name, "VEXAL")) {
    const fs::path rel = fs::relative(entry_path, presets_root(), ec);
    if (!ec && !rel.empty()) return (fs::path(kRoot) / rel).generic_string();
    return entry_path;
  }
  const fs::path cwd = fs::current_path(ec);
  if (ec) return entry_path;
  const fs::path rel = fs::relative(entry_path, cwd, ec);
  if (ec || rel.empty()) return entry_path;
  return rel.generic_string();
}

void draw_shader_row(LauncherModel *m, const LauncherTheme *th) {
  if (!m->shader_offered) return;
  const float gap = th->spacing_x;
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  ImGui::TextUnformatted(launcher_i18n_text("Shader"));
  ImGui::PopStyleColor();
  ImGui::SameLine(0, th->gap_small);
  refresh_shader_presets();
  const char *setting = m->settings.shader_path;
  std::string preview = setting[0] ? launcher_i18n_text("Custom") : launcher_i18n_text("None");
  for (const ShaderPresetEntry &e : g_shader_presets)
    if (shader_path_matches(e.path, setting)) {
      preview = e.label;
      break;
    }
  const bool custom = setting[0] && preview == launcher_i18n_text("Custom");
  ImGui::SetNextItemWidth(std::max(120.0f, ImGui::GetContentRegionAvail().x - 78 - 72 - 64 - 3 * gap));
  if (ImGui::BeginCombo("##shader_preset", preview.c_str())) {
    refresh_shader_presets();
    if (ImGui::Selectable(launcher_i18n_text("None"), !setting[0]))
      launcher_model_clear_shader_path(m);
    for (const ShaderPresetEntry &e : g_shader_presets) {
      if (ImGui::Selectable(e.label.c_str(), shader_path_matches(e.path, setting)))
        launcher_model_set_shader_path(m, shader_setting_for(m, e.path).c_str());
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", e.path.c_str());
    }
    if (custom) {
      ImGui::BeginDisabled();
      ImGui::Selectable(launcher_i18n_text("Custom"), true);
      ImGui::EndDisabled();
    }
    ImGui::EndCombo();
  } else if (setting[0] && ImGui::IsItemHovered()) {
    ImGui::SetTooltip("%s", setting);
  }
  ImGui::SameLine(0, gap);
  if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(78, 30))) {
    static const std::vector<std::string> kPatterns = {"*.glsl", "*.glslp"};
    ui_pick_file(m, "Select GLSL shader", kPatterns, "GLSL shader (.glsl .glslp)",
                 [m](const char *path) {
                   if (path) launcher_model_set_shader_path(m, path);
                 });
  }
  ImGui::SameLine(0, gap);
  if (ImGui::Button(launcher_i18n_text("Folder"), ImVec2(72, 30))) {
    std::error_code ec;
    fs::create_directories(presets_root(), ec);
    std::string url, error;
    if (launcher_directory_url(presets_root().c_str(), url, error)) launcher_open_url(url.c_str(), error);
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", launcher_i18n_text("Open assets/shaders to add presets."));
  ImGui::SameLine(0, gap);
  const bool empty = !setting[0];
  if (empty) ImGui::BeginDisabled();
  if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(64, 30))) launcher_model_clear_shader_path(m);
  if (empty) ImGui::EndDisabled();
}
