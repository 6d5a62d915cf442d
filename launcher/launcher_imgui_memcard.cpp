#include "launcher/launcher_imgui_memcard.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_memcard.h"
#include "launcher/launcher_platform.h"

namespace {
constexpr float kCardWidth = 300;
constexpr int kBlocks = 15;

const std::vector<std::string> &card_patterns() {
  static const std::vector<std::string> kPatterns = {"*.mcd", "*.mcr", "*.mc"};
  return kPatterns;
}

// The card's file name, or "Memory Card <n>" when the path names none.
void card_name(const char *path, int slot, char *out, size_t size) {
  const char *name = path;
  for (const char *p = path; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  if (*name)
    snprintf(out, size, "%s", name);
  else
    snprintf(out, size, "%s %d", launcher_i18n_text("Memory Card"), slot + 1);
}

int used_blocks(uint16_t mask) {
  int n = 0;
  for (int i = 0; i < kBlocks; i++) n += (mask >> i) & 1;
  return n;
}
}  // namespace

int memcard_slot_count(const LauncherSystemProfile *profile) {
  return profile && profile->save_slots == 1 ? 1 : 2;
}

void draw_memcard_slot(LauncherModel *m, const LauncherTheme *th, int slot) {
  if (!m || !th || slot < 0 || slot > 1) return;
  ImGui::PushID(slot);
  const bool inserted = m->settings.memcard_inserted[slot] != 0;
  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 top = ImGui::GetCursorScreenPos();
  const uint16_t mask = launcher_model_memcard_blocks_used(m, slot);

  // Picture height: fixed, or in fill mode half the width at the card's
  // aspect, kept between 92 and 200 units and leaving room for the rest.
  float h = 108;
  if (g_save_fill_h) {
    h = std::min(w * 0.5f * 41.0f / 37.0f, ImGui::GetContentRegionAvail().y - 110);
    h = h < 92 ? 92 : std::min(h, 200.0f);
  }
  float picture_w = h * 37.0f / 41.0f;
  if (g_memcard.id && g_memcard.width > 0 && g_memcard.height > 0) {
    picture_w = h / float(g_memcard.height) * float(g_memcard.width);
    ImGui::Image(reinterpret_cast<ImTextureID>(uintptr_t(g_memcard.id)), ImVec2(picture_w, h));
  } else {
    ImGui::Dummy(ImVec2(picture_w, h));
  }

  const float column = top.x + picture_w + 14;
  ImGui::SetCursorScreenPos(ImVec2(column, top.y));
  bool on = inserted;
  if (ImGui::Checkbox(launcher_i18n_text("Enabled"), &on)) launcher_model_toggle_memcard(m, slot);
  ImGui::SetCursorScreenPos(ImVec2(column, top.y + ImGui::GetFrameHeight() + 10));
  char name[40];
  card_name(m->settings.memcard_path[slot], slot, name, sizeof name);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(inserted ? th->accent : th->text_muted));
  ImGui::TextUnformatted(name);
  ImGui::PopStyleColor();
  ImGui::SetCursorScreenPos(
      ImVec2(column, ImGui::GetCursorScreenPos().y + 6));
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  ImGui::Text("%d / 15", used_blocks(mask));
  ImGui::PopStyleColor();

  // Everything below is dimmed while the card is out.
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * (inserted ? 1.0f : 0.4f));
  ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + h + 14));
  const float block = std::max(0.0f, std::min(18.0f, (ImGui::GetContentRegionAvail().x - 56) / 15));
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImVec2 row = ImGui::GetCursorScreenPos();
  for (int i = 0; i < kBlocks; i++) {
    const ImVec2 a(row.x + float(i) * (block + 4), row.y);
    const ImVec2 b(a.x + block, a.y + block);
    dl->AddRectFilled(a, b, theme_color_u32((mask >> i) & 1 ? th->accent : th->control), 3);
    dl->AddRect(a, b, theme_color_u32(th->border), 3, 0, 1);
  }
  ImGui::Dummy(ImVec2(15 * block + 56, block));
  ImGui::Dummy(ImVec2(0, g_save_fill_h
                             ? std::max(16.0f, ImGui::GetContentRegionAvail().y - 32)
                             : 16.0f));

  const float gap = th->spacing_x;
  const float bw = (ImGui::GetContentRegionAvail().x - gap) / 2;
  if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(bw, 32)))
    ui_pick_file(m, "Select memory card image", card_patterns(),
                 "Sorvex memory card (.mcd .mcr .mc)", [m, slot](const char *path) {
                   if (path) launcher_model_set_memcard_path(m, slot, path);
                 });
  ImGui::SameLine(0, gap);
  if (ImGui::Button(launcher_i18n_text("New"), ImVec2(bw, 32))) {
    PickRequest request;
    request.kind = 1;
    request.title = "Create new memory card";
    request.filters = card_patterns();
    request.filter_label = "Sorvex memory card (.mcd)";
    request.on_done = [m, slot](const char *path) {
      if (path) launcher_model_new_memcard(m, slot, path);
    };
    ui_pick(m, request);
  }
  ImGui::PopStyleVar();
  ImGui::PopID();
}

void draw_memcard_slots(LauncherModel *m, const LauncherTheme *th) {
  const int slots = memcard_slot_count(m->profile);
  const float w = ImGui::GetContentRegionAvail().x;
  const float gap = th->spacing_x;
  const int columns =
      std::clamp(int(std::floor((w + gap) / (gap + kCardWidth))), 1, slots);
  const float card_w = columns == 2 ? kCardWidth : std::min(w, kCardWidth);
  g_save_fill_h = g_save_fill_h && ImGui::GetContentRegionAvail().y > 180;
  for (int slot = 0; slot < slots; slot++) {
    if (slot > 0) {
      if (columns == 1)
        ImGui::Dummy(ImVec2(0, gap));
      else
        ImGui::SameLine(0, gap);
    }
    char outer[16], inner[16];
    snprintf(outer, sizeof outer, "mcc%d", slot);
    snprintf(inner, sizeof inner, "mcp%d", slot);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    if (g_save_fill_h) {
      ImGui::BeginChild(outer, ImVec2(card_w, ImGui::GetContentRegionAvail().y), false);
      if (ImGui::BeginChild(inner, ImVec2(card_w, 0), true,
                            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse))
        draw_memcard_slot(m, th, slot);
      ImGui::EndChild();
      ImGui::EndChild();
    } else {
      begin_fit_child(outer, card_w, false);
      if (begin_fit_child(inner, card_w, true)) draw_memcard_slot(m, th, slot);
      end_fit_child();
      end_fit_child();
    }
    ImGui::PopStyleColor();
  }
}
