// In-game save-state slot menu: twelve numbered slots and the quick slot,
// opened with Select+R on the controller, drawn in software into a 512 by 448
// panel with a thumbnail, the date of every slot and a button legend. Saving
// writes the state through the machine core and a thumbnail file beside it.
// File-scope state, main thread only.
//
// Pad words use the serial order: bit 0 B, 1 Y, 2 Select, 3 Start, 4 Up,
// 5 Down, 6 Left, 7 Right, 8 A, 9 X, 10 L, 11 R.
#pragma once
#include <cstdint>

inline constexpr int kVexalSlotCount = 13;       // 12 numbered slots and the quick slot
inline constexpr int kVexalSlotQuick = 12;       // index of the quick slot
inline constexpr int kVexalSlotPanelW = 512;
inline constexpr int kVexalSlotPanelH = 448;
inline constexpr int kVexalSlotComposeCap = 262144;  // pixels of the compose buffer

// Draws the current picture as *w by *h pixels (rows packed) into buffer of
// capacity pixels; non-zero when it did.
typedef int (*VexalSlotComposeFn)(uint32_t *buffer, int capacity, int *w, int *h);

int vexal_savestate_menu_poll_open(uint32_t pad);
// Opens the menu as Select+R does (from a menu entry); 1 when it opened.
int vexal_savestate_menu_open();
void vexal_savestate_menu_poll_nav(uint32_t pad, uint32_t now_ms);
void vexal_savestate_menu_handle_key(int32_t key, int repeat);
uint32_t vexal_savestate_menu_filter_guest_input(uint32_t pad);
void vexal_savestate_menu_close();
int vexal_savestate_menu_is_open();
int vexal_savestate_menu_selected();
int vexal_savestate_menu_overlay_image(const uint32_t **pixels, int *w, int *h);
void vexal_savestate_menu_note_frame(const uint32_t *pixels, int w, int h);
void vexal_savestate_menu_set_compose(VexalSlotComposeFn fn);
void vexal_savestate_menu_note_slot_saved(int slot);
void vexal_savestate_menu_viewport(int win_w, int win_h, int *x, int *y, int *w, int *h);
int vexal_savestate_menu_netplay_show();
void vexal_savestate_menu_netplay_hide();
void vexal_savestate_menu_netplay_cursor(int slot);
void vexal_savestate_menu_netplay_status(const char *format, int slot);
int vexal_savestate_menu_netplay_write_slot(int slot);

// The status line (empty when none).
const char *vexal_savestate_menu_status();
// Whether a thumbnail was read for the slot at the last scan.
int vexal_savestate_menu_has_thumb(int slot);
// Back to the start-up state: closed, slot 0, nothing remembered.
void vexal_savestate_menu_reset();

// One host frame of menu handling: while closed, Select+R opens the menu;
// while open, the pad drives it. Returns the pad word the game may see this
// frame through *guest and whether the game runs this frame (not while the
// menu is open, nor on the frame that opened it).
bool vexal_savestate_menu_host_frame(uint32_t pad, uint32_t now_ms, uint32_t *guest);
