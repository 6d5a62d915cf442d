// In-game bar for switching between the content variants of the active
// variant's selector group and choosing one of their three save profiles with
// player 1's joypad, while the active variant's work-RAM condition holds. The
// host filters each frame's pad bits through it, draws it over the picture and
// activates a confirmed choice with vexal_variant_prepare.
#pragma once
#include <cstdint>

struct ContentVariant;

// Buttons the selector uses: B, Y, Start, Up, Down, Left, Right, A, X.
constexpr uint32_t kVariantSelectorButtons = 0x3FB;

// Rebuilds the group, highlights the active variant with its profile and drops
// a pending switch and every consumed button.
void vexal_variant_selector_sync();
// One frame of input: returns the pad bits the game may still see. wram is the
// 128 KiB work RAM (null keeps the bar closed).
uint32_t vexal_variant_selector_filter_input(uint32_t pad, const uint8_t *wram);
// 1 with the confirmed variant and profile (pending flag cleared), else 0.
int vexal_variant_selector_take_switch(ContentVariant **out_variant, int *out_profile);
int vexal_variant_selector_visible();
int vexal_variant_selector_highlight_index();
int vexal_variant_selector_highlight_profile();
// Paints the bar into 32-bit ARGB pixels (pitch in bytes) when it is open.
void vexal_variant_selector_draw(uint32_t *pixels, int pitch, int width, int height);
// Test support: back to the initial state (closed, profile 1, no history).
void vexal_variant_selector_reset();
