// The launcher's only view of the mod runtime: a table of operations and the
// fixed-size records they fill. The layouts are shared with the launcher
// byte for byte; texts are NUL-terminated and cut to fit.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" {

struct RevozeLauncherCModPackage {
  char id[96];
  char version[32];
  char name[128];
  char author[96];
  char author_links[8][320];
  int32_t author_link_count;
  char description[512];
  char license[64];
  char source_label[128];
  char source_address[256];
  char status[256];
  int32_t enabled;
  int32_t option_count;
  int32_t removable;
  int32_t needs_attention;
};

struct RevozeLauncherCModFeature {
  char id[96];
  char package_id[96];
  char package_version[32];
  char package_name[128];
  char name[128];
  char author[96];
  char author_links[8][320];
  int32_t author_link_count;
  char description[512];
  char source_label[128];
  char source_address[256];
  char group[96];
  char status[256];
  int32_t enabled;
  int32_t option_count;
  int32_t needs_attention;
  int32_t reserved0;
  int32_t hidden;
  int32_t reserved1;
};

struct RevozeLauncherCModOption {
  char id[96];
  char label[128];
  char description[512];
  char group[96];
  char value[128];
  char default_value[128];
  int32_t type;  // 0 boolean, 1 choice, 2 integer
  int32_t zero0;
  int64_t min;
  int64_t max;
  int64_t step;
  int32_t choice_count;
  int32_t zero1;
};

struct RevozeLauncherCModChoice {
  char value[128];
  char label[128];
};

struct RevozeLauncherCModVersion {
  char version[32];
  int32_t selected;
  int32_t removable;
};

struct RevozeLauncherCModDiagnostic {
  int32_t severity;  // 2: error
  char subject[192];
  char message[512];
  char related_package_id[96];
  char related_feature_id[96];
};

struct RevozeLauncherCModResource {
  char id[96];
  char label[128];
  char description[512];
  char path[1024];
  char status[256];
  char file_patterns[128];
  char file_description[128];
  int32_t required;
  int32_t valid;
  char format[64];
};

struct RevozeLauncherCModProvider {
  void *user;
  int (*package_count)(void *user);
  int (*package_get)(void *user, int index, RevozeLauncherCModPackage *out);
  int (*option_get)(void *user, const char *package_id, int index, RevozeLauncherCModOption *out);
  int (*choice_get)(void *user, const char *package_id, const char *option_id, int index,
                    RevozeLauncherCModChoice *out);
  int (*version_count)(void *user, const char *package_id);
  int (*version_get)(void *user, const char *package_id, int index, RevozeLauncherCModVersion *out);
  int (*install)(void *user, const char *archive_path);
  int (*remove)(void *user, const char *package_id, const char *version);
  int (*enable)(void *user, const char *package_id, int enabled);
  int (*select)(void *user, const char *package_id, const char *version);
  int (*set_option)(void *user, const char *package_id, const char *option_id, const char *value);
  int (*commit)(void *user, const char *rom_path);
  const char *(*error)(void *user);
  int (*feature_count)(void *user);
  int (*feature_get)(void *user, int index, RevozeLauncherCModFeature *out);
  int (*feature_option_get)(void *user, const char *package_id, const char *feature_id, int index,
                            RevozeLauncherCModOption *out);
  int (*feature_choice_get)(void *user, const char *package_id, const char *feature_id,
                            const char *option_id, int index, RevozeLauncherCModChoice *out);
  int (*feature_enable)(void *user, const char *package_id, const char *feature_id, int enabled);
  int (*feature_set_option)(void *user, const char *package_id, const char *feature_id,
                            const char *option_id, const char *value);
  int (*diagnostic_count)(void *user, const char *package_id, const char *feature_id);
  int (*diagnostic_get)(void *user, const char *package_id, const char *feature_id, int index,
                        RevozeLauncherCModDiagnostic *out);
  const char *archive_extension;
  const char *archive_description;
  void *reserved;
  int (*feature_resource_count)(void *user, const char *package_id, const char *feature_id);
  int (*feature_resource_get)(void *user, const char *package_id, const char *feature_id, int index,
                              RevozeLauncherCModResource *out);
  int (*feature_resource_set_path)(void *user, const char *package_id, const char *feature_id,
                                   const char *resource_id, const char *path);
  int (*failed_package_count)(void *user);
  int (*failed_package_get)(void *user, int index, void *out);
  uint32_t conceal_hidden_features;
  uint32_t prepare_in_background;
  int (*prepare)(void *user);
  uint64_t (*change_counter)(void *user);
};

// The table when the runtime is available, else null.
const RevozeLauncherCModProvider *vexal_mod_runtime_launcher_provider_c();

}  // extern "C"

namespace VididUdurav {
// The table whether or not the runtime is available.
const RevozeLauncherCModProvider *mod_runtime_launcher_provider();
}  // namespace VididUdurav

static_assert(sizeof(RevozeLauncherCModPackage) == 4148);
static_assert(offsetof(RevozeLauncherCModPackage, author_link_count) == 2912);
static_assert(offsetof(RevozeLauncherCModPackage, status) == 3876);
static_assert(offsetof(RevozeLauncherCModPackage, needs_attention) == 4144);
static_assert(sizeof(RevozeLauncherCModFeature) == 4412);
static_assert(offsetof(RevozeLauncherCModFeature, description) == 3140);
static_assert(offsetof(RevozeLauncherCModFeature, group) == 4036);
static_assert(offsetof(RevozeLauncherCModFeature, enabled) == 4388);
static_assert(offsetof(RevozeLauncherCModFeature, hidden) == 4404);
static_assert(sizeof(RevozeLauncherCModOption) == 1128);
static_assert(offsetof(RevozeLauncherCModOption, type) == 1088);
static_assert(offsetof(RevozeLauncherCModOption, min) == 1096);
static_assert(offsetof(RevozeLauncherCModOption, choice_count) == 1120);
static_assert(sizeof(RevozeLauncherCModChoice) == 256);
static_assert(sizeof(RevozeLauncherCModVersion) == 40);
static_assert(sizeof(RevozeLauncherCModDiagnostic) == 900);
static_assert(offsetof(RevozeLauncherCModDiagnostic, message) == 196);
static_assert(offsetof(RevozeLauncherCModDiagnostic, related_feature_id) == 804);
static_assert(sizeof(RevozeLauncherCModResource) == 2344);
static_assert(offsetof(RevozeLauncherCModResource, status) == 1760);
static_assert(offsetof(RevozeLauncherCModResource, required) == 2272);
static_assert(offsetof(RevozeLauncherCModResource, format) == 2280);
static_assert(sizeof(RevozeLauncherCModProvider) == 264);
static_assert(offsetof(RevozeLauncherCModProvider, install) == 56);
static_assert(offsetof(RevozeLauncherCModProvider, error) == 104);
static_assert(offsetof(RevozeLauncherCModProvider, archive_extension) == 176);
static_assert(offsetof(RevozeLauncherCModProvider, feature_resource_count) == 200);
static_assert(offsetof(RevozeLauncherCModProvider, conceal_hidden_features) == 240);
static_assert(offsetof(RevozeLauncherCModProvider, prepare_in_background) == 244);
static_assert(offsetof(RevozeLauncherCModProvider, change_counter) == 256);
