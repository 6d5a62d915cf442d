// Save-state slot menu: the thumbnail file, the menu driven frame by frame by
// scripted pad input on a machine that counts frames, the keyboard, the panel
// and the viewport.
#include "host/vexal_savestate_menu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/vexal_osd.h"
#include "host/vexal_thumbnail.h"
#include "platform/fs.h"
#include "runtime/battery_save.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "support/frame_counter_machine.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kB = 1u << 0, kSelect = 1u << 2, kUp = 1u << 4, kDown = 1u << 5,
                   kA = 1u << 8, kX = 1u << 9, kR = 1u << 11;

std::vector<uint32_t> pattern_thumb(uint32_t seed) {
  std::vector<uint32_t> t(kVexalThumbPixels);
  for (int i = 0; i < kVexalThumbPixels; i++) t[i] = 0xff000000u | (uint32_t(i) * 2654435761u ^ seed);
  return t;
}

std::string thumb_file_bytes(uint32_t magic, uint32_t w, uint32_t h, size_t pixels) {
  std::string s;
  auto put = [&](uint32_t v) {
    for (int k = 0; k < 4; k++) s.push_back(char(v >> (8 * k)));
  };
  put(magic);
  put(w);
  put(h);
  for (size_t i = 0; i < pixels; i++) put(0xff102030u);
  return s;
}

TEST(SlotThumbnail, FileRoundTripsHeaderAndPixels) {
  TempDir dir;
  const std::vector<uint32_t> thumb = pattern_thumb(7);
  const std::string path = dir.file("s.sav.thumb");
  ASSERT_TRUE(vexal_thumb_write(path.c_str(), thumb.data()));
  const std::string bytes = dir.read("s.sav.thumb");
  ASSERT_EQ(bytes.size(), 57356u);
  EXPECT_EQ(bytes.substr(0, 4), "STHB");
  EXPECT_EQ(uint8_t(bytes[4]), 128);
  EXPECT_EQ(uint8_t(bytes[8]), 112);
  // First pixel little-endian.
  EXPECT_EQ(uint8_t(bytes[12]), uint8_t(thumb[0]));
  EXPECT_EQ(uint8_t(bytes[15]), uint8_t(thumb[0] >> 24));
  std::vector<uint32_t> back(kVexalThumbPixels, 0);
  ASSERT_TRUE(vexal_thumb_read(path.c_str(), back.data()));
  EXPECT_EQ(back, thumb);
  EXPECT_FALSE(plat_is_regular_file(path + ".tmp"));
}

TEST(SlotThumbnail, DamagedFilesCountAsMissingAndLeaveTheBufferAlone) {
  TempDir dir;
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"height 111", thumb_file_bytes(kVexalThumbMagic, 128, 111, kVexalThumbPixels)},
      {"width 256", thumb_file_bytes(kVexalThumbMagic, 256, 112, kVexalThumbPixels)},
      {"wrong magic", thumb_file_bytes(0x42485454u, 128, 112, kVexalThumbPixels)},
      {"one pixel short", thumb_file_bytes(kVexalThumbMagic, 128, 112, kVexalThumbPixels - 1)},
      {"one pixel long", thumb_file_bytes(kVexalThumbMagic, 128, 112, kVexalThumbPixels + 1)},
      {"header only", thumb_file_bytes(kVexalThumbMagic, 128, 112, 0)},
      {"empty", ""},
  };
  for (const Case &c : cases) {
    const std::string path = dir.write("d.thumb", c.bytes);
    std::vector<uint32_t> buf(kVexalThumbPixels, 0x5A5A5A5Au);
    EXPECT_FALSE(vexal_thumb_read(path.c_str(), buf.data())) << c.what;
    EXPECT_EQ(buf[0], 0x5A5A5A5Au) << c.what;
  }
  std::vector<uint32_t> buf(kVexalThumbPixels);
  EXPECT_FALSE(vexal_thumb_read(dir.file("missing.thumb").c_str(), buf.data()));
  EXPECT_FALSE(vexal_thumb_read(dir.path().c_str(), buf.data()));  // a directory
}

