#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/host_paths.h"
#include "launcher/launcher_model_content.h"
#include "launcher/sha1.h"
#include "launcher_test_model.h"
#include "platform/process.h"
#include "support/patch_encoders.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

using patch_encoders::Bps;
using patch_encoders::Ips;

namespace {
std::vector<uint8_t> small_rom() {
  RomImage rom(RomLayout::LoRom, 0x8000);
  rom.title("SIDECAR TEST").reset_vector(0x8000);
  return std::vector<uint8_t>(rom.data(), rom.data() + rom.size());
}

// Runs a test body with the working directory and the executable's directory
// both inside temporary folders.
struct Sandbox {
  TempDir cwd, exe;
  std::string old_cwd = plat_current_dir();
  Sandbox() {
    plat_chdir(cwd.path());
    vididudurav_set_exe_path_override((exe.path() + "/vexal").c_str());
  }
  ~Sandbox() {
    vididudurav_set_exe_path_override(nullptr);
    plat_chdir(old_cwd);
  }
};

std::string sha1_hex(const std::vector<uint8_t> &b) {
  uint8_t d[20];
  char h[41];
  revozeui_sha1_compute(b.data(), b.size(), d);
  revozeui_sha1_hex(d, h);
  return h;
}
}  // namespace

TEST(LauncherSidecars, CacheFilesAreReadInOrder) {
  Sandbox box;
  TestModel t;
  const std::string rom = box.cwd.write("game.vxc", small_rom());
  char out[1024];

  // A first line ending in "\r\n" names the ROM without either character.
  box.cwd.write("rom.cfg", rom + "\r\nignored\n");
  ASSERT_EQ(lm_try_cached_rom_name("rom.cfg", out), 1);
  EXPECT_EQ(std::string(out), rom);

  // A cache naming a deleted ROM is skipped: the copy beside the executable
  // is tried next.
  box.cwd.write("rom.cfg", box.cwd.file("deleted.vxc") + "\n");
  EXPECT_EQ(lm_try_cached_rom_name("rom.cfg", out), 0);
  box.exe.write("rom.cfg", rom + "\n");
  ASSERT_EQ(lm_try_cached_rom_name("rom.cfg", out), 1);
  EXPECT_EQ(std::string(out), rom);

  // Restoring: a handed-in path that opens wins; else the configured cache,
  // then rom.cfg unless the configured name is ROM.CFG, then disc.cfg.
  lm_restore_cached_content(t.m, rom.c_str(), out);
  EXPECT_EQ(std::string(out), rom);
  unlink(box.exe.file("rom.cfg").c_str());
  const std::string other = box.cwd.write("other.vxc", small_rom());
  box.cwd.write("disc.cfg", other + "\n");
  launcher_copy_text(t.m->content_cache_path, sizeof t.m->content_cache_path, "sub/ROM.CFG");
  box.cwd.write("rom.cfg", rom + "\n");
  lm_restore_cached_content(t.m, "missing.vxc", out);
  EXPECT_EQ(std::string(out), other);  // rom.cfg skipped, disc.cfg tried
  unlink(box.cwd.file("disc.cfg").c_str());
  lm_restore_cached_content(t.m, "", out);
  EXPECT_STREQ(out, "");

  EXPECT_EQ(lm_same_cache_name("a/b/ROM.CFG", "rom.cfg"), 1);
  EXPECT_EQ(lm_same_cache_name("", "rom.cfg"), 0);
  char loc[16];
  EXPECT_EQ(lm_cache_candidate_path("dir", "rom.cfg", loc, sizeof loc), 1);
  EXPECT_STREQ(loc, "dir/rom.cfg");
  EXPECT_EQ(lm_cache_candidate_path("dir", "C:x.cfg", loc, sizeof loc), 1);
  EXPECT_STREQ(loc, "C:x.cfg");
  EXPECT_EQ(lm_cache_candidate_path("a-long-directory", "rom.cfg", loc, sizeof loc), 0);
}

