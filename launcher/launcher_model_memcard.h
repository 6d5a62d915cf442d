// The memory-card slots of the launcher model (cards 0 and 1): choosing a
// card file, creating a blank one, inserting and removing it, and the used
// blocks shown for each. A card is inspected by the host's callback when it
// gives one, else by the launcher's own bounded check of the image.
#pragma once
#include <cstdint>

#include "launcher/launcher_model.h"

uint16_t launcher_model_memcard_blocks_used(const LauncherModel *model, int card);
void launcher_model_set_memcard_path(LauncherModel *model, int card, const char *path);
void launcher_model_new_memcard(LauncherModel *model, int card, const char *path);
void launcher_model_toggle_memcard(LauncherModel *model, int card);
// Inspects a card whose path is set (after a path change, a new card, start-up).
void lm_inspect_memcard(LauncherModel *model, int card);
