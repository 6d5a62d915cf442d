// The "Setup progress" modal shown while a setup job runs.
#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher/launcher_platform.h"
#include "launcher/launcher_setup_jobs.h"

namespace {

ImVec4 v4(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

}  // namespace

std::string launcher_elide_to_height(const std::string &text, float max_height,
                                     const std::function<float(const std::string &)> &height_of) {
  if (height_of(text) <= max_height) return text;
  // Cut positions that start a UTF-8 sequence; the longest prefix whose
  // elided form fits is found by binary search over them.
  std::vector<size_t> cuts;
  for (size_t i = 0; i < text.size(); i++)
    if (!continuation(uint8_t(text[i]))) cuts.push_back(i);
  size_t lo = 0, hi = cuts.size();  // cuts[lo] fits (0 always taken); answer in [lo, hi)
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (height_of(text.substr(0, cuts[mid]) + "…") <= max_height)
      lo = mid;
    else
      hi = mid;
  }
  return text.substr(0, cuts.empty() ? 0 : cuts[lo]) + "…";
}

void draw_setup_progress_modal(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  const char *kPopup = "Setup progress";
  ImGui::OpenPopup(kPopup);
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(480, 0));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
  if (ImGui::BeginPopupModal(kPopup, nullptr, flags)) {
    const char *title = m->job_title[0]                     ? m->job_title
                        : m->setup_title && *m->setup_title ? m->setup_title
                                                            : "Setup";
    ImGui::TextColored(v4(t->accent), "%s", launcher_i18n_text(title));

    char line[260];
    snprintf(line, sizeof line,
             launcher_i18n_text("Please wait — %s is working. Do not close this window."),
             m->game_title[0] ? m->game_title : "this game");
    ImGui::PushStyleColor(ImGuiCol_Text, v4(t->text_muted));
    ImGui::TextWrapped("%s", line);
    ImGui::PopStyleColor();
    ImGui::Dummy(ImVec2(0, 14));

    char status[260];
    snprintf(status, sizeof status, "%s", m->job_status[0] ? m->job_status : "Working…");
    const bool warning = strncmp(status, "WARNING", 7) == 0 || strstr(status, "Do not close") ||
                         strstr(status, "DO NOT");
    const float width = ImGui::GetContentRegionAvail().x;
    const float area = ImGui::GetTextLineHeight() * 2 + 1;
    const std::string shown = launcher_elide_to_height(status, area, [&](const std::string &s) {
      return ImGui::CalcTextSize(s.c_str(), nullptr, false, width).y;
    });
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::PushStyleColor(ImGuiCol_Text, v4(warning ? t->bad : t->accent));
    ImGui::TextWrapped("%s", shown.c_str());
    ImGui::PopStyleColor();
    ImGui::SetCursorPos(ImVec2(start.x, start.y + area));
    ImGui::Dummy(ImVec2(0, 0));

    ImGui::Dummy(ImVec2(0, 8));
    ImGui::ProgressBar(m->job_progress >= 0 ? m->job_progress : m->job_phase, ImVec2(-1, 14), "");
    if (m->status_error[0]) {
      ImGui::Dummy(ImVec2(0, 8));
      ImGui::PushStyleColor(ImGuiCol_Text, v4(t->bad));
      ImGui::TextWrapped("%s", m->status_error);
      ImGui::PopStyleColor();
    }
    ImGui::EndPopup();
  }
  if (m->job_running && !ImGui::IsPopupOpen(kPopup)) ImGui::OpenPopup(kPopup);
}