TEST(LauncherSidecars, CommitRecordsOnlyAVerifiedRomAsAnAbsolutePath) {
  Sandbox box;
  TestModel t;
  const auto bytes = small_rom();
  box.cwd.write("game.vxc", bytes);
  t.require(bytes);
  launcher_settings out{};
  t.m->settings.volume = 77;

  // Not recognised: nothing is written.
  box.cwd.write("bad.vxc", std::string("not the game"));
  launcher_model_set_rom(t.m, "bad.vxc");
  launcher_model_commit(t.m, &out);
  EXPECT_EQ(out.volume, 77);
  EXPECT_FALSE(plat_is_regular_file(box.cwd.file("rom.cfg")));

  // Verified, picked by a relative path: both places get the absolute path.
  launcher_model_set_rom(t.m, "game.vxc");
  launcher_model_commit(t.m, nullptr);
  const std::string want = box.cwd.file("game.vxc") + "\n";
  EXPECT_EQ(box.cwd.read("rom.cfg"), want);
  EXPECT_EQ(box.exe.read("rom.cfg"), want);
  EXPECT_FALSE(plat_is_regular_file(box.cwd.file("rom.cfg.tmp")));

  // Without any fingerprint any readable file is recorded.
  TestModel loose;
  launcher_model_set_rom(loose.m, "bad.vxc");
  launcher_model_commit(loose.m, nullptr);
  EXPECT_EQ(box.cwd.read("rom.cfg"), box.cwd.file("bad.vxc") + "\n");
}

TEST(LauncherSidecars, SetupSidecarsWriteJoinedDiscsAndDeleteEmptyOnes) {
  Sandbox box;
  TestModel t;
  const std::string disc1 = box.cwd.write("d1.cue", std::string("x"));
  launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, disc1.c_str());
  static const LauncherDiscSlot slots[2] = {{0, "Disc 1", nullptr}, {0, "Disc 2", nullptr}};
  t.m->disc_slots = slots;
  t.m->disc_slot_count = 2;
  launcher_copy_text(t.m->disc_paths[0], 512, disc1.c_str());
  t.m->bios_required = 1;
  box.cwd.write("bios.cfg", std::string("old\n"));
  box.exe.write("bios.cfg", std::string("old\n"));
  lm_persist_setup_sidecars(t.m);
  EXPECT_EQ(box.cwd.read("disc.cfg"), disc1 + "\n\n");
  EXPECT_EQ(box.exe.read("rom.cfg"), disc1 + "\n");
  // The BIOS path is empty: bios.cfg is deleted wherever the writer writes.
  EXPECT_FALSE(plat_is_regular_file(box.cwd.file("bios.cfg")));
  EXPECT_FALSE(plat_is_regular_file(box.exe.file("bios.cfg")));

  uint8_t *data = nullptr;
  size_t size = 99;
  ASSERT_EQ(lm_read_whole_file(box.cwd.write("empty", std::string()).c_str(), &data, &size), 1);
  EXPECT_EQ(size, 0u);
  free(data);
}

