// The player's moderation list: account ids of the online lobby that are
// ignored (chat hidden) or blocked (hidden everywhere, and the matchmaker is
// asked not to pair them), kept in memory and mirrored to "moderation.ini".
// One list per process, used from the UI thread only.
#pragma once
#include <cstddef>

enum { kModerationNone = 0, kModerationIgnored = 1, kModerationBlocked = 2 };

// Replaces the list from "<directory>/moderation.ini" (null or empty: ".").
void revoze_moderation_load(const char *directory);
// 0 written; -1 before the first load or when the file cannot be written.
int revoze_moderation_save();
int revoze_moderation_level(const char *id);
int revoze_moderation_is_ignored(const char *id);
int revoze_moderation_is_blocked(const char *id);
// Changes the list (level 0 removes the id) and saves it.
void revoze_moderation_set(const char *id, const char *label, int level);
int revoze_moderation_count();
// 1 and the entry (texts cut to their buffers; null buffers skipped); 0 out of range.
int revoze_moderation_get(int index, char *id, size_t id_size, char *label, size_t label_size,
                          int *level);
// The blocked ids joined by ";": whole ids are written while they fit; the
// result is the full text's length.
size_t revoze_moderation_blocked_list(char *buffer, size_t size);
