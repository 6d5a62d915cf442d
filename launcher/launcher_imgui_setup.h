// The first-run setup wizard: the modal "First-run setup" a host that offers
// setup shows before the launcher's own screens, with the build-tools page,
// the BIOS, disc and content steps and the host's preparation step, or the
// progress window while a setup job runs. A host without setup never sees it.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The console family the wizard words its texts for, from the console name.
enum SetupFamily { kSetupFamilyDisc, kSetupFamilyHandheld, kSetupFamilyVexal, kSetupFamilyOther };
SetupFamily setup_family(const char *console_name);

// Drawn every frame by the root frame while no launch preparation runs.
void draw_setup_wizard_modal(LauncherModel *model, const LauncherTheme *theme);
