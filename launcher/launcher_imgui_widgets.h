// What every launcher screen shares: the font and style rebuild from the theme
// (with emoji pictures packed into the font atlas as glyphs), the asset path
// resolver, and the small drawing routines that give the launcher its look.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "launcher/launcher_gl.h"
#include "launcher/launcher_theme.h"

// The theme in force; the frame loop sets it before the first frame. The
// heading, background and call-to-action routines read it.
extern const LauncherTheme *g_th;

// One distinct emoji sequence shown as a custom glyph of the main font. ImGui's
// characters are 16-bit here, so the glyphs live in the private-use area from
// U+E000 (record i is U+E000 + i).
struct EmojiSprite {
  std::string text;    // the UTF-8 sequence
  int32_t glyph = 0;   // kEmojiGlyphBase + index
  int32_t width = 0;   // picture size in pixels
  int32_t height = 0;
  std::vector<unsigned char> pixels;  // RGBA, straight alpha, rows top to bottom
  bool ready = false;  // rendered for the current pixel size
  int32_t rect_id = -1;  // custom-rectangle index in the atlas; -1 when none
};

constexpr int32_t kEmojiGlyphBase = 0xE000;
constexpr int32_t kEmojiSpriteMax = 1024;
// No new picture once the sprite pixels exceed this many bytes.
constexpr uint64_t kEmojiSpriteByteLimit = 8388607;
// Larger pictures get no glyph.
constexpr int32_t kEmojiSpriteMaxSide = 1024;

extern std::vector<EmojiSprite> g_emoji_sprites;
extern std::unordered_map<std::string, int> g_emoji_lookup;
extern int g_emoji_px;  // pixel size the pictures were rendered at; 0 before the fonts
extern uint64_t g_emoji_sprite_bytes;
extern bool g_emoji_atlas_dirty;

// Rebuilds the fonts (main font, merged Japanese and symbol fonts), the emoji
// glyphs, the GL font texture when the OpenGL back end is running, and the
// ImGui style from the theme. A scale not above 0 counts as 1. A font file
// that does not open is skipped; without a main font the built-in one is used.
void apply_scale(const LauncherTheme &theme, float scale, const char *main_font,
                 const char *japanese_font, const char *symbol_font, const char *emoji_font);
// The ImGui style of a theme (dark colour set underneath).
ImGuiStyle launcher_style(const LauncherTheme &theme);

// An absolute path as it is (backslashes turned to '/'); a relative one (or
// empty) under the executable's directory.
std::string asset(const char *path);
// The same with the executable's directory given (tests, and SDL-less callers).
std::string asset_under(const char *base_dir, const char *path);

// A theme colour as ImGui takes it, its alpha scaled.
ImVec4 theme_color(const LauncherColor &c, float alpha_scale = 1.0f);
// The same packed for draw lists, with the style's global alpha applied.
ImU32 theme_color_u32(const LauncherColor &c, float alpha_scale = 1.0f);

// A button showing text under the fixed ID id (so the text may change), drawn
// on the accent colour while pending (a capture waiting for its input).
bool pending_accent_button(const char *text, const char *id, bool pending, ImVec2 size,
                           const LauncherTheme &theme);

// A tick (ok) or a cross one text line high; advances the layout.
void state_mark(bool ok, const LauncherTheme &theme);
// A section heading: a bar and letter-spaced text in the heading colour.
void eyebrow_tracked(const char *text);
// The screen background: a two-part vertical gradient, a top glow and, when
// the theme has them, scanlines over everything.
void draw_crt_background(ImVec2 pos, ImVec2 size);
// The large glowing call-to-action button; true when clicked while enabled.
bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon);
// Fits a text into a width by cutting its start ("…" + the tail); returns the
// length written.
int elide_left(const char *text, float max_width, char *out, size_t out_size);
// Draws a texture as large as fits, keeping its aspect; reserves the box when
// the texture is not loaded.
void image_fit(const LauncherTexture &texture, float max_width, float max_height);
// Display text back to the emoji text it came from (sprite glyphs become their
// sequences); out holds 1024 bytes.
void emoji_restore(const char *display, char *out);
// Forgets every sprite (the pictures, the lookup and the byte count).
void emoji_sprites_clear();

// A child region whose height follows its content (this ImGui has no
// auto-resizing child): the height measured when it was last drawn, and
// first_height before it has been drawn (as BeginChild takes a height: 0 = all
// the room left). Width as BeginChild takes it (0 = the rest of the line).
// end_fit_child closes it, also when begin_fit_child returned false.
bool begin_fit_child(const char *id, float width, bool border, ImGuiWindowFlags flags = 0,
                     float first_height = 1.0f);
void end_fit_child();
// The first_height that gives a region all the room left until it is measured.
constexpr float kFitChildFillsRoom = 0.0f;
