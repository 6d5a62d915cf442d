#include "launcher/launcher_discs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "launcher/launcher_model_content.h"
#include "platform/fs.h"

namespace {

bool has_table(const LauncherModel *m) { return m && m->disc_slots; }
bool in_range(const LauncherModel *m, int i) {
  return m && i >= 0 && i < m->disc_slot_count;
}
bool disc_based(const LauncherModel *m) { return m->profile && m->profile->disc_based; }
bool content_chosen(const LauncherModel *m) { return m->rom_chosen && m->rom_path[0]; }

// The disc's own path, else its default path.
const char *own_or_default(const LauncherModel *m, int i) {
  if (!in_range(m, i) || i >= 8) return "";
  if (m->disc_paths[i][0]) return m->disc_paths[i];
  if (!has_table(m)) return "";
  const char *d = m->disc_slots[i].default_path;
  return d ? d : "";
}

bool opens_for_reading(const char *path) {
  if (!path || !*path || !plat_is_regular_file(path)) return false;
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

bool ends_with_sbi(const char *path) {
  const size_t n = strlen(path);
  return n >= 4 && path[n - 4] == '.' && tolower(uint8_t(path[n - 3])) == 's' &&
         tolower(uint8_t(path[n - 2])) == 'b' && tolower(uint8_t(path[n - 1])) == 'i';
}

// The absolute form of a path as the file system would resolve it (no links
// followed), or the path as given when that form is longer than 260 characters.
std::string absolute_path(const char *path) {
  if (!path || !*path) return "";
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  std::string full = p.lexically_normal().string();
  return full.size() < 260 ? full : std::string(path);
}

bool equal_ci(const char *a, const char *b) {
  for (; *a && *b; a++, b++)
    if (tolower(uint8_t(*a)) != tolower(uint8_t(*b))) return false;
  return *a == *b;
}

int inspect_bios(LauncherModel *m, const char *path, LauncherBiosInspection *out, bool *called) {
  memset(out, 0, sizeof *out);
  *called = true;
  if (m->bios_inspect_cb)
    return m->bios_inspect_cb(m->bios_inspect_user, path, content_chosen(m) ? m->rom_path : "",
                              out);
  if (m->bios_check_cb) return m->bios_check_cb(path, out);
  *called = false;
  return 0;
}

void take_bios_path(LauncherModel *m, const char *path) {
  launcher_copy_text(m->settings.bios_path, sizeof m->settings.bios_path, path);
  m->bios_proposed_path[0] = 0;
  m->bios_switch_pending = 0;
  m->bios_previous_path[0] = 0;
  launcher_model_refresh_bios_status(m);
  lm_persist_setup_sidecars(m);
}

// Replaces every occurrence of word + [space] + n (word without regard to
// case, not followed by a digit) with the same word and space followed by
// target. Returns the number of replacements; 0 when nothing matched.
int replace_token(const std::string &templ, const char *word, bool space, int n, int target,
                  std::string &out) {
  char token_tail[24];
  snprintf(token_tail, sizeof token_tail, "%s%d", space ? " " : "", n);
  const size_t wlen = strlen(word), tlen = strlen(token_tail);
  out.clear();
  int count = 0;
  size_t i = 0;
  while (i < templ.size()) {
    bool hit = i + wlen + tlen <= templ.size();
    for (size_t k = 0; hit && k < wlen; k++)
      hit = tolower(uint8_t(templ[i + k])) == word[k];
    if (hit) hit = templ.compare(i + wlen, tlen, token_tail) == 0;
    if (hit) {
      const size_t after = i + wlen + tlen;
      hit = after >= templ.size() || !isdigit(uint8_t(templ[after]));
    }
    if (!hit) {
      out += templ[i++];
      continue;
    }
    out.append(templ, i, wlen + (space ? 1 : 0));
    out += std::to_string(target);
    i += wlen + tlen;
    count++;
  }
  return count;
}

}  // namespace

int launcher_model_disc_count(const LauncherModel *m) {
  return m && m->disc_slot_count > 0 ? (m->disc_slot_count < 8 ? m->disc_slot_count : 8) : 0;
}

int launcher_model_disc_selected(const LauncherModel *m) {
  const int n = launcher_model_disc_count(m);
  if (n == 0) return -1;
  return m->disc_selected < 0 ? 0 : (m->disc_selected >= n ? n - 1 : m->disc_selected);
}

int launcher_model_disc_number(const LauncherModel *m, int i) {
  if (!has_table(m) || !in_range(m, i)) return 0;
  const int number = m->disc_slots[i].number;
  return number > 0 ? number : i + 1;
}

const char *launcher_model_disc_label(LauncherModel *m, int i) {
  if (!has_table(m) || !in_range(m, i) || i >= 8) return "";
  const char *label = m->disc_slots[i].label;
  if (label && *label) return label;
  snprintf(m->disc_label_buffers[i], sizeof m->disc_label_buffers[i], "Disc %d",
           launcher_model_disc_number(m, i));
  return m->disc_label_buffers[i];
}

const char *launcher_model_disc_path(const LauncherModel *m, int i) {
  if (!has_table(m)) return "";
  return own_or_default(m, i);
}

const char *launcher_model_disc_suggested_name(const LauncherModel *m, int i) {
  if (!has_table(m) || !in_range(m, i)) return "";
  const char *d = m->disc_slots[i].default_path;
  if (!d) return "";
  const char *slash = strrchr(d, '/'), *back = strrchr(d, '\\');
  const char *cut = slash > back ? slash : back;
  return cut ? cut + 1 : d;
}

int launcher_model_disc_ready(const LauncherModel *m, int i) {
  if (!has_table(m) || !in_range(m, i)) return 0;
  return opens_for_reading(own_or_default(m, i)) ? 1 : 0;
}

int launcher_model_discs_ready_count(const LauncherModel *m) {
  if (!has_table(m)) return 0;
  int ready = 0;
  for (int i = 0; i < launcher_model_disc_count(m); i++) ready += launcher_model_disc_ready(m, i);
  return ready;
}

void launcher_model_select_disc(LauncherModel *m, int i) {
  if (!in_range(m, i) || i == launcher_model_disc_selected(m)) return;
  m->disc_selected = i;
  launcher_model_set_rom(m, has_table(m) ? own_or_default(m, i) : "");
}

void launcher_model_set_disc_path(LauncherModel *m, int i, const char *path) {
  if (!in_range(m, i) || i >= 8) return;
  char resolved[512] = {0};
  if (path && ends_with_sbi(path)) {
    const char *disc = own_or_default(m, i);
    if (!has_table(m) || !disc[0] || !m->sbi_resolve_cb) {
      launcher_copy_text(m->status_error, sizeof m->status_error,
                         "Select a supported disc first, then select its matching SBI file.");
      return;
    }
    m->status_error[0] = 0;
    char disc_copy[512];
    launcher_copy_text(disc_copy, sizeof disc_copy, disc);
    if (!m->sbi_resolve_cb(disc_copy, path, resolved, int(sizeof resolved), m->status_error,
                           int(sizeof m->status_error)))
      return;
    resolved[sizeof resolved - 1] = 0;
    m->status_error[sizeof m->status_error - 1] = 0;
    path = resolved;
  }
  launcher_copy_text(m->disc_paths[i], sizeof m->disc_paths[i], path);
  if (i == launcher_model_disc_selected(m)) launcher_model_set_rom(m, own_or_default(m, i));
}

int launcher_model_autofill_sibling_discs(LauncherModel *m) {
  const int count = launcher_model_disc_count(m);
  if (count < 2 || !has_table(m)) return 0;
  int template_index = -1;
  for (int i = 0; i < count && template_index < 0; i++)
    if (opens_for_reading(own_or_default(m, i))) template_index = i;
  if (template_index < 0) return 0;
  const std::string templ = own_or_default(m, template_index);
  const int n = launcher_model_disc_number(m, template_index);
  int filled = 0;
  for (int t = 0; t < count; t++) {
    if (t == template_index || opens_for_reading(own_or_default(m, t))) continue;
    const int target = launcher_model_disc_number(m, t);
    if (target == n) continue;
    static const struct {
      const char *word;
      bool space;
    } kTokens[] = {{"disc", true}, {"disc", false}, {"cd", true}, {"cd", false}};
    bool done = false;
    for (size_t k = 0; k < 4 && !done; k++) {
      // The target is checked again before each word.
      if ((k == 0 || k == 2) && opens_for_reading(own_or_default(m, t))) break;
      std::string candidate;
      if (replace_token(templ, kTokens[k].word, kTokens[k].space, n, target, candidate) == 0)
        continue;
      if (candidate.size() > 511 || !opens_for_reading(candidate.c_str())) continue;
      launcher_model_set_disc_path(m, t, candidate.c_str());
      filled++;
      done = true;
    }
  }
  return filled;
}

void lm_disc_set_step(LauncherModel *m) {
  const int count = launcher_model_disc_count(m);
  if (count == 0) {
    m->disc_selected = -1;
    return;
  }
  if (m->disc_selected < 0 || m->disc_selected >= count) m->disc_selected = 0;
  bool hit = false;
  if (m->rom_path[0] && has_table(m)) {
    char stem[128], other[128];
    lm_path_stem(m->rom_path, stem);
    for (int i = 0; i < count && !hit; i++) {
      const char *p = own_or_default(m, i);
      if (!p[0]) continue;
      lm_path_stem(p, other);
      if (strcmp(p, m->rom_path) == 0 || strcmp(stem, other) == 0) {
        m->disc_selected = i;
        hit = true;
      }
    }
  }
  if (!hit && content_chosen(m) && m->disc_selected < 8)
    launcher_copy_text(m->disc_paths[m->disc_selected], 512, m->rom_path);
  m->settings.disc_number = has_table(m) ? launcher_model_disc_number(m, m->disc_selected) : 0;
}

void lm_disc_identity_step(LauncherModel *m) {
  LauncherDiscIdentity &id = m->disc_identity;
  memset(&id, 0, sizeof id);
  if (content_chosen(m) && m->disc_identify_cb) {
    LauncherDiscIdentity got;
    memset(&got, 0, sizeof got);
    if (m->disc_identify_cb(m->rom_path, &got)) {
      // Copied field by field: the host's texts may lack their terminator.
      launcher_copy_text(id.serial, sizeof id.serial, std::string(got.serial, strnlen(got.serial, 15)).c_str());
      launcher_copy_text(id.region, sizeof id.region, std::string(got.region, strnlen(got.region, 7)).c_str());
      id.header_ok = got.header_ok;
      id.verdict = got.verdict;
      id.track_count = got.track_count;
      id.netplay_ready = got.netplay_ready;
      launcher_copy_text(id.netplay_identity, sizeof id.netplay_identity,
                         std::string(got.netplay_identity, strnlen(got.netplay_identity, 64)).c_str());
      launcher_copy_text(id.netplay_note, sizeof id.netplay_note,
                         std::string(got.netplay_note, strnlen(got.netplay_note, 159)).c_str());
      id.subchannel_state = got.subchannel_state;
      return;
    }
  }
  if (m->profile && m->profile->disc_identify_fallback && m->profile->disc_identify_fallback(m, &id))
    return;
  if (content_chosen(m)) {
    memset(&id, 0, sizeof id);
    launcher_copy_text(id.serial, sizeof id.serial, "DRVA-50718");
    launcher_copy_text(id.region, sizeof id.region, m->game_region[0] ? m->game_region : "NTSC-U");
    id.header_ok = 1;
    id.verdict = 1;
    return;
  }
  memset(&id, 0, sizeof id);
}

bool lm_disc_verdict_forbids(const LauncherModel *m) {
  return m && disc_based(m) && (m->disc_identity.verdict == 0 || m->disc_identity.verdict == 3);
}

void launcher_model_refresh_bios_status(LauncherModel *m) {
  if (!m) return;
  m->bios_usable = m->bios_warning = m->bios_needs_prepare = 0;
  m->bios_built_in = m->bios_refused = 0;
  m->bios_status[0] = 0;
  if (!m->bios_required) {
    m->bios_usable = 1;
    m->bios_present = 1;
    return;
  }
  const char *path = m->settings.bios_path;
  LauncherBiosInspection record;
  bool called = false;
  const int r = inspect_bios(m, path, &record, &called);
  if (!called) {
    if (!path[0]) {
      m->bios_usable = 1;
      launcher_copy_text(m->bios_status, sizeof m->bios_status, "Using OpenBIOS.");
    } else if (opens_for_reading(path)) {
      m->bios_usable = 1;
    } else {
      launcher_copy_text(m->bios_status, sizeof m->bios_status, "BIOS file not found.");
    }
  } else if (r == 0) {
    launcher_copy_text(m->bios_status, sizeof m->bios_status, "BIOS verification failed.");
  } else {
    record.text[sizeof record.text - 1] = 0;
    m->bios_built_in = record.built_in ? 1 : 0;
    m->bios_usable = record.built_in || record.valid ? 1 : 0;
    m->bios_warning = record.warning ? 1 : 0;
    m->bios_needs_prepare = path[0] && record.needs_prepare ? 1 : 0;
    launcher_copy_text(m->bios_status, sizeof m->bios_status, record.text);
    if (!path[0] && !record.text[0] && m->bios_usable && !m->bios_name)
      launcher_copy_text(m->bios_status, sizeof m->bios_status, "Using OpenBIOS.");
  }
  m->bios_present = m->bios_usable || m->bios_needs_prepare;
}

void launcher_model_set_bios_path(LauncherModel *m, const char *path) {
  if (!m) return;
  m->bios_refused = 0;
  take_bios_path(m, absolute_path(path).c_str());
}

void lm_bios_settle_trial(LauncherModel *m) {
  if (!m || !m->bios_switch_pending) return;
  m->bios_proposed_path[0] = 0;
  m->bios_switch_pending = 0;
  m->bios_previous_path[0] = 0;
  lm_persist_setup_sidecars(m);
}

void lm_bios_abandon_trial(LauncherModel *m) {
  if (!m || !m->bios_switch_pending) return;
  launcher_copy_text(m->settings.bios_path, sizeof m->settings.bios_path, m->bios_previous_path);
  m->bios_proposed_path[0] = 0;
  m->bios_switch_pending = 0;
  m->bios_previous_path[0] = 0;
  launcher_model_refresh_bios_status(m);
  lm_persist_setup_sidecars(m);
}

void launcher_model_request_bios_path(LauncherModel *m, const char *path) {
  if (!m) return;
  const bool empty = !path || !*path;
  if (empty && !m->settings.bios_path[0]) return;
  char proposal[512] = {0};
  if (!empty) {
    launcher_copy_text(proposal, sizeof proposal, absolute_path(path).c_str());
    if (equal_ci(proposal, m->settings.bios_path)) return;
  }
  LauncherBiosInspection record;
  bool called = false;
  const int r = inspect_bios(m, proposal, &record, &called);
  record.text[sizeof record.text - 1] = 0;
  if (!called || empty) {
    take_bios_path(m, proposal);
    return;
  }
  bool needs_prepare = record.needs_prepare != 0;
  const char *text = record.text;
  if (r == 0) {
    needs_prepare = true;
    text = "BIOS verification failed.";
  } else if (!record.valid && !record.needs_prepare) {
    launcher_copy_text(m->bios_status, sizeof m->bios_status,
                       text[0] ? text : "That file is not a usable BIOS.");
    m->bios_refused = 1;
    return;
  }
  if (!needs_prepare) {
    take_bios_path(m, proposal);
    return;
  }
  launcher_copy_text(m->bios_proposed_path, sizeof m->bios_proposed_path, proposal);
  launcher_copy_text(m->bios_status, sizeof m->bios_status,
                     text[0] ? text
                             : "This retail BIOS is not compiled into the current build. Generate "
                               "& rebuild to add it (or Use OpenBIOS).");
  if (m->setup_wizard_open) {
    char before[256];
    launcher_copy_text(before, sizeof before, m->bios_status);
    if (!m->bios_switch_pending)
      launcher_copy_text(m->bios_previous_path, sizeof m->bios_previous_path,
                         m->settings.bios_path);
    launcher_copy_text(m->settings.bios_path, sizeof m->settings.bios_path, proposal);
    m->bios_switch_pending = 1;
    launcher_model_refresh_bios_status(m);
    if (!m->bios_status[0]) launcher_copy_text(m->bios_status, sizeof m->bios_status, before);
  } else {
    m->bios_confirm_open = 1;
  }
}

void launcher_model_bios_confirm_cancel(LauncherModel *m) {
  if (!m) return;
  m->bios_confirm_open = 0;
  m->bios_proposed_path[0] = 0;
  if (m->bios_regen_requested) {
    m->bios_regen_requested = 0;
    m->setup_wizard_open = 1;
  }
  launcher_model_refresh_bios_status(m);
}

void launcher_model_bios_play_prompt(LauncherModel *m) {
  if (m) m->bios_prompt_open = 1;
}

void launcher_model_bios_play_cancel(LauncherModel *m) {
  if (m) m->bios_prompt_open = 0;
}

void launcher_model_bios_play_use_openbios(LauncherModel *m) {
  if (!m) return;
  m->bios_prompt_open = 0;
  launcher_model_request_bios_path(m, "");
}

int launcher_model_bios_applies(const LauncherModel *m) {
  return m && m->bios_required && !m->bios_built_in ? 1 : 0;
}

int launcher_model_bios_missing(const LauncherModel *m) {
  return launcher_model_bios_applies(m) && !m->bios_usable ? 1 : 0;
}

int launcher_model_bios_blocks_play(const LauncherModel *m) {
  if (!m || !m->bios_required || m->job_running) return 0;
  if (!m->rom_chosen || strcmp(m->rom_size_text, "--") == 0) return 0;
  if (lm_disc_verdict_forbids(m)) return 0;
  if (!m->settings.bios_path[0]) return 0;
  return m->bios_needs_prepare || (!m->bios_name && !m->bios_usable) ? 1 : 0;
}

int launcher_model_netplay_disc_ok(const LauncherModel *m) {
  if (!m || !m->netplay_enabled) return 0;
  if (!disc_based(m)) return 1;
  const LauncherDiscIdentity &id = m->disc_identity;
  return m->rom_chosen && id.verdict == 1 && id.netplay_ready && id.netplay_identity[0] ? 1 : 0;
}

int lm_inspect_ccradle(LauncherModel *m, int port) {
  if (!m || port < 0 || port >= 4) return 0;
  memset(m->ccradle_info[port], 0, sizeof m->ccradle_info[port]);
  m->ccradle_inspected[port] = 0;
  const char *rom = m->settings.ccradle_rom_path[port];
  if (!m->ccradle_inspect_cb || !rom[0]) return 0;
  uint8_t result[152] = {0};
  const char *save = m->settings.ccradle_save_path[port];
  const int r = m->ccradle_inspect_cb(rom, save[0] ? save : nullptr, result, m);
  if (r) {
    memcpy(m->ccradle_info[port], result, sizeof result);
    m->ccradle_inspected[port] = 1;
  }
  return r;
}
