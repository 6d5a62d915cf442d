// Headless Dear ImGui for screen tests: a context with a display size and the
// font atlas built on the CPU (no GL), a frame driver with scripted mouse,
// keyboard and text input, and look-ups of a widget's screen rectangle by its
// label or ID so a test can click it the way a user would.
//
//   ImguiHeadless ui;                        // 1280 x 720, default font
//   ui.frame([&] { draw_my_screen(); });     // one frame, nothing pressed
//   ASSERT_TRUE(ui.click("PLAY", draw));     // finds the button, clicks it
//   ImGuiWindow *w = ui.window("dash_l");    // a window or child drawn last frame
//
// Widgets are looked up through ImGui's navigation: the harness makes the ID
// the navigation target and runs a frame, and ImGui records the item's
// rectangle while it is submitted. Labels are hashed the way ImGui hashes
// them inside a window ("##" and "###" included), so a label is found in
// whichever window of the last frame drew it; an ID from a pushed ID scope
// can be given directly.
#pragma once
#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ImguiHeadless {
 public:
  using Draw = std::function<void()>;

  explicit ImguiHeadless(float width = 1280, float height = 720);
  ~ImguiHeadless();
  ImguiHeadless(const ImguiHeadless &) = delete;
  ImguiHeadless &operator=(const ImguiHeadless &) = delete;

  ImGuiContext *context() const { return ctx_; }
  void set_display(float width, float height);
  // Rebuilds the atlas on the CPU after a test changed the fonts (ImGui needs a
  // built atlas before each frame).
  void build_fonts();

  // One frame: the draw callback runs between NewFrame and Render with the
  // input state set by the calls below. frame_in_window wraps the callback in a
  // borderless window "##headless" covering the display, for widgets that need
  // a window to live in.
  void frame(const Draw &draw);
  void frame_in_window(const Draw &draw);
  // Frames that only let time pass (hover timers, double-click windows).
  void frames(int count, const Draw &draw);

  // Input for the next frames.
  void mouse_move(float x, float y);
  void mouse_move(ImVec2 p) { mouse_move(p.x, p.y); }
  void mouse_button(bool down, int button = 0);
  void mouse_wheel(float dy);
  void key(ImGuiKey key, bool down);  // ImGuiKey_Enter, ImGuiKey_Escape, ...
  void key_mods(bool ctrl, bool shift, bool alt);
  void type_text(const char *utf8);   // queued characters for the next frame

  // Mouse away, press, release over three frames at p, like a user's click.
  void click_at(ImVec2 p, const Draw &draw, int button = 0);
  // Two clicks within the double-click time.
  void double_click_at(ImVec2 p, const Draw &draw);
  // A key pressed for one frame and released the next.
  void press_key(ImGuiKey key, const Draw &draw);

  // The screen rectangle of the item with this ID, or of the item with this
  // label in any window of the last frame. Runs frames of draw to find it;
  // nothing when no window submitted it.
  std::optional<ImRect> item_rect(ImGuiID id, const Draw &draw);
  std::optional<ImRect> item_rect(const char *label, const Draw &draw);
  // Finds the item and clicks its centre; false when it was not found.
  bool click(const char *label, const Draw &draw);
  bool click(ImGuiID id, const Draw &draw);

  // A window drawn in the last frame: a top-level window by its full name, a
  // child by its own name (the part BeginChild was given). Null when none.
  ImGuiWindow *window(const char *name) const;
  // The ID a label gets directly inside that window, inside a PushID(scope)
  // there, or inside a PushID(index) there (rows of lists and combos).
  static ImGuiID id_in(const ImGuiWindow *window, const char *label);
  static ImGuiID id_in(const ImGuiWindow *window, const char *scope, const char *label);
  static ImGuiID id_in(const ImGuiWindow *window, int index, const char *label);
  // The open popup drawn last frame (a combo's list, a modal); null when none.
  ImGuiWindow *popup() const;
  // The text drawn in the last frame, read back from the glyph quads of every
  // draw list (labels, Text, and text drawn straight onto draw lists), a line
  // per row and a space where the pen jumped. shows_text: contains the needle.
  const std::string &text() const { return text_; }
  bool shows_text(const char *needle) const;
  // True when the item with this ID was hovered / active in the last frame.
  bool hovered(ImGuiID id) const;

 private:
  void apply_input();
  void capture_text();
  ImGuiContext *ctx_ = nullptr;
  ImGuiContext *previous_ = nullptr;
  ImVec2 mouse_{-10000, -10000};
  bool mouse_down_[5] = {};
  float wheel_ = 0;
  bool keys_[ImGuiKey_COUNT] = {};
  bool ctrl_ = false, shift_ = false, alt_ = false;
  std::string pending_text_;
  std::string text_;
};
