#include "host/content_variants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/rom_patch.h"
#include "host/sha256.h"
#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"
#include "platform/fs.h"
#include "runtime/program_module.h"

namespace {

constexpr uint32_t kBindingCapacity = 16;
constexpr size_t kSaveRootCapacity = 96;

struct Binding {
  char module_id[64];
  const RtlGameInfo *info;
};

ContentVariant s_variants[kContentVariantCapacity];
uint32_t s_count = 0;
ContentVariant *s_active = nullptr;
int s_active_profile = 1;
char s_base_root[kSaveRootCapacity] = "";
Binding s_bound[kBindingCapacity];
uint32_t s_bound_count = 0;

const ContentVariantModQueries kModRuntimeQueries = {vexal_mod_runtime_feature_enabled_c,
                                                     vexal_mod_runtime_resource_path_c};
ContentVariantModQueries s_mod = kModRuntimeQueries;

ContentVariantMachine &machine() {
  static ContentVariantMachine m = vexal_variant_program_machine();
  return m;
}

template <size_t N>
void put_text(char (&field)[N], const char *text) {
  snprintf(field, N, "%s", text ? text : "");
}

template <size_t N>
void copy_field(char (&dst)[N], const char (&src)[N]) {
  memcpy(dst, src, N);
  dst[N - 1] = 0;
}

void put_error(char *error, size_t size, const char *text) {
  if (error && size) snprintf(error, size, "%s", text);
}

int clamp_profile(int profile) {
  return profile < 1 ? 1 : profile > kContentVariantProfiles ? kContentVariantProfiles : profile;
}

bool empty(const char *s) {
  return !s || !s[0];
}

// Creates the directory and every directory along it; failures are ignored
// (the save code reports what it cannot write).
void make_dirs(const std::string &path) {
  std::string p = path;
  for (char &c : p)
    if (c == '\\') c = '/';
  plat_mkdir_p(p);
}

bool read_whole(const char *path, std::vector<uint8_t> *out) {
  return path && path[0] && plat_read_file(path, *out, uint64_t(64) << 20);
}

template <size_t N>
void set_status(ContentVariant *v, const char (&text)[N]) {
  put_text(v->status, text);
}

// Checks a declared variant and, when asked, hands back its prepared image
// (malloc'd, owned by the caller).
int check_declared(ContentVariant *v, const uint8_t *rom, size_t length, uint8_t **out_image,
                   size_t *out_length) {
  v->program_module = vexal_program_module_find(v->module);
  if (out_image) *out_image = nullptr;
  if (out_length) *out_length = 0;
  if (!s_mod.feature_enabled || !s_mod.feature_enabled(v->package_id, v->feature_id)) {
    set_status(v, "enable it in Mods");
    return 0;
  }
  if (!v->program_module) {
    snprintf(v->status, sizeof v->status, "module '%s' is not part of this build", v->module);
    return 0;
  }
  std::vector<uint8_t> file;
  const uint8_t *source = rom;
  size_t source_length = rom ? length : 0;
  if (v->source_rom[0]) {
    char path[1024] = "";
    if (!s_mod.resource_path ||
        !s_mod.resource_path(v->package_id, v->feature_id, v->source_rom, path, sizeof path) ||
        !path[0]) {
      set_status(v, "select the required ROM in Mods");
      return 0;
    }
    if (!read_whole(path, &file)) {
      set_status(v, "ROM file not found");
      return 0;
    }
    size_t skip = file.size() % 1024 == 512 ? 512 : 0;
    source = file.data() + skip;
    source_length = file.size() - skip;
  }
  if (!source || source_length == 0) {
    set_status(v, "no source ROM");
    return 0;
  }
  if (v->has_source_sha256) {
    uint8_t digest[32];
    sha256_compute(source, source_length, digest);
    if (memcmp(digest, v->source_sha256, 32) != 0) {
      set_status(v, "ROM does not match the required image");
      return 0;
    }
  }
  uint8_t *image = nullptr;
  size_t image_length = 0;
  if (v->patch_path[0]) {
    std::vector<uint8_t> patch;
    if (!read_whole(v->patch_path, &patch)) {
      set_status(v, "patch file missing");
      return 0;
    }
    int status = vexal_rom_patch_apply(source, source_length, patch.data(), patch.size(),
                                       kContentVariantPatchLimit, &image, &image_length);
    if (status != 0) {
      put_text(v->status, vexal_rom_patch_status_text(status));
      return 0;
    }
    if (v->has_patched_sha256) {
      uint8_t digest[32];
      sha256_compute(image, image_length, digest);
      if (memcmp(digest, v->patched_sha256, 32) != 0) {
        free(image);
        set_status(v, "patched ROM does not match its declared digest");
        return 0;
      }
    }
  } else {
    image = static_cast<uint8_t *>(malloc(source_length));
    if (!image) {
      set_status(v, "out of memory");
      return 0;
    }
    memcpy(image, source, source_length);
    image_length = source_length;
  }
  if (image_length > UINT32_MAX ||
      !vexal_program_module_rom_matches(v->program_module, image, uint32_t(image_length))) {
    free(image);
    snprintf(v->status, sizeof v->status, "image does not match module '%s'", v->module);
    return 0;
  }
  v->status[0] = 0;
  if (out_image) {
    *out_image = image;
    if (out_length) *out_length = image_length;
  } else {
    free(image);
  }
  return 1;
}

// A name a mod gives that becomes a directory under the save root must be an
// identifier of the mod runtime's rule (no separators, no "." or "..").
bool safe_directory_name(const char *name) {
  return VididUdurav::valid_id(name);
}

}  // namespace

