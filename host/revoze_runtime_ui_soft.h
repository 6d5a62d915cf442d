// Software renderer of the in-game settings menu: draws the menu (panel,
// header, rows, footer hint, status line) and its toast straight into a 32-bit
// ARGB buffer owned by the host. The layout is made for the console's 224-line
// picture and grows in whole multiples of it. Every pixel written is opaque.
#pragma once
#include <cstdint>

#include "host/revoze_runtime_ui.h"

// Draws the menu when it is open and the toast when it has text; counts the
// status line down by one frame per call while the menu is drawn. Nothing for a
// NULL menu or surface, a size of 0 or less, or a stride below 4 * width bytes.
void revoze_runtime_ui_render_argb8888(RevozeRuntimeUi *ui, uint32_t *pixels, int width, int height,
                                       int stride);
