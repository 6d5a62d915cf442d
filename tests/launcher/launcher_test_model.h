// A zero-filled launcher model for tests, with a title, the noun "ROM" and the
// expected digests of a given image, as a host would fill them.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "host/crc32.h"
#include "host/sha256.h"
#include "launcher/launcher_model.h"

struct TestModel {
  std::unique_ptr<LauncherModel> owned = std::make_unique<LauncherModel>();
  LauncherModel *m = owned.get();
  uint8_t sha256[1][32] = {};

  TestModel() {
    launcher_copy_text(m->game_title, sizeof m->game_title, "Test Quest");
    launcher_copy_text(m->content_noun, sizeof m->content_noun, "ROM");
    m->profile = &kSystemProfileVexal;
  }
  // The host's requirement: one CRC-32 and one SHA-256 of these bytes.
  void require(const std::vector<uint8_t> &rom) {
    m->rom_crc32 = crc32_compute(rom.data(), rom.size());
    m->has_rom_crc32 = 1;
    sha256_compute(rom.data(), rom.size(), sha256[0]);
    m->rom_sha256 = sha256;
    m->has_rom_sha256 = 1;
  }
};
