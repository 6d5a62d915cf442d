// A child region whose height follows its contents (this ImGui has no
// auto-resizing child): it takes the height its contents needed in the
// previous frame, and all the room left in the first frame.
#pragma once
#include <imgui.h>

bool begin_auto_height_child(const char *id, float width, bool border, ImGuiWindowFlags flags = 0);
// Ends the child begun with the same id and records its contents' height.
void end_auto_height_child(const char *id);
