// Stand-in for the password operations until their unit defines them; weak,
// so that definition takes over.

#include "launcher/launcher_model.h"

__attribute__((weak)) void launcher_model_password_reload(LauncherModel *) {}
