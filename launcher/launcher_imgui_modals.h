// The root frame's modal dialogs, drawn after the footer while no mod commit
// runs: each opens whenever its request flag in the model is set and closes
// in the frame its flag is found cleared; its buttons call the model
// operations that do the work and clear the flag.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

void draw_root_modals(LauncherModel *model, const LauncherTheme *theme);

// Opens the modal popup while the flag is set, centred when it appears; true
// while it is drawn (the caller ends it with EndPopup). Closes it in the frame
// the flag is found clear.
bool begin_flag_modal(const char *name, bool flag);

// True when the popup `name` may be opened now: it is not open yet and no
// other popup is open at this level (ImGui replaces a popup opened beside
// another, so two modals requested in one frame would hide each other; the
// later request waits for the earlier dialog to close).
bool modal_slot_free(const char *name);
