// The launcher model: building it from the host's records, the views and the
// PLAY rule.
#include "launcher/launcher_model.h"

#include <cstring>

void launcher_copy_text(char *out, size_t size, const char *text) {
  if (!out || !size) return;
  if (!text) text = "";
  size_t n = strlen(text);
  if (n > size - 1) n = size - 1;
  memmove(out, text, n);
  out[n] = 0;
}

const char *launcher_view_name(unsigned index) {
  static const char *const kViewNames[] = {"Dashboard", "Settings",     "Controller", "Netplay",
                                           "Mods",      "Assist Tools", "Credits",    "Lobby"};
  return index < 8 ? kViewNames[index] : "?";
}
