#include "launcher/launcher_imgui_setup.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>

#include <strings.h>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_game_panel.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_setup_page.h"
#include "launcher/launcher_imgui_system_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_setup_jobs.h"

namespace {
const char *const kDiscPatterns[6] = {"*.cue", "*.bin", "*.img", "*.iso", "*.car", "*.chd"};

bool contains_nocase(const char *text, const char *needle) {
  if (!text) return false;
  const size_t n = strlen(needle);
  for (const char *p = text; *p; p++)
    if (strncasecmp(p, needle, n) == 0) return true;
  return false;
}

struct Ctx {
  LauncherModel *m;
  const LauncherTheme &th;
  SetupFamily family;
  const char *title;
  const char *noun;
  bool uses_bios;
  bool closed = false;  // the wizard closed its popup this frame
};

void spacer(float h) { ImGui::Dummy(ImVec2(0, h)); }

void heading(const Ctx &c, const char *text) {
  ImGui::TextColored(setup_col(c.th.accent), "%s", text);
}

void step_heading(const char *text) { ImGui::TextUnformatted(text); }

void note(const Ctx &c, const char *text) { setup_wrapped(setup_col(c.th.text_muted), text); }

void state_word(const Ctx &c, bool ok) {
  ImGui::TextColored(setup_col(ok ? c.th.good : c.th.bad), "%s",
                     launcher_i18n_text(ok ? "OK" : "Needed"));
  ImGui::SameLine();
}

void cut_value(const char *text, float width, const ImVec4 &colour) {
  char cut[512];
  elide_left(text, width, cut, sizeof cut);
  ImGui::TextColored(colour, "%s", cut);
}

const char *bios_picker_title(SetupFamily f) {
  switch (f) {
    case kSetupFamilyHandheld:
      return "Select Tornet BIOS (tornet_bios.bin)";
    case kSetupFamilyDisc:
      return "Select Sorvex BIOS (retail dump, usually svx1001.bin)";
    default:
      return "Select BIOS file";
  }
}

// Media page, heading and note.
void media_heading(Ctx &c, bool confirm, bool regen) {
  LauncherModel *m = c.m;
  const bool has_builder = m->prepare_disc_cb || m->prepare_disc_progress_cb || m->rebuild_cb;
  char text[512];
  if (confirm && !regen) {
    if (c.uses_bios)
      snprintf(text, sizeof text, launcher_i18n_text("Confirm BIOS and %s"), c.noun);
    else
      snprintf(text, sizeof text, launcher_i18n_text("Confirm %s"), c.noun);
    heading(c, text);
    if (c.family == kSetupFamilyDisc && c.uses_bios)
      note(c, launcher_i18n_text("This build is already ready. Select the Sorvex BIOS (or keep "
                                 "OpenBIOS) and a .cue sheet with its track .bin files beside it "
                                 "so the game can launch — the previous disc and BIOS picks were "
                                 "cleared from settings."));
    else if (c.uses_bios) {
      snprintf(text, sizeof text,
               launcher_i18n_text("This build is already ready. Confirm a BIOS image and a "
                                  "playable %s below — previous picks were cleared from settings."),
               c.noun);
      note(c, text);
    } else {
      snprintf(text, sizeof text,
               launcher_i18n_text("This build is already ready. Confirm a playable %s below — the "
                                  "previous pick was cleared from settings."),
               c.noun);
      note(c, text);
    }
    return;
  }
  if (regen) {
    (void)has_builder;
    if (launcher_model_bios_prepare_available(m)) {
      heading(c, launcher_model_bios_prepare_title(m));
      note(c, launcher_model_bios_prepare_note(m));
    } else {
      heading(c, launcher_i18n_text("Rebuild required for this BIOS"));
      snprintf(text, sizeof text,
               launcher_i18n_text("%s was built against a different BIOS. Keep your selection below "
                                  "and choose Generate & rebuild to compile this one in (you need a "
                                  "disc image for that), or switch back to OpenBIOS to play now."),
               c.title);
      note(c, text);
    }
    return;
  }
  heading(c, launcher_i18n_text("Setup required"));
  const char *fmt = nullptr;
  if (c.family == kSetupFamilyDisc && c.uses_bios)
    fmt = "%s needs a %s to launch. You must legally own the dumps.";
  else if (c.family == kSetupFamilyHandheld && c.uses_bios)
    fmt = "%s needs a Tornet BIOS dump and a playable %s before you can launch. Pick both below (you "
          "must legally own these dumps).";
  else if (c.family == kSetupFamilyVexal)
    fmt = "%s needs a playable Vexal %s before you can launch. Pick your file below (you must "
          "legally own this dump).";
  else if (c.uses_bios)
    fmt = "%s needs a BIOS image and a playable %s before you can launch. Pick both below (you must "
          "legally own these dumps).";
  else
    fmt = "%s needs a playable %s before you can launch. Pick your file below (you must legally "
          "own this dump).";
  snprintf(text, sizeof text, launcher_i18n_text(fmt), c.title, c.noun);
  note(c, text);
}

void bios_step(Ctx &c) {
  LauncherModel *m = c.m;
  const char *head = c.family == kSetupFamilyHandheld ? "1. Tornet BIOS (required)"
                     : c.family == kSetupFamilyDisc   ? "1. Sorvex BIOS (optional)"
                                                      : "1. BIOS";
  step_heading(launcher_i18n_text(head));
  if (c.family == kSetupFamilyHandheld)
    note(c, launcher_i18n_text("Expects tornet_bios.bin (16 KB) from your own console; setup "
                               "packages do not include it."));
  else if (c.family == kSetupFamilyDisc)
    note(c, launcher_i18n_text("Optional — OpenBIOS is used unless you browse for a retail dump "
                               "(exactly 512 KB)."));
  else
    note(c, launcher_i18n_text("Browse for a BIOS image required by this console."));
  const char *path = m->settings.bios_path;
  state_word(c, m->bios_usable);
  const char *empty = c.family == kSetupFamilyDisc ? "OpenBIOS" : "(none selected)";
  cut_value(path[0] ? path : launcher_i18n_text(empty), 300,
            setup_col(path[0] ? c.th.text : c.th.text_muted));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
  ImGui::SameLine();
  if (ImGui::Button(launcher_i18n_text("Browse BIOS##setup"), ImVec2(120, 32)))
    request_bios_picker(m, bios_picker_title(c.family), true);
  if (c.family == kSetupFamilyDisc) {
    ImGui::SameLine();
    ImGui::BeginDisabled(!path[0]);
    if (ImGui::Button(launcher_i18n_text("Use OpenBIOS##setup"), ImVec2(128, 32)))
      launcher_model_request_bios_path(m, "");
    ImGui::EndDisabled();
    setup_tip_any(path[0] ? "Switch to bundled OpenBIOS (no rebuild)." : "OpenBIOS is already selected.");
  }
  ImGui::PopStyleVar();
  if (m->bios_status[0])
    setup_wrapped(setup_col(m->bios_warning || m->bios_needs_prepare ? c.th.bad : c.th.text_muted),
                  m->bios_status);
  spacer(12);
}

void disc_step(Ctx &c, int number) {
  LauncherModel *m = c.m;
  const int count = launcher_model_disc_count(m), ready = launcher_model_discs_ready_count(m);
  char text[128];
  snprintf(text, sizeof text, launcher_i18n_text("%d. Disc images (%d)"), number, count);
  step_heading(text);
  snprintf(text, sizeof text, launcher_i18n_text("%d of %d located"), ready, count);
  ImGui::TextColored(setup_col(ready < count ? c.th.bad : c.th.good), "%s", text);
  ImGui::SameLine();
  ImGui::TextColored(setup_col(c.th.text_muted), "%s", launcher_i18n_text("- all discs are required."));
  ImGui::SameLine();
  ImGui::TextColored(setup_col(c.th.text_muted), "(?)");
  if (ImGui::IsItemHovered()) {
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 32);
    ImGui::TextUnformatted(launcher_i18n_text(
        "Each disc must be a full dump: a .cue sheet with its .bin tracks, a .chd compressed dump, "
        "or an official re-release image (.car). A single-track .bin or .iso cannot be turned into "
        "a multitrack dump. Dump your own discs with a disc-dumping tool, and point Generate at "
        "the .cue when one exists."));
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
  }
  const ImGuiStyle &st = ImGui::GetStyle();
  const float h = 2 * st.WindowPadding.y + float(count) * ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("##setup_discs", ImVec2(0, h), true, ImGuiWindowFlags_NoScrollbar);
  for (int i = 0; i < count; i++) {
    ImGui::PushID(i);
    const char *label = launcher_model_disc_label(m, i);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(setup_col(c.th.text), "%s", label);
    ImGui::SameLine(72);
    const float width = ImGui::GetContentRegionAvail().x - 88 - 12;
    if (launcher_model_disc_ready(m, i)) {
      const char *path = launcher_model_disc_path(m, i);
      cut_value(path, width, setup_col(c.th.text));
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", path);
    } else if (const char *want = launcher_model_disc_suggested_name(m, i); want && *want) {
      cut_value(want, width, setup_col(c.th.text_muted));
      if (ImGui::IsItemHovered())
        ImGui::SetTooltip(launcher_i18n_text("Look for a file named:\n%s"), want);
    } else {
      ImGui::TextColored(setup_col(c.th.text_muted), "%s", launcher_i18n_text("(not selected)"));
    }
    ImGui::SameLine(std::max(72.0f, ImGui::GetWindowContentRegionMax().x - 88));
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(88, 0))) {
      char title[96];
      snprintf(title, sizeof title, launcher_i18n_text("Select %s (.cue/.bin/.car/.chd)"), label);
      PickRequest r = rom_pick_request(m, title, kDiscPatterns, 6,
                                       "Disc image (.cue .bin .img .iso .car .chd)", true);
      r.on_done = [m, i](const char *path) {
        if (path) launcher_model_set_disc_path(m, i, path);
      };
      ui_pick(m, std::move(r));
    }
    ImGui::PopID();
  }
  ImGui::EndChild();
  const bool can_find = ready >= 1 && ready < count;
  ImGui::BeginDisabled(!can_find);
  if (ImGui::Button(launcher_i18n_text("Find other discs"), ImVec2(150, 28))) {
    const int found = launcher_model_autofill_sibling_discs(m);
    char msg[128];
    if (found > 0)
      snprintf(msg, sizeof msg, launcher_i18n_text("Located %d more disc image(s)."), found);
    else
      launcher_copy_text(msg, sizeof msg,
                         launcher_i18n_text("No sibling disc images found next to the one you "
                                            "picked -- browse for them."));
    launcher_copy_text(m->job_status, sizeof m->job_status, msg);
  }
  ImGui::EndDisabled();
  if (!can_find && ready == 0)
    setup_tip_any("Pick one disc first, then this looks for the rest.");
}

