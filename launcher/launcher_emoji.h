// Emoji in launcher texts: finding emoji sequences in UTF-8 text, and turning
// one sequence into a straight-alpha RGBA picture. Country flags come from a
// flag sheet (26 x 26 cells indexed by the two regional-indicator letters);
// this platform has no colour-emoji service, so every other sequence has no
// picture and the screens show its own characters instead.
#pragma once
#include <cstddef>

extern "C" {

struct revoze_emoji_image {
  int width;
  int height;
  unsigned char *pixels;  // width x height x 4, RGBA, rows top to bottom, malloc'd
};

// 1 with the byte start and length of the next emoji sequence at or after
// start; 0 when there is none or a pointer is null.
int revoze_emoji_scan(const char *text, size_t length, size_t start, size_t *out_start,
                      size_t *out_length);
// 1 with the picture of one sequence at the given pixel size; 0 (image zeroed)
// when it has none.
int revoze_emoji_render(const char *text, size_t length, int pixel_size,
                        revoze_emoji_image *image);
void revoze_emoji_free(revoze_emoji_image *image);
// The colour-emoji service behind revoze_emoji_render for sequences that are
// not flags of the sheet: none on this platform.
const char *revoze_emoji_backend_name();
int revoze_emoji_backend_available();
int revoze_emoji_render_freetype(const char *text, size_t length, int pixel_size,
                                 revoze_emoji_image *image);
const char *revoze_emoji_freetype_name();

// The flag sheet: width and height multiples of 26, at least 26.
int revoze_emoji_flags_load(const char *path);
int revoze_emoji_flags_available();
// Letters 'A'..'Z' (any case); 1 when the sheet is loaded and the cell has a
// visible pixel.
int revoze_emoji_flags_has(char letter1, char letter2);
// 1 with the two letters when the text is exactly one regional-indicator pair.
int revoze_emoji_flags_code(const char *text, size_t length, char *letter1, char *letter2);
// The flag's cell scaled to the pixel height (area average).
int revoze_emoji_flags_render(char letter1, char letter2, int pixel_height,
                              revoze_emoji_image *image);
}
