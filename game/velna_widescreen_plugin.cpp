// Widescreen plug-in: the mod runtime's selection switches the Widescreen
// setting (reset clears it, activation sets it).
#include "game/velna_rtl.h"
#include "host/config.h"
#include "mods/mod_runtime_c.h"

void velna_widescreen_reset() {
  g_config.widescreen = 0;
}
void velna_widescreen_activate() {
  g_config.widescreen = 1;
}

void velna_register_widescreen_plugin() {
  vexal_mod_register_reset_callback(velna_widescreen_reset);
  vexal_mod_register_activation_plugin("velna-ombr.widescreen", velna_widescreen_activate);
}