// The extension after the last '.' of a path is exactly "bin" or "img".
bool track_image(const char *path, std::string *ext) {
  const char *dot = strrchr(path, '.');
  if (!dot) return false;
  std::string e(dot + 1);
  for (char &ch : e) ch = char(tolower(static_cast<unsigned char>(ch)));
  if (e != "bin" && e != "img") return false;
  *ext = dot;
  return true;
}

void image_step(Ctx &c, int number) {
  LauncherModel *m = c.m;
  const bool disc = m->profile && m->profile->disc_based;
  char text[256];
  snprintf(text, sizeof text, launcher_i18n_text("%d. %s image"), number, c.noun);
  step_heading(text);
  switch (c.family) {
    case kSetupFamilyDisc:
      note(c, launcher_i18n_text("This game needs a .cue + .bin dump, a .chd compressed dump or an "
                                 "official re-release image (.car); the number of tracks matters. "
                                 "Dump your own disc with a disc-dumping tool — a single-track .bin "
                                 "or .iso cannot be converted to multitrack."));
      break;
    case kSetupFamilyHandheld:
      note(c, launcher_i18n_text("Select your verified Tornet ROM (.tornet)."));
      break;
    case kSetupFamilyVexal:
      note(c, launcher_i18n_text("Select your Vexal ROM (.vxc / .smc)."));
      break;
    default:
      note(c, launcher_i18n_text("Select your game ROM file."));
  }
  const int verdict = m->disc_identity.verdict;
  const bool needed = !m->rom_chosen || strcmp(m->rom_size_text, "--") == 0 ||
                      (disc && (verdict < 1 || verdict > 2 || verdict == 3));
  state_word(c, !needed);
  cut_value(m->rom_path[0] ? m->rom_path : launcher_i18n_text("(none selected)"), 360,
            setup_col(c.th.text));
  ImGui::SameLine();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
  char label[96], title[96];
  snprintf(label, sizeof label, launcher_i18n_text("Browse %s##setup"), c.noun);
  if (ImGui::Button(label, ImVec2(128, 32))) {
    if (c.family == kSetupFamilyDisc)
      snprintf(title, sizeof title, launcher_i18n_text("Select %s (.cue/.bin/.car/.chd)"), c.noun);
    else
      snprintf(title, sizeof title, launcher_i18n_text("Select %s"), c.noun);
    const char *const *patterns = nullptr;
    int count = 0;
    const char *desc = nullptr;
    content_pick_filters(m, &patterns, &count, &desc);
    request_rom_picker(m, title, patterns, count, desc, true);
  }
  ImGui::PopStyleVar();
  if (disc) draw_verdict_block(m, &c.th, ImGui::GetContentRegionAvail().x);
  std::string ext;
  if (c.family == kSetupFamilyDisc && m->rom_chosen && track_image(m->rom_path, &ext)) {
    snprintf(text, sizeof text,
             launcher_i18n_text("You picked a track image (%s). Prefer the matching .cue in the "
                                "same folder so multitrack discs are handled correctly."),
             ext.c_str());
    setup_wrapped(setup_col(c.th.bad), text);
  }
}

