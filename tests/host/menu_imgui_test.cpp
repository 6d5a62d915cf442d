// Immediate-mode settings menu: the themes, and the menu drawn into an ImGui
// context with a display size and the font atlas built on the CPU (no GL):
// window and pane rectangles of both layouts, value texts, and widget results
// under scripted mouse and key input. One check renders through the OpenGL3
// back end (needs a display: run under xvfb-run).
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/menu_test_host.h"
#include "host/revoze_runtime_ui_imgui.h"
#include "support/gl_test_context.h"

namespace {

// ---- Themes ----

void expect_rgb(const LauncherColor &c, float r, float g, float b, const char *what) {
  EXPECT_FLOAT_EQ(c.r, r) << what;
  EXPECT_FLOAT_EQ(c.g, g) << what;
  EXPECT_FLOAT_EQ(c.b, b) << what;
  EXPECT_FLOAT_EQ(c.a, 1.0f) << what;
}

TEST(LauncherTheme, FamilyByLeadingLettersWithoutCase) {
  struct Case {
    const char *key;
    int family;
  } cases[] = {{nullptr, 0},    {"", 0},        {"vexal", 0},         {"so", 1},     {"sorvex", 1},
               {"TORNET-x", 2}, {"saffrel", 3}, {"quiblet", 4},       {"Kalder", 5}, {"dyvane", 6},
               {"tvl", 7},      {"tv", 7},      {"pellorish-plus", 8}};
  for (const Case &c : cases)
    EXPECT_EQ(launcher_theme_family(c.key), c.family) << (c.key ? c.key : "(null)");
}

TEST(LauncherTheme, PalettesAndMetrics) {
  LauncherTheme t;
  memset(&t, 0xAB, sizeof t);
  LauncherTheme &same = launcher_theme_by_name(t, nullptr);
  EXPECT_EQ(&same, &t);
  // 0x0A0D16: 10, 13, 22 over 255, three decimals.
  expect_rgb(t.bg_top, 0.039f, 0.051f, 0.086f, "default bg_top");
  expect_rgb(t.accent, 0.604f, 0.361f, 1.0f, "default accent");
  expect_rgb(t.good, 0.275f, 0.890f, 0.608f, "good");
  EXPECT_FLOAT_EQ(t.scanline_color.a, 0.18f);
  EXPECT_FLOAT_EQ(t.scanline_color.r, 0.0f);
  EXPECT_EQ(t.scanlines_on, 1u);
  EXPECT_FLOAT_EQ(t.gap_small, 4);
  EXPECT_FLOAT_EQ(t.window_padding, 24);
  EXPECT_FLOAT_EQ(t.row_height, 44);
  EXPECT_FLOAT_EQ(t.focus_ring_width, 2.5f);

  launcher_theme_by_name(t, "pellorXYZ");
  expect_rgb(t.accent, 0.898f, 0.196f, 0.153f, "pellor accent");
  EXPECT_EQ(t.scanlines_on, 1u);
  launcher_theme_by_name(t, "quiblet");
  expect_rgb(t.cta_text, 0.043f, 0.055f, 0.031f, "quiblet text on accent");
  expect_rgb(t.heading, 0.604f, 0.361f, 1.0f, "quiblet accent text");
  EXPECT_EQ(t.scanlines_on, 0u);
}

// ---- The menu in a CPU-only ImGui context ----

const char *const kQuality[] = {"Low", "High"};
const int32_t kQualityValues[] = {10, 20};

class ImguiMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    items_ = {
        {"video.vsync", "Video", "VSync", nullptr, REVOZE_RUNTIME_UI_TOGGLE, 0, 1, 1, nullptr, 0,
         nullptr},
        {"video.scale", "Video", "Scale", "Window size in steps", REVOZE_RUNTIME_UI_RANGE, 1, 8, 1,
         nullptr, 0, nullptr},
        {"video.quality", "Video", "Quality", nullptr, REVOZE_RUNTIME_UI_CHOICE, 0, 1, 1, kQuality,
         2, kQualityValues},
        {"video.reset", "Video", "Reset video", nullptr, REVOZE_RUNTIME_UI_ACTION, 0, 0, 0, nullptr,
         0, nullptr},
        {"player.name", "Video", "Name", nullptr, REVOZE_RUNTIME_UI_TEXT, 0, 0, 0, nullptr, 0,
         nullptr},
        {"input.gyro_sensitivity", "Input", "Gyro", nullptr, REVOZE_RUNTIME_UI_RANGE, 10, 300, 5,
         nullptr, 0, nullptr},
        {"input.deep", "Input/Advanced", "Deep", nullptr, REVOZE_RUNTIME_UI_TOGGLE, 0, 1, 1,
         nullptr, 0, nullptr},
    };
    host_.values = {{"video.vsync", 0},
                    {"video.scale", 3},
                    {"video.quality", 20},
                    {"input.gyro_sensitivity", 75},
                    {"input.deep", 0}};
    ctx_ = ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char *pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.KeyMap[ImGuiKey_Escape] = 27;
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_Backspace] = 8;
    display(1280, 720);
  }
  void TearDown() override {
    if (ui_) revoze_runtime_ui_destroy(ui_);
    ImGui::DestroyContext(ctx_);
  }
  void make(uint32_t layout_flags = 0, const char *select = nullptr, const char *back = nullptr) {
    RevozeRuntimeUiDesc d = host_.desc(items_.data(), items_.size());
    d.title = "Options";
    d.layout_flags = layout_flags;
    d.select_hint = select;
    d.back_hint = back;
    ui_ = revoze_runtime_ui_create(&d);
    ASSERT_NE(ui_, nullptr);
    revoze_runtime_ui_open(ui_);
  }
  void display(float w, float h) { ImGui::GetIO().DisplaySize = ImVec2(w, h); }
  // One frame with the mouse at (x, y), the left button as given.
  void frame(float x = -1000, float y = -1000, bool down = false, float dt = 1.0f / 60) {
    ImGuiIO &io = ImGui::GetIO();
    io.DeltaTime = dt;
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    revoze_runtime_ui_render_imgui(ui_);
    ImGui::Render();
  }
  void click(float x, float y) {
    frame(x, y, false);
    frame(x, y, true);
    frame(x, y, false);
  }
  // A window drawn this frame: a top-level one by its name, a child by its
  // own part of the name ("parent/##items_1234ABCD").
  static ImGuiWindow *window(const char *name) {
    const std::string child = std::string("/") + name + "_";
    for (ImGuiWindow *w : GImGui->Windows)
      if (w->Active && (strcmp(w->Name, name) == 0 || strstr(w->Name, child.c_str()))) return w;
    return nullptr;
  }
  // Row centres of the page, found by hovering down the pane (hover selects).
  std::vector<float> row_centres(const char *pane) {
    ImGuiWindow *p = window(pane);
    std::vector<float> first(16, -1), last(16, -1);
    if (!p) return {};
    const float x = p->Pos.x + 40;
    for (float y = p->Pos.y; y < p->Pos.y + p->Size.y; y += 2) {
      ui_->row = 99;
      frame(x, y);
      if (ui_->row < 16) {
        if (first[ui_->row] < 0) first[ui_->row] = y;
        last[ui_->row] = y;
      }
    }
    std::vector<float> out;
    for (int i = 0; i < 16 && first[i] >= 0; i++) out.push_back((first[i] + last[i]) / 2);
    return out;
  }

  MenuTestHost host_;
  std::vector<RevozeRuntimeUiItem> items_;
  RevozeRuntimeUi *ui_ = nullptr;
  ImGuiContext *ctx_ = nullptr;
};