TEST(LauncherRomPatch, PreparedCacheIsNamedByBothDigests) {
  Sandbox box;
  TestModel t;
  const auto rom = small_rom();
  t.require(rom);
  t.m->rom_patch_offered = 1;
  const std::string cache_dir = box.cwd.path() + "/cache";
  plat_mkdir_p(cache_dir);
  t.m->patch_cache_dir = cache_dir.c_str();
  launcher_model_set_rom(t.m, box.cwd.write("Game", rom).c_str());  // no extension
  ASSERT_EQ(t.m->verdict, kVerdictVerified);

  // Switched off: ready at once with the ROM itself.
  EXPECT_EQ(launcher_model_prepare_rom_patch(t.m), 1);
  EXPECT_STREQ(launcher_model_effective_rom_path(t.m), t.m->rom_path);

  // Toggling without a patch file.
  launcher_model_toggle_rom_patch(t.m);
  EXPECT_EQ(t.m->settings.rom_patch_enabled, 0);
  EXPECT_STREQ(t.m->patch_status, "Select a patch file first.");

  // A BPS patch built here: the cache file holds the patched image and is
  // named "<rom sha1>-<patch sha1>.rom".
  auto target = rom;
  target[0x100] = 0x42;
  Bps bps(rom.size(), target.size());
  bps.source_read(0x100).target_read({0x42}).source_copy(rom.size() - 0x101, 0x101);
  const auto patch = bps.finish(rom, target);
  launcher_model_set_rom_patch(t.m, box.cwd.write("fix.bps", patch).c_str());
  EXPECT_EQ(t.m->settings.rom_patch_enabled, 1);
  ASSERT_EQ(launcher_model_prepare_rom_patch(t.m), 1) << t.m->patch_status;
  const std::string want = cache_dir + "/" + t.m->rom_sha1_hex + "-" + sha1_hex(patch) + ".rom";
  EXPECT_EQ(std::string(t.m->patched_rom_path), want);
  EXPECT_EQ(box.cwd.read("cache/" + want.substr(cache_dir.size() + 1)),
            std::string(target.begin(), target.end()));
  EXPECT_STREQ(launcher_model_effective_rom_path(t.m), want.c_str());
  EXPECT_EQ(std::string(t.m->settings.patched_sha1), sha1_hex(target));
  EXPECT_STREQ(t.m->patch_status, "Patch prepared and checksum-verified.");
  EXPECT_FALSE(plat_is_regular_file(want + ".tmp"));

  // The patched image itself is not the ROM the program was built from: picked
  // as content it is not recognised, and named when a row knows it.
  {
    TestModel picker;
    picker.require(rom);
    launcher_model_set_rom(picker.m, want.c_str());
    EXPECT_EQ(picker.m->verdict, kVerdictNotRecognised);
    const std::string patched_sha1 = sha1_hex(target);
    LauncherRomVariant row = {"Patched build", "", patched_sha1.c_str(), "", 0, ""};
    picker.m->rom_variants = &row;
    picker.m->rom_variant_count = 1;
    launcher_model_set_rom(picker.m, want.c_str());
    EXPECT_EQ(picker.m->verdict, kVerdictWrongDump);
    EXPECT_STREQ(picker.m->rom_identified_as, "Patched build");
  }

  // A different expected release refuses.
  t.m->expected_patched_sha1 = "0000000000000000000000000000000000000000";
  EXPECT_EQ(launcher_model_prepare_rom_patch(t.m), 0);
  EXPECT_STREQ(t.m->patch_status, "This executable was built for a different patch release.");
  t.m->expected_patched_sha1 = nullptr;

  // A patch made for another source.
  auto other = rom;
  other[5] ^= 0xFF;
  launcher_model_set_rom_patch(t.m, box.cwd.write("other.bps", Bps(other.size(), other.size())
                                                                   .source_read(other.size())
                                                                   .finish(other, other))
                                        .c_str());
  EXPECT_EQ(launcher_model_prepare_rom_patch(t.m), 0);
  EXPECT_STREQ(t.m->patch_status,
               "Patch rejected: wrong source, invalid data, or checksum failure.");

  // A source that does not verify.
  launcher_model_set_rom(t.m, box.cwd.write("bad.vxc", std::string("nope")).c_str());
  EXPECT_EQ(launcher_model_prepare_rom_patch(t.m), 0);
  EXPECT_STREQ(t.m->patch_status, "The source ROM must verify before applying a patch.");

  launcher_model_clear_rom_patch(t.m);
  EXPECT_EQ(t.m->settings.rom_patch_enabled, 0);
  EXPECT_STREQ(t.m->settings.rom_patch_path, "");
}