ContentVariant *vexal_variant_register_builtin(const char *id, const char *display_name,
                                               const char *module, const char *selector_group,
                                               int selector_order, int selector_wram_enabled,
                                               uint32_t selector_wram_address,
                                               uint8_t selector_wram_value) {
  if (empty(id)) return nullptr;
  if (vexal_variant_find(id)) {
    fprintf(stderr, "[variant] duplicate builtin id '%s'\n", id);
    return nullptr;
  }
  if (s_count >= kContentVariantCapacity) {
    fprintf(stderr, "[variant] registry full (%u); '%s' dropped\n", kContentVariantCapacity, id);
    return nullptr;
  }
  ContentVariant *v = &s_variants[s_count++];
  memset(v, 0, sizeof *v);
  put_text(v->id, id);
  put_text(v->display_name, empty(display_name) ? id : display_name);
  put_text(v->module, empty(module) ? "main" : module);
  put_text(v->save_namespace, id);
  put_text(v->selector_group, empty(selector_group) ? "default" : selector_group);
  v->selector_order = selector_order;
  v->selector_wram_enabled = selector_wram_enabled;
  v->selector_wram_address = selector_wram_address;
  v->selector_wram_value = selector_wram_value;
  v->builtin = 1;
  v->ready = 1;
  if (!s_active) s_active = v;
  return v;
}

extern "C" const char *vexal_variant_register_declared(const ContentVariantDeclaration *d) {
  if (!d || !d->id[0]) return nullptr;
  char id[64];
  copy_field(id, d->id);
  ContentVariant *existing = vexal_variant_find(id);
  if (existing && existing->builtin) {
    fprintf(stderr,
            "[variant] package variant '%s' collides with the title's builtin variant; ignored\n",
            id);
    return nullptr;
  }
  char space[64];
  copy_field(space, d->save_namespace);
  if (!safe_directory_name(id) || (space[0] && !safe_directory_name(space))) {
    fprintf(stderr, "[variant] package variant '%s' has an unsafe id or save namespace; ignored\n",
            id);
    return nullptr;
  }
  ContentVariant *v = existing;
  if (!v) {
    if (s_count >= kContentVariantCapacity) {
      fprintf(stderr, "[variant] registry full (%u); '%s' dropped\n", kContentVariantCapacity, id);
      return nullptr;
    }
    v = &s_variants[s_count++];
  }
  memset(v, 0, sizeof *v);
  copy_field(v->id, d->id);
  copy_field(v->display_name, d->display_name);
  copy_field(v->module, d->module);
  copy_field(v->save_namespace, d->save_namespace);
  copy_field(v->selector_group, d->selector_group);
  v->selector_order = d->selector_order;
  v->selector_wram_enabled = int(d->has_selector_wram);
  v->selector_wram_address = d->selector_wram_address;
  v->selector_wram_value = d->selector_wram_value;
  copy_field(v->package_id, d->package_id);
  copy_field(v->feature_id, d->feature_id);
  copy_field(v->source_rom, d->source_rom);
  memcpy(v->source_sha256, d->source_sha256, 32);
  v->has_source_sha256 = d->has_source_sha256;
  copy_field(v->patch_path, d->patch_path);
  memcpy(v->patched_sha256, d->patch_target_sha256, 32);
  v->has_patched_sha256 = d->has_patch_target_sha256;
  memcpy(v->boot_pokes, d->boot_pokes, sizeof v->boot_pokes);
  v->boot_poke_count = d->boot_poke_count > 8 ? 8 : d->boot_poke_count;
  v->boot_entry = d->boot_entry;
  if (!v->display_name[0]) put_text(v->display_name, v->id);
  if (!v->save_namespace[0]) put_text(v->save_namespace, v->id);
  if (!v->selector_group[0]) put_text(v->selector_group, "default");
  v->builtin = 0;
  v->ready = 0;
  put_text(v->status, "not yet checked");
  v->program_module = nullptr;
  return v->id;
}