TEST_F(ImguiMenu, DesktopLayoutRectangles) {
  make();
  frame();
  ImGuiWindow *w = window("##revoze-runtime-ui");
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Size.x, 780);
  EXPECT_FLOAT_EQ(w->Size.y, 672);
  EXPECT_FLOAT_EQ(w->Pos.x, 250);
  EXPECT_FLOAT_EQ(w->Pos.y, 24);
  ImGuiWindow *sections = window("##sections");
  ASSERT_NE(sections, nullptr);
  EXPECT_FLOAT_EQ(sections->Size.x, 190);
  ASSERT_NE(window("##items"), nullptr);
  EXPECT_EQ(window("##content"), nullptr);
  EXPECT_GT(window("##items")->Pos.x, sections->Pos.x + 190);

  display(600, 400);
  frame();
  w = window("##revoze-runtime-ui");
  EXPECT_FLOAT_EQ(w->Size.x, 552);
  EXPECT_FLOAT_EQ(w->Size.y, 352);
  EXPECT_NE(window("##content"), nullptr);
  EXPECT_EQ(window("##sections"), nullptr);
}

TEST_F(ImguiMenu, TouchLayoutScalesWithTheScreen) {
  display(1920, 1080);
  make(kRevozeRuntimeUiLayoutTouch);
  frame();
  ImGuiWindow *w = window("##revoze-runtime-ui");
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Pos.x, 27);
  EXPECT_FLOAT_EQ(w->Size.x, 1866);
  EXPECT_FLOAT_EQ(w->Size.y, 1026);
  ImGuiWindow *sections = window("##sections");
  ASSERT_NE(sections, nullptr);
  EXPECT_FLOAT_EQ(sections->Size.x, 373.0f);  // 0.2 x 1866, whole pixels in ImGui
  EXPECT_NEAR(w->CalcFontSize(), 38.88f, 0.01f);
  // Window margin scaled by 92 / 44.
  EXPECT_NEAR(w->WindowPadding.x, 24.0f * 92 / 44, 0.01f);
}

