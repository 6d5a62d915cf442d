// The Mods view's features page: every feature of every installed package in
// one grouped, searchable list with its on/off switch, and a detail pane with
// the feature's description, author, files, validation messages and options.
#pragma once

struct LauncherModel;
struct LauncherTheme;

// Draws the page into the current window; nothing without a provider in
// feature mode.
void draw_mod_features(LauncherModel *model, const LauncherTheme &theme);
// Feature mode: the provider switches mods on and off feature by feature.
bool mod_provider_feature_mode(const LauncherModel *model);
// The archive extension and description the install buttons use.
const char *mod_archive_extension(const LauncherModel *model);
const char *mod_archive_description(const LauncherModel *model);
