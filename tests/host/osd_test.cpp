#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/font8x8.h"
#include "host/vexal_osd.h"

namespace {

uint32_t g_ms = 0;
uint64_t g_counter = 0;
uint64_t g_freq = 6000;  // 100 counts per frame at 60 fps

uint32_t fake_ms() {
  return g_ms;
}
uint64_t fake_counter() {
  return g_counter;
}
uint64_t fake_freq() {
  return g_freq;
}

class Osd : public ::testing::Test {
 public:
  void SetUp() override {
    g_ms = 1000;
    g_counter = 1;
    g_freq = 6000;
    static const VexalOsdClock clock = {fake_ms, fake_counter, fake_freq};
    vexal_osd_set_clock(&clock);
    vexal_osd_reset();
  }
  void TearDown() override {
    vexal_osd_reset();
    vexal_osd_set_clock(nullptr);
  }
  struct Image {
    const uint32_t *px = nullptr;
    int w = 0, h = 0, shown = 0;
    uint32_t at(int x, int y) const { return px[y * w + x]; }
  };
  Image image() {
    Image i;
    i.shown = vexal_osd_image(&i.px, &i.w, &i.h);
    return i;
  }
  Image volume() {
    Image i;
    i.shown = vexal_osd_volume_image(&i.px, &i.w, &i.h);
    return i;
  }
};

// True when the 16x16 cell at (x, y) shows the character doubled in white on
// the given background.
bool cell_shows(const Osd::Image &img, int x, int y, char c, uint32_t bg) {
  const uint8_t *g = kFont8x8[(unsigned char)c - kFont8x8First];
  for (int r = 0; r < 16; ++r)
    for (int k = 0; k < 16; ++k) {
      bool set = g[r / 2] & (1u << (k / 2));
      if (img.at(x + k, y + r) != (set ? 0xffffffffu : bg)) return false;
    }
  return true;
}

TEST_F(Osd, ToastDefaultsTo2000msAndExpires) {
  EXPECT_EQ(vexal_osd_needs_present(), 0);
  vexal_osd_push("", 500);
  vexal_osd_push(nullptr, 500);
  EXPECT_EQ(image().shown, 0);
  vexal_osd_push("HI", 0);
  Image i = image();
  ASSERT_EQ(i.shown, 1);
  EXPECT_EQ(i.w, 16 * 2 + 8);
  EXPECT_EQ(i.h, 24);
  EXPECT_EQ(i.at(0, 0), 0xff202020u);
  EXPECT_TRUE(cell_shows(i, 4, 4, 'H', 0xff202020u));
  EXPECT_TRUE(cell_shows(i, 20, 4, 'I', 0xff202020u));
  g_ms += 1999;
  EXPECT_EQ(vexal_osd_needs_present(), 1);
  g_ms += 1;
  // Expiry asks the presenter for one more frame without the toast.
  EXPECT_EQ(vexal_osd_needs_present(), 1);
  EXPECT_EQ(image().shown, 0);
  vexal_osd_present_done();
  EXPECT_EQ(vexal_osd_needs_present(), 0);
}

TEST_F(Osd, SecondPushReplacesAndRestartsTime) {
  vexal_osd_push("FIRST", 1000);
  g_ms += 900;
  vexal_osd_push_slot_saved(3);
  g_ms += 1500;  // past the first deadline, inside the second
  Image i = image();
  ASSERT_EQ(i.shown, 1);
  EXPECT_EQ(i.w, 16 * 12 + 8);  // "Slot 3 saved"
  EXPECT_TRUE(cell_shows(i, 4 + 16 * 5, 4, '3', 0xff202020u));
  g_ms += 500;
  EXPECT_EQ(image().shown, 0);
}

TEST_F(Osd, DeadlineSurvivesCounterWrap) {
  g_ms = 0xffffff00u;
  vexal_osd_push("WRAP", 1000);  // deadline wraps past zero
  g_ms = 0x00000100u;            // 512 ms later
  EXPECT_EQ(image().shown, 1);
  g_ms = 0x000002f0u;  // 1008 ms later
  EXPECT_EQ(image().shown, 0);
}

TEST_F(Osd, TurboStatusLineAndClear) {
  vexal_osd_set_turbo(1);
  EXPECT_EQ(vexal_osd_turbo(), 1);
  Image i = image();
  ASSERT_EQ(i.shown, 1);
  EXPECT_EQ(i.w, 16 * 5 + 8);
  EXPECT_TRUE(cell_shows(i, 4, 4, 'T', 0xff202020u));
  vexal_osd_present_done();
  vexal_osd_set_turbo(0);
  EXPECT_EQ(vexal_osd_needs_present(), 1);  // must redraw once without it
  EXPECT_EQ(image().shown, 0);
  vexal_osd_present_done();
  EXPECT_EQ(vexal_osd_needs_present(), 0);
}

TEST_F(Osd, StatusAndToastTwoLines) {
  vexal_osd_set_turbo(1);
  vexal_osd_toggle_fps();              // "0 FPS  TURBO" (12 characters)
  vexal_osd_push("ABCDEFGHIJKLM", 0);  // 13 characters
  Image i = image();
  ASSERT_EQ(i.shown, 1);
  EXPECT_EQ(i.w, 16 * 13 + 8);
  EXPECT_EQ(i.h, 42);
  EXPECT_TRUE(cell_shows(i, 4, 4, '0', 0xff202020u));
  EXPECT_TRUE(cell_shows(i, 4 + 16 * 7, 4, 'T', 0xff202020u));
  EXPECT_TRUE(cell_shows(i, 4, 22, 'A', 0xff202020u));
}

TEST_F(Osd, StatusRefreshResults) {
  EXPECT_EQ(vexal_osd_toggle_fps(), 1);  // "0 FPS"
  EXPECT_EQ(vexal_osd_fps_visible(), 1);
  EXPECT_EQ(vexal_osd_toggle_fps(), 0);  // hidden: empty text
  EXPECT_EQ(vexal_osd_set_fps_visible(5), 1);
  EXPECT_EQ(vexal_osd_set_fps_visible(1), 1);  // unchanged
  EXPECT_EQ(vexal_osd_set_fps_visible(0), 0);
}

TEST_F(Osd, FrameRateMeter) {
  EXPECT_EQ(vexal_osd_fps(), 0.f);
  vexal_osd_set_fps_visible(1);
  for (int i = 0; i < 11; ++i) {
    vexal_osd_note_frame();
    g_counter += 100;  // 1/60 s
  }
  EXPECT_NEAR(vexal_osd_fps(), 60.f, 0.01f);  // mean * 64 / 10
  Image i = image();
  EXPECT_TRUE(cell_shows(i, 4, 4, '6', 0xff202020u));
  EXPECT_TRUE(cell_shows(i, 20, 4, '0', 0xff202020u));
  // Fill the ring at 30 fps: the mean becomes exactly the new rate.
  // (The first call still measures the last 1/60 s step.)
  for (int k = 0; k < 65; ++k) {
    vexal_osd_note_frame();
    g_counter += 200;
  }
  EXPECT_NEAR(vexal_osd_fps(), 30.f, 0.01f);
  // A counter that did not move adds no sample.
  vexal_osd_note_frame();
  float before = vexal_osd_fps();
  vexal_osd_note_frame();
  EXPECT_EQ(vexal_osd_fps(), before);
}

TEST_F(Osd, VolumeBarLevels) {
  struct Case {
    int note, shown_percent, filled_rows;
  } cases[] = {{100, 100, 128}, {1, 1, 2}, {0, 0, 0}, {150, 100, 128}, {-5, 0, 0}, {50, 50, 64}};
  for (const Case &c : cases) {
    vexal_osd_reset();
    vexal_osd_note_volume(c.note);
    Image v = volume();
    ASSERT_EQ(v.shown, 1);
    ASSERT_EQ(v.w, 60);
    ASSERT_EQ(v.h, 160);
    int white = 0;
    for (int y = 4; y <= 131; ++y) white += v.at(30, y) == 0xffffffffu;
    EXPECT_EQ(white, c.filled_rows) << c.note;
    if (c.filled_rows) {
      EXPECT_EQ(v.at(22, 131), 0xffffffffu);
      EXPECT_EQ(v.at(37, 132 - c.filled_rows), 0xffffffffu);
    }
    if (c.filled_rows < 128) {
      EXPECT_EQ(v.at(22, 4), 0xff505050u);
    }
    EXPECT_EQ(v.at(0, 0), 0xc0202020u);
    EXPECT_EQ(v.at(21, 69), 0xffc0c0c0u);
    EXPECT_EQ(v.at(38, 36), 0xffc0c0c0u);
    // Label: "N%" centred, starting at 2 * floor((30 - 8 * len) / 2).
    std::string label = std::to_string(c.shown_percent) + "%";
    int half = 30 - 8 * (int)label.size();
    int x = 2 * (half >= 0 ? half / 2 : (half - 1) / 2);
    if (x >= 0) {
      EXPECT_TRUE(cell_shows(v, x, 138, label[0], 0xc0202020u)) << label;
    } else {
      EXPECT_TRUE(cell_shows(v, x + 16, 138, label[1], 0xc0202020u)) << label;
    }
  }
}

TEST_F(Osd, VolumeBarTimingAndRedraw) {
  Image none = volume();
  EXPECT_EQ(none.shown, 0);
  EXPECT_EQ(none.px, nullptr);
  vexal_osd_note_volume(40);
  EXPECT_EQ(vexal_osd_needs_present(), 1);
  g_ms += 1000;
  vexal_osd_note_volume(40);  // same value extends the time
  g_ms += 1000;
  EXPECT_EQ(volume().shown, 1);
  g_ms += 500;
  Image gone = volume();
  EXPECT_EQ(gone.shown, 0);
  EXPECT_EQ(gone.w, 0);
  EXPECT_EQ(vexal_osd_needs_present(), 1);  // the clear
  vexal_osd_present_done();
  EXPECT_EQ(vexal_osd_needs_present(), 0);
  // Expiry seen first by needs_present.
  vexal_osd_note_volume(70);
  g_ms += 1500;
  EXPECT_EQ(vexal_osd_needs_present(), 1);
  EXPECT_EQ(volume().shown, 0);
}

TEST_F(Osd, SlotToasts) {
  vexal_osd_push_slot_loaded(12);
  Image i = image();
  EXPECT_EQ(i.w, 16 * 14 + 8);
  EXPECT_TRUE(cell_shows(i, 4 + 16 * 8, 4, 'l', 0xff202020u));
  vexal_osd_push_slot_empty(2);
  i = image();
  EXPECT_EQ(i.w, 16 * 12 + 8);
  EXPECT_TRUE(cell_shows(i, 4 + 16 * 7, 4, 'e', 0xff202020u));
}

TEST_F(Osd, DrawSdlWithoutRendererIsANoOp) {
  vexal_osd_push("X", 0);
  vexal_osd_draw_sdl(nullptr);
  EXPECT_EQ(vexal_osd_needs_present(), 1);
}

}  // namespace
