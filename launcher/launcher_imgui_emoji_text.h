// Emoji inside ordinary launcher text: each emoji sequence met in a text is
// rendered once into a sprite, given a private-use code point (a glyph of the
// main font once the atlas is rebuilt) and texts are rewritten to use it.
// Typing goes the other way: what the user typed is restored to plain UTF-8
// and rewritten again, so an emoji turns into its picture at once.
#pragma once
#include <cstddef>

#include <imgui.h>

#include "launcher/launcher_theme.h"

// Rewrites text for display into out (size at least 1; always terminated);
// returns the position of the terminating NUL. Sequences without a picture
// (none rendered, a limit reached, or fonts not built yet) stay as they are.
char *emoji_display(const char *text, char *out, size_t size);
// The edit callback of inputs that show emoji; always 0.
int emoji_input_callback(ImGuiInputTextCallbackData *data);
// A two-letter country code as its flag (or "[XX]" when no flag can be drawn),
// then a 6-pixel gap on the same line; nothing for anything but two letters.
void np_draw_country_flag(const LauncherTheme &theme, const char *code);
