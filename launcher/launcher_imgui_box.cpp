#include "launcher/launcher_imgui_box.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <unordered_map>

namespace {
// Content heights of the last frame, by the region's ID.
std::unordered_map<ImGuiID, float> s_heights;
}  // namespace

void launcher_box_begin(const char *id, float width) {
  const ImGuiID key = ImGui::GetID(id);
  auto it = s_heights.find(key);
  const float height = it == s_heights.end() ? 1.0f : it->second;
  ImGui::BeginChild(id, ImVec2(width, height), true, ImGuiWindowFlags_NoScrollbar);
}

void launcher_box_end() {
  ImGuiWindow *w = ImGui::GetCurrentWindow();
  // Measured from the region's top: everything drawn plus the bottom padding.
  const float used = w->DC.CursorMaxPos.y - w->Pos.y + w->WindowPadding.y;
  s_heights[w->ChildId] = used > 1 ? used : 1;
  ImGui::EndChild();
}
