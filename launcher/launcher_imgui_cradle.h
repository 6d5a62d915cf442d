// The accessory kinds a controller port can hold and the body of the Cart
// Cradle kind: the cartridge in the adapter (picture, title and save line,
// insert, change and remove) and the battery-save file that goes with it.
// The Controller view, the Dashboard's player card and the Cart Cradle panel
// show a port's kind picker and, when the kind has one, its body.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

struct CradleKind {
  int kind;
  const char *label;
  void (*body)(LauncherModel *model, const LauncherTheme &theme, int port);  // null: none
};
// Kind 0 "None" without a body, kind 1 "Cart Cradle".
extern const CradleKind kCradleKinds[2];
// The port's kind: the Cart Cradle while its adapter is on, else "None".
const CradleKind &cradle_kind_of(const LauncherModel *model, int port);

void cradle_body_transfer(LauncherModel *model, const LauncherTheme &theme, int port);

// What the host's inspection leaves for a port (the model keeps it as bytes):
// texts that the host should end with a zero byte (read bounded either way)
// and the cartridge colour, 1..4 for the four coloured pictures.
struct CradleInspection {
  char title[64];
  char save[56];
  char id[24];
  int32_t colour;
  int32_t reserved;
};
static_assert(sizeof(CradleInspection) == sizeof(LauncherModel::ccradle_info[0]),
              "Cart Cradle inspection layout");
