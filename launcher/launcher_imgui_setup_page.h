// Pieces of the first-run setup wizard shared by its pages: the build-tools
// page, the status lines, wrapped and tooltip texts, and how the host's setup
// block reads (prepare step texts and flags).
#pragma once
#include <imgui.h>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

inline ImVec4 setup_col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
// Text wrapped at the page's right edge in a colour.
void setup_wrapped(const ImVec4 &colour, const char *text);
// A tooltip on the last item, shown also while it is disabled.
void setup_tip_any(const char *text);
// status note in the ok colour and status error in the warning colour, then space.
void setup_status_lines(const LauncherModel *model, const LauncherTheme &theme);

// The host's prepare-step texts (title, note, button label; null or empty:
// the built-in ones) and flags of the setup block.
const char *setup_prepare_title(const LauncherModel *model);
const char *setup_prepare_note(const LauncherModel *model);
const char *setup_prepare_button(const LauncherModel *model);
// The prepare step runs on the chosen content instead of asking for a file.
bool setup_prepare_uses_content(const LauncherModel *model);
// The prepare step is a generate-and-rebuild.
bool setup_prepare_is_generate(const LauncherModel *model);
// No finish button: the wizard finishes by itself once finishing is allowed.
bool setup_auto_finish(const LauncherModel *model);

// The build-tools page, inside the wizard's popup.
void draw_setup_toolchain_page(LauncherModel *model, const LauncherTheme &theme);
