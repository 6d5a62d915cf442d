// Services of the machine core and the host shell that the mod runtime calls:
// coverage-capture selection, the host's ROM identity check and its
// content-variant registry. Each is reached through a table of function
// pointers bound at start-up to the program's own functions when they are
// linked in; tests install their own table.
#pragma once
#include <cstddef>
#include <cstdint>

// Fixed-size record handed to the host's content-variant registry.
struct ContentVariantBootPoke {
  uint32_t address;
  uint8_t value;
  uint8_t zero[3];
};

struct ContentVariantDeclaration {
  char id[64];
  char display_name[64];
  char module[64];
  char save_namespace[64];
  char selector_group[64];
  int32_t selector_order;
  uint32_t has_selector_wram;
  uint32_t selector_wram_address;
  uint8_t selector_wram_value;
  char package_id[64];
  char feature_id[64];
  char source_rom[64];
  uint8_t source_sha256[32];
  uint8_t zero0[3];
  uint32_t has_source_sha256;
  char patch_path[1024];
  uint8_t patch_target_sha256[32];
  uint32_t has_patch_target_sha256;
  ContentVariantBootPoke boot_pokes[8];
  uint32_t boot_poke_count;
  uint32_t boot_entry;
};
static_assert(sizeof(ContentVariantDeclaration) == 1696);
static_assert(offsetof(ContentVariantDeclaration, package_id) == 333);
static_assert(offsetof(ContentVariantDeclaration, source_sha256) == 525);
static_assert(offsetof(ContentVariantDeclaration, has_source_sha256) == 560);
static_assert(offsetof(ContentVariantDeclaration, patch_path) == 564);
static_assert(offsetof(ContentVariantDeclaration, patch_target_sha256) == 1588);
static_assert(offsetof(ContentVariantDeclaration, boot_pokes) == 1624);
static_assert(offsetof(ContentVariantDeclaration, boot_poke_count) == 1688);
static_assert(offsetof(ContentVariantDeclaration, boot_entry) == 1692);

struct ModHostServices {
  // Coverage capture (machine core). Null: the built-in package's own
  // selection is the answer and nothing is exposed.
  int (*capture_set_selection)(int selection);
  int (*capture_enabled)();
  int (*capture_exposed)();
  // Name of the setting that decided the capture ("default", "mod", ...).
  const char *(*capture_setting_source)();
  // The host's ROM identity check: path, revision rows, row count, expected
  // SHA-256 hex, product name, hint, result record, message buffer and size.
  int (*rom_identity_check_file)(const char *path, const void *rows, int row_count,
                                 const char *expected_sha256, const char *product, const char *hint,
                                 void *result, char *message, size_t message_size);
  // The host's content-variant registry.
  const char *(*variant_register_declared)(const ContentVariantDeclaration *declaration);
  void (*variant_clear_declared)();
};

// The table in force (the program's own services by default).
const ModHostServices &mod_host_services();
// Replaces the table (tests); null restores the program's own services.
void mod_set_host_services(const ModHostServices *services);