TEST_F(ImguiMenu, NothingWithoutContextMenuOrDisplay) {
  make();
  revoze_runtime_ui_render_imgui(nullptr);
  display(0, 720);
  frame();
  EXPECT_EQ(window("##revoze-runtime-ui"), nullptr);
  ImGuiContext *saved = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(nullptr);
  revoze_runtime_ui_render_imgui(ui_);  // no context: returns at once
  ImGui::SetCurrentContext(saved);
}

TEST_F(ImguiMenu, ValueTexts) {
  make();
  host_.values["video.unknown"] = 1;
  struct Case {
    size_t item;
    int32_t value;
    bool readable;
    const char *text;
  } cases[] = {
      {0, 1, true, "On"},           {0, 0, true, "Off"},    {1, 3, true, "3"},
      {1, 0, false, "Unavailable"}, {2, 10, true, "Low"},   {2, 15, true, "Unavailable"},
      {3, 0, true, "OPEN"},         {5, 75, true, "0.75x"}, {5, 150, true, "1.50x"},
  };
  for (const Case &c : cases) {
    const RevozeRuntimeUiItem *item = &items_[c.item];
    if (c.readable)
      host_.values[item->id] = c.value;
    else
      host_.values.erase(item->id);
    char out[128];
    revoze_runtime_ui_imgui_value(ui_, item, out, sizeof out);
    EXPECT_STREQ(out, c.text) << item->id << " " << c.value;
  }
  char out[128];
  revoze_runtime_ui_imgui_value(ui_, &items_[4], out, sizeof out);
  EXPECT_STREQ(out, "(not set)");
  host_.texts["player.name"] = "Ada";
  revoze_runtime_ui_imgui_value(ui_, &items_[4], out, sizeof out);
  EXPECT_STREQ(out, "Ada");
}

