#include "host/variant_selector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/content_variants.h"

namespace {

constexpr uint32_t B = 1u << 0, Y = 1u << 1, SEL = 1u << 2, START = 1u << 3, UP = 1u << 4,
                   DOWN = 1u << 5, LEFT = 1u << 6, RIGHT = 1u << 7, A = 1u << 8, L = 1u << 10,
                   R = 1u << 11;
constexpr uint32_t kGate = 0x0100;  // work-RAM byte that opens the bar
constexpr uint8_t kOpen = 7;

class VariantSelector : public ::testing::Test {
 protected:
  void SetUp() override {
    vexal_variant_registry_reset();
    vexal_variant_selector_reset();
    wram_.assign(0x20000, 0);
    wram_[kGate] = kOpen;
    // Group "g" sorted by order: beta (1), gamma (1, registered later), alpha
    // (2, active), delta (3, declared and not checked). "solo" is elsewhere.
    alpha_ = vexal_variant_register_builtin("alpha", "Alpha", 0, "g", 2, 1, kGate, kOpen);
    beta_ = vexal_variant_register_builtin("beta", "Beta", 0, "g", 1, 0, 0, 0);
    gamma_ = vexal_variant_register_builtin("gamma", "Gamma", 0, "g", 1, 0, 0, 0);
    vexal_variant_register_builtin("solo", "Solo", 0, "other", 0, 1, kGate, kOpen);
    ContentVariantDeclaration d;
    memset(&d, 0, sizeof d);
    strcpy(d.id, "delta");
    strcpy(d.selector_group, "g");
    d.selector_order = 3;
    delta_ = vexal_variant_find(vexal_variant_register_declared(&d));
    vexal_variant_selector_sync();
  }
  void TearDown() override {
    vexal_variant_registry_reset();
    vexal_variant_selector_reset();
  }
  uint32_t frame(uint32_t pad) { return vexal_variant_selector_filter_input(pad, wram_.data()); }
  // Presses and releases a button; returns what the game saw on the press.
  uint32_t tap(uint32_t button) {
    uint32_t seen = frame(button);
    frame(0);
    return seen;
  }

  std::vector<uint8_t> wram_;
  ContentVariant *alpha_, *beta_, *gamma_, *delta_;
};

TEST_F(VariantSelector, GroupIsSortedStablyAndHighlightsTheActive) {
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 2);  // beta, gamma, alpha, delta
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(vexal_variant_selector_visible(), 1);
  tap(LEFT);
  tap(LEFT);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 0);
  tap(RIGHT);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 1);
  tap(LEFT);
  tap(LEFT);  // wraps to delta
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 3);
}

TEST_F(VariantSelector, ClosedBarPassesInputAndFollowsTheActive) {
  struct Case {
    uint8_t gate;
    uint32_t address;
  } cases[] = {{0, kGate}, {kOpen, 0x20000}};
  for (const Case &c : cases) {
    wram_[kGate] = c.gate;
    alpha_->selector_wram_address = c.address;
    EXPECT_EQ(frame(A | RIGHT | (1u << 15)), A | RIGHT | (1u << 15));
    EXPECT_EQ(vexal_variant_selector_visible(), 0);
    EXPECT_EQ(vexal_variant_selector_highlight_index(), 2);
    frame(0);
  }
  EXPECT_EQ(vexal_variant_selector_filter_input(A, nullptr), A);
  EXPECT_EQ(vexal_variant_selector_visible(), 0);
}

TEST_F(VariantSelector, SingleMemberGroupNeverOpens) {
  vexal_variant_registry_reset();
  vexal_variant_register_builtin("solo", "Solo", 0, "other", 0, 1, kGate, kOpen);
  vexal_variant_selector_sync();
  EXPECT_EQ(frame(LEFT | A), LEFT | A);
  EXPECT_EQ(vexal_variant_selector_visible(), 0);
}

TEST_F(VariantSelector, HeldRightMovesOnceAndStaysHidden) {
  const uint32_t seen = frame(RIGHT | SEL | L | A);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 3);
  EXPECT_EQ(seen, SEL | L);  // another variant is highlighted: selector buttons hidden
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(RIGHT | R | A | (1u << 20)), R | (1u << 20));
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 3);
  // Back on the active variant only what the selector consumed is hidden, and
  // a consumed button stays hidden until it is released.
  EXPECT_EQ(frame(LEFT | RIGHT | A), A);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 2);
  EXPECT_EQ(frame(RIGHT | A), A);
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(frame(B | Y), B | Y);  // on the active variant B reaches the game
}

TEST_F(VariantSelector, ProfilesWrap) {
  tap(LEFT);  // gamma
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), 1);
  tap(UP);
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), 3);
  tap(DOWN);
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), 1);
  tap(DOWN);
  tap(DOWN);
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), 3);
  tap(DOWN);
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), 1);
}

