// The play-time services as the frame loop reaches them:
// - the save-state slot menu: Select+R on the controller opens it (the game
//   waits meanwhile); its keys (digits, q, Escape, Backspace) while it is open;
// - the rewind strip: Select+L or Backspace opens it (the game waits); Left and
//   Right step older and newer (repeating while held), A resumes from the
//   chosen moment, B, Escape or Backspace close it;
// - run-ahead (VIDIDUDURAV_RUNAHEAD or the settings menu): the frame is run
//   ahead and its picture presented from inside the run;
// - thumbnails for slots saved by the hotkeys.
// Main thread only.
#pragma once
#include <cstdint>

// present draws and presents the current picture (the frame loop's drawing).
void play_services_init(void (*present)());
void play_services_shutdown();

// A key event (SDL key code); true when a service took it.
bool play_services_key(int32_t key, bool down, bool repeat);

// Before the frame, with the controller word: whether the game runs this
// frame, and the word it sees (buttons that closed a service withheld).
bool play_services_begin_frame(uint32_t word, uint32_t now_ms, uint32_t *guest);

// Runs the game's frame (ahead when run-ahead is on and the frame is to be
// presented); true when the picture was already presented during the run.
bool play_services_run_frame(uint32_t guest, bool presents);

// The finished picture (rows packed), for the live thumbnails.
void play_services_note_picture(const uint32_t *pixels, int w, int h);

// Places the open panel and the on-screen display over the next present; the
// picture is w by h pixels.
void play_services_update_overlays(int w, int h);

// A state saved to a slot by a hotkey: the slot's thumbnail follows.
void play_services_slot_saved(int slot);
