// Content variants: playable configurations of the program (which program
// module runs, where its saves go, how the variant selector groups and orders
// it) and, for a variant a mod package declares, the source ROM, the patch and
// digests that make its image and the boot pokes and entry of the generic
// frame driver. One process-wide registry of at most 32 variants.
#pragma once
#include <cstddef>
#include <cstdint>

#include "mods/mod_host_services.h"

struct ProgramModule;
struct RtlGameInfo;

constexpr uint32_t kContentVariantCapacity = 32;
constexpr int kContentVariantProfiles = 3;
// Largest patched image a declared variant may have.
constexpr size_t kContentVariantPatchLimit = size_t(16) << 20;

struct ContentVariant {
  // The declaration (filled by the mod runtime for a declared variant).
  char id[64];
  char display_name[64];
  char module[64];
  char save_namespace[64];
  char selector_group[64];
  int selector_order;
  int selector_wram_enabled;
  uint32_t selector_wram_address;  // offset into the 128 KiB work RAM
  uint8_t selector_wram_value;
  char package_id[64];
  char feature_id[64];
  char source_rom[64];
  uint8_t source_sha256[32];
  uint32_t has_source_sha256;
  char patch_path[1024];
  uint8_t patched_sha256[32];
  uint32_t has_patched_sha256;
  ContentVariantBootPoke boot_pokes[8];
  uint32_t boot_poke_count;
  uint32_t boot_entry;
  // The registry's own fields.
  uint32_t builtin;
  uint32_t ready;
  char status[160];
  ProgramModule *program_module;
};

ContentVariant *vexal_variant_register_builtin(const char *id, const char *display_name,
                                               const char *module, const char *selector_group,
                                               int selector_order, int selector_wram_enabled,
                                               uint32_t selector_wram_address,
                                               uint8_t selector_wram_value);

// Reached by the mod runtime through its host services (weakly bound, so C
// names). Returns the stored record (its first field is the id) or null.
extern "C" const char *vexal_variant_register_declared(
    const ContentVariantDeclaration *declaration);
extern "C" void vexal_variant_clear_declared();

uint32_t vexal_variant_count();
ContentVariant *vexal_variant_at(uint32_t index);
ContentVariant *vexal_variant_find(const char *id);
ContentVariant *vexal_variant_active();
int vexal_variant_active_profile();

// Game records by program-module id (at most 16 bindings).
void vexal_variant_bind_game_info(const char *module_id, const RtlGameInfo *info);
// The bound record for the variant's module, else the generic frame driver's
// record built for this variant.
const RtlGameInfo *vexal_variant_game_info_for(const ContentVariant *variant);

// Re-checks every variant against the launched ROM.
void vexal_variant_refresh(const uint8_t *rom, size_t length);

// The variant's save directory for a profile under the base root; returns the
// formatted length (snprintf), or -1 for a null variant.
int vexal_variant_save_root(const ContentVariant *variant, int profile, const char *base_root,
                            char *out, size_t out_size);

int vexal_variant_load_last_selection(const char *base_root, char *out_id, size_t id_capacity,
                                      int *out_profile);
int vexal_variant_store_last_selection(const char *base_root, const ContentVariant *variant,
                                       int profile);

// Activates a variant: checks and prepares its image, selects its program
// module and frame driver, registers its game record, points the save root at
// its profile and remembers the choice. 1 on success with the image (owned, to
// free(), when *out_owned is 1); 0 with the reason in error.
int vexal_variant_prepare(const char *id, int profile, const uint8_t *rom, size_t length,
                          const uint8_t **out_image, size_t *out_length, int *out_owned,
                          char *error, size_t error_size);

// Boot pokes and entry of a declared variant as the generic frame driver takes
// them (its boot-policy record has this layout).
struct ContentVariantBootPolicy {
  ContentVariantBootPoke pokes[8];
  uint32_t count;  // 0 to 8
  uint32_t entry;  // 24-bit entry address; 0 = the reset vector
};
static_assert(sizeof(ContentVariantBootPolicy) == 72);

// What activation asks of the machine core: the save root, the generic frame
// driver and game registration. The program's own table is bound to the
// machine core's functions; a null member is skipped. Tests install their own
// table.
struct ContentVariantMachine {
  const char *(*save_root)();
  void (*set_save_root)(const char *path);
  void (*ensure_save_dir)();
  void (*set_boot_policy)(const ContentVariantBootPolicy *policy);  // null clears it
  void (*reset_driver)();
  // The generic frame driver's game record for a variant (its first field is the id).
  const RtlGameInfo *(*driver_game_info)(const void *variant);
  // Registers the record and calls its driver-reset hook when it has one.
  void (*register_game)(const RtlGameInfo *info);
};
// The machine core's functions.
const ContentVariantMachine &vexal_variant_program_machine();
// Replaces the table; null restores the program's own.
void vexal_variant_set_machine(const ContentVariantMachine *machine);

// What the checks ask the mod runtime: whether a package feature is enabled and
// the file path of a package resource. Null restores the mod runtime's own.
struct ContentVariantModQueries {
  int (*feature_enabled)(const char *package_id, const char *feature_id);
  int (*resource_path)(const char *package_id, const char *feature_id, const char *resource_id,
                       char *out, uint32_t out_size);
};
void vexal_variant_set_mod_queries(const ContentVariantModQueries *queries);

// Test support: empties the registry, the bindings, the active variant and the
// remembered base root.
void vexal_variant_registry_reset();
