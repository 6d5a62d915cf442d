#include "launcher/launcher_imgui_browser.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_platform.h"

namespace fs = std::filesystem;

BuiltinPicker g_picker;

namespace {

struct PickerEntry {
  fs::path path;
  bool is_dir;
};

template <size_t N>
void put(char (&buf)[N], const std::string &text) {
  snprintf(buf, N, "%s", text.c_str());
}

std::string lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  return s;
}

bool is_file(const fs::path &p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}
bool is_dir(const fs::path &p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}
bool path_exists(const fs::path &p) {
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}

std::string cwd() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

void reset() { g_picker = BuiltinPicker(); }

// Folders first, then names compared lower-cased byte by byte.
bool entry_less(const PickerEntry &a, const PickerEntry &b) {
  if (a.is_dir != b.is_dir) return a.is_dir;
  const std::string x = lower(a.path.filename().string()), y = lower(b.path.filename().string());
  return std::lexicographical_compare(
      x.begin(), x.end(), y.begin(), y.end(),
      [](char p, char q) { return (unsigned char)p < (unsigned char)q; });
}

std::vector<PickerEntry> list_folder(bool *ok) {
  std::vector<PickerEntry> out;
  std::error_code ec;
  fs::directory_iterator it(fs::path(g_picker.dir), fs::directory_options::skip_permission_denied,
                            ec);
  if (ec) {
    *ok = false;
    return out;
  }
  *ok = true;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry &e = *it;
    std::error_code tec;
    fs::file_status st = e.symlink_status(tec);
    if (tec || st.type() == fs::file_type::none || st.type() == fs::file_type::unknown ||
        fs::is_symlink(st)) {
      std::error_code sec;
      st = fs::status(e.path(), sec);
      if (sec || !fs::exists(st)) continue;
    }
    const bool dir = fs::is_directory(st);
    if (g_picker.kind == 2 ? !dir : !(dir || builtin_picker_matches(e.path().string()))) continue;
    out.push_back({e.path(), dir});
  }
  std::sort(out.begin(), out.end(), entry_less);
  return out;
}

void enter_folder(const std::string &dir) {
  put(g_picker.dir, dir);
  g_picker.name[0] = 0;
  g_picker.status[0] = 0;
}

void close_popup_then_finish(bool in_popup, const char *path) {
  if (in_popup) ImGui::CloseCurrentPopup();
  builtin_picker_finish(path);
}

// The confirm button's action; true when the pick ended.
bool confirm(bool in_popup) {
  if (g_picker.kind == 2) {
    if (is_dir(g_picker.dir)) {
      const std::string path = fs::path(g_picker.dir).string();
      close_popup_then_finish(in_popup, path.c_str());
      return true;
    }
    put(g_picker.status, "Open an existing folder first.");
    return false;
  }
  if (g_picker.kind == 1) {
    const fs::path typed(g_picker.name);
    if (typed.empty() || !typed.has_filename()) {
      put(g_picker.status, "Type a file name to save as.");
      return false;
    }
    const fs::path target =
        typed.has_root_name() || typed.has_root_directory() ? typed : fs::path(g_picker.dir) / typed;
    fs::path parent = target.parent_path();
    if (parent.empty()) parent = g_picker.dir;
    if (!is_dir(parent)) {
      put(g_picker.status, "That folder does not exist.");
      return false;
    }
    if (path_exists(target) && !g_picker.overwrite_armed) {
      g_picker.overwrite_armed = true;
      put(g_picker.status, "That file already exists. Press Overwrite to replace it.");
      return false;
    }
    const std::string path = target.string();
    close_popup_then_finish(in_popup, path.c_str());
    return true;
  }
  const std::string path = g_picker.name;
  if (is_file(path) && builtin_picker_matches(path)) {
    close_popup_then_finish(in_popup, path.c_str());
    return true;
  }
  if (!g_picker.filter_label.empty())
    snprintf(g_picker.status, sizeof g_picker.status, "Select an existing file matching: %s",
             g_picker.filter_label.c_str());
  else
    put(g_picker.status, "Select an existing file of the right type.");
  return false;
}

}  // namespace

bool builtin_picker_matches(const std::string &path) {
  if (g_picker.filters.empty()) return true;
  const std::string name = lower(fs::path(path).filename().string());
  for (const std::string &raw : g_picker.filters) {
    const std::string p = lower(raw);
    if (p.empty() || p == "*" || p == "*.*") return true;
    if (p[0] == '*') {
      const std::string tail = p.substr(1);
      if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    } else if (name == p) {
      return true;
    }
  }
  return false;
}

