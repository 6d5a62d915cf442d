// Text lookup for translations; this program ships English only.
#include "launcher/launcher_platform.h"

const char *launcher_i18n_language() {
  return "en";
}

const char *launcher_i18n_text(const char *text) {
  return text ? text : "";
}
