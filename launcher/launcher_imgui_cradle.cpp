#include "launcher/launcher_imgui_cradle.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

const CradleKind kCradleKinds[2] = {
    {0, "None", nullptr},
    {1, "Cart Cradle", cradle_body_transfer},
};

const CradleKind &cradle_kind_of(const LauncherModel *m, int port) {
  return kCradleKinds[launcher_model_ccradle_enabled(m, port) ? 1 : 0];
}

namespace {
const char *t(const char *text) {
  return launcher_i18n_text(text);
}

const char *file_name_of(const char *path) {
  const char *slash = strrchr(path, '/');
  const char *back = strrchr(path, '\\');
  const char *last = std::max(slash ? slash : path - 1, back ? back : path - 1);
  return last + 1;
}

// A host text of the inspection record, never read past its field.
std::string field_text(const char *field, size_t size) {
  return std::string(field, strnlen(field, size));
}

void text_at(ImVec2 pos, const LauncherColor &colour, const char *text, float width) {
  char shown[160];
  elide_left(text, width, shown, sizeof shown);
  ImGui::SetCursorScreenPos(pos);
  ImGui::TextColored(theme_color(colour), "%s", shown);
}
}  // namespace

void cradle_body_transfer(LauncherModel *m, const LauncherTheme &th, int p) {
  if (!m || p < 0 || p >= 4) return;
  ImGui::PushID(p);
  const float W = ImGui::GetContentRegionAvail().x;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float xc = origin.x + 100;
  const float L = std::min(W, 420.0f);
  const float w = std::max(80.0f, L - 100);
  const float gap = th.spacing_x;

  const char *rom = m->settings.ccradle_rom_path[p];
  const bool has_cart = rom[0] != 0;
  CradleInspection info;
  memcpy(&info, m->ccradle_info[p], sizeof info);
  const bool valid = m->ccradle_inspected[p] != 0;

  image_fit(g_ccradle, 88, 112);

  const int colour = has_cart && valid && info.colour >= 1 && info.colour <= 4 ? info.colour : 0;
  ImGui::SetCursorScreenPos(ImVec2(xc, origin.y));
  image_fit(g_cart[colour], 28, 28);

  const float line = ImGui::GetTextLineHeight();
  const ImVec2 line1(xc + 32, origin.y + 2), line2(xc + 32, origin.y + 2 + line + 4);
  if (has_cart) {
    const std::string title = valid ? field_text(info.title, sizeof info.title) : std::string();
    text_at(line1, th.text, title.empty() ? file_name_of(rom) : title.c_str(), w - 32);
    const std::string save = valid ? field_text(info.save, sizeof info.save) : std::string();
    const std::string id = valid ? field_text(info.id, sizeof info.id) : std::string();
    std::string second = t("No save data");
    if (!save.empty()) second = id.empty() ? save : save + "  \xC2\xB7  ID " + id;
    text_at(line2, th.text_muted, second.c_str(), w - 32);
  } else {
    text_at(line1, th.text_muted, t("Empty"), w - 32);
    text_at(line2, th.text_muted, t("No cartridge"), w - 32);
  }

  ImGui::SetCursorScreenPos(ImVec2(xc, origin.y + 48));
  const std::string insert =
      std::string(t(has_cart ? "Change cartridge..." : "Insert cartridge...")) + "###cart";
  if (ImGui::Button(insert.c_str(), ImVec2(w, 28))) {
    static const std::vector<std::string> kPatterns = {"*.quiblet", "*.saffrel"};
    ui_pick_file(m, "Select Quiblet cartridge", kPatterns, "Quiblet cartridge (.quiblet .saffrel)",
                 [m, p](const char *path) {
                   if (path) launcher_model_set_ccradle_rom(m, p, path);
                 });
  }
  if (has_cart) {
    ImGui::SetCursorScreenPos(ImVec2(xc, origin.y + 80));
    if (ImGui::Button(t("Remove"), ImVec2(w, 26))) {
      launcher_model_clear_ccradle(m, p);
      // The port keeps its adapter, now empty.
      if (!launcher_model_ccradle_enabled(m, p)) launcher_model_toggle_ccradle(m, p);
    }
  }
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + 122));
  if (!has_cart) {
    ImGui::Dummy(ImVec2(0, 0));
    ImGui::PopID();
    return;
  }

  ImGui::TextColored(theme_color(th.text_muted), "%s", t("Battery save"));
  const char *save_path = m->settings.ccradle_save_path[p];
  char shown[160];
  elide_left(save_path[0] ? file_name_of(save_path) : t("Default (runtime chooses)"), L, shown,
             sizeof shown);
  ImGui::TextUnformatted(shown);
  const float bw = (L - gap) / 2;
  if (ImGui::Button(t("Browse save..."), ImVec2(bw, 26))) {
    static const std::vector<std::string> kPatterns = {"*.srm"};
    ui_pick_file(m, "Select battery save", kPatterns, "Quiblet battery save (.srm)",
                 [m, p](const char *path) {
                   if (path) launcher_model_set_ccradle_save(m, p, path);
                 });
  }
  ImGui::SameLine(0, gap);
  if (ImGui::Button(t("Use default"), ImVec2(bw, 26))) launcher_model_set_ccradle_save(m, p, "");
  ImGui::PopID();
}