extern "C" void vexal_variant_clear_declared() {
  ContentVariant *active = s_active;
  ContentVariant *new_active = nullptr;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < s_count; ++i) {
    if (!s_variants[i].builtin) continue;
    if (&s_variants[i] == active) new_active = &s_variants[kept];
    if (kept != i) s_variants[kept] = s_variants[i];
    ++kept;
  }
  s_count = kept;
  s_active = new_active;
  if (!s_active && s_count > 0) s_active = &s_variants[0];
}

uint32_t vexal_variant_count() {
  return s_count;
}

ContentVariant *vexal_variant_at(uint32_t index) {
  return index < s_count ? &s_variants[index] : nullptr;
}

ContentVariant *vexal_variant_find(const char *id) {
  if (!id) return nullptr;
  for (uint32_t i = 0; i < s_count; ++i)
    if (strcmp(s_variants[i].id, id) == 0) return &s_variants[i];
  return nullptr;
}

ContentVariant *vexal_variant_active() {
  return s_active;
}
int vexal_variant_active_profile() {
  return s_active_profile;
}

void vexal_variant_bind_game_info(const char *module_id, const RtlGameInfo *info) {
  if (empty(module_id)) return;
  for (uint32_t i = 0; i < s_bound_count; ++i) {
    if (strcmp(s_bound[i].module_id, module_id) == 0) {
      s_bound[i].info = info;
      return;
    }
  }
  if (s_bound_count >= kBindingCapacity) return;
  put_text(s_bound[s_bound_count].module_id, module_id);
  s_bound[s_bound_count].info = info;
  ++s_bound_count;
}

const RtlGameInfo *vexal_variant_game_info_for(const ContentVariant *variant) {
  if (variant) {
    for (uint32_t i = 0; i < s_bound_count; ++i)
      if (s_bound[i].info && strcmp(s_bound[i].module_id, variant->module) == 0)
        return s_bound[i].info;
  }
  return machine().driver_game_info ? machine().driver_game_info(variant) : nullptr;
}

void vexal_variant_refresh(const uint8_t *rom, size_t length) {
  for (uint32_t i = 0; i < s_count; ++i) {
    ContentVariant *v = &s_variants[i];
    if (v->builtin) {
      v->program_module = vexal_program_module_find(v->module);
      v->ready = 1;
      v->status[0] = 0;
    } else {
      v->ready = uint32_t(check_declared(v, rom, length, nullptr, nullptr));
    }
  }
}

int vexal_variant_save_root(const ContentVariant *variant, int profile, const char *base_root,
                            char *out, size_t out_size) {
  if (!variant) {
    if (out && out_size) out[0] = 0;
    return -1;
  }
  const char *base = base_root ? base_root : "";
  if (variant->builtin && profile <= 1) return snprintf(out, out_size, "%s", base);
  return snprintf(out, out_size, "%s/variants/%s/p%d", base, variant->save_namespace,
                  clamp_profile(profile));
}

int vexal_variant_store_last_selection(const char *base_root, const ContentVariant *variant,
                                       int profile) {
  std::string base = empty(base_root) ? "saves" : base_root;
  std::string dir = base + "/variants";
  make_dirs(dir);
  FILE *f = fopen((dir + "/last-selection.txt").c_str(), "w");
  if (!f) return 0;
  fprintf(f, "%s\n%d\n", variant ? variant->id : "", profile);
  fclose(f);
  return 1;
}