void prepare_step(Ctx &c, int number) {
  LauncherModel *m = c.m;
  const bool disc = c.family == kSetupFamilyDisc;
  const char *generate =
      "Uses the selected disc image (.cue + track .bin files, or a single-file .bin/.car) with the "
      "local SDK, then verifies digests against the game identity. Always point Generate at the "
      ".cue when one exists.";
  const char *convert =
      "If your disc image is a raw dump that this game cannot boot directly, convert it here. "
      "Output is written next to the game.";
  spacer(12);
  char text[128];
  const char *host_title = setup_prepare_title(m);
  if (host_title && *host_title)
    snprintf(text, sizeof text, "%d. %s", number, host_title);
  else
    snprintf(text, sizeof text, launcher_i18n_text(disc ? "%d. Generate from disc"
                                                        : "%d. Convert raw dump (optional)"),
             number);
  step_heading(text);
  const char *host_note = setup_prepare_note(m);
  note(c, host_note && *host_note ? host_note : launcher_i18n_text(disc ? generate : convert));
  const char *host_button = setup_prepare_button(m);
  const char *label = host_button && *host_button ? host_button
                      : setup_prepare_is_generate(m) && m->build_after_prepare
                          ? launcher_i18n_text("Generate & rebuild…")
                      : disc ? launcher_i18n_text("Prepare disc…")
                             : launcher_i18n_text("Convert raw dump…");
  if (setup_prepare_uses_content(m)) {
    const bool ok = m->rom_chosen && m->rom_path[0] && strcmp(m->rom_size_text, "--") != 0;
    ImGui::BeginDisabled(!ok);
    if (ImGui::Button(label, ImVec2(240, 32))) launcher_model_start_prepare_disc(m, m->rom_path);
    ImGui::EndDisabled();
    if (!ok) {
      char tip[96];
      snprintf(tip, sizeof tip, launcher_i18n_text("Select a verified %s first"), c.noun);
      if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", tip);
    }
  } else if (ImGui::Button(label, ImVec2(240, 32))) {
    PickRequest r;
    r.kind = 0;
    r.embedded = true;
    if (disc) {
      r.title = "Select disc (.cue/.bin/.car)";
      r.filters = {"*.cue", "*.bin", "*.car"};
      r.filter_label = "Sorvex disc (.cue/.bin/.car)";
    } else {
      r.title = "Select raw disc dump to convert";
      r.filters = {"*.cue", "*.iso", "*.bin", "*.img", "*.car", "*.chd", "*.*"};
      r.filter_label = "Disc dump";
    }
    r.on_done = [m](const char *path) {
      if (path) launcher_model_start_prepare_disc(m, path);
    };
    ui_pick(m, std::move(r));
  }
}

