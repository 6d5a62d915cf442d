// The headless ImGui harness itself: widgets are found by label inside nested
// windows, scripted clicks press exactly the button under the mouse, typed
// text reaches a text field, and the frame's text is captured.
#include <gtest/gtest.h>

#include "support/imgui_headless.h"

namespace {

struct Screen {
  int pressed_a = 0, pressed_b = 0, pressed_inner = 0;
  char name[32] = "";
  void draw() {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("Main");
    ImGui::Text("Header line");
    if (ImGui::Button("Alpha")) pressed_a++;
    ImGui::SameLine();
    if (ImGui::Button("Beta##second")) pressed_b++;
    ImGui::InputText("##name", name, sizeof name);
    ImGui::BeginChild("inner", ImVec2(200, 100), true);
    if (ImGui::Button("Inside")) pressed_inner++;
    ImGui::EndChild();
    ImGui::End();
  }
};

TEST(ImguiHeadless, FindsAndClicksWidgetsByLabelAlsoInChildWindows) {
  ImguiHeadless ui;
  Screen s;
  auto draw = [&] { s.draw(); };
  ui.frame(draw);
  auto a = ui.item_rect("Alpha", draw);
  auto b = ui.item_rect("Beta##second", draw);
  ASSERT_TRUE(a && b);
  EXPECT_LT(a->Max.x, b->Min.x);  // same line, Beta to the right
  EXPECT_FLOAT_EQ(a->Min.y, b->Min.y);
  ASSERT_TRUE(ui.click("Beta##second", draw));
  EXPECT_EQ(s.pressed_a, 0);
  EXPECT_EQ(s.pressed_b, 1);
  ASSERT_TRUE(ui.click("Inside", draw));
  EXPECT_EQ(s.pressed_inner, 1);
  ImGuiWindow *inner = ui.window("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_FLOAT_EQ(inner->Size.x, 200);
  EXPECT_FALSE(ui.item_rect("Missing", draw).has_value());
  EXPECT_FALSE(ui.click("Missing", draw));
  EXPECT_EQ(s.pressed_a + s.pressed_b + s.pressed_inner, 2);
}

TEST(ImguiHeadless, TypedTextReachesTheFocusedFieldAndTextIsCaptured) {
  ImguiHeadless ui;
  Screen s;
  auto draw = [&] { s.draw(); };
  ASSERT_TRUE(ui.click("##name", draw));
  ui.type_text("Robin");
  ui.frame(draw);
  ui.frame(draw);
  EXPECT_STREQ(s.name, "Robin");
  EXPECT_TRUE(ui.shows_text("Header line")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Alpha"));
  EXPECT_FALSE(ui.shows_text("Gamma"));
}

}  // namespace