TEST(SlotThumbnail, FailedWriteKeepsThePreviousThumbnail) {
  TempDir dir;
  const std::string path = dir.file("k.thumb");
  const std::vector<uint32_t> first = pattern_thumb(1);
  ASSERT_TRUE(vexal_thumb_write(path.c_str(), first.data()));
  // The temporary file cannot be created: the write fails, the old file stays.
  ASSERT_TRUE(plat_mkdir_p(path + ".tmp/blocker"));
  const std::vector<uint32_t> second = pattern_thumb(2);
  EXPECT_FALSE(vexal_thumb_write(path.c_str(), second.data()));
  std::vector<uint32_t> back(kVexalThumbPixels);
  ASSERT_TRUE(vexal_thumb_read(path.c_str(), back.data()));
  EXPECT_EQ(back, first);
}

TEST(SlotThumbnail, ScalingTakesNearestSourcePixelsOpaque) {
  const int w = 256, h = 224;
  std::vector<uint32_t> src(size_t(w) * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) src[size_t(y) * w + x] = uint32_t(y << 12 | x);
  std::vector<uint32_t> t(kVexalThumbPixels);
  ASSERT_TRUE(vexal_thumb_scale(t.data(), src.data(), w, h));
  EXPECT_EQ(t[0], 0xff000000u);
  EXPECT_EQ(t[5 * 128 + 7], 0xff000000u | (10u << 12) | 14u);
  EXPECT_EQ(t[111 * 128 + 127], 0xff000000u | (222u << 12) | 254u);
  // A picture smaller than the thumbnail repeats its pixels.
  const uint32_t tiny[2] = {0x11, 0x22};
  ASSERT_TRUE(vexal_thumb_scale(t.data(), tiny, 2, 1));
  EXPECT_EQ(t[63], 0xff000011u);
  EXPECT_EQ(t[64], 0xff000022u);
  EXPECT_FALSE(vexal_thumb_scale(t.data(), nullptr, 2, 1));
  EXPECT_FALSE(vexal_thumb_scale(t.data(), tiny, 0, 1));
}

TEST(SlotMenu, ViewportIsTheLargestCentredFourByThree) {
  struct Case {
    int w, h, x, y, vw, vh;
  } cases[] = {{1920, 1080, 240, 0, 1440, 1080}, {800, 800, 0, 100, 800, 600},
               {640, 480, 0, 0, 640, 480},       {0, 480, 0, 0, 0, 0},
               {640, -1, 0, 0, 0, 0}};
  for (const Case &c : cases) {
    int x = -1, y = -1, w = -1, h = -1;
    vexal_savestate_menu_viewport(c.w, c.h, &x, &y, &w, &h);
    EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(w, c.vw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.vh) << c.w << "x" << c.h;
  }
  vexal_savestate_menu_viewport(100, 100, nullptr, nullptr, nullptr, nullptr);
}

// ---- The menu on a running machine, driven by a pad script ----

uint32_t s_osd_ms = 0;
uint32_t osd_ticks() {
  return s_osd_ms;
}

