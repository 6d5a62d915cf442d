// The root frame: one full-window launcher page per frame with the header
// (brand mark, game title, console name or wordmark, the view's navigation
// buttons), the accent divider, the body of the current view, the footer and
// the modal dialogs; and the Mods and Credits pages it draws itself.
#pragma once
#include <cstdint>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

void draw_ui(LauncherModel *model, const LauncherTheme *theme, float logical_width);

// The Mods page's tab: 0 features, 1 installed packages.
extern uint8_t s_mods_tab;

// The right-aligned header buttons of the Dashboard: their labels in order.
// Returns the count (at most 4).
int root_dashboard_buttons(const LauncherModel *model, const char **labels, int *views);