const char *finish_blocker(const Ctx &c, char *buffer, size_t size) {
  const LauncherModel *m = c.m;
  if (!m->rom_chosen || !m->rom_path[0]) {
    snprintf(buffer, size, launcher_i18n_text("Select a %s first"), c.noun);
    return buffer;
  }
  if (m->job_running) return launcher_i18n_text("Wait for the current job to finish");
  if (c.uses_bios && m->bios_needs_prepare)
    return launcher_i18n_text(launcher_model_bios_prepare_available(m)
                                  ? "Prepare this BIOS first, or switch to OpenBIOS"
                                  : "Generate & rebuild with this BIOS first, or switch to OpenBIOS");
  if (c.uses_bios && !m->bios_usable) return launcher_i18n_text("BIOS check required");
  if (m->netplay_enabled && m->profile && m->profile->disc_based && !m->disc_identity.netplay_ready)
    return launcher_i18n_text("Disc mount / track layout not accepted");
  return nullptr;
}

void footer(Ctx &c, bool confirm, bool bios_buttons) {
  LauncherModel *m = c.m;
  if (m->toolchain_needed) {
    if (ImGui::Button(launcher_i18n_text("Back"), ImVec2(100, 34))) {
      m->wizard_advance = 0;
      m->toolchain_keep = 0;
      m->status_error[0] = 0;
      m->job_status[0] = 0;
    }
    ImGui::SameLine();
  }
  if (bios_buttons) {
    const char *blocker = launcher_model_setup_bios_regen_blocker(m);
    const char *label = launcher_model_bios_prepare_available(m)
                            ? launcher_model_bios_prepare_button(m)
                            : launcher_i18n_text("Generate & rebuild");
    ImGui::BeginDisabled(blocker != nullptr);
    if (ImGui::Button(label, ImVec2(220, 34))) launcher_model_setup_start_bios_regen(m);
    ImGui::EndDisabled();
    if (blocker) setup_tip_any(blocker);
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Use OpenBIOS"), ImVec2(130, 34)))
      launcher_model_request_bios_path(m, "");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", launcher_i18n_text("Play now with the bundled OpenBIOS (no rebuild)."));
    ImGui::SameLine();
  } else if (setup_auto_finish(m)) {
    if (launcher_model_can_finish_setup(m) && m->launcher_result != kLauncherResultPlayRelaunch) {
      launcher_model_finish_setup(m);
      ImGui::CloseCurrentPopup();
      c.closed = true;
    }
  } else {
    char label[64];
    if (confirm && c.uses_bios)
      snprintf(label, sizeof label, launcher_i18n_text("Confirm BIOS and %s"), c.noun);
    else if (confirm)
      snprintf(label, sizeof label, launcher_i18n_text("Confirm %s"), c.noun);
    else
      launcher_copy_text(label, sizeof label, launcher_i18n_text("Continue to launcher"));
    const bool can = launcher_model_can_finish_setup(m) != 0;
    ImGui::BeginDisabled(!can);
    if (ImGui::Button(label, ImVec2(220, 34)) && can) {
      launcher_model_finish_setup(m);
      ImGui::CloseCurrentPopup();
      c.closed = true;
    }
    ImGui::EndDisabled();
    if (!can) {
      char buffer[96];
      const char *why = finish_blocker(c, buffer, sizeof buffer);
      if (why) setup_tip_any(why);
    }
    ImGui::SameLine();
  }
  if (ImGui::Button(launcher_i18n_text("Quit"), ImVec2(100, 34))) m->launcher_result = kLauncherResultQuit;
}

