// The host's in-game settings menu: F12 or Select+Start on the controller
// opens and closes it, and the game waits while it is open. It offers the
// volume, the save-state slot with Save and Load, the play services (the slot
// menu with thumbnails, the rewind strip and run-ahead), Reset and Quit.
// With OpenGL output it is drawn with Dear ImGui (SDL2 and OpenGL3 back ends,
// pointer and keyboard); with the SDL renderer, in software over the picture.
// Main thread only.
#pragma once
#include <cstdint>

struct SDL_Window;
union SDL_Event;

// opengl: the OpenGL back end is in use and its context is current.
void settings_menu_init(SDL_Window *window, bool opengl);
void settings_menu_shutdown();
bool settings_menu_is_open();
// An SDL event; true when the menu took it (the game does not see it).
bool settings_menu_event(const SDL_Event &event);
// The controller word of this frame; true while the menu is open (the game
// waits). Buttons that closed it are withheld through *guest afterwards.
bool settings_menu_pad(uint32_t word, uint32_t *guest);
// The SDL renderer's path: draws the menu into the picture (w by h pixels,
// rows pitch bytes apart).
void settings_menu_draw_soft(uint32_t *pixels, int w, int h, int pitch);
