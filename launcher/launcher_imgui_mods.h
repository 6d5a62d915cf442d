// The Mods view's installed packages page: install archives, list the
// packages, roll one back to another installed version, remove versions and,
// for providers without per-feature switches, enable packages and edit their
// options.
#pragma once

struct LauncherModel;
struct LauncherTheme;

// Draws the page into the current window; nothing without a provider that
// lists packages.
void draw_mod_packages(LauncherModel *model, const LauncherTheme &theme);
