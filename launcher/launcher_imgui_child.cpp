#include "launcher/launcher_imgui_child.h"

namespace {
float s_measured = 0;
}

bool begin_auto_height_child(const char *id, float width, bool border, ImGuiWindowFlags flags) {
  const float h = ImGui::GetStateStorage()->GetFloat(ImGui::GetID(id) + 1, 0.0f);
  return ImGui::BeginChild(id, ImVec2(width, h), border, flags | ImGuiWindowFlags_NoScrollbar);
}

void end_auto_height_child(const char *id) {
  const ImGuiStyle &style = ImGui::GetStyle();
  s_measured = ImGui::GetCursorPosY() - style.ItemSpacing.y + style.WindowPadding.y;
  ImGui::EndChild();
  ImGui::GetStateStorage()->SetFloat(ImGui::GetID(id) + 1, s_measured);
}