// A pad script: one line per step, "<buttons> [frames]" with buttons joined by
// '+' ("-" for none), frames 1 by default. Each frame is 16 ms.
class SlotMenuMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    vexal_savestate_menu_reset();
    VexalOsdClock clock{osd_ticks, nullptr, nullptr};
    vexal_osd_set_clock(&clock);
    vexal_osd_reset();
    RtlSetSaveRoot(dir_.path().c_str());
    image_ = frame_counter_image();
    ASSERT_FALSE(image_.empty());
    ASSERT_NE(frame_counter_machine(image_), nullptr);
  }
  void TearDown() override {
    vexal_savestate_menu_reset();
    RtlRegisterGame(nullptr);
    vexal_generic_frame_driver_reset();
    RtlSetSaveRoot(nullptr);
    vexal_osd_set_clock(nullptr);
    vexal_osd_reset();
  }

  static uint32_t parse_buttons(const std::string &word) {
    static const char *const kNames[12] = {"b",    "y",     "select", "start", "up", "down",
                                           "left", "right", "a",      "x",     "l",  "r"};
    uint32_t bits = 0;
    std::stringstream ss(word);
    std::string name;
    while (std::getline(ss, name, '+')) {
      for (int k = 0; k < 12; k++)
        if (name == kNames[k]) bits |= 1u << k;
    }
    return bits;
  }

  // Runs the script; returns the pad words the game saw, one per frame it ran.
  std::vector<uint32_t> play(const std::string &script) {
    std::vector<uint32_t> seen;
    std::stringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
      std::stringstream ws(line);
      std::string buttons;
      int frames = 1;
      if (!(ws >> buttons)) continue;
      ws >> frames;
      const uint32_t pad = parse_buttons(buttons);
      for (int f = 0; f < frames; f++) {
        uint32_t guest = 0;
        if (vexal_savestate_menu_host_frame(pad, now_, &guest)) {
          RtlRunFrame(guest);
          seen.push_back(guest);
        }
        now_ += 16;
        s_osd_ms = now_;
      }
    }
    return seen;
  }

  std::string slot_file(int slot) {
    char path[256];
    RtlSaveSlotPath(slot, path, sizeof path);
    return path;
  }

  TempDir dir_;
  std::vector<uint8_t> image_;
  uint32_t now_ = 1000;
};

TEST_F(SlotMenuMachine, OpensOnceOnSelectRAndClosesOnTheNextPress) {
  play("- 3");
  EXPECT_FALSE(vexal_savestate_menu_is_open());
  play("select+r 5");  // held: opens once, stays open
  EXPECT_TRUE(vexal_savestate_menu_is_open());
  play("- 1\nselect+r 1");
  EXPECT_FALSE(vexal_savestate_menu_is_open());
  play("- 1\nselect 1\nselect+r 1");  // Select held first, R added: still an edge
  EXPECT_TRUE(vexal_savestate_menu_is_open());
  play("- 1\nb 1");
  EXPECT_FALSE(vexal_savestate_menu_is_open());
}

TEST_F(SlotMenuMachine, GameIsHeldWhileTheMenuIsOpen) {
  play("- 10");
  EXPECT_EQ(frame_counter_value(g_ram), 10);
  play("select+r 1\n- 20");
  EXPECT_EQ(frame_counter_value(g_ram), 10);
  play("b 1\n- 4");
  EXPECT_EQ(frame_counter_value(g_ram), 14);
}

TEST_F(SlotMenuMachine, CursorWrapsAndAutoRepeats) {
  play("select+r\n-");
  EXPECT_EQ(vexal_savestate_menu_selected(), 0);
  play("up\n-");
  EXPECT_EQ(vexal_savestate_menu_selected(), 12);  // wraps to the quick slot
  play("down\n-");
  EXPECT_EQ(vexal_savestate_menu_selected(), 0);
  // Held Down: a move at once, the next after 350 ms, then every 90 ms.
  // Frames are 16 ms: at 0 ms, at 352 ms (frame 22), then 448, 544 ms.
  play("down 22");
  EXPECT_EQ(vexal_savestate_menu_selected(), 1);
  play("down 1");
  EXPECT_EQ(vexal_savestate_menu_selected(), 2);
  play("down 6");
  EXPECT_EQ(vexal_savestate_menu_selected(), 3);
  play("down 6");
  EXPECT_EQ(vexal_savestate_menu_selected(), 4);
  play("-\nup");  // a new direction moves at once
  EXPECT_EQ(vexal_savestate_menu_selected(), 3);
}

