// The Dashboard's game card: box art sized to the room left, the content's
// verdict headline and detail, its region and file, the Browse button (and
// the built-in browser when the desktop dialog cannot run), the BIOS line,
// the MSU-1 patch offer and the save row. Also the content pick requests.
#pragma once
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// A request to open a content file: title ("Select game file" when empty),
// the non-null patterns, the description, and the start path (the chosen ROM,
// else REVOZE_DISC_HINT, when it names an existing regular file). No callback.
PickRequest rom_pick_request(const LauncherModel *model, const char *title,
                             const char *const *patterns, int count, const char *description,
                             bool embedded);
// Sends the request; a picked file becomes the content.
void request_rom_picker(LauncherModel *model, const char *title, const char *const *patterns,
                        int count, const char *description, bool embedded);
// The content file patterns: the host's when it gives any, else the profile's.
void content_pick_filters(const LauncherModel *model, const char *const **patterns, int *count,
                          const char **description);
void lobby_pick_game_rom(LauncherModel *model);

// The Browse button's label and the picker title for the current content.
void game_panel_browse_texts(const LauncherModel *model, char *label, size_t label_size,
                             char *title, size_t title_size);
// The box art's height for the room the Dashboard gives (0: no art).
float game_panel_art_height(const LauncherModel *model, float visible_height, float padding_y,
                            float panel_width);

void draw_game_panel(LauncherModel *model, const LauncherTheme *theme, bool fill_height);
void panel_game_draw(LauncherModel *model, const LauncherTheme *theme);