TEST_F(ImguiMenu, HoverAndClicksDriveTheModel) {
  make();
  frame();
  // Hovering the second section makes it current without moving the focus.
  ImGuiWindow *sections = window("##sections");
  ASSERT_NE(sections, nullptr);
  const std::vector<float> none;
  frame(sections->Pos.x + 40, sections->Pos.y + 24 + 44 + 8 + 10);
  EXPECT_EQ(ui_->section, 1u);
  EXPECT_EQ(ui_->in_section, 0u);
  frame(sections->Pos.x + 40, sections->Pos.y + 24 + 10);
  ASSERT_EQ(ui_->section, 0u);

  const std::vector<float> rows = row_centres("##items");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(ui_->in_section, 1u);  // hovering a row gives the page the focus
  ImGuiWindow *items = window("##items");
  const float x = items->Pos.x + 60;

  click(x, rows[0]);  // toggle row: flips
  EXPECT_EQ(host_.values["video.vsync"], 1);
  click(x, rows[1]);  // range row: selected, unchanged
  EXPECT_EQ(ui_->row, 1u);
  EXPECT_EQ(host_.values["video.scale"], 3);
  // "+" and "-" sit at the right edge of the row.
  const float right = items->Pos.x + items->Size.x - items->WindowPadding.x;
  click(right - 8 - 19, rows[1]);
  EXPECT_EQ(host_.values["video.scale"], 4);
  click(right - 8 - 38 - 6 - 19, rows[1]);
  click(right - 8 - 38 - 6 - 19, rows[1]);
  EXPECT_EQ(host_.values["video.scale"], 2);
  click(x, rows[2]);  // choice moves on
  EXPECT_EQ(host_.values["video.quality"], 10);
  click(x, rows[3]);  // action runs
  EXPECT_EQ(host_.activate_calls, std::vector<std::string>{"video.reset"});
}

TEST_F(ImguiMenu, FolderRowsOpenAndBackLeaves) {
  make();
  frame();
  ImGuiWindow *sections = window("##sections");
  click(sections->Pos.x + 40, sections->Pos.y + 24 + 44 + 8 + 10);
  ASSERT_EQ(ui_->section, 1u);
  const std::vector<float> rows = row_centres("##items");
  ASSERT_EQ(rows.size(), 2u);  // the Gyro row and the Advanced folder
  ImGuiWindow *items = window("##items");
  click(items->Pos.x + 60, rows[1]);
  EXPECT_STREQ(ui_->folder_path, "Advanced");
  // "< Back" is the first widget of the pane.
  click(items->Pos.x + items->WindowPadding.x + 10, items->Pos.y + items->WindowPadding.y + 5);
  EXPECT_STREQ(ui_->folder_path, "");
}

TEST_F(ImguiMenu, TextFieldCommitsOnEnterAndEscapeKeepsTheStoredText) {
  make();
  host_.texts["player.name"] = "Ada";
  frame();
  std::vector<float> rows = row_centres("##items");
  ASSERT_EQ(rows.size(), 5u);
  ImGuiWindow *items = window("##items");
  click(items->Pos.x + 60, rows[4]);
  ASSERT_EQ(ui_->text_editing, 1u);
  ImGuiIO &io = ImGui::GetIO();
  frame(items->Pos.x + 60, rows[4]);  // the field takes the keyboard focus
  frame(items->Pos.x + 60, rows[4]);
  io.AddInputCharactersUTF8("Bo");
  frame(items->Pos.x + 60, rows[4]);
  io.KeysDown[27] = true;
  frame(items->Pos.x + 60, rows[4]);
  io.KeysDown[27] = false;
  frame(items->Pos.x + 60, rows[4]);
  EXPECT_EQ(ui_->text_editing, 0u);
  EXPECT_EQ(host_.texts["player.name"], "Ada");

  click(items->Pos.x + 60, rows[4]);
  ASSERT_EQ(ui_->text_editing, 1u);
  frame(items->Pos.x + 60, rows[4]);
  frame(items->Pos.x + 60, rows[4]);
  io.AddInputCharactersUTF8("Bo");
  frame(items->Pos.x + 60, rows[4]);
  io.KeysDown[13] = true;
  frame(items->Pos.x + 60, rows[4]);
  io.KeysDown[13] = false;
  frame(items->Pos.x + 60, rows[4]);
  EXPECT_EQ(ui_->text_editing, 0u);
  EXPECT_EQ(host_.texts["player.name"], "Bo");  // the field selected all, then typed over it
}