TEST(LauncherRomPatch, Msu1PatchWritesACopyBesideTheRom) {
  Sandbox box;
  TestModel t;
  const auto rom = small_rom();
  t.require(rom);
  t.m->msu1_offered = 1;
  const std::string ips = box.cwd.write("msu.ips", Ips().record(0x10, {0xEE}).end());
  t.m->msu1_patch_path = ips.c_str();
  const std::string path = box.cwd.write("game.vxc", rom);
  launcher_model_set_rom(t.m, path.c_str());
  ASSERT_EQ(t.m->msu1_patch_pending, 1);
  launcher_model_apply_msu1_patch(t.m);
  EXPECT_EQ(t.m->msu1_patch_done, 1);
  EXPECT_EQ(t.m->msu1_patch_pending, 0);
  EXPECT_EQ(std::string(t.m->rom_path), box.cwd.file("game.msu1.vxc"));
  const std::string copy = box.cwd.read("game.msu1.vxc");
  ASSERT_EQ(copy.size(), rom.size());
  EXPECT_EQ(uint8_t(copy[0x10]), 0xEE);
  EXPECT_EQ(box.cwd.read("game.vxc"), std::string(rom.begin(), rom.end()));  // original untouched

  // Answered once, never raised again for this model.
  launcher_model_set_rom(t.m, path.c_str());
  EXPECT_EQ(t.m->msu1_patch_pending, 0);
}

TEST(LauncherAccessories, BatterySaveImportAndClearKeepABackup) {
  Sandbox box;
  TestModel t;
  const std::string save = box.cwd.file("save.srm");
  t.m->sram_path = save.c_str();
  // Clearing a missing save does nothing.
  launcher_model_clear_sram(t.m);
  EXPECT_FALSE(plat_is_regular_file(save + ".bak"));

  box.cwd.write("save.srm", std::string("OLD"));
  const std::string chosen = box.cwd.write("import.srm", std::string("NEW!"));
  launcher_model_import_sram(t.m, chosen.c_str());
  EXPECT_EQ(box.cwd.read("save.srm"), "NEW!");
  EXPECT_EQ(box.cwd.read("save.srm.bak"), "OLD");
  // An unreadable choice changes nothing.
  launcher_model_import_sram(t.m, box.cwd.file("missing.srm").c_str());
  EXPECT_EQ(box.cwd.read("save.srm"), "NEW!");

  launcher_model_clear_sram(t.m);
  EXPECT_FALSE(plat_is_regular_file(save));
  EXPECT_EQ(box.cwd.read("save.srm.bak"), "NEW!");
}

TEST(LauncherAccessories, OffersClampsAndLabels) {
  TestModel t;
  launcher_model_toggle_msu1(t.m);
  EXPECT_EQ(t.m->settings.msu1_enabled, 0);  // not offered
  t.m->msu1_offered = 1;
  launcher_model_toggle_msu1(t.m);
  EXPECT_EQ(t.m->settings.msu1_enabled, 1);
  EXPECT_STREQ(launcher_model_audio_device_label(t.m), "(system default)");
  launcher_model_set_audio_device(t.m, "USB DAC");
  EXPECT_STREQ(launcher_model_audio_device_label(t.m), "USB DAC");

  t.m->solar_offered = 1;
  launcher_model_set_solar_zip(t.m, " \t12345678901234567890\t ");
  EXPECT_STREQ(t.m->settings.solar_zip, "123456789012345");
  struct {
    int in, step, sun;
  } cases[] = {{-1, 0, 300}, {9, 8, 300}, {100, 8, 300}, {5000, 8, 1200}, {700, 8, 700}};
  for (auto c : cases) {
    launcher_model_set_solar_manual_step(t.m, c.in);
    launcher_model_set_solar_full_sun(t.m, c.in);
    EXPECT_EQ(t.m->settings.solar_manual_step, c.step) << c.in;
    EXPECT_EQ(t.m->settings.solar_full_sun, c.sun) << c.in;
  }
  t.m->max_players = 1;
  EXPECT_EQ(launcher_model_netplay_room_max_players(t.m, 0), 2);
  t.m->max_players = 12;
  EXPECT_EQ(launcher_model_netplay_room_max_players(t.m, 0), 8);
  EXPECT_EQ(launcher_model_visible_player_count(t.m), 8);
  EXPECT_EQ(launcher_model_visible_player_count(nullptr), 1);
}
