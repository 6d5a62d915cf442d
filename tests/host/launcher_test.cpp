#include "host/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/file_picker.h"
#include "host/host_paths.h"
#include "host/sha256.h"
#include "platform/process.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

namespace {
struct Box {
  HostMessageKind kind;
  std::string caption, text;
};

// A temporary game directory (the executable's directory for rom.cfg), a
// scripted picker and recorded message boxes.
class Resolution : public testing::Test {
 protected:
  void SetUp() override {
    exe_ = dir_.file("game/vexal");
    ASSERT_TRUE(plat_mkdir_p(dir_.file("game")));
    ASSERT_TRUE(plat_mkdir_p(dir_.file("elsewhere")));
    vididudurav_set_exe_path_override(exe_.c_str());
    file_picker_set_override(&Resolution::pick, this);
    host_message_box_set_handler(&Resolution::box, this);
    rom_ = RomImage().file_bytes(true);
    uint8_t d[32];
    sha256_compute(rom_.data() + 512, rom_.size() - 512, d);
    memcpy(digest_[0], d, 32);
    good_ = dir_.write("elsewhere/good.vxc", rom_);
    std::vector<uint8_t> other = rom_;
    other[600] ^= 1;
    wrong_ = dir_.write("elsewhere/wrong.vxc", other);
  }
  void TearDown() override {
    vididudurav_set_exe_path_override(nullptr);
    file_picker_set_override(nullptr, nullptr);
    host_message_box_set_handler(nullptr, nullptr);
  }

  static FilePickResult pick(const FilePickRequest &req, char *out, size_t size, void *user) {
    auto *self = static_cast<Resolution *>(user);
    self->pick_titles_.push_back(req.title);
    EXPECT_EQ(req.filter_count, 2);
    if (self->picks_.empty()) return kFilePickCancelled;
    snprintf(out, size, "%s", self->picks_.front().c_str());
    self->picks_.pop_front();
    return kFilePickPicked;
  }
  static void box(HostMessageKind kind, const char *caption, const char *text, void *user) {
    static_cast<Resolution *>(user)->boxes_.push_back({kind, caption, text});
  }

  // Runs a resolver with stdout and stderr captured.
  template <typename F>
  int run(F &&resolver) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int r = resolver();
    out_ = testing::internal::GetCapturedStdout();
    err_ = testing::internal::GetCapturedStderr();
    return r;
  }
  int multi(std::vector<const char *> argv) {
    return run([&] {
      return vididudurav_launcher_resolve_rom_sha256_multi(int(argv.size()), argv.data(), buf_,
                                                           sizeof buf_, digest_, 1);
    });
  }
  int sha(std::vector<const char *> argv) {
    return run([&] {
      return vididudurav_launcher_resolve_rom_sha256(int(argv.size()), argv.data(), buf_,
                                                     sizeof buf_, digest_[0]);
    });
  }
  std::string rom_cfg() { return dir_.read("game/rom.cfg"); }
  bool has(const std::string &text) { return err_.find(text) != std::string::npos; }

  TempDir dir_;
  std::string exe_, good_, wrong_, out_, err_;
  std::vector<uint8_t> rom_;
  uint8_t digest_[1][32];
  char buf_[512];
  std::deque<std::string> picks_;
  std::vector<std::string> pick_titles_;
  std::vector<Box> boxes_;
};
}  // namespace

