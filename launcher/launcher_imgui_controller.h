// The Controller view (one player's input: source, gamepad profile, deadzone,
// the port's accessory, mouse and motion options, the camera keys of a running
// mod, the button binds, the light gun and the assist shortcuts) and the
// pieces other screens share with it: the pad-code labels, the input source
// choices, the assist helpers and the accessory kind picker.
#pragma once
#include <cstddef>

#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The gamepads of this UI frame, refreshed by the frame loop's poll.
extern LauncherPadInfo g_pads[8];
extern int g_pad_count;

// The view of the model's config_player; the Controller view's entry.
void draw_controller_config_view(LauncherModel *model, const LauncherTheme &theme);
void panel_controller_config_draw(LauncherModel *model, const LauncherTheme *theme);
// The items of an open input-source combo for a player (0-based).
void draw_source_selectables(LauncherModel *model, int player);
// SDL's gamepad name of a button with the launcher's renames ("back" ->
// "select", "leftshoulder" -> "l1", ...); "button" when SDL has none.
const char *settings_pad_button_label(int button);
// The text of a pad code: a button, an axis with its direction, a chord of
// buttons joined by " + ", or "(unbound)".
void settings_pad_label(int code, char *out, size_t size);
// Whether assist tables show a controller column.
bool assist_pad_column_available(const LauncherModel *model);
void draw_assist_pad_chord_hint(const LauncherModel *model, const LauncherTheme &theme);
// The accessory kind of a controller port ("None" or "Cart Cradle") as a
// combo of the given width; choosing the other kind switches the adapter.
void cradle_kind_picker(LauncherModel *model, int port, float width);
// Auto Map state (for the frame loop and tests): the next step, -1 when idle.
extern int s_automap_i;
extern int s_automap_player;
