// Files and folders a mod feature needs from the player: the "Files" section
// of the feature detail pane, the chooser for one resource (shared with the
// lobby's mod-files window) and the walk through every required file right
// after a feature is switched on.
#pragma once
#include <functional>

#include "mods/mod_launcher_provider.h"

struct LauncherModel;
struct LauncherTheme;

// Called with the chosen path (null on cancel) and whether the provider took it.
using ModResourceCompletion = std::function<void(const char *path, bool accepted)>;

void pick_mod_feature_resource(LauncherModel *model, const char *package_id,
                               const char *feature_id, const RevozeLauncherCModResource &resource,
                               ModResourceCompletion completion);
void prompt_missing_mod_resources(LauncherModel *model, const char *package_id,
                                  const char *feature_id, int start_index);
// True when the provider has the three resource slots and the feature has resources.
bool mod_feature_has_files(const LauncherModel *model, const RevozeLauncherCModFeature &feature);
void draw_mod_feature_files(LauncherModel *model, const LauncherTheme &theme,
                            const RevozeLauncherCModFeature &feature);