TEST_F(VariantSelector, ConfirmingAReadyVariant) {
  ContentVariant *v = nullptr;
  int profile = 0;
  EXPECT_EQ(vexal_variant_selector_take_switch(&v, &profile), 0);
  tap(LEFT);
  tap(UP);  // profile 3
  EXPECT_EQ(tap(START), 0u);
  ASSERT_EQ(vexal_variant_selector_take_switch(&v, &profile), 1);
  EXPECT_EQ(v, gamma_);
  EXPECT_EQ(profile, 3);
  EXPECT_EQ(vexal_variant_selector_take_switch(&v, &profile), 0);

  tap(A);
  vexal_variant_selector_sync();  // drops the pending switch
  EXPECT_EQ(vexal_variant_selector_take_switch(&v, &profile), 0);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 2);
}

TEST_F(VariantSelector, VariantThatFailedItsCheckCannotBeChosen) {
  tap(RIGHT);  // delta, not ready
  EXPECT_EQ(tap(A), 0u);
  EXPECT_EQ(vexal_variant_selector_take_switch(nullptr, nullptr), 0);
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 3);
}

TEST_F(VariantSelector, BackReturnsToTheActiveVariant) {
  tap(LEFT);
  tap(UP);
  EXPECT_EQ(frame(B), 0u);  // hidden from the game
  EXPECT_EQ(vexal_variant_selector_highlight_index(), 2);
  EXPECT_EQ(vexal_variant_selector_highlight_profile(), vexal_variant_active_profile());
  EXPECT_EQ(frame(B), 0u);  // still held: still hidden
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(frame(B), B);
}

uint32_t at(const std::vector<uint32_t> &px, int stride, int x, int y) {
  return px[size_t(y * stride + x)];
}

bool row_has(const std::vector<uint32_t> &px, int stride, int y0, int y1, int x0, int x1,
             uint32_t color) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (at(px, stride, x, y) == color) return true;
  return false;
}

TEST_F(VariantSelector, DrawingAtBothScales) {
  struct Case {
    int width, scale, bar_top, bar_height, line1, line2, dot_y, dot_w, dot_h, dot_step;
  } cases[] = {{256, 1, 4, 26, 7, 17, 27, 4, 2, 6}, {512, 2, 8, 52, 14, 34, 54, 8, 4, 12}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    vexal_variant_selector_reset();
    vexal_variant_selector_sync();
    const int stride = c.width + 8, height = 80;
    std::vector<uint32_t> px(size_t(stride * height), 0);
    vexal_variant_selector_draw(px.data(), stride * 4, c.width, height);
    EXPECT_EQ(px, std::vector<uint32_t>(px.size(), 0));  // closed: nothing

    frame(0);
    tap(RIGHT);  // delta: not ready, its status on line 2
    vexal_variant_selector_draw(px.data(), stride * 4, c.width, height);
    EXPECT_EQ(at(px, stride, 0, c.bar_top - 1), 0u);
    EXPECT_EQ(at(px, stride, 0, c.bar_top), 0xC0101018u);
    EXPECT_EQ(at(px, stride, c.width - 1, c.bar_top + c.bar_height - 1), 0xC0101018u);
    EXPECT_EQ(at(px, stride, c.width, c.bar_top), 0u);  // stride padding untouched
    EXPECT_EQ(at(px, stride, 0, c.bar_top + c.bar_height), 0u);
    const int start = (c.width - 6 * c.scale * 4) / 2;
    for (int i = 0; i < 4; ++i) {
      uint32_t want = i == 3 ? 0xFFFFD24Du : 0xFF8A8A96u;
      EXPECT_EQ(at(px, stride, start + i * c.dot_step, c.dot_y), want);
      EXPECT_EQ(at(px, stride, start + i * c.dot_step + c.dot_w - 1, c.dot_y + c.dot_h - 1), want);
    }
    const int len = 5;  // "DELTA"
    const int x = (c.width - 8 * c.scale * len) / 2;
    EXPECT_TRUE(
        row_has(px, stride, c.line1, c.line1 + 8 * c.scale, x, x + 8 * c.scale * len, 0xFFF0F0F0u));
    EXPECT_TRUE(row_has(px, stride, c.line1, c.line1 + 8 * c.scale, x - 16 * c.scale,
                        x - 8 * c.scale, 0xFFFFD24Du));  // "<"
    EXPECT_TRUE(row_has(px, stride, c.line2, c.line2 + 8 * c.scale, 0, c.width, 0xFFFF8A6Bu));

    tap(LEFT);  // back on the active variant: name in green, "PLAYING" line
    std::fill(px.begin(), px.end(), 0);
    vexal_variant_selector_draw(px.data(), stride * 4, c.width, height);
    EXPECT_TRUE(row_has(px, stride, c.line1, c.line1 + 8 * c.scale, 0, c.width, 0xFF6BE06Bu));
    EXPECT_TRUE(row_has(px, stride, c.line2, c.line2 + 8 * c.scale, 0, c.width, 0xFF8A8A96u));
  }
}

}  // namespace
