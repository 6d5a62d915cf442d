// Pieces the Controller view's files share: the button names of the model's
// family, the capture button and the Sorvex bind tables.
#pragma once
#include <imgui.h>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The name of button b of the model's family.
const char *controller_button_name(const LauncherModel *m, int b);
// A button (ID "###cap" in the current scope) drawn on the accent colour with
// pending_label while it stands for a pending capture; true when clicked.
bool controller_capture_button(const char *label, bool pending, const char *pending_label,
                               float width, const LauncherTheme &theme);
// The Sorvex bind box of player index p: the pad table of a gamepad player
// with a GUID, else the two-slot key table, with Map All and Save Profile.
void controller_sorvex_bind_box(LauncherModel *m, const LauncherTheme &theme, int p);
