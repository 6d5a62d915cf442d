// The save rows of the Dashboard: the password row (show, edit, save) and the
// battery-save row (name and size of the save file, Import and Clear), and
// the "save" panel that holds them (or, for a console with memory cards, the
// card slots of launcher_imgui_memcard.h).
#pragma once
#include <cstddef>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

void panel_save_draw(LauncherModel *model, const LauncherTheme *theme);
void draw_save_row(LauncherModel *model, const LauncherTheme *theme);

// The battery-save file's shown name (after the last separator) and size;
// -1 when the path is empty or the file cannot be opened.
long save_row_file(const char *path, char *name, size_t name_size);
// name shortened to fit width: the longest prefix followed by "…", "…" alone
// when none fits; the full name when it fits or the room is 0 or less.
void save_row_fit_name(const char *name, float width, char *out, size_t size);

// The password row's edit state (one row per launcher).
extern char s_pw_buf[128];
extern bool s_pw_editing;
