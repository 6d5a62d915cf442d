#include "mods/mod_host_services.h"

#include "host/content_variants.h"
#include "host/rom_identity.h"
#include "interp/tier2_capture.h"

namespace {
// The host's ROM identity check over the catalogue rows the host handed in
// (RomRevision rows; the mod runtime keeps them untyped).
int rom_identity_check_file(const char *path, const void *rows, int row_count,
                            const char *expected_sha256, const char *product, const char *hint,
                            void *result, char *message, size_t message_size) {
  return vexal_rom_identity_check_file(path, static_cast<const RomRevision *>(rows), row_count,
                                       expected_sha256, product, hint,
                                       static_cast<RomIdentityResult *>(result), message,
                                       message_size);
}

ModHostServices program_services() {
  ModHostServices s{};
  s.capture_set_selection = tier2_capture_set_selection;
  s.capture_enabled = tier2_capture_enabled;
  s.capture_exposed = tier2_capture_exposed;
  s.capture_setting_source = tier2_capture_setting_source;
  s.rom_identity_check_file = rom_identity_check_file;
  s.variant_register_declared = vexal_variant_register_declared;
  s.variant_clear_declared = vexal_variant_clear_declared;
  return s;
}

ModHostServices &current() {
  static ModHostServices services = program_services();
  return services;
}
}  // namespace

const ModHostServices &mod_host_services() {
  return current();
}

void mod_set_host_services(const ModHostServices *services) {
  current() = services ? *services : program_services();
}