int vexal_variant_load_last_selection(const char *base_root, char *out_id, size_t id_capacity,
                                      int *out_profile) {
  std::string base = empty(base_root) ? "saves" : base_root;
  FILE *f = fopen((base + "/variants/last-selection.txt").c_str(), "r");
  if (!f) return 0;
  char line[128] = "";
  if (!fgets(line, sizeof line, f)) line[0] = 0;
  size_t n = strlen(line);
  while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
  if (n == 0) {
    fclose(f);
    return 0;
  }
  if (out_id && id_capacity) snprintf(out_id, id_capacity, "%s", line);
  char second[32] = "";
  int profile = 1;
  if (fgets(second, sizeof second, f)) {
    long p = strtol(second, nullptr, 10);
    if (p >= 1 && p <= 3) profile = int(p);
  }
  fclose(f);
  if (out_profile) *out_profile = profile;
  return out_id && id_capacity && vexal_variant_find(line) ? 1 : 0;
}

int vexal_variant_prepare(const char *id, int profile, const uint8_t *rom, size_t length,
                          const uint8_t **out_image, size_t *out_length, int *out_owned,
                          char *error, size_t error_size) {
  if (error && error_size) error[0] = 0;
  if (!id || !out_image) {
    put_error(error, error_size, "invalid variant request");
    return 0;
  }
  ContentVariant *v = vexal_variant_find(id);
  if (!v) {
    put_error(error, error_size, "unknown variant");
    return 0;
  }
  const uint8_t *image = nullptr;
  size_t image_length = 0;
  int owned = 0;
  if (v->builtin) {
    v->program_module = vexal_program_module_find(v->module);
    if (!rom || length == 0) {
      put_error(error, error_size, "no launched ROM");
      return 0;
    }
    image = rom;
    image_length = length;
  } else {
    uint8_t *prepared = nullptr;
    if (!check_declared(v, rom, length, &prepared, &image_length)) {
      v->ready = 0;
      put_error(error, error_size, v->status);
      return 0;
    }
    image = prepared;
    owned = 1;
  }

  // The save directory is known before anything changes, so a path that does
  // not fit leaves the previous variant active.
  if (!s_base_root[0]) {
    const char *root = machine().save_root ? machine().save_root() : nullptr;
    if (empty(root)) root = "saves";
    if (strlen(root) >= sizeof s_base_root) {
      if (owned) free(const_cast<uint8_t *>(image));
      put_error(error, error_size, "save directory path too long");
      return 0;
    }
    put_text(s_base_root, root);
  }
  char dir[kSaveRootCapacity];
  int n = vexal_variant_save_root(v, profile, s_base_root, dir, sizeof dir);
  if (n < 0 || size_t(n) >= sizeof dir) {
    if (owned) free(const_cast<uint8_t *>(image));
    put_error(error, error_size, "save directory path too long");
    return 0;
  }

  v->ready = 1;
  profile = clamp_profile(profile);
  const ContentVariantMachine &m = machine();
  vexal_program_module_select(v->program_module);
  if (m.set_boot_policy) {
    if (v->builtin) {
      m.set_boot_policy(nullptr);
    } else {
      ContentVariantBootPolicy policy{};
      static_assert(sizeof policy.pokes == sizeof v->boot_pokes);
      memcpy(policy.pokes, v->boot_pokes, sizeof policy.pokes);
      policy.count = v->boot_poke_count;
      policy.entry = v->boot_entry;
      m.set_boot_policy(&policy);
    }
  }
  if (m.reset_driver) m.reset_driver();
  if (m.register_game) m.register_game(vexal_variant_game_info_for(v));

  make_dirs(dir);
  if (m.set_save_root) m.set_save_root(dir);
  if (m.ensure_save_dir) m.ensure_save_dir();

  s_active = v;
  s_active_profile = profile;
  vexal_variant_store_last_selection(s_base_root, v, profile);
  fprintf(stderr, "[variant] active '%s' (module %s) profile %d saves=%s\n", v->id,
          v->program_module && v->program_module->id ? v->program_module->id : "default", profile,
          dir);
  *out_image = image;
  if (out_length) *out_length = image_length;
  if (out_owned) *out_owned = owned;
  return 1;
}

void vexal_variant_set_machine(const ContentVariantMachine *m) {
  machine() = m ? *m : vexal_variant_program_machine();
}

void vexal_variant_set_mod_queries(const ContentVariantModQueries *queries) {
  s_mod = queries ? *queries : kModRuntimeQueries;
}

void vexal_variant_registry_reset() {
  memset(s_variants, 0, sizeof s_variants);
  s_count = 0;
  s_active = nullptr;
  s_active_profile = 1;
  s_base_root[0] = 0;
  memset(s_bound, 0, sizeof s_bound);
  s_bound_count = 0;
}