void media_page(Ctx &c) {
  LauncherModel *m = c.m;
  const bool confirm = launcher_model_setup_media_confirm_only(m) != 0;
  const bool regen = launcher_model_setup_needs_bios_regen(m) != 0;
  const bool has_builder = m->prepare_disc_cb || m->prepare_disc_progress_cb || m->rebuild_cb;
  const bool bios_buttons = regen && (confirm || !has_builder);
  media_heading(c, confirm, regen);
  spacer(10);
  int step = 1;
  if (c.uses_bios) bios_step(c), step++;
  if (launcher_model_disc_count(m) > 1)
    disc_step(c, step);
  else
    image_step(c, step);
  if (!confirm && has_builder) prepare_step(c, step + 1);
  setup_status_lines(m, c.th);
  footer(c, confirm, bios_buttons);
}
}  // namespace

SetupFamily setup_family(const char *name) {
  if (contains_nocase(name, "Sorvex")) return kSetupFamilyDisc;
  if (contains_nocase(name, "Tornet")) return kSetupFamilyHandheld;
  if (contains_nocase(name, "Vexal")) return kSetupFamilyVexal;
  return kSetupFamilyOther;
}

void draw_setup_wizard_modal(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !m->setup_offered || !(m->setup_wizard_open || m->job_running)) return;
  launcher_model_poll_prepare_disc(m);
  if (m->job_running) {
    draw_setup_progress_modal(m, theme);
    return;
  }
  const char *name = "First-run setup";
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  const bool browsing = g_picker.open && g_picker.embedded;
  if (modal_slot_free(name)) {
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::OpenPopup(name);
  }
  ImGui::SetNextWindowSize(ImVec2(browsing ? 720.0f : 640.0f, 0));
  ImGui::SetNextWindowSizeConstraints(ImVec2(520, 0), ImVec2(FLT_MAX, vp->Size.y * 0.92f));
  if (!ImGui::BeginPopupModal(name, nullptr,
                              ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                  ImGuiWindowFlags_NoSavedSettings))
    return;
  if (browsing) {
    draw_builtin_rom_picker_contents(*theme, false);
    ImGui::EndPopup();
    return;
  }
  Ctx c{m, *theme, setup_family(m->system_name),
        m->game_title[0] ? m->game_title : launcher_i18n_text("this game"),
        m->content_noun[0] ? m->content_noun : "ROM", m->bios_required != 0};
  if (m->toolchain_needed && !m->wizard_advance)
    draw_setup_toolchain_page(m, *theme);
  else
    media_page(c);
  // A job started by a button of this frame: the progress window takes over.
  if (!c.closed && m->job_running) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  if (m->job_running) draw_setup_progress_modal(m, theme);
}
