// The disc set, the BIOS choice and the Cart Cradle ports of the launcher
// model. The host supplies all knowledge of discs, BIOS images and adapter
// cartridges through callbacks of the configuration; the model only stores,
// combines and shows their answers. A host that gives no disc set and uses no
// BIOS sees a disc count of 0 and a usable BIOS.
#pragma once
#include "launcher/launcher_model.h"

// Disc queries; the neutral value (0, "" or -1) for a null model or an index
// outside the set.
int launcher_model_disc_count(const LauncherModel *model);
int launcher_model_disc_selected(const LauncherModel *model);
int launcher_model_disc_number(const LauncherModel *model, int index);
const char *launcher_model_disc_label(LauncherModel *model, int index);
const char *launcher_model_disc_path(const LauncherModel *model, int index);
const char *launcher_model_disc_suggested_name(const LauncherModel *model, int index);
int launcher_model_disc_ready(const LauncherModel *model, int index);
int launcher_model_discs_ready_count(const LauncherModel *model);

void launcher_model_select_disc(LauncherModel *model, int index);
// Stores a disc's own path (a subchannel ".sbi" file is resolved by the host
// into the path stored); reloads the content when the disc is selected.
void launcher_model_set_disc_path(LauncherModel *model, int index, const char *path);
// Fills missing disc paths from a readable sibling ("Disc 1" -> "Disc 2");
// the number filled.
int launcher_model_autofill_sibling_discs(LauncherModel *model);

// Run by launcher_model_set_rom once the content fields are known.
void lm_disc_set_step(LauncherModel *model);
void lm_disc_identity_step(LauncherModel *model);

// BIOS.
void launcher_model_refresh_bios_status(LauncherModel *model);
void launcher_model_set_bios_path(LauncherModel *model, const char *path);
// Proposes a path (empty: the built-in replacement BIOS); a BIOS that must be
// prepared first is taken on trial inside the setup wizard, else confirmed.
void launcher_model_request_bios_path(LauncherModel *model, const char *path);
void launcher_model_bios_confirm_accept(LauncherModel *model);
void launcher_model_bios_confirm_cancel(LauncherModel *model);
void launcher_model_bios_play_prompt(LauncherModel *model);
void launcher_model_bios_play_cancel(LauncherModel *model);
void launcher_model_bios_play_use_openbios(LauncherModel *model);
int launcher_model_bios_applies(const LauncherModel *model);
int launcher_model_bios_missing(const LauncherModel *model);
int launcher_model_bios_blocks_play(const LauncherModel *model);
int launcher_model_netplay_disc_ok(const LauncherModel *model);
// A disc-based console whose disc verdict forbids play (0 or 3).
bool lm_disc_verdict_forbids(const LauncherModel *model);
// The BIOS trial ends: taken (settle) or undone (abandon, back to the previous path).
void lm_bios_settle_trial(LauncherModel *model);
void lm_bios_abandon_trial(LauncherModel *model);

// Inspects one Cart Cradle port; the callback's result, 0 when it was not called.
int lm_inspect_ccradle(LauncherModel *model, int port);
