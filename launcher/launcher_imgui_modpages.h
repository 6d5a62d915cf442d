// Pieces the Mods view's pages are built from: the search match and the order
// of the feature list, the editors of one mod option (boolean, choice,
// integer, text), the author line with its links, the archive and resource
// pick completions, the launch-time commit check, and the one door through
// which the pages ask for a file or folder. UI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mods/mod_launcher_provider.h"

struct LauncherModel;
struct LauncherTheme;

// One row of the feature list: the provider index and a copy of the record.
struct ModFeatureListItem {
  int32_t index;
  RevozeLauncherCModFeature feature;
};

// Fields the provider records carry in words the shared layout names
// generically: the feature's live-camera flag and maturity tier (1
// experimental, 2 developer instrument), the option's locked flag, and the
// name and address halves of an author link.
int mod_feature_camera_input(const RevozeLauncherCModFeature &f);
int mod_feature_tier(const RevozeLauncherCModFeature &f);
int mod_option_locked(const RevozeLauncherCModOption &o);
const char *mod_author_link_name(const char (&link)[320]);
const char *mod_author_link_url(const char (&link)[320]);

// Search: an empty query matches all; otherwise a byte-wise lower-cased
// substring of the fields joined by single blanks.
bool mod_text_matches(const char *query, const RevozeLauncherCModPackage &package);
bool mod_feature_text_matches(const char *query, const RevozeLauncherCModFeature &feature);
// Byte order of group, name, package id, then id.
bool mod_feature_less(const ModFeatureListItem &a, const ModFeatureListItem &b);

// Option rows. The editors return true on the frame a new value is committed
// into the 128-byte buffer.
void draw_mod_feature_option(LauncherModel *model, const RevozeLauncherCModFeature &feature,
                             const RevozeLauncherCModOption &option);
bool draw_mod_integer_option(const RevozeLauncherCModOption &option, char value[128]);
bool draw_mod_text_option(const RevozeLauncherCModOption &option, char value[128]);
void draw_linkified_mod_author(const char *author, const char (*links)[320], int link_count,
                               const LauncherTheme &theme);

// Sets the Mods view's status line (cut to fit).
void mod_set_status(LauncherModel *model, const char *text);
// The provider's last error text, or "The mod operation failed.", into the
// model's mod status line.
void mod_failure_report(LauncherModel *model);
// The BIOS check after an option or enable change (only when the console needs one).
void mod_bios_recheck(LauncherModel *model);
// Install completion: the archive path goes to the provider's install.
void mod_install_completion(LauncherModel *model, const char *path, bool translate);
// Commits the mod plan for the effective ROM; false (reason in the status
// line) when play must not go ahead.
bool mod_commit_launch(LauncherModel *model);

// File and folder requests of the mod pages. kind 0 opens a file, 2 picks a
// folder; the callback receives the path or null on cancel.
using ModPickCallback = std::function<void(const char *)>;
void mod_pages_pick(LauncherModel *model, int kind, const char *title,
                    std::vector<std::string> patterns, const char *filter_label,
                    ModPickCallback callback);
// Replaces the desktop/built-in picker for the mod pages (tests); null restores it.
using ModPickHook = std::function<void(int kind, const char *title,
                                       const std::vector<std::string> &patterns,
                                       const char *filter_label, ModPickCallback callback)>;
void mod_pages_set_pick_hook(ModPickHook hook);

// A link: the label in the link colour; a click opens the address.
void mod_pages_draw_link(const char *label, const char *url);
// Opens a URL with the system's opener; false with SDL's reason.
bool mod_pages_open_url(const char *url, std::string *error);
// Replaces the URL opener (tests); null restores SDL's.
using ModUrlHook = std::function<bool(const char *url, std::string *error)>;
void mod_pages_set_url_hook(ModUrlHook hook);