TEST_F(Resolution, MultiAcceptsACommandLineRomOfAnyContent) {
  ASSERT_EQ(multi({"velna", "-x", wrong_.c_str(), good_.c_str()}), 1);
  EXPECT_EQ(std::string(buf_), wrong_);
  EXPECT_TRUE(has("[Launcher] ROM SHA-256 "));
  EXPECT_TRUE(has("matches no known hash.\n"));
  EXPECT_TRUE(has("[Launcher] Warning: '" + wrong_ +
                  "' is not a recognized ROM for this build - loading anyway; the game may "
                  "misbehave.\n"));
  EXPECT_EQ(out_, "[Launcher] ROM: " + wrong_ + "\n");
  EXPECT_EQ(rom_cfg(), wrong_ + "\n");
  EXPECT_TRUE(pick_titles_.empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Resolution, MultiMakesTheCommandLinePathAbsolute) {
  std::string before = plat_current_dir();
  ASSERT_TRUE(plat_chdir(dir_.file("elsewhere")));
  int r = multi({"velna", "good.vxc"});
  plat_chdir(before);
  ASSERT_EQ(r, 1);
  EXPECT_EQ(std::string(buf_), good_);
  EXPECT_EQ(err_, "");  // the right digest: no warning
}

TEST_F(Resolution, MultiCachedPathGoneOpensThePicker) {
  dir_.write("game/rom.cfg", dir_.file("elsewhere/deleted.vxc") + "\r\n");
  picks_ = {dir_.file("elsewhere"), good_};
  ASSERT_EQ(multi({"velna"}), 1);
  EXPECT_TRUE(has("[Launcher] '" + dir_.file("elsewhere/deleted.vxc") +
                  "' is not readable - pick again.\n"));
  // A directory is not a ROM either.
  EXPECT_TRUE(has("[Launcher] '" + dir_.file("elsewhere") + "' is not readable - pick again.\n"));
  EXPECT_EQ(std::string(buf_), good_);
  EXPECT_EQ(pick_titles_, (std::vector<std::string>{"Select Vexal ROM", "Select Vexal ROM"}));
  EXPECT_EQ(rom_cfg(), good_ + "\n");
}

TEST_F(Resolution, MultiCachedPathIsUsedAndRewritten) {
  dir_.write("game/rom.cfg", good_ + "\n");
  ASSERT_EQ(multi({"velna", ""}), 1);
  EXPECT_EQ(std::string(buf_), good_);
  EXPECT_TRUE(pick_titles_.empty());
}

TEST_F(Resolution, CancellingThePickerEndsResolution) {
  ASSERT_EQ(multi({"velna"}), 0);
  EXPECT_EQ(std::string(buf_), "");
  EXPECT_EQ(err_, "[Launcher] No ROM selected - exiting.\n");
  EXPECT_EQ(pick_titles_.size(), 1u);
  EXPECT_FALSE(plat_is_regular_file(dir_.file("game/rom.cfg")));
}

TEST_F(Resolution, Sha256CommandLineIsLenientCachedAndPickedAreStrict) {
  std::string missing = dir_.file("elsewhere/missing.vxc");
  ASSERT_EQ(sha({"velna", missing.c_str()}), 1);
  EXPECT_EQ(std::string(buf_), missing);
  EXPECT_TRUE(has("[Launcher] ROM unreadable: '" + missing +
                  "'\n[Launcher] This file could not be read. It may have been moved or "
                  "deleted.\n[Launcher] Warning: continuing anyway with an unverified ROM\n"));
  EXPECT_TRUE(boxes_.empty());

  // Cached and missing: stderr only, no box; then an empty file (a box), a
  // wrong dump (a box), and the right one.
  dir_.write("game/rom.cfg", missing + "\n");
  std::string empty = dir_.write("elsewhere/empty.vxc", "");
  picks_ = {empty, wrong_, good_};
  ASSERT_EQ(sha({"velna"}), 1);
  EXPECT_EQ(std::string(buf_), good_);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].kind, kHostMessageWarning);
  EXPECT_EQ(boxes_[0].caption, "ROM unreadable");
  EXPECT_EQ(boxes_[0].text, "This file is empty.\n\nPlease select the correct ROM file.");
  EXPECT_EQ(boxes_[1].caption, "ROM not recognized");
  EXPECT_NE(boxes_[1].text.find("This game needs the original ROM (SHA-256 "), std::string::npos);
  EXPECT_TRUE(has("[Launcher] ROM not recognized: '" + wrong_ + "'\n"));
  EXPECT_EQ(rom_cfg(), good_ + "\n");
}