void builtin_picker_finish(const char *path) {
  PickDone done = std::move(g_picker.on_done);
  reset();
  if (done) done(path);
}

void open_builtin_picker(LauncherModel *model, PickRequest request) {
  reset();
  g_picker.open = true;
  g_picker.kind = request.kind;
  g_picker.embedded = request.embedded;
  g_picker.filters = std::move(request.filters);
  g_picker.filter_label = std::move(request.filter_label);
  g_picker.on_done = std::move(request.on_done);
  if (!request.title.empty())
    put(g_picker.title, request.title);
  else
    put(g_picker.title, request.kind == 2 ? "Select folder" : request.kind == 1 ? "Save file" : "Select file");

  std::string candidate;
  if (!request.start_path.empty() && (is_file(request.start_path) || is_dir(request.start_path))) {
    candidate = request.start_path;
  } else if (model && model->rom_path[0] && is_file(model->rom_path)) {
    candidate = model->rom_path;
  } else {
    const char *appimage = getenv("REVOZE_APPIMAGE_PATH");
    const char *home = getenv("HOME");
    if (appimage && path_exists(fs::path(appimage).parent_path()))
      candidate = fs::path(appimage).parent_path().string();
    else if (home)
      candidate = home;
    else
      candidate = cwd();
  }
  if (is_file(candidate)) {
    if (g_picker.kind != 2) put(g_picker.name, candidate);
    candidate = fs::path(candidate).parent_path().string();
  }
  if (candidate.empty() || !is_dir(candidate)) candidate = cwd();
  put(g_picker.dir, candidate);
  g_picker.focus_name = true;
}

void draw_builtin_rom_picker_contents(const LauncherTheme &theme, bool in_popup) {
  if (!g_picker.open) return;
  ImGui::TextColored(theme_color(theme.accent), "%s", g_picker.title);
  ImGui::TextColored(theme_color(theme.text_muted), "%s",
                     "Built-in browser (no desktop file-picker service required)");
  if (!g_picker.filter_label.empty())
    ImGui::TextColored(theme_color(theme.text_muted), "Showing: %s", g_picker.filter_label.c_str());
  ImGui::Dummy(ImVec2(0, 6));

  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(launcher_i18n_text("Folder"));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(500);
  if (ImGui::InputText("##builtin_picker_directory", g_picker.dir, sizeof g_picker.dir,
                       ImGuiInputTextFlags_EnterReturnsTrue)) {
    if (is_dir(g_picker.dir))
      g_picker.status[0] = 0;
    else
      put(g_picker.status, "That folder does not exist or cannot be opened.");
  }
  if (ImGui::Button("Up", ImVec2(82, 30))) {
    const std::string parent = fs::path(g_picker.dir).parent_path().string();
    if (!parent.empty()) enter_folder(parent);
  }
  ImGui::SameLine();
  if (ImGui::Button("Home", ImVec2(82, 30))) {
    if (const char *home = getenv("HOME")) enter_folder(home);
  }

  bool listed = false;
  const std::vector<PickerEntry> entries = list_folder(&listed);
  if (!listed && !g_picker.status[0]) put(g_picker.status, "Unable to open this folder.");
  ImGui::BeginChild("##builtin_picker_entries", ImVec2(0, 300), true);
  for (const PickerEntry &e : entries) {
    const std::string path = e.path.string();
    const std::string label =
        (e.is_dir ? "[Folder] " : "") + e.path.filename().string() + "##" + path;
    const bool selected = !e.is_dir && path == g_picker.name;
    if (ImGui::Selectable(label.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
      if (e.is_dir) {
        enter_folder(path);
      } else {
        put(g_picker.name, path);
        g_picker.status[0] = 0;
      }
    }
  }
  ImGui::EndChild();

  if (g_picker.kind != 2) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(g_picker.kind == 1 ? "Save as" : "File");
    ImGui::SameLine();
    if (g_picker.focus_name) {
      ImGui::SetKeyboardFocusHere();
      g_picker.focus_name = false;
    }
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputText("##builtin_picker_selected", g_picker.name, sizeof g_picker.name))
      g_picker.overwrite_armed = false;
  }
  if (g_picker.status[0]) ImGui::TextColored(theme_color(theme.bad), "%s", g_picker.status);
  ImGui::Dummy(ImVec2(0, 6));

  const char *confirm_label = g_picker.kind == 2   ? "Use this folder"
                              : g_picker.kind == 1 ? (g_picker.overwrite_armed ? "Overwrite" : "Save here")
                                                   : "Use selected file";
  if (ImGui::Button(confirm_label, ImVec2(180, 34)) && confirm(in_popup)) return;
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(110, 34)))
    close_popup_then_finish(in_popup, nullptr);
}