TEST_F(SlotMenuMachine, SaveWritesStateAndThumbnailThenLoadRestoresTheCount) {
  vexal_savestate_menu_set_compose([](uint32_t *buffer, int capacity, int *w, int *h) {
    if (capacity < 256 * 224) return 0;
    for (int i = 0; i < 256 * 224; i++) buffer[i] = 0x00345678u + uint32_t(i % 256);
    *w = 256;
    *h = 224;
    return 1;
  });
  play("- 10\nselect+r\n-\nx\n-");
  ASSERT_TRUE(vexal_savestate_menu_is_open());
  EXPECT_STREQ(vexal_savestate_menu_status(), "SAVED SLOT 01");
  EXPECT_GT(plat_file_size(slot_file(0)), 0);
  EXPECT_EQ(plat_file_size(slot_file(0) + ".thumb"), 57356);
  EXPECT_TRUE(vexal_savestate_menu_has_thumb(0));
  std::vector<uint32_t> thumb(kVexalThumbPixels);
  ASSERT_TRUE(vexal_thumb_read((slot_file(0) + ".thumb").c_str(), thumb.data()));
  EXPECT_EQ(thumb[3], 0xff345678u + 6);  // column 3 takes source column 6

  play("b\n- 7");
  ASSERT_EQ(frame_counter_value(g_ram), 17);
  // Loading closes the menu; A stays withheld from the game until released.
  const std::vector<uint32_t> seen = play("select+r\n-\na\na 3\n- 2");
  EXPECT_FALSE(vexal_savestate_menu_is_open());
  ASSERT_EQ(seen.size(), 5u);
  for (int k = 0; k < 3; k++) EXPECT_EQ(seen[k] & kA, 0u) << k;
  EXPECT_EQ(frame_counter_value(g_ram), 15);  // 10 restored, then five frames
}

TEST_F(SlotMenuMachine, EmptySlotAndFailuresKeepTheMenuOpenWithAStatus) {
  play("select+r\n-\ndown\n-\ndown\n-\na\n-");
  EXPECT_TRUE(vexal_savestate_menu_is_open());
  EXPECT_EQ(vexal_savestate_menu_selected(), 2);
  EXPECT_STREQ(vexal_savestate_menu_status(), "SLOT 03 IS EMPTY");
  // The quick slot has its own texts.
  vexal_savestate_menu_handle_key('q', 0);
  play("a\n-");
  EXPECT_STREQ(vexal_savestate_menu_status(), "QUICK SLOT IS EMPTY");
  // A damaged slot file is refused and the machine goes on unchanged.
  play("b\n- 3");
  const uint16_t count = frame_counter_value(g_ram);
  dir_.write(slot_file(4).substr(dir_.path().size() + 1), std::string(64, 'z'));
  vexal_savestate_menu_handle_key('5', 0);  // ignored while closed
  play("select+r\n-");
  vexal_savestate_menu_handle_key('5', 0);
  EXPECT_EQ(vexal_savestate_menu_selected(), 4);
  play("a\n-");
  EXPECT_TRUE(vexal_savestate_menu_is_open());
  EXPECT_STREQ(vexal_savestate_menu_status(), "LOAD FAILED: SLOT 05");
  EXPECT_EQ(frame_counter_value(g_ram), count);
  // A save that cannot be written (the slot's name is a directory).
  ASSERT_TRUE(plat_mkdir_p(slot_file(5)));
  vexal_savestate_menu_handle_key('6', 0);
  play("x\n-");
  EXPECT_STREQ(vexal_savestate_menu_status(), "SAVE FAILED: SLOT 06");
}

TEST_F(SlotMenuMachine, KeyboardSelectsSlotsAndClosesIgnoringRepeats) {
  play("select+r\n-");
  struct Case {
    int key;
    int slot;
  } cases[] = {{'1', 0}, {'9', 8}, {'0', 9}, {'-', 10}, {'=', 11}, {'q', 12}, {'4', 3}};
  for (const Case &c : cases) {
    vexal_savestate_menu_handle_key(c.key, 0);
    EXPECT_EQ(vexal_savestate_menu_selected(), c.slot) << c.key;
  }
  vexal_savestate_menu_handle_key('7', 1);  // a key repeat
  EXPECT_EQ(vexal_savestate_menu_selected(), 3);
  vexal_savestate_menu_handle_key(27, 1);
  EXPECT_TRUE(vexal_savestate_menu_is_open());
  vexal_savestate_menu_handle_key(27, 0);
  EXPECT_FALSE(vexal_savestate_menu_is_open());
  play("select+r\n-");
  vexal_savestate_menu_handle_key(8, 0);
  EXPECT_FALSE(vexal_savestate_menu_is_open());
}