TEST_F(ImguiMenu, ResumeClosesAndStatusCountsDownByFrameTime) {
  make();
  revoze_runtime_ui_set_status(ui_, "Saved");
  ui_->status_frames = 90;
  for (int f = 0; f < 44; f++) frame(-1000, -1000, false, 1.0f / 30);
  EXPECT_EQ(ui_->status_frames, 2u);
  frame(-1000, -1000, false, 1.0f / 30);
  EXPECT_EQ(ui_->status_frames, 0u);

  // The Resume button: found by hovering along the window's right edge.
  ImGuiWindow *w = window("##revoze-runtime-ui");
  ASSERT_NE(w, nullptr);
  const ImGuiID resume = w->GetID("Resume");
  const float x = w->Pos.x + w->Size.x - w->WindowPadding.x - 10;
  float y = -1;
  for (float probe = w->Pos.y + w->Size.y; probe > w->Pos.y && y < 0; probe -= 2) {
    frame(x, probe);
    if (GImGui->HoveredId == resume) y = probe;
  }
  ASSERT_GT(y, w->Pos.y + w->Size.y - 60);  // on the footer line
  click(x, y);
  EXPECT_FALSE(revoze_runtime_ui_is_open(ui_));
}

TEST_F(ImguiMenu, ToastSitsTopCentreAndShowsWhileClosed) {
  make();
  revoze_runtime_ui_close(ui_);
  revoze_runtime_ui_set_toast(ui_, "Saved", "Slot 1\nwritten");
  frame();
  frame();  // an auto-sized window takes its size on its first frame
  EXPECT_EQ(window("##revoze-runtime-ui"), nullptr);
  ImGuiWindow *t = window("##revoze-runtime-ui-toast");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->Pos.y, 24);
  EXPECT_NEAR(t->Pos.x + t->Size.x / 2, 640, 0.5f);
  EXPECT_GT(t->Size.y, 3 * ImGui::GetTextLineHeight());  // title, separator, two lines
}

// ---- Rendering through the OpenGL3 back end ----

TEST(ImguiMenuRender, DrawsBackdropAndThemedWindow) {
  VEXAL_REQUIRE_GL();
  MenuTestHost host;
  const RevozeRuntimeUiItem item{"a.b", "Video", "VSync", nullptr, REVOZE_RUNTIME_UI_TOGGLE, 0, 1,
                                 1,     nullptr, 0,       nullptr};
  host.values["a.b"] = 1;
  RevozeRuntimeUiDesc d = host.desc(&item, 1);
  d.theme_key = "pellor";
  RevozeRuntimeUi *ui = revoze_runtime_ui_create(&d);
  ASSERT_NE(ui, nullptr);
  revoze_runtime_ui_open(ui);
  ImGuiContext *ctx = ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(640, 480);
  io.DeltaTime = 1.0f / 60;
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
  GlTestTarget target(640, 480);
  for (int f = 0; f < 2; f++) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    revoze_runtime_ui_render_imgui(ui);
    ImGui::Render();
    target.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }
  const std::vector<uint32_t> px = target.read();
  auto channel = [&](int x, int y, int shift) {
    return int((px[size_t(y) * 640 + x] >> shift) & 0xFF);
  };
  // Outside the window: white dimmed by black at alpha 150.
  EXPECT_NEAR(channel(5, 5, 0), 105, 3);
  EXPECT_NEAR(channel(5, 5, 8), 105, 3);
  // Inside the window margin (window 592 by 432 at 24, 24): the Pellor
  // background 0x0D0E10 at 0.98 over the dimmed white.
  const int x = 24 + 8, y = 240;
  EXPECT_NEAR(channel(x, y, 0), int(0.98 * 13 + 0.02 * 105), 3);
  EXPECT_NEAR(channel(x, y, 16), int(0.98 * 16 + 0.02 * 105), 3);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(ctx);
  revoze_runtime_ui_destroy(ui);
}

}  // namespace
