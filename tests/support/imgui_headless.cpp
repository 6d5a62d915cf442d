#include "support/imgui_headless.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

ImguiHeadless::ImguiHeadless(float width, float height) {
  previous_ = ImGui::GetCurrentContext();
  ctx_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  for (int k = 0; k < ImGuiKey_COUNT; k++) io.KeyMap[k] = k;
  build_fonts();
  set_display(width, height);
}

ImguiHeadless::~ImguiHeadless() {
  ImGui::DestroyContext(ctx_);
  ImGui::SetCurrentContext(previous_);
}

void ImguiHeadless::set_display(float width, float height) {
  ImGui::GetIO().DisplaySize = ImVec2(width, height);
}

void ImguiHeadless::build_fonts() {
  ImGuiIO &io = ImGui::GetIO();
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  unsigned char *pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

void ImguiHeadless::apply_input() {
  ImGuiIO &io = ImGui::GetIO();
  io.DeltaTime = 1.0f / 60;
  io.MousePos = mouse_;
  for (int b = 0; b < 5; b++) io.MouseDown[b] = mouse_down_[b];
  io.MouseWheel = wheel_;
  wheel_ = 0;
  for (int k = 0; k < ImGuiKey_COUNT; k++) io.KeysDown[k] = keys_[k];
  io.KeyCtrl = ctrl_;
  io.KeyShift = shift_;
  io.KeyAlt = alt_;
  if (!pending_text_.empty()) {
    io.AddInputCharactersUTF8(pending_text_.c_str());
    pending_text_.clear();
  }
}

void ImguiHeadless::frame(const Draw &draw) {
  ImGui::SetCurrentContext(ctx_);
  if (!ImGui::GetIO().Fonts->IsBuilt()) build_fonts();
  apply_input();
  ImGui::NewFrame();
  if (draw) draw();
  ImGui::Render();
  capture_text();
}

// Reads the frame's text back from its vertices: every glyph is a quad whose
// corners carry that glyph's atlas coordinates in a fixed order. Rows are
// broken where the baseline moves, words where the pen jumps right.
void ImguiHeadless::capture_text() {
  text_.clear();
  ImDrawData *data = ImGui::GetDrawData();
  if (!data) return;
  std::map<std::pair<float, float>, std::vector<const ImFontGlyph *>> glyphs;
  for (ImFont *font : ImGui::GetIO().Fonts->Fonts)
    for (const ImFontGlyph &gl : font->Glyphs)
      if (gl.Visible) glyphs[{gl.U0, gl.V0}].push_back(&gl);
  for (int l = 0; l < data->CmdListsCount; l++) {
    const ImDrawList *list = data->CmdLists[l];
    const ImVector<ImDrawVert> &v = list->VtxBuffer;
    float last_row = -1e9f, last_end = -1e9f;
    for (int i = 0; i + 3 < v.Size; i++) {
      auto it = glyphs.find({v[i].uv.x, v[i].uv.y});
      if (it == glyphs.end()) continue;
      const ImFontGlyph *hit = nullptr;
      for (const ImFontGlyph *gl : it->second)
        if (v[i + 1].uv.x == gl->U1 && v[i + 1].uv.y == gl->V0 && v[i + 2].uv.x == gl->U1 &&
            v[i + 2].uv.y == gl->V1 && v[i + 3].uv.x == gl->U0 && v[i + 3].uv.y == gl->V1)
          hit = gl;
      if (!hit) continue;
      // Pen positions in screen pixels (the glyph may be drawn scaled).
      const float gh = hit->Y1 - hit->Y0;
      const float scale = gh > 0 ? (v[i + 3].pos.y - v[i].pos.y) / gh : 1.0f;
      const float pen = v[i].pos.x - hit->X0 * scale;
      const float row = v[i].pos.y - hit->Y0 * scale;
      if (!text_.empty()) {
        if (std::fabs(row - last_row) > 1.0f)
          text_ += '\n';
        else if (pen - last_end > std::max(2.5f, 4.0f * scale))
          text_ += ' ';
      }
      char utf8[5] = {};
      ImTextCharToUtf8(utf8, hit->Codepoint);
      text_ += utf8;
      last_row = row;
      last_end = pen + hit->AdvanceX * scale;
      i += 3;
    }
    if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  }
}

void ImguiHeadless::frame_in_window(const Draw &draw) {
  frame([&] {
    const ImGuiIO &io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##headless", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    if (draw) draw();
    ImGui::End();
  });
}

void ImguiHeadless::frames(int count, const Draw &draw) {
  for (int i = 0; i < count; i++) frame(draw);
}

void ImguiHeadless::mouse_move(float x, float y) { mouse_ = ImVec2(x, y); }
void ImguiHeadless::mouse_button(bool down, int button) {
  if (button >= 0 && button < 5) mouse_down_[button] = down;
}
void ImguiHeadless::mouse_wheel(float dy) { wheel_ += dy; }
void ImguiHeadless::key(ImGuiKey k, bool down) {
  if (k >= 0 && k < ImGuiKey_COUNT) keys_[k] = down;
}
void ImguiHeadless::key_mods(bool ctrl, bool shift, bool alt) {
  ctrl_ = ctrl;
  shift_ = shift;
  alt_ = alt;
}
void ImguiHeadless::type_text(const char *utf8) {
  if (utf8) pending_text_ += utf8;
}

void ImguiHeadless::click_at(ImVec2 p, const Draw &draw, int button) {
  mouse_move(p);
  mouse_button(false, button);
  frame(draw);
  mouse_button(true, button);
  frame(draw);
  mouse_button(false, button);
  frame(draw);
}

void ImguiHeadless::double_click_at(ImVec2 p, const Draw &draw) {
  mouse_move(p);
  frame(draw);
  for (int i = 0; i < 2; i++) {
    mouse_button(true);
    frame(draw);
    mouse_button(false);
    frame(draw);
  }
}

void ImguiHeadless::press_key(ImGuiKey k, const Draw &draw) {
  key(k, true);
  frame(draw);
  key(k, false);
  frame(draw);
}

std::optional<ImRect> ImguiHeadless::item_rect(ImGuiID id, const Draw &draw) {
  ImGui::SetCurrentContext(ctx_);
  ImGuiContext &g = *ctx_;
  // Windows settle over their first frames (sizes, focus, navigation init).
  while (g.FrameCount < 3) frame(draw);
  // Try the windows of the last frame in turn as the navigation window: ImGui
  // stores the rectangle of the navigation target when that window submits it.
  std::vector<ImGuiID> candidates;
  for (ImGuiWindow *w : g.Windows)
    if (w->WasActive || w->Active) candidates.push_back(w->ID);
  const ImGuiID saved_id = g.NavId;
  const ImGuiID saved_window = g.NavWindow ? g.NavWindow->ID : 0;
  // Leaves navigation as the screen had it, with no request of ours pending.
  auto restore = [&] {
    ImGui::NavMoveRequestCancel();
    g.NavInitRequest = false;
    g.NavAnyRequest = false;
    g.NavWindow = saved_window ? ImGui::FindWindowByID(saved_window) : nullptr;
    g.NavId = g.NavWindow ? saved_id : 0;
  };
  std::optional<ImRect> found_rect;
  for (ImGuiID wid : candidates) {
    ImGuiWindow *w = ImGui::FindWindowByID(wid);
    if (!w) continue;
    ImGui::NavMoveRequestCancel();
    g.NavInitRequest = false;
    g.NavWindow = w;
    g.NavId = id;
    g.NavLayer = ImGuiNavLayer_Main;
    g.NavFocusScopeId = 0;
    frame(draw);
    if (g.NavIdIsAlive && g.NavId == id && g.NavWindow) {
      ImGuiWindow *found = g.NavWindow;
      const ImRect rel = found->NavRectRel[g.NavLayer];
      // Stored relative to the window's content origin (position plus padding
      // minus scroll).
      const ImVec2 origin = found->DC.CursorStartPos;
      found_rect = ImRect(rel.Min + origin, rel.Max + origin);
      break;
    }
  }
  restore();
  return found_rect;
}

std::optional<ImRect> ImguiHeadless::item_rect(const char *label, const Draw &draw) {
  ImGui::SetCurrentContext(ctx_);
  while (ctx_->FrameCount < 3) frame(draw);
  std::vector<ImGuiID> ids;
  for (ImGuiWindow *w : ctx_->Windows)
    if (w->WasActive || w->Active) ids.push_back(id_in(w, label));
  for (ImGuiID id : ids)
    if (auto r = item_rect(id, draw)) return r;
  return std::nullopt;
}

bool ImguiHeadless::click(const char *label, const Draw &draw) {
  auto r = item_rect(label, draw);
  if (!r) return false;
  click_at(r->GetCenter(), draw);
  return true;
}

bool ImguiHeadless::click(ImGuiID id, const Draw &draw) {
  auto r = item_rect(id, draw);
  if (!r) return false;
  click_at(r->GetCenter(), draw);
  return true;
}

ImGuiWindow *ImguiHeadless::window(const char *name) const {
  const std::string child = std::string("/") + name + "_";
  for (ImGuiWindow *w : ctx_->Windows) {
    if (!w->WasActive && !w->Active) continue;
    if (strcmp(w->Name, name) == 0) return w;
    const char *hit = strstr(w->Name, child.c_str());
    // The child's own part is the last segment: "parent/name_XXXXXXXX".
    if (hit && !strchr(hit + 1, '/')) return w;
  }
  return nullptr;
}

ImGuiID ImguiHeadless::id_in(const ImGuiWindow *window, const char *label) {
  return ImHashStr(label, 0, window ? window->ID : 0);
}

ImGuiID ImguiHeadless::id_in(const ImGuiWindow *window, const char *scope, const char *label) {
  return ImHashStr(label, 0, ImHashStr(scope, 0, window ? window->ID : 0));
}

ImGuiID ImguiHeadless::id_in(const ImGuiWindow *window, int index, const char *label) {
  return ImHashStr(label, 0, ImHashData(&index, sizeof index, window ? window->ID : 0));
}

ImGuiWindow *ImguiHeadless::popup() const {
  ImGuiWindow *found = nullptr;
  for (ImGuiWindow *w : ctx_->Windows)
    if ((w->Active || w->WasActive) && (w->Flags & ImGuiWindowFlags_Popup) && !w->Hidden) found = w;
  return found;
}

bool ImguiHeadless::shows_text(const char *needle) const {
  return needle && text_.find(needle) != std::string::npos;
}

bool ImguiHeadless::hovered(ImGuiID id) const {
  return ctx_->HoveredIdPreviousFrame == id || ctx_->HoveredId == id;
}
