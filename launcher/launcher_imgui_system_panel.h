// The Settings card where the user chooses the console's BIOS image (a BIOS
// the host names, a retail dump, or the replacement BIOS built in), and, for
// the disc console, the profile-guided rebuild for full-motion video. The
// BIOS pick request formed here is shared with the first-run setup wizard.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Asks for a BIOS file (title null or empty: "Select BIOS file"); a picked
// file is proposed to the model, a cancel does nothing. embedded: drawn inside
// the setup wizard's modal when the built-in browser is used.
void request_bios_picker(LauncherModel *model, const char *title, bool embedded);
// The panel's rows, drawn into the current window.
void draw_system_controls(LauncherModel *model, const LauncherTheme *theme);
// The panel table's draw function: a bordered card around the rows.
void panel_system_draw(LauncherModel *model, const LauncherTheme *theme);

