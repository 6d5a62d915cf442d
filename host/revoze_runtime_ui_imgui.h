// Immediate-mode renderer of the in-game settings menu: draws the menu and its
// toast with Dear ImGui inside a frame the host has begun (the host owns the
// context, back ends, fonts and the render call). Two layouts from one model:
// desktop (mouse and keyboard) and touch (descriptor layout_flags bit 0),
// which scales every metric with the screen. The palette follows the menu's
// theme_key like the launcher of the same console family.
#pragma once

#include "host/revoze_runtime_ui.h"
#include "launcher/launcher_theme.h"

// Fills the launcher's theme record for a platform key (the same palettes and
// metrics as the launcher window of that console family); returns the record.
LauncherTheme &launcher_theme_by_name(LauncherTheme &out, const char *key);

inline constexpr uint32_t kRevozeRuntimeUiLayoutTouch = 1u << 0;

// Draws the open menu and the toast into the current ImGui frame; nothing
// without a menu or a current ImGui context.
void revoze_runtime_ui_render_imgui(RevozeRuntimeUi *ui);

// Pieces of the frame, drawn inside the menu window.
void draw_sections(RevozeRuntimeUi *ui, const LauncherTheme &theme, bool single_column);
void draw_items(RevozeRuntimeUi *ui, const LauncherTheme &theme, bool touch);
void draw_toast(RevozeRuntimeUi *ui, const LauncherTheme &theme);

// The value text of an item as this renderer shows it ("OPEN" for actions,
// the text or "(not set)" for text items, "Unavailable" when unreadable,
// "%.2fx" for input.gyro_sensitivity); at most size - 1 characters.
void revoze_runtime_ui_imgui_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                   char *out, int size);