uint32_t panel_at(const uint32_t *px, int x, int y) {
  return px[y * kVexalSlotPanelW + x];
}

TEST_F(SlotMenuMachine, PanelShowsThreeRowsAroundTheSelectionWithThumbnails) {
  const uint32_t *px = nullptr;
  int w = 0, h = 0;
  EXPECT_EQ(vexal_savestate_menu_overlay_image(&px, &w, &h), 0);
  EXPECT_EQ(px, nullptr);
  // Slot 12 (index 11) gets a thumbnail; slot 11 (index 10) a damaged one.
  std::vector<uint32_t> thumb = pattern_thumb(3);
  ASSERT_TRUE(vexal_thumb_write((slot_file(11) + ".thumb").c_str(), thumb.data()));
  dir_.write(slot_file(10).substr(dir_.path().size() + 1), std::string(16, 's'));
  dir_.write(slot_file(10).substr(dir_.path().size() + 1) + ".thumb",
             thumb_file_bytes(kVexalThumbMagic, 128, 111, kVexalThumbPixels));
  play("select+r\n-");
  ASSERT_EQ(vexal_savestate_menu_overlay_image(&px, &w, &h), 1);
  ASSERT_EQ(w, 512);
  ASSERT_EQ(h, 448);
  EXPECT_EQ(panel_at(px, 20, 52), 0xffffd24du);   // row 0 is slot index 0, selected
  EXPECT_EQ(panel_at(px, 20, 164), 0xff303746u);  // row 1 outlined plainly
  vexal_savestate_menu_handle_key('q', 0);
  ASSERT_EQ(vexal_savestate_menu_overlay_image(&px, &w, &h), 1);
  // Rows 10, 11 and 12; the quick slot (the third row) is selected.
  EXPECT_EQ(panel_at(px, 20, 276), 0xffffd24du);
  EXPECT_EQ(panel_at(px, 20, 52), 0xff303746u);
  // Row 0 (index 10): the damaged thumbnail is ignored; the empty area shows.
  EXPECT_FALSE(vexal_savestate_menu_has_thumb(10));
  EXPECT_EQ(panel_at(px, 110, 52 + 5), 0xff242a35u);
  // Row 1 (index 11): the thumbnail scaled to 116 by 100 at (108, y + 3),
  // outlined on its edge.
  EXPECT_TRUE(vexal_savestate_menu_has_thumb(11));
  EXPECT_EQ(panel_at(px, 108, 164 + 3), 0xff3a4352u);
  EXPECT_EQ(panel_at(px, 109, 164 + 4), thumb[1 * 128 + 1] | 0xff000000u);
  EXPECT_EQ(panel_at(px, 108 + 58, 164 + 3 + 50), thumb[56 * 128 + 64] | 0xff000000u);
  // Footer bar.
  EXPECT_EQ(panel_at(px, 500, 390), 0xff171b25u);
}

TEST_F(SlotMenuMachine, SlotSavedElsewhereGetsTheLiveThumbnail) {
  std::vector<uint32_t> frame(64 * 32, 0x00abcdefu);
  vexal_savestate_menu_note_frame(frame.data(), 64, 32);
  ASSERT_TRUE(RtlSaveLoad(1, 3));
  vexal_savestate_menu_note_slot_saved(3);
  EXPECT_TRUE(vexal_savestate_menu_has_thumb(3));
  std::vector<uint32_t> thumb(kVexalThumbPixels);
  ASSERT_TRUE(vexal_thumb_read((slot_file(3) + ".thumb").c_str(), thumb.data()));
  EXPECT_EQ(thumb[100], 0xffabcdefu);
  vexal_savestate_menu_note_slot_saved(13);  // out of range: nothing
  vexal_savestate_menu_note_slot_saved(-1);
}

}  // namespace
