// The memory-card slots of the disc console's save panel: each card's
// picture, its Enabled switch, name and used blocks, and Browse and New
// (create a blank card). Edits go through the model's card operations.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// One slot (0 or 1), drawn inside the caller's card region.
void draw_memcard_slot(LauncherModel *model, const LauncherTheme *theme, int slot);
// The profile's slots side by side when two 300-unit cards fit, else stacked;
// in fill mode (g_save_fill_h, with more than 180 units left) the cards take
// the remaining height.
void draw_memcard_slots(LauncherModel *model, const LauncherTheme *theme);
// Slots the profile shows: 1 when it says 1, else 2.
int memcard_slot_count(const LauncherSystemProfile *profile);