TEST_F(Resolution, IdentityRequestWithATableAndNoRequestAtAll) {
  std::string zip = dir_.write("elsewhere/rom.zip", std::string("PK\x03\x04 zipped", 10));
  char hex[65];
  for (int i = 0; i < 32; i++) snprintf(hex + 2 * i, 3, "%02x", digest_[0][i]);
  RomRevision table[] = {{"Velna (USA)", hex, nullptr, nullptr, nullptr}};
  RomIdentityRequest req = {hex, table, 1, "Velna", "Dump it again."};
  picks_ = {zip, good_};
  std::vector<const char *> argv = {"velna"};
  ASSERT_EQ(run([&] {
              return vididudurav_launcher_resolve_rom_identity(1, argv.data(), buf_, sizeof buf_,
                                                               &req);
            }),
            1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Archive, not a ROM");
  EXPECT_EQ(std::string(buf_), good_);

  // No request: any file is accepted, even an archive.
  std::vector<const char *> cl = {"velna", zip.c_str()};
  ASSERT_EQ(run([&] {
              return vididudurav_launcher_resolve_rom_identity(2, cl.data(), buf_, sizeof buf_,
                                                               nullptr);
            }),
            1);
  EXPECT_EQ(std::string(buf_), zip);
}

TEST_F(Resolution, Crc32Resolver) {
  uint32_t crc = crc32_compute(rom_.data() + 512, rom_.size() - 512);
  std::vector<const char *> argv = {"velna", wrong_.c_str()};
  ASSERT_EQ(
      run([&] { return vididudurav_launcher_resolve_rom(2, argv.data(), buf_, sizeof buf_, crc); }),
      1);
  EXPECT_TRUE(has("[Launcher] Warning: CRC mismatch for '" + wrong_ + "' - continuing anyway\n"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Wrong ROM");
  char want[16];
  snprintf(want, sizeof want, "%08X", crc);
  EXPECT_EQ(boxes_[0].text.rfind(std::string("ROM CRC32 mismatch.\n\nExpected: ") + want + "\n", 0),
            0u);

  dir_.write("game/rom.cfg", wrong_ + "\n");
  picks_ = {good_};
  std::vector<const char *> none = {"velna"};
  ASSERT_EQ(
      run([&] { return vididudurav_launcher_resolve_rom(1, none.data(), buf_, sizeof buf_, crc); }),
      1);
  EXPECT_EQ(std::string(buf_), good_);
  EXPECT_EQ(pick_titles_.size(), 1u);
}

TEST_F(Resolution, DirectChecks) {
  EXPECT_EQ(vididudurav_rom_match_sha256(good_.c_str(), digest_, 1), 0);
  uint8_t two[2][32];
  memset(two[0], 0, 32);
  memcpy(two[1], digest_[0], 32);
  EXPECT_EQ(vididudurav_rom_match_sha256(good_.c_str(), two, 2), 1);
  EXPECT_EQ(vididudurav_rom_verify_sha256(good_.c_str(), digest_[0]), 1);
  EXPECT_EQ(vididudurav_rom_verify_sha256(good_.c_str(), nullptr), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vididudurav_rom_verify_sha256(wrong_.c_str(), digest_[0]), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("[Launcher] ROM SHA-256 mismatch.\n\nExpected:\n", 0), 0u);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Wrong ROM");
  EXPECT_EQ(vididudurav_rom_verify_crc32(wrong_.c_str(), 0), 1);
}

TEST_F(Resolution, RomImageLoadRefusesWhatIsNoRegularFile) {
  LauncherRomImage img;
  ASSERT_EQ(rom_image_load(good_.c_str(), &img), 1);
  EXPECT_EQ(img.size, rom_.size() - 512);
  EXPECT_EQ(img.data, img.buffer + 512);
  rom_image_free(&img);

  std::string fifo = dir_.file("elsewhere/pipe.vxc");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string big = dir_.file("elsewhere/big.vxc");
  FILE *f = fopen(big.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_EQ(truncate(big.c_str(), off_t(kRomFileMaxBytes) + 1), 0);  // sparse
  std::string empty = dir_.write("elsewhere/empty.vxc", "");
  testing::internal::CaptureStderr();
  EXPECT_EQ(rom_image_load(fifo.c_str(), &img), 0);
  EXPECT_EQ(rom_image_load(dir_.path().c_str(), &img), 0);
  EXPECT_EQ(rom_image_load(big.c_str(), &img), 0);
  EXPECT_EQ(rom_image_load(empty.c_str(), &img), 0);
  EXPECT_EQ(rom_image_load(dir_.file("nope").c_str(), &img), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(img.buffer, nullptr);
  EXPECT_EQ(img.size, 0u);
  EXPECT_NE(err.find("'" + fifo + "' is not a regular file"), std::string::npos);
  EXPECT_NE(err.find("'" + dir_.path() + "' is not a regular file"), std::string::npos);
  EXPECT_NE(err.find("'" + big + "' is larger than"), std::string::npos);
  EXPECT_NE(err.find("[Launcher] Cannot open '" + dir_.file("nope") + "'"), std::string::npos);
  EXPECT_NE(err.find("[Launcher] '" + empty + "' is empty\n"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 5) << err;  // one line per refusal
  // The same reasons without reading the file, one line each.
  char why[600];
  EXPECT_EQ(vididudurav_rom_file_refusal(empty.c_str(), why, sizeof why), 1);
  EXPECT_EQ(std::string(why), "'" + empty + "' is empty");
  EXPECT_EQ(vididudurav_rom_file_refusal(big.c_str(), why, sizeof why), 1);
  EXPECT_EQ(std::string(why), "'" + big + "' is larger than 16777728 bytes");
  EXPECT_EQ(vididudurav_rom_file_refusal(dir_.file("nope").c_str(), nullptr, 0), 1);
  EXPECT_EQ(vididudurav_rom_file_refusal(good_.c_str(), why, sizeof why), 0);
  EXPECT_STREQ(why, "");
  EXPECT_EQ(vididudurav_rom_is_readable(fifo.c_str()), 0);
  EXPECT_EQ(vididudurav_rom_is_readable(good_.c_str()), 1);
}

TEST_F(Resolution, RomCfgFirstLineOnly) {
  char b[64];
  EXPECT_EQ(vididudurav_rom_cache_read(b, sizeof b), 0);
  dir_.write("game/rom.cfg", "/roms/a.vxc\r\r\nsecond\n");
  ASSERT_EQ(vididudurav_rom_cache_read(b, sizeof b), 1);
  EXPECT_STREQ(b, "/roms/a.vxc");
  ASSERT_EQ(vididudurav_rom_cache_read(b, 6), 1);
  EXPECT_STREQ(b, "/roms");
  dir_.write("game/rom.cfg", "\r\n/x\n");
  EXPECT_EQ(vididudurav_rom_cache_read(b, sizeof b), 0);
  EXPECT_EQ(vididudurav_rom_cache_write(""), 0);
  EXPECT_EQ(vididudurav_rom_cache_write("/roms/b.vxc"), 1);
  EXPECT_EQ(rom_cfg(), "/roms/b.vxc\n");
}

TEST_F(Resolution, CopyIntoTheGameDirectory) {
  char path[1024];
  snprintf(path, sizeof path, "%s", good_.c_str());
  testing::internal::CaptureStdout();
  ASSERT_EQ(vididudurav_copy_rom_into_game_dir(path, sizeof path), 1);
  std::string out = testing::internal::GetCapturedStdout();
  const std::string copy = dir_.file("game/good.vxc");
  EXPECT_EQ(std::string(path), copy);
  EXPECT_EQ(out, "[Launcher] Copied ROM into the game directory: " + copy + "\n");
  EXPECT_EQ(dir_.read("game/good.vxc"), std::string(rom_.begin(), rom_.end()));
  EXPECT_EQ(rom_cfg(), copy + "\n");
  EXPECT_FALSE(plat_is_regular_file(copy + ".tmp"));

  // The copy itself, named another way (a link, or a path through ".."), is
  // the same file: nothing is copied and the file stays whole.
  ASSERT_TRUE(plat_mkdir_p(dir_.file("elsewhere/alias")));
  std::string link = dir_.file("elsewhere/alias/good.vxc");
  ASSERT_EQ(symlink(copy.c_str(), link.c_str()), 0);
  std::vector<std::string> aliases = {link, dir_.file("game/../game/good.vxc"),
                                      dir_.file("game//good.vxc")};
  for (const std::string &a : aliases) {
    snprintf(path, sizeof path, "%s", a.c_str());
    EXPECT_EQ(vididudurav_copy_rom_into_game_dir(path, sizeof path), 0) << a;
    EXPECT_EQ(std::string(path), a);
  }
  EXPECT_EQ(dir_.read("game/good.vxc"), std::string(rom_.begin(), rom_.end()));

  // A source that cannot be read leaves an earlier file of the same name alone.
  dir_.write("game/other.vxc", "earlier");
  std::string unreadable = dir_.file("elsewhere/other.vxc");
  ASSERT_TRUE(plat_mkdir_p(unreadable));  // a directory
  snprintf(path, sizeof path, "%s", unreadable.c_str());
  EXPECT_EQ(vididudurav_copy_rom_into_game_dir(path, sizeof path), 0);
  EXPECT_EQ(dir_.read("game/other.vxc"), "earlier");
  EXPECT_EQ(std::string(path), unreadable);
}
