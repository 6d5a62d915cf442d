// Content verification: the chosen file is read once, fingerprinted with
// CRC-32, SHA-256 and SHA-1 and compared with the host's requirement (global
// digests and known-dump rows); the result is a verdict code, a headline, a
// report and an explanation in the model.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "launcher/crc32.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_discs.h"
#include "launcher/launcher_settings.h"
#include "launcher/sha1.h"
#include "launcher/sha256.h"
#include "platform/fs.h"

int lm_appendf(char *buffer, size_t size, const char *format, ...) {
  size_t len = strlen(buffer);
  if (len + 1 >= size) return int(len);
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(buffer + len, size - len, format, ap);
  va_end(ap);
  return n;
}

size_t safe_copy(char *buffer, size_t size, const char *text) {
  if (!buffer || !size) return 0;
  launcher_copy_text(buffer, size, text);
  return strlen(buffer);
}

int lps_streq_ci(const char *a, const char *b) {
  return equal(a, b);
}

const char *lm_file_name_part(const char *path) {
  const char *name = path;
  for (const char *p = path; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

const char *lm_content_noun(const LauncherModel *m) {
  return m->content_noun[0] ? m->content_noun : "ROM";
}

namespace {
const char *title_or_this_game(const LauncherModel *m) {
  return m->game_title[0] ? m->game_title : "This game";
}

bool ends_with_sbi(const char *path) {
  size_t n = strlen(path);
  return n >= 4 && path[n - 4] == '.' && lps_streq_ci(path + n - 3, "sbi");
}

bool hex_equal(const char *expected, const char *computed) {
  return computed[0] && lps_streq_ci(expected, computed);
}

bool has_global_checks(const LauncherModel *m) {
  return m->has_rom_crc32 || m->has_rom_sha256 || m->rom_sha1_count;
}

bool any_row_accepted(const LauncherModel *m) {
  if (!m->rom_variants) return false;
  for (int i = 0; i < m->rom_variant_count; i++)
    if (m->rom_variants[i].accepted) return true;
  return false;
}

// The archive kind of the raw file bytes, or null.
const char *archive_kind(const uint8_t *d, size_t n) {
  if (n >= 4 && d[0] == 'P' && d[1] == 'K' &&
      ((d[2] == 3 && d[3] == 4) || (d[2] == 5 && d[3] == 6) || (d[2] == 7 && d[3] == 8)))
    return "ZIP";
  if (n >= 6 && !memcmp(d, "7z\xBC\xAF\x27\x1C", 6)) return "7-Zip";
  if (n >= 6 && !memcmp(d, "Rar!\x1A\x07", 6)) return "RAR";
  if (n >= 2 && d[0] == 0x1F && d[1] == 0x8B) return "gzip";
  return nullptr;
}

// The 16-byte header of Pellor cartridge images begins with these four bytes.
const uint8_t kPellorHeaderMagic[4] = {'P', 'L', 'R', 0x1A};

// Steps 7 to 11 over the bytes of a readable, non-empty cartridge file.
void judge_bytes(LauncherModel *m, const uint8_t *data, size_t size) {
  size_t skip = (size % 1024 == 512) ? 512 : 0;
  if (size > 16 && !memcmp(data, kPellorHeaderMagic, 4)) skip = 16;
  const uint8_t *hashed = data + skip;
  const size_t hashed_size = size - skip;

  uint32_t crc = revozeui_crc32_compute(hashed, hashed_size);
  uint8_t sha256[32], sha1[20];
  revozeui_sha256_compute(hashed, hashed_size, sha256);
  revozeui_sha1_compute(hashed, hashed_size, sha1);
  for (int i = 0; i < 32; i++) snprintf(m->rom_sha256_hex + 2 * i, 3, "%02x", sha256[i]);
  snprintf(m->rom_crc32_hex, sizeof m->rom_crc32_hex, "%08X", crc);
  revozeui_sha1_hex(sha1, m->rom_sha1_hex);

  m->rom_crc32_matched = m->has_rom_crc32 && crc == m->rom_crc32;
  m->rom_sha256_matched = 0;
  if (m->rom_sha256)
    for (uint64_t i = 0; i < m->has_rom_sha256; i++)
      if (!memcmp(m->rom_sha256[i], sha256, 32)) m->rom_sha256_matched = 1;
  m->rom_sha1_matched = 0;
  if (m->rom_sha1_list)
    for (uint64_t i = 0; i < m->rom_sha1_count; i++) {
      const char *e = m->rom_sha1_list[i];
      if (e && e[0] && lps_streq_ci(e, m->rom_sha1_hex)) m->rom_sha1_matched = 1;
    }

  // Known dumps: the first matching row, unless a later accepted one replaces
  // a kept row that is not accepted.
  const LauncherRomVariant *kept = nullptr;
  for (int i = 0; m->rom_variants && i < m->rom_variant_count; i++) {
    const LauncherRomVariant &row = m->rom_variants[i];
    const char *want[3] = {row.sha256_hex, row.sha1_hex, row.crc32_hex};
    const char *have[3] = {m->rom_sha256_hex, m->rom_sha1_hex, m->rom_crc32_hex};
    bool any = false, all = true;
    for (int k = 0; k < 3; k++) {
      if (!want[k] || !want[k][0]) continue;
      any = true;
      if (!hex_equal(want[k], have[k])) all = false;
    }
    if (!any || !all) continue;
    if (!kept || (!kept->accepted && row.accepted)) kept = &row;
  }
  if (kept && kept->label) safe_copy(m->rom_identified_as, sizeof m->rom_identified_as, kept->label);

  const bool globals = has_global_checks(m);
  const bool accepted_rows = any_row_accepted(m);
  char requirement[640];
  lm_rom_requirement(m, requirement);
  char *why = m->rom_explanation;
  const size_t why_size = sizeof m->rom_explanation;
  bool add_hint = false;

  bool all_pass = globals && (!m->has_rom_crc32 || m->rom_crc32_matched) &&
                  (!m->has_rom_sha256 || m->rom_sha256_matched) &&
                  (!m->rom_sha1_count || m->rom_sha1_matched);
  if (all_pass) {
    m->verdict = kVerdictVerified;
  } else if (kept) {
    if (kept->accepted) {
      m->verdict = kVerdictVerified;
    } else if (globals || accepted_rows) {
      m->verdict = kVerdictWrongDump;
      lm_appendf(why, why_size, "This is %s. %s needs %s.",
                 kept->label ? kept->label : "a different ROM", title_or_this_game(m),
                 requirement);
      if (kept->note && kept->note[0]) lm_appendf(why, why_size, " %s", kept->note);
      add_hint = true;
    } else {
      m->verdict = kVerdictNotVerified;
    }
  } else if (const char *kind = archive_kind(data, size)) {
    m->verdict = kVerdictArchive;
    lm_appendf(why, why_size,
               "This is a %s archive, not a %s. Extract it first, then select the %s file that "
               "was inside.",
               kind, lm_content_noun(m), lm_content_noun(m));
  } else if (globals || accepted_rows) {
    m->verdict = kVerdictNotRecognised;
    char named[256] = {0};
    if (m->identify_cb && m->identify_cb(m->identify_user, hashed, hashed_size, named,
                                         int(sizeof named)) &&
        named[0]) {
      named[sizeof named - 1] = 0;
      lm_appendf(why, why_size, "This file matches no known dump. %s %s needs %s.", named,
                 title_or_this_game(m), requirement);
    } else {
      lm_appendf(why, why_size,
                 "This file matches no known dump: it may be another revision or region, a "
                 "hack, a translation or a bad dump. %s needs %s.",
                 title_or_this_game(m), requirement);
    }
    add_hint = true;
  } else {
    m->verdict = kVerdictNotVerified;
  }
  if (add_hint && m->rom_hint && m->rom_hint[0]) lm_appendf(why, why_size, " %s", m->rom_hint);
}

void set_unreadable(LauncherModel *m, const char *why) {
  m->verdict = kVerdictUnreadable;
  safe_copy(m->rom_explanation, sizeof m->rom_explanation, why);
}
}  // namespace

void lm_rom_requirement(const LauncherModel *m, char *text) {
  const size_t size = 640;
  text[0] = 0;
  if (!m) return;
  bool wrote = false;
  for (int i = 0; m->rom_variants && i < m->rom_variant_count; i++) {
    const LauncherRomVariant &row = m->rom_variants[i];
    if (!row.accepted) continue;
    if (wrote) lm_appendf(text, size, " or ");
    lm_appendf(text, size, "%s", row.label ? row.label : "the supported ROM");
    if (row.sha256_hex && row.sha256_hex[0])
      lm_appendf(text, size, " (SHA-256 %s)", row.sha256_hex);
    else if (row.sha1_hex && row.sha1_hex[0])
      lm_appendf(text, size, " (SHA-1 %s)", row.sha1_hex);
    else if (row.crc32_hex && row.crc32_hex[0])
      lm_appendf(text, size, " (CRC32 %s)", row.crc32_hex);
    wrote = true;
  }
  if (wrote) return;
  if (m->rom_sha256 && m->has_rom_sha256) {
    lm_appendf(text, size, "the ROM it was built from (SHA-256 ");
    for (int i = 0; i < 32; i++) lm_appendf(text, size, "%02x", m->rom_sha256[0][i]);
    lm_appendf(text, size, ")");
  } else if (m->rom_sha1_list && m->rom_sha1_count && m->rom_sha1_list[0]) {
    lm_appendf(text, size, "the ROM it was built from (SHA-1 %s)", m->rom_sha1_list[0]);
  } else if (m->has_rom_crc32) {
    lm_appendf(text, size, "the ROM it was built from (CRC32 %08X)", m->rom_crc32);
  }
}

size_t lm_path_stem(const char *path, char *out) {
  out[0] = 0;
  if (!path) return 0;
  const char *name = lm_file_name_part(path);
  size_t n = strlen(name);
  const char *dot = strrchr(name, '.');
  if (dot && dot != name) n = size_t(dot - name);
  if (n > 127) n = 127;
  for (size_t i = 0; i < n; i++) {
    char c = name[i];
    out[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
  }
  out[n] = 0;
  return n;
}

void launcher_model_set_rom(LauncherModel *m, const char *path) {
  if (!m) return;
  // A subchannel file belongs to the disc already chosen; the host resolves it.
  if (path && ends_with_sbi(path)) {
    m->status_error[0] = 0;
    if (m->rom_chosen && m->sbi_resolve_cb) {
      char out[512] = {0};
      char current[512];
      safe_copy(current, sizeof current, m->rom_path);
      if (m->sbi_resolve_cb(current, path, out, int(sizeof out), m->status_error,
                            int(sizeof m->status_error))) {
        out[sizeof out - 1] = 0;
        launcher_model_set_rom(m, out);
      }
    } else {
      safe_copy(m->status_error, sizeof m->status_error,
                "Select a supported disc first, then select its matching SBI file.");
    }
    return;
  }
  m->status_error[0] = 0;
  if (path && path[0]) {
    m->rom_chosen = 1;
    safe_copy(m->rom_path, sizeof m->rom_path, path);
  } else {
    m->rom_chosen = 0;
    m->rom_path[0] = 0;
  }
  m->patched_rom_path[0] = 0;
  m->patched_rom_sha1[0] = 0;
  m->rom_sha1_hex[0] = 0;
  safe_copy(m->rom_display_name, sizeof m->rom_display_name,
            m->rom_chosen ? lm_file_name_part(m->rom_path) : "(none)");
  m->rom_size_text[0] = 0;
  m->rom_crc32_matched = m->rom_sha256_matched = m->rom_sha1_matched = 0;
  m->verdict = kVerdictNone;
  m->rom_sha256_hex[0] = 0;
  m->rom_crc32_hex[0] = 0;
  m->rom_identified_as[0] = 0;
  m->rom_explanation[0] = 0;
  const bool disc = m->profile && m->profile->disc_based;

  if (m->rom_chosen) {
    // Only regular files are opened: a directory reads nothing and a named
    // pipe would block the launcher.
    FILE *f = plat_is_regular_file(m->rom_path) ? fopen(m->rom_path, "rb") : nullptr;
    if (!f) {
      if (!disc) set_unreadable(m, "This file could not be opened. It may have been moved or deleted.");
    } else {
      int64_t size = plat_file_size(m->rom_path);
      if (size < 1) {
        if (!disc) set_unreadable(m, "This file is empty.");
      } else {
        snprintf(m->rom_size_text, sizeof m->rom_size_text, "%.2f MB (%ld Mbit)",
                 double(size) / 1048576.0, long(size >> 17));
        if (!disc) {
          // Files of 2 GiB and more are no cartridge; they are not read.
          uint8_t *data = size <= INT32_MAX ? static_cast<uint8_t *>(malloc(size_t(size)))
                                            : nullptr;
          if (!data || fread(data, 1, size_t(size), f) != size_t(size))
            set_unreadable(m, "This file could not be read.");
          else
            judge_bytes(m, data, size_t(size));
          free(data);
        }
      }
      fclose(f);
    }
  }
  if (!m->rom_size_text[0]) safe_copy(m->rom_size_text, sizeof m->rom_size_text, "--");
  lm_disc_set_step(m);
  if (disc) lm_disc_identity_step(m);
  m->msu1_patch_pending = m->msu1_offered && m->msu1_patch_path && m->msu1_patch_path[0] &&
                          m->rom_chosen && m->rom_crc32_matched && !m->msu1_patch_done;
  // A host that inspects its BIOS together with the content answers anew.
  if (m->bios_required && m->bios_inspect_cb) launcher_model_refresh_bios_status(m);
}

int launcher_model_rom_headline(const LauncherModel *m, char *buffer, size_t size) {
  if (!m || !buffer || !size) return 0;
  const char *noun = lm_content_noun(m);
  switch (m->verdict) {
    case kVerdictVerified:
      return snprintf(buffer, size, "%s verified", noun);
    case kVerdictNotVerified:
      return snprintf(buffer, size, "%s not verified", noun);
    case kVerdictWrongDump:
      return snprintf(buffer, size, "Wrong %s", noun);
    case kVerdictArchive:
      return snprintf(buffer, size, "Archive, not a %s", noun);
    case kVerdictUnreadable:
      return snprintf(buffer, size, "%s unreadable", noun);
    case kVerdictNone:
      if (!m->rom_chosen) return snprintf(buffer, size, "No %s loaded", noun);
      [[fallthrough]];
    default:
      return snprintf(buffer, size, "%s not recognized", noun);
  }
}

size_t launcher_model_rom_report(const LauncherModel *m, char *buffer, size_t size) {
  if (!buffer || !size) return 0;
  buffer[0] = 0;
  if (!m) return 0;
  char headline[64];
  launcher_model_rom_headline(m, headline, sizeof headline);
  lm_appendf(buffer, size, "%s: %s\n", m->game_title, headline);
  lm_appendf(buffer, size, "File: %s\n", m->rom_chosen ? m->rom_path : "(none)");
  if (m->rom_sha256_hex[0]) {
    lm_appendf(buffer, size, "SHA-256: %s\n", m->rom_sha256_hex);
    lm_appendf(buffer, size, "SHA-1: %s\n", m->rom_sha1_hex);
    lm_appendf(buffer, size, "CRC32: %s\n", m->rom_crc32_hex);
  }
  if (m->rom_identified_as[0]) lm_appendf(buffer, size, "Identified as: %s\n", m->rom_identified_as);
  char requirement[640];
  lm_rom_requirement(m, requirement);
  if (requirement[0]) lm_appendf(buffer, size, "Required: %s\n", requirement);
  if (m->rom_explanation[0]) lm_appendf(buffer, size, "%s\n", m->rom_explanation);
  return strlen(buffer);
}

const char *launcher_model_rom_path(const LauncherModel *m) {
  return m ? m->rom_path : "";
}

const char *launcher_model_effective_rom_path(const LauncherModel *m) {
  if (!m) return "";
  return m->patched_rom_path[0] ? m->patched_rom_path : m->rom_path;
}

bool launcher_model_rom_verified(const LauncherModel *m) {
  return m && m->rom_chosen && m->verdict == kVerdictVerified;
}

int launcher_model_rom_has_fingerprint(const LauncherModel *m) {
  return m && (has_global_checks(m) || any_row_accepted(m)) ? 1 : 0;
}
