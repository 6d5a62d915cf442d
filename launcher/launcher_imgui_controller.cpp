#include "launcher/launcher_imgui_controller.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/keybinds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_imgui_controller_parts.h"
#include "launcher/launcher_imgui_cradle.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"

// The frame loop owns the poll; these stand in until it is linked.
__attribute__((weak)) LauncherPadInfo g_pads[8];
__attribute__((weak)) int g_pad_count;

int s_automap_i = -1;
int s_automap_player = -1;

const char *controller_button_name(const LauncherModel *m, int b) {
  if (m->profile && m->profile->pad_buttons && b < m->profile->pad_button_count)
    return m->profile->pad_buttons[b].name;
  return launcher_button_name(b);
}

// A button drawn on the accent colour while it stands for a pending capture.
bool controller_capture_button(const char *label, bool pending, const char *pending_label,
                               float width, const LauncherTheme &theme) {
  return pending_accent_button(pending ? pending_label : label, "cap", pending, ImVec2(width, 0),
                               theme);
}

namespace {
char s_vexal_rename_buf[64], s_tvl_rename_buf[64], s_rename_buf[64];
bool s_vexal_rename_open = false, s_tvl_rename_open = false, s_rename_open = false;
double s_tvl_saved_until = 0;

constexpr const char *kMouseRows[3] = {"Left click", "Right click", "Middle click"};
constexpr const char *kActionLabels[12] = {
    "Look up",  "Look down", "Look left",       "Look right",     "Roll left",  "Roll right",
    "Zoom in",  "Zoom out",  "Sprites smaller", "Sprites larger", "Reset view", "Toggle Zorar 3D"};
constexpr const char *kPadDefaults[12] = {"Right stick up", "Right stick down", "Right stick left",
                                          "Right stick right", "-", "-", "-", "-", "-", "-", "-",
                                          "-"};

const char *t(const char *text) {
  return launcher_i18n_text(text);
}

bool profile_is(const LauncherModel *m, const char *key) {
  return m && m->profile && m->profile->key && !strcmp(m->profile->key, key);
}

bool pad_with_guid(const LauncherModel *m, int p) {
  return m->settings.player_source[p] == 2 && m->settings.pad_guid[p][0];
}

void listening_line(const LauncherTheme &theme) {
  ImGui::TextColored(theme_color(theme.bad), "%s",
                     t("Listening... (Esc cancels, Backspace unbinds)"));
}

// --- 1. Source box ------------------------------------------------------------

// One rename dialog of a pad profile; rename is called with the confirmed text.
struct RenameDialog {
  const char *title;
  const char *prompt;
  const char *field;
  char *buf;
  size_t size;
  bool *open;
  void (*rename)(LauncherModel *, int, const char *);
};

RenameDialog vexal_rename() {
  return {"Rename Controller", "Display name for this controller:", "##vexal_rename_pad",
          s_vexal_rename_buf, sizeof s_vexal_rename_buf, &s_vexal_rename_open,
          launcher_binds_rename_vexal_gamepad};
}
RenameDialog tvl_rename() {
  return {t("Rename Gamepad"), t("Display name for this gamepad:"), "##tvl_rename_pad",
          s_tvl_rename_buf, sizeof s_tvl_rename_buf, &s_tvl_rename_open,
          launcher_binds_rename_tvl_gamepad};
}
RenameDialog sorvex_rename() {
  return {t("Rename Gamepad"), t("Display name for this gamepad:"), "##rename_pad",
          s_rename_buf, sizeof s_rename_buf, &s_rename_open, launcher_binds_rename_sorvex_gamepad};
}

void open_rename(const RenameDialog &d, const LauncherModel *m, int p) {
  launcher_copy_text(d.buf, d.size, m->pad_name[p]);
  *d.open = true;
}

void rename_modal(LauncherModel *m, int P, const RenameDialog &d) {
  if (*d.open && !ImGui::IsPopupOpen(d.title)) {
    ImGui::OpenPopup(d.title);
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  }
  if (!ImGui::BeginPopupModal(d.title, d.open, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGui::TextUnformatted(d.prompt);
  ImGui::SetNextItemWidth(320);
  const bool enter =
      ImGui::InputText(d.field, d.buf, d.size, ImGuiInputTextFlags_EnterReturnsTrue);
  bool close = false;
  if (ImGui::Button("Cancel", ImVec2(120, 0))) close = true;
  ImGui::SameLine();
  const bool empty = !d.buf[0];
  if (empty) ImGui::BeginDisabled();
  const bool ok = ImGui::Button("OK", ImVec2(120, 0));
  if (empty) ImGui::EndDisabled();
  if ((ok || enter) && !empty) {
    d.rename(m, P, d.buf);
    close = true;
  }
  if (close) {
    *d.open = false;
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

// Moves the cursor so that an item of this width ends at the content edge,
// when there is room for it.
void align_right(float width) {
  const float right = ImGui::GetWindowContentRegionMax().x - width;
  if (right > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(right);
}

void tooltip_if(bool enabled, const char *text) {
  if (enabled && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

constexpr const char *kSaveProfileTip =
    "Store this controller's mapping, name and deadzone so it comes back next time it is "
    "selected";

void vexal_profile_buttons(LauncherModel *m, int p) {
  const int P = p + 1;
  const bool usable = pad_with_guid(m, p);
  if (!usable) ImGui::BeginDisabled();
  ImGui::SameLine();
  if (ImGui::Button("Save Profile")) launcher_binds_save_vexal_gamepad(m, P);
  tooltip_if(usable, kSaveProfileTip);
  ImGui::SameLine();
  if (ImGui::Button("Rename")) open_rename(vexal_rename(), m, p);
  ImGui::SameLine();
  align_right(130);
  if (ImGui::Button("Delete Profile", ImVec2(130, 0))) launcher_binds_delete_vexal_gamepad(m, P);
  tooltip_if(usable,
             "Forget this controller's saved profile. The mapping in use is not changed.");
  if (!usable) ImGui::EndDisabled();
  rename_modal(m, P, vexal_rename());
}

void tvl_profile_buttons(LauncherModel *m, const LauncherTheme &theme, int p) {
  const int P = p + 1;
  const bool usable = pad_with_guid(m, p);
  if (!usable) ImGui::BeginDisabled();
  ImGui::SameLine();
  if (ImGui::Button(t("Save Profile"))) {
    launcher_binds_save_tvl_gamepad(m, P);
    s_tvl_saved_until = ImGui::GetTime() + 2.5;
  }
  tooltip_if(usable, t(kSaveProfileTip));
  ImGui::SameLine();
  if (ImGui::Button(t("Rename Gamepad"))) open_rename(tvl_rename(), m, p);
  ImGui::SameLine();
  align_right(130);
  if (ImGui::Button(t("Delete Gamepad"), ImVec2(130, 0))) launcher_binds_delete_tvl_gamepad(m, P);
  tooltip_if(usable, t("Forget this controller's saved mapping, name and deadzone."));
  if (!usable) ImGui::EndDisabled();
  if (ImGui::GetTime() < s_tvl_saved_until)
    ImGui::TextColored(theme_color(theme.heading), "%s", t("Input Profile Saved!"));
  rename_modal(m, P, tvl_rename());
}

void sorvex_profile_buttons(LauncherModel *m, int p) {
  const int P = p + 1;
  const bool usable = pad_with_guid(m, p);
  if (!usable) ImGui::BeginDisabled();
  ImGui::SameLine();
  if (ImGui::Button(t("Rename Gamepad"), ImVec2(130, 0))) open_rename(sorvex_rename(), m, p);
  ImGui::SameLine();
  if (ImGui::Button(t("Delete Gamepad"), ImVec2(130, 0)))
    launcher_binds_delete_sorvex_gamepad(m, P);
  if (!usable) ImGui::EndDisabled();
  rename_modal(m, P, sorvex_rename());
}

void source_box(LauncherModel *m, const LauncherTheme &theme, int p) {
  const int P = p + 1;
  begin_fit_child("cfg_src", 0, true);
  ImGui::TextColored(theme_color(theme.heading), "%s %d", t("CONTROLLER - PLAYER"), P);
  ImGui::TextColored(theme_color(theme.text_muted), "%s", t("Input source"));
  ImGui::SameLine(0, theme.spacing_x);
  ImGui::SetNextItemWidth(200);
  if (ImGui::BeginCombo("##csrc", t(launcher_model_player_src_label(m, p)))) {
    draw_source_selectables(m, p);
    ImGui::EndCombo();
  }
  if (profile_is(m, "vexal"))
    vexal_profile_buttons(m, p);
  else if (profile_is(m, "tvl"))
    tvl_profile_buttons(m, theme, p);
  else if (profile_is(m, "sorvex"))
    sorvex_profile_buttons(m, p);
  ImGui::TextUnformatted(t("Deadzone"));
  ImGui::SameLine();
  int dz = std::clamp(m->settings.deadzone_pct[p], 0, 100);
  ImGui::SetNextItemWidth(240);
  if (ImGui::SliderInt("##dz", &dz, 0, dz <= 50 ? 50 : 100, "%d%%", ImGuiSliderFlags_AlwaysClamp))
    launcher_model_set_deadzone(m, p, dz);
  end_fit_child();
}

// --- 3. Accessory box ----------------------------------------------------------

void cradle_box(LauncherModel *m, const LauncherTheme &theme, int p) {
  if (begin_fit_child("cfg_cradle", 0, true)) {
    eyebrow_tracked(t("MEMORY CRADLE"));
    cradle_kind_picker(m, p, ImGui::GetContentRegionAvail().x);
    const CradleKind &kind = cradle_kind_of(m, p);
    if (kind.body) {
      ImGui::Dummy(ImVec2(0, 8));
      kind.body(m, theme, p);
    }
  }
  end_fit_child();
}

// --- 4. Mouse box ---------------------------------------------------------------

void mouse_box(LauncherModel *m) {
  begin_fit_child("cfg_mouse", 0, true);
  eyebrow_tracked("MOUSE");
  float sens = m->settings.mouse_sensitivity;
  ImGui::TextUnformatted("Sensitivity");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(200);
  if (ImGui::SliderFloat("##msens", &sens, 0.01f, 0.5f, "%.2f"))
    launcher_model_set_mouse_sensitivity(m, sens);
  bool ix = m->settings.mouse_invert_x != 0, iy = m->settings.mouse_invert_y != 0;
  if (ImGui::Checkbox("Invert X", &ix)) launcher_model_toggle_mouse_invert_x(m);
  ImGui::SameLine();
  if (ImGui::Checkbox("Invert Y", &iy)) launcher_model_toggle_mouse_invert_y(m);
  const int buttons = m->profile ? m->profile->pad_button_count : 12;
  for (int r = 0; r < 3; r++) {
    ImGui::PushID(r);
    ImGui::TextUnformatted(kMouseRows[r]);
    ImGui::SameLine(140);
    ImGui::SetNextItemWidth(200);
    const int bound = m->settings.mouse_binds[r];
    const char *preview = bound < 0 || bound >= buttons ? "None" : controller_button_name(m, bound);
    if (ImGui::BeginCombo("##mbtn", preview)) {
      if (ImGui::Selectable("None", bound < 0)) launcher_model_set_mouse_bind(m, r, -1);
      for (int b = 0; b < buttons; b++) {
        ImGui::PushID(b);
        if (ImGui::Selectable(controller_button_name(m, b), bound == b)) launcher_model_set_mouse_bind(m, r, b);
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
    ImGui::PopID();
  }
  end_fit_child();
}

// --- 5. Motion box --------------------------------------------------------------

void motion_box(LauncherModel *m, const LauncherTheme &theme) {
  begin_fit_child("cfg_motion", 0, true);
  eyebrow_tracked("MOTION");
  float sens = m->settings.gyro_sensitivity;
  ImGui::TextUnformatted("Gyro sensitivity");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(200);
  if (ImGui::SliderFloat("##gyrosens", &sens, 0.25f, 4.0f, "%.2fx"))
    launcher_model_set_gyro_sensitivity(m, sens);
  // Player 1's pad among the connected ones.
  const LauncherPadInfo *pad = nullptr;
  if (m->settings.player_source[0] == 2)
    for (int i = 0; i < g_pad_count && i < 8; i++) {
      const LauncherPadInfo &r = g_pads[i];
      if ((m->pad_device_id[0] != 0 && r.id == m->pad_device_id[0]) ||
          (m->settings.pad_guid[0][0] && !strcmp(r.guid, m->settings.pad_guid[0]))) {
        pad = &r;
        break;
      }
    }
  const bool valid = pad && pad->gyro_valid;
  const float sensor = valid ? pad->gyro_value : 0;
  const float output =
      pad ? std::clamp(-128.0f * sensor * m->settings.gyro_sensitivity, -1536.0f, 1536.0f) : 0;
  const char *line = !pad ? "No gyro controller detected"
                          : valid ? pad->name : "Selected controller has no gyro sensor";
  const float w = std::min(ImGui::GetContentRegionAvail().x, 360.0f), h = 26;
  const ImVec2 a = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##gyro_meter", ImVec2(w, h));
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const float rounding = ImGui::GetStyle().FrameRounding;
  dl->AddRectFilled(a, ImVec2(a.x + w, a.y + h), theme_color_u32(theme.control), rounding);
  dl->AddRect(a, ImVec2(a.x + w, a.y + h), theme_color_u32(theme.border), rounding, 0, 1);
  const float cx = a.x + w * 0.5f;
  for (int k = -2; k <= 2; k++) {
    const float x = cx + k * w * 0.2f;
    dl->AddLine(ImVec2(x, a.y + 7), ImVec2(x, a.y + h - 7),
                theme_color_u32(k == 0 ? theme.text_muted : theme.border), k == 0 ? 2 : 1);
  }
  const float nx = cx + w * (output / 1536.0f) * 0.5f;
  if (output != 0)
    dl->AddRectFilled(ImVec2(std::min(cx, nx), a.y + 9), ImVec2(std::max(cx, nx), a.y + h - 9),
                      theme_color_u32(theme.accent), 3);
  dl->AddLine(ImVec2(nx, a.y + 3), ImVec2(nx, a.y + h - 3),
              theme_color_u32(valid ? theme.good : theme.bad), 3);
  ImGui::TextUnformatted(line);
  ImGui::Text("Output %+.0f / 1536   Sensor %+.2f rad/s", output, sensor);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme.text_muted));
  ImGui::TextWrapped("A compatible controller motion sensor is used automatically. Mouse drag "
                     "remains available as a fallback.");
  ImGui::PopStyleColor();
  end_fit_child();
}

// --- 6. Camera box --------------------------------------------------------------

bool camera_feature_enabled(const LauncherModel *m) {
  const RevozeLauncherCModProvider *p = m->mod_provider;
  if (!p || !p->feature_count || !p->feature_get) return false;
  const int n = p->feature_count(p->user);
  for (int i = 0; i < n; i++) {
    RevozeLauncherCModFeature f;
    memset(&f, 0, sizeof f);
    // The word after needs_attention carries the feature's live-camera flag.
    if (p->feature_get(p->user, i, &f) && f.enabled && f.reserved0) return true;
  }
  return false;
}

void camera_box(LauncherModel *m, const LauncherTheme &theme) {
  launcher_binds_refresh_camera(m);
  begin_fit_child("cfg_camera", 0, true);
  eyebrow_tracked("3D CAMERA");
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme.text_muted));
  ImGui::TextWrapped("Active while the enabled Zorar mod is running. Right-stick look is the "
                     "gamepad default; keyboard actions use the numpad.");
  ImGui::PopStyleColor();
  if (ImGui::BeginTable("camera_binds", 3)) {
    ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.2f);
    ImGui::TableSetupColumn("Keyboard", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableSetupColumn("Gamepad default", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableHeadersRow();
    for (int r = 0; r < 12; r++) {
      ImGui::PushID(r);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(kActionLabels[r]);
      ImGui::TableNextColumn();
      const bool pending = m->camera_capturing && m->camera_capture_index == r;
      ImGui::SetNextItemWidth(-1);
      if (controller_capture_button(m->camera_labels[r], pending, "[ press a key... ]",
                         ImGui::GetContentRegionAvail().x, theme))
        launcher_model_begin_camera_capture(m, r);
      ImGui::TableNextColumn();
      ImGui::TextColored(theme_color(theme.text_muted), "%s", kPadDefaults[r]);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  if (ImGui::Button("Reset Camera Bindings")) launcher_binds_reset_camera(m);
  if (m->camera_capturing) listening_line(theme);
  end_fit_child();
}

// --- 8. Bind box --------------------------------------------------------------------

void automap_step(LauncherModel *m, int p, int steps, const int32_t *grid) {
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
    s_automap_i = s_automap_player = -1;
    return;
  }
  if (m->capturing) return;
  if (s_automap_i >= steps) {
    s_automap_i = s_automap_player = -1;
    return;
  }
  const bool pad = m->settings.player_source[p] == 2;
  const int device = m->pad_device_id[p];
  if (pad && device != 0 && !launcher_input_gamepad_at_rest(device)) return;
  const int k = s_automap_i;
  const int b = grid ? grid[k] : k;
  if (pad)
    launcher_model_begin_pad_capture(m, b);
  else
    launcher_model_begin_capture(m, b);
  s_automap_i++;
}

void bind_box(LauncherModel *m, const LauncherTheme &theme, int p) {
  const int P = p + 1;
  const bool in_settings = m->binds_in_settings != 0;
  const bool on_pad = m->settings.player_source[p] == 2;
  int slots = 1;
  bool pad_column = false;
  const char *title = "INPUT BINDINGS - PLAYER %d";
  if (in_settings) {
    pad_column = on_pad;
  } else {
    slots = std::max(1, m->profile ? int(m->profile->bind_slots) : 1);
    const bool stores_pad = m->profile && m->profile->pad_bindings;
    pad_column = on_pad && stores_pad;
    if (!stores_pad) title = "KEYBOARD BINDINGS - PLAYER %d";
  }
  slots = std::min(slots, 2);
  launcher_binds_refresh(m);
  begin_fit_child("cfg_binds", 0, true);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme.heading));
  ImGui::Text(title, P);
  ImGui::PopStyleColor();

  const int n = launcher_model_active_button_count(m, p);
  float label_w = 70;
  for (int b = 0; b < n; b++) label_w = std::max(label_w, ImGui::CalcTextSize(controller_button_name(m, b)).x);
  const float buttons_w = slots == 1 ? 160 : 118.0f * slots + 6.0f * (slots - 1);
  const float cell_w = label_w + buttons_w + 16;
  const int32_t *grid = nullptr;
  int columns = 0;
  if (m->profile && m->profile->gamepad_bind_order && m->profile->bind_columns > 0 &&
      m->profile->bind_rows * m->profile->bind_columns == n) {
    grid = m->profile->gamepad_bind_order;
    columns = m->profile->bind_columns;
  } else {
    columns = std::clamp(int(ImGui::GetContentRegionAvail().x / cell_w), 1, 4);
  }
  const int rows = grid ? m->profile->bind_rows : 0;
  const bool key_pending = m->capturing && !m->capture_pad && !m->capture_assist;
  const bool pad_pending = m->capturing && m->capture_pad && !m->capture_assist;
  if (ImGui::BeginTable("binds", columns)) {
    for (int c = 0; c < columns; c++)
      ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, cell_w);
    for (int j = 0; j < n; j++) {
      const int b = grid ? grid[(j % columns) * rows + j / columns] : j;
      ImGui::TableNextColumn();
      ImGui::PushID(b);
      ImGui::AlignTextToFramePadding();
      ImGui::TextColored(theme_color(theme.text_muted), "%s", controller_button_name(m, b));
      ImGui::SameLine(label_w + 8);
      if (pad_column) {
        char text[96];
        if (in_settings)
          settings_pad_label(m->settings.pad_binds[p][b], text, sizeof text);
        else
          launcher_copy_text(text, sizeof text,
                             m->pad_labels[p][b][0] ? m->pad_labels[p][b] : "(unbound)");
        if (controller_capture_button(text, pad_pending && m->capture_index == b, "[ press a button... ]",
                           160, theme))
          launcher_model_begin_pad_capture(m, b);
      } else if (slots == 1) {
        const char *text = in_settings
                               ? launcher_scancode_name(m->settings.key_binds[p][b], "(unbound)")
                               : (m->key_labels[p][b][0] ? m->key_labels[p][b] : "(unbound)");
        if (controller_capture_button(text, key_pending && m->capture_index == b, "[ press a key... ]", 160,
                           theme))
          launcher_model_begin_capture(m, b);
      } else {
        for (int s = 0; s < 2; s++) {
          ImGui::PushID(s);
          if (s) ImGui::SameLine(0, 6);
          const char *text = s ? m->alt_key_labels[p][b] : m->key_labels[p][b];
          if (controller_capture_button(text[0] ? text : "(unbound)",
                             key_pending && m->capture_index == b && m->capture_slot == s,
                             "[ press a key... ]", 118, theme))
            launcher_model_begin_capture_slot(m, b, s);
          ImGui::PopID();
        }
      }
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  const int steps = grid ? rows * columns : n;
  if (s_automap_i >= 0 && s_automap_player == p) {
    automap_step(m, p, steps, grid);
    if (ImGui::Button("Cancel Auto Map")) s_automap_i = s_automap_player = -1;
    ImGui::SameLine();
    if (ImGui::Button("Reset to Defaults")) {
      if (in_settings)
        launcher_model_reset_player_bindings(m, p);
      else
        launcher_binds_reset_player(m, P);
    }
    const int device = m->pad_device_id[p];
    if (on_pad && device != 0 && !m->capturing && !launcher_input_gamepad_at_rest(device)) {
      ImGui::TextColored(theme_color(theme.bad), "Auto Map - release the controller to continue");
    } else if (s_automap_i >= 0) {
      const int k = std::clamp(s_automap_i - 1, 0, std::max(steps - 1, 0));
      const int b = grid ? grid[k] : k;
      ImGui::TextColored(theme_color(theme.accent), "Auto Map %d/%d - press %s%s", s_automap_i,
                         steps, controller_button_name(m, b), on_pad ? " on the controller" : "");
    }
  } else {
    if (ImGui::Button("Auto Map All")) {
      s_automap_i = 0;
      s_automap_player = p;
    }
    ImGui::SameLine();
    if (ImGui::Button("Reset to Defaults")) {
      if (in_settings)
        launcher_model_reset_player_bindings(m, p);
      else
        launcher_binds_reset_player(m, P);
    }
    if (m->capturing && !m->capture_assist) listening_line(theme);
  }
  end_fit_child();
}

// --- 9. Light-gun box ----------------------------------------------------------------

void lumrod_box(LauncherModel *m, const LauncherTheme &theme) {
  if (begin_fit_child("cfg_lumrod", 0, true)) {
    ImGui::TextColored(theme_color(theme.accent), "%s", "LUMROD (LIGHT GUN)");
    ImGui::TextColored(theme_color(theme.text_muted), "%s",
                       "The mouse is the Lumrod: move to aim, left-click to fire.");
    ImGui::Dummy(ImVec2(0, 4));
    bool mouse = m->lumrod_mouse_aim != 0;
    if (ImGui::Checkbox("Mouse acts as the Lumrod", &mouse)) launcher_model_toggle_lumrod_mouse(m);
    bool crosshair = m->lumrod_show_crosshair != 0;
    if (ImGui::Checkbox("Show crosshair (hides the OS cursor)", &crosshair))
      launcher_model_toggle_lumrod_crosshair(m);
  }
  end_fit_child();
}

// --- 10. Assist shortcuts box ------------------------------------------------------

void assist_box(LauncherModel *m, const LauncherTheme &theme) {
  begin_fit_child("cfg_assist_binds", 0, true);
  ImGui::TextColored(theme_color(theme.heading), "%s",
                     m->assist_offered ? "ASSIST SHORTCUTS" : "HOST SHORTCUTS");
  ImGui::SameLine();
  ImGui::TextColored(
      theme_color(theme.text_muted), "%s",
      m->assist_offered ? "(global; requires Assist Tools)" : "(keyboard and controller)");
  const bool pad_column = assist_pad_column_available(m);
  if (ImGui::BeginTable("controller_assist_binds", pad_column ? 3 : 2)) {
    ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.1f);
    ImGui::TableSetupColumn("Keyboard", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    if (pad_column) ImGui::TableSetupColumn("Controller", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    const bool sorvex = profile_is(m, "sorvex");
    for (int r = 0; r < m->assist_action_count && r < 8; r++) {
      ImGui::PushID(r);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(m->assist_action_names[r]);
      ImGui::TableNextColumn();
      const bool pending = m->capturing && m->capture_assist && m->capture_index == r;
      if (controller_capture_button(launcher_scancode_name(m->settings.assist_key_binds[r], "(unbound)"),
                         pending && !m->capture_pad, "[ key... ]", ImGui::GetContentRegionAvail().x,
                         theme))
        launcher_model_begin_assist_capture(m, r, 0);
      if (pad_column) {
        ImGui::TableNextColumn();
        char label[96], text[128];
        const int code = m->settings.assist_pad_binds[r];
        settings_pad_label(code, label, sizeof label);
        if (sorvex && code >= 1 && code <= 999)
          snprintf(text, sizeof text, "select + %s", label);
        else
          snprintf(text, sizeof text, "%s", label);
        ImGui::PushID("pad");
        if (controller_capture_button(text, pending && m->capture_pad, "[ button... ]",
                           ImGui::GetContentRegionAvail().x, theme))
          launcher_model_begin_assist_capture(m, r, 1);
        ImGui::PopID();
      }
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  if (pad_column)
    draw_assist_pad_chord_hint(m, theme);
  else
    ImGui::TextColored(theme_color(theme.text_muted), "%s",
                       m->settings.player_source[0] == 2
                           ? "Controller shortcuts hidden: Player 1's gamepad is not connected."
                           : "Controller shortcuts hidden: set Player 1's input source to a "
                             "gamepad.");
  if (m->capturing && m->capture_assist) listening_line(theme);
  end_fit_child();
}
}  // namespace

const char *settings_pad_button_label(int button) {
  const char *s = button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX
                      ? SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button))
                      : nullptr;
  if (!s || !s[0]) return "button";
  static const struct {
    const char *from, *to;
  } kRenames[] = {{"back", "select"},
                  {"leftstick", "l3"},
                  {"rightstick", "r3"},
                  {"leftshoulder", "l1"},
                  {"rightshoulder", "r1"}};
  for (const auto &r : kRenames)
    if (!strcmp(s, r.from)) return r.to;
  return s;
}

void settings_pad_label(int code, char *out, size_t size) {
  if (!out || !size) return;
  char work[96] = "(unbound)";
  if (code >= 1 && code <= 99) {
    snprintf(work, sizeof work, "%s", settings_pad_button_label(code - 1));
  } else if (code >= 100 && code <= 999) {
    const int axis = code / 2 - 50;
    const char *s = axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX
                        ? SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(axis))
                        : nullptr;
    snprintf(work, sizeof work, "%s%c", s && s[0] ? s : "axis", code % 2 ? '+' : '-');
  } else if (code >= 1000) {
    std::string joined;
    const unsigned bits = unsigned(code - 1000);
    for (int b = 0; b < 32; b++)
      if (bits & (1u << b)) {
        if (!joined.empty()) joined += " + ";
        joined += settings_pad_button_label(b);
      }
    if (!joined.empty()) snprintf(work, sizeof work, "%.95s", joined.c_str());
  }
  launcher_copy_text(out, size, work);
}

void draw_source_selectables(LauncherModel *m, int p) {
  if (!m) return;
  const int src = m->settings.player_source[p];
  const bool sorvex = profile_is(m, "sorvex");
  if (ImGui::Selectable(t("None"), src == 0)) {
    launcher_model_set_source(m, p, 0, 0, nullptr, nullptr);
    if (sorvex) launcher_binds_refresh(m);
  }
  if (m->mouse_offered && p == 0) {
    if (ImGui::Selectable("Keyboard + Mouse", src == 1 && m->settings.kbm_enabled))
      launcher_model_set_mouse_source(m, 1);
    if (ImGui::Selectable(t("Keyboard"), src == 1 && !m->settings.kbm_enabled))
      launcher_model_set_mouse_source(m, 0);
  } else if (ImGui::Selectable(t("Keyboard"), src == 1)) {
    launcher_model_set_source(m, p, 1, 0, nullptr, nullptr);
    if (sorvex) launcher_binds_refresh(m);
  }
  if (profile_is(m, "pellor")) {
    for (int i = 0; i < g_pad_count && i < 8; i++) {
      const LauncherPadInfo &r = g_pads[i];
      const int dev = m->settings.pad_device[p];
      const bool selected =
          src == 2 && ((dev != 0 && dev == r.id + 1) ||
                       (dev == 0 && r.guid[0] && !strcmp(r.guid, m->settings.pad_guid[p])));
      ImGui::PushID(i);
      if (ImGui::Selectable(r.name, selected)) launcher_model_set_source(m, p, 2, r.id, r.name, r.guid);
      ImGui::PopID();
    }
    if (g_pad_count <= 0) {
      ImGui::BeginDisabled();
      ImGui::Selectable(t("(no gamepad connected)"), false);
      ImGui::EndDisabled();
    }
    return;
  }
  struct Candidate {
    char guid[40];
    char name[64];
    int device;
    bool connected;
  };
  Candidate list[32];
  int count = 0;
  auto add = [&](const char *guid, const char *name, int device, bool connected) {
    if (!guid || !guid[0] || count >= 32) return;
    for (int i = 0; i < count; i++)
      if (!strcmp(list[i].guid, guid)) return;
    Candidate &c = list[count++];
    launcher_copy_text(c.guid, sizeof c.guid, guid);
    launcher_copy_text(c.name, sizeof c.name, launcher_pad_name_usable(name) ? name : "Controller");
    c.device = device;
    c.connected = connected;
  };
  auto live_pad = [](const char *guid) -> const LauncherPadInfo * {
    for (int i = 0; i < g_pad_count && i < 8; i++)
      if (guid[0] && !strcmp(g_pads[i].guid, guid)) return &g_pads[i];
    return nullptr;
  };
  if (sorvex) {
    // The pads the Sorvex profiles remember, connected or not, then the
    // player's own pad.
    const int known = launcher_binds_sorvex_known_count();
    for (int i = 0; i < known; i++) {
      char guid[40] = {}, name[64] = {};
      if (!launcher_binds_sorvex_known_at(i, guid, sizeof guid, name, sizeof name)) continue;
      const LauncherPadInfo *live = live_pad(guid);
      const char *shown = name;
      if (live && !launcher_binds_sorvex_name_is_custom(guid) && live->name[0] &&
          strcmp(live->name, "Gamepad"))
        shown = live->name;
      add(guid, shown, live ? live->id : 0, live != nullptr);
    }
    if (src == 2 && m->settings.pad_guid[p][0]) {
      const LauncherPadInfo *live = live_pad(m->settings.pad_guid[p]);
      add(m->settings.pad_guid[p], m->pad_name[p], live ? live->id : m->pad_device_id[p],
          live != nullptr);
    }
  }
  for (int i = 0; i < g_pad_count && i < 8; i++) add(g_pads[i].guid, g_pads[i].name, g_pads[i].id, true);
  if (count == 0) {
    ImGui::BeginDisabled();
    ImGui::Selectable(t("(no gamepad connected)"), false);
    ImGui::EndDisabled();
    return;
  }
  const int visible = launcher_model_visible_player_count(m);
  for (int i = 0; i < count; i++) {
    const Candidate &c = list[i];
    char label[128];
    if (c.connected)
      snprintf(label, sizeof label, "%s", c.name);
    else
      snprintf(label, sizeof label, "%s %s", c.name, t("(disconnected)"));
    bool taken = false;
    for (int o = 0; o < visible && o < 8; o++)
      if (o != p && m->settings.player_source[o] == 2 && !strcmp(m->settings.pad_guid[o], c.guid))
        taken = true;
    ImGui::PushID(i);
    if (taken) ImGui::BeginDisabled();
    const bool selected = src == 2 && !strcmp(m->settings.pad_guid[p], c.guid);
    if (ImGui::Selectable(label, selected)) {
      launcher_model_set_source(m, p, 2, c.device, c.name, c.guid);
      if (sorvex) {
        launcher_binds_apply_sorvex_pad_profile(m, p);
        launcher_binds_refresh(m);
      }
      if (profile_is(m, "tvl")) launcher_binds_refresh(m);
      if (profile_is(m, "vexal")) {
        launcher_binds_apply_vexal_pad_profile(m, p + 1);
        launcher_binds_refresh(m);
      }
    }
    if (taken) ImGui::EndDisabled();
    ImGui::PopID();
  }
}

bool assist_pad_column_available(const LauncherModel *m) {
  if (!m || !m->profile || !profile_is(m, "sorvex")) return true;
  if (m->settings.player_source[0] != 2 || g_pad_count < 1) return false;
  for (int i = 0; i < g_pad_count && i < 8; i++) {
    const LauncherPadInfo &r = g_pads[i];
    if (r.id != 0 && r.id == m->pad_device_id[0]) return true;
    if (m->settings.pad_guid[0][0] && r.guid[0] && !strcmp(r.guid, m->settings.pad_guid[0]))
      return true;
  }
  return false;
}

void draw_assist_pad_chord_hint(const LauncherModel *m, const LauncherTheme &theme) {
  if (!m || m->assist_action_count <= 0 || !m->profile || !profile_is(m, "sorvex")) return;
  for (int i = 0; i < m->assist_action_count && i < 8; i++) {
    const int code = m->settings.assist_pad_binds[i];
    if (code >= 1 && code <= 999) {
      ImGui::TextColored(theme_color(theme.text_muted), "%s",
                         "Single-button shortcuts fire with Select held; capture two buttons "
                         "together for a chord without Select.");
      return;
    }
  }
}

void cradle_kind_picker(LauncherModel *m, int port, float width) {
  if (!m) return;
  ImGui::PushID("cradle");
  const int current = cradle_kind_of(m, port).kind;
  ImGui::SetNextItemWidth(width);
  if (ImGui::BeginCombo("##cradlekind", t(kCradleKinds[current].label))) {
    for (const CradleKind &kind : kCradleKinds) {
      ImGui::PushID(kind.kind);
      if (ImGui::Selectable(t(kind.label), kind.kind == current) && kind.kind != current)
        launcher_model_toggle_ccradle(m, port);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
}

void draw_controller_config_view(LauncherModel *m, const LauncherTheme &theme) {
  if (!m) return;
  const int p = std::clamp(m->config_player, 0, 7);
  if (profile_is(m, "sorvex") && pad_with_guid(m, p) && !m->pad_name[p][0])
    launcher_binds_hydrate_sorvex_pad_names(m);
  source_box(m, theme, p);
  if (p < launcher_model_cradle_ports(m)) cradle_box(m, theme, p);
  if (m->mouse_offered && m->settings.player_source[p] == 1) mouse_box(m);
  if (p == 0 && m->gyro_offered) motion_box(m, theme);
  if (p == 0 && camera_feature_enabled(m)) camera_box(m, theme);
  if (m->bind_tables_hidden) return;
  if (profile_is(m, "sorvex"))
    controller_sorvex_bind_box(m, theme, p);
  else
    bind_box(m, theme, p);
  if (m->lumrod_offered) lumrod_box(m, theme);
  if (m->assist_action_count >= 1 && m->assist_action_names) assist_box(m, theme);
}

void panel_controller_config_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (theme) draw_controller_config_view(m, *theme);
}
