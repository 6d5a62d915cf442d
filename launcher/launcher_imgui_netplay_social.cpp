// The netplay dialogs that open over the pages (player name and sign-in,
// automatch with the match offer, message report), the player context menu
// and the chat panel.
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "launcher/launcher_imgui_emoji_text.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_imgui_netplay_modals.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_lobby_helpers.h"
#include "launcher/revoze_moderation.h"

const NetplayReportReason kReportReasons[7] = {
    {"harassment", "Harassment"},   {"hate_speech", "Hate speech"},
    {"threats", "Threats"},         {"sexual_content", "Sexual content"},
    {"spam", "Spam"},               {"cheating_claim", "Cheating claim"},
    {"other", "Something else"},
};

namespace {
ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
const char *t(const char *text) { return launcher_i18n_text(text); }

const RevozeLauncherCNetplayCallbacks *table(const LauncherModel *m) {
  return m->netplay_enabled ? m->netplay_callbacks : nullptr;
}

void muted_wrapped(const LauncherTheme &th, const char *text, float width) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.text_muted));
  ImGui::TextUnformatted(t(text));
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void warn_wrapped(const LauncherTheme &th, const char *text, float width) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::PushStyleColor(ImGuiCol_Text, col(th.bad));
  ImGui::TextUnformatted(text);
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void centre_next() {
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f),
                          ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
}

void separate() {
  ImGui::Spacing();
  ImGui::Separator();
  ImGui::Spacing();
}

// The sign-in block of the Player Name dialog; returns the field's label and
// whether the player is signed in.
const char *signin_block(LauncherModel *m, const LauncherTheme &th,
                         const RevozeLauncherCNetplayCallbacks *cb, bool *signed_in) {
  *signed_in = false;
  const bool offered = cb && cb->account_state && cb->signin_supported &&
                       cb->signin_supported(cb->user_data);
  if (!offered) return "Player name";
  const int state = cb->account_state(cb->user_data);
  if (state == 2) {
    *signed_in = true;
    const char *name = cb->account_name ? cb->account_name(cb->user_data) : nullptr;
    char shown[128];
    emoji_display(name && *name ? name : t("Signed in"), shown, sizeof shown);
    ImGui::TextColored(col(th.text_muted), "%s", t("Signed in as"));
    ImGui::SameLine(0, 6);
    ImGui::TextColored(col(th.good), "%s", shown);
    const char *handle = cb->signin_handle ? cb->signin_handle(cb->user_data) : nullptr;
    if (handle && *handle) {
      ImGui::SameLine(0, 6);
      ImGui::TextColored(col(th.text_muted), "@%s", handle);
    }
    if (ImGui::Button(t("Sign out"), ImVec2(120, 0))) {
      if (cb->sign_out) cb->sign_out(cb->user_data);
      m->name_error[0] = 0;
    }
    separate();
    return "Display name (other players see this)";
  }
  if (state == 1) {
    ImGui::TextColored(col(th.heading), "%s", t("Waiting for Discord…"));
    muted_wrapped(th, "Finish signing in on the page that opened in your browser, then come back "
                      "here.", 360);
    separate();
    return "Player name";
  }
  muted_wrapped(th, "Sign in with Discord so your name is yours across sessions. Optional — you "
                    "can play as a guest.", 360);
  if (ImGui::Button(t("Sign in with Discord"), ImVec2(200, 0)) && cb->signin_start) {
    if (cb->signin_start(cb->user_data) != 0) {
      const char *err = cb->signin_error ? cb->signin_error(cb->user_data) : nullptr;
      launcher_copy_text(m->name_error, sizeof m->name_error,
                         err && *err ? err : t("Could not start the sign-in."));
    } else {
      m->name_error[0] = 0;
    }
  }
  if (state == 3 && cb->signin_error) {
    const char *err = cb->signin_error(cb->user_data);
    if (err && *err) warn_wrapped(th, err, 360);
  }
  separate();
  return "Player name";
}

void refuse_name(LauncherModel *m) {
  launcher_copy_text(m->name_error, sizeof m->name_error,
                     t("That name can't be used. Please pick another one."));
}

void save_name(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb, bool signed_in) {
  const char *name = g_np.name_edit;
  if (cb && cb->check_player_name && cb->check_player_name(cb->user_data, name) != 0) {
    refuse_name(m);
    return;
  }
  if (signed_in) {
    if (cb->set_account_name && cb->set_account_name(cb->user_data, name) != 0) {
      refuse_name(m);
      return;
    }
    if (cb->set_player_name) cb->set_player_name(cb->user_data, name);
  } else {
    char old_default[96];
    snprintf(old_default, sizeof old_default, "%s's Lobby", m->settings.player_name);
    const bool own_lobby_name = m->lobby_title[0] && strcmp(m->lobby_title, old_default) != 0;
    launcher_copy_text(m->settings.player_name, sizeof m->settings.player_name, name);
    launcher_copy_text(m->netplay_player_name, sizeof m->netplay_player_name, name);
    if (!own_lobby_name)
      snprintf(m->lobby_title, sizeof m->lobby_title, "%s's Lobby", np_effective_name(m));
    if (cb && cb->set_player_name) cb->set_player_name(cb->user_data, m->settings.player_name);
  }
  m->name_prompt_open = 0;
  m->name_error[0] = 0;
  ImGui::CloseCurrentPopup();
}

void match_found(const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb) {
  const int state = cb->match_state ? cb->match_state(cb->user_data) : 0;
  const char *name = "Match found";
  if (state != 2 && state != 3) {
    g_np.match_found_shown = false;
    if (ImGui::IsPopupOpen(name) && ImGui::BeginPopupModal(name, nullptr,
                                                           ImGuiWindowFlags_AlwaysAutoResize)) {
      ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
    return;
  }
  if (!g_np.match_found_shown && modal_slot_free(name)) {
    g_np.match_found_shown = true;
    centre_next();
    ImGui::OpenPopup(name);
  }
  if (!ImGui::BeginPopupModal(name, nullptr,
                              ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings))
    return;
  NetplayMatchInfo info{};
  const bool filled = cb->match_get && cb->match_get(cb->user_data, &info);
  info.name[sizeof info.name - 1] = 0;
  info.handle[sizeof info.handle - 1] = 0;
  info.country[sizeof info.country - 1] = 0;
  info.queue[sizeof info.queue - 1] = 0;
  if (filled) {
    np_draw_country_flag(th, info.country);
    ImGui::TextUnformatted(info.name[0] ? info.name : t("Opponent"));
    if (info.handle[0]) {
      ImGui::SameLine();
      ImGui::TextColored(col(th.text_muted), "@%s", info.handle);
    }
    ImGui::Spacing();
    if (info.queue[0]) ImGui::TextColored(col(th.text_muted), t("Queue: %s"), info.queue);
    if (info.latency_ms < 0)
      ImGui::TextColored(col(th.text_muted), "%s", t("Estimated latency: unknown"));
    else
      ImGui::TextColored(col(th.text_muted), t("Estimated latency: ~%d ms"), info.latency_ms);
    ImGui::Spacing();
  } else {
    ImGui::TextUnformatted(t("An opponent is ready."));
    ImGui::Spacing();
  }
  if (state == 3) {
    const char *who = filled && info.name[0] ? info.name : t("the other player");
    ImGui::TextColored(col(th.heading), t("Waiting for %s to accept..."), who);
    ImGui::Spacing();
    ImGui::TextColored(col(th.text_muted), "%s",
                       t("If they decline you go back to the front of the queue, not the back."));
  } else {
    if (filled)
      ImGui::TextColored(col(info.seconds_left > 5 ? th.text : th.bad), t("Auto-declines in %ds"),
                         info.seconds_left);
    ImGui::Spacing();
    if (ImGui::Button(t("Accept"), ImVec2(140, 34)) && cb->answer_match)
      cb->answer_match(cb->user_data, 1);
    ImGui::SameLine();
    if (ImGui::Button(t("Decline"), ImVec2(140, 34)) && cb->answer_match)
      cb->answer_match(cb->user_data, 0);
    ImGui::TextColored(col(th.text_muted), "%s",
                       t("Declining or letting this lapse puts you on a short queue cooldown."));
  }
  ImGui::EndPopup();
}

// Blanks (only ' ') trimmed from both ends of the input, in place; returns the start.
char *trim_blanks(char *input) {
  size_t n = strlen(input);
  while (n > 0 && input[n - 1] == ' ') input[--n] = 0;
  char *p = input;
  while (*p == ' ') p++;
  return p;
}
}  // namespace

void draw_netplay_player_modal(LauncherModel *m, const LauncherTheme *theme) {
  if (!begin_flag_modal("Player Name", m->name_prompt_open != 0)) return;
  const LauncherTheme &th = *theme;
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  bool signed_in = false;
  const char *label = signin_block(m, th, cb, &signed_in);
  ImGui::TextColored(col(th.text_muted), "%s", t(label));
  ImGui::SetNextItemWidth(320);
  const bool enter = ImGui::InputText("##player_name", g_np.name_edit, sizeof g_np.name_edit,
                                      ImGuiInputTextFlags_EnterReturnsTrue);
  if (ImGui::IsItemEdited())
    m->name_error[0] = 0;
  else if (m->name_error[0])
    warn_wrapped(th, m->name_error, 320);
  ImGui::Spacing();
  if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) {
    const char *effective = np_effective_name(m);
    if (effective[0]) {
      launcher_copy_text(g_np.name_edit, sizeof g_np.name_edit, effective);
      m->name_prompt_open = 0;
      m->name_error[0] = 0;
    } else {
      g_np.name_edit[0] = 0;
      m->name_error[0] = 0;
      m->name_prompt_open = 0;
      m->name_prompt_seeded = 0;
      launcher_model_set_view(m, kLauncherViewDashboard);
    }
    ImGui::CloseCurrentPopup();
  } else {
    ImGui::SameLine();
    const bool empty = !g_np.name_edit[0];
    ImGui::BeginDisabled(empty);
    const bool save = ImGui::Button(t("Save"), ImVec2(120, 0));
    ImGui::EndDisabled();
    if ((save || enter) && !empty) save_name(m, cb, signed_in);
  }
  ImGui::EndPopup();
}

void draw_netplay_automatch_modal(LauncherModel *m, const LauncherTheme *theme) {
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (!cb) return;
  const LauncherTheme &th = *theme;
  if (begin_flag_modal("Automatch", g_np.automatch_open)) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 420);
    ImGui::TextUnformatted(t("Pick a queue. The server owns these settings for the whole match -- "
                             "both players agreed to them by queueing here, so neither side can "
                             "change them once a pair is found."));
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    const int count = cb->automatch_queue_count ? cb->automatch_queue_count(cb->user_data) : 0;
    for (int i = 0; i < count && cb->automatch_queue_get; i++) {
      NetplayQueueInfo q{};
      if (!cb->automatch_queue_get(cb->user_data, i, &q)) continue;
      q.id[sizeof q.id - 1] = 0;
      q.label[sizeof q.label - 1] = 0;
      q.description[sizeof q.description - 1] = 0;
      q.release[sizeof q.release - 1] = 0;
      ImGui::PushID(i);
      if (ImGui::Button(q.label[0] ? q.label : q.id, ImVec2(280, 34))) {
        np_automatch_queue(m, q.id);
        g_np.automatch_open = false;
        ImGui::CloseCurrentPopup();
      }
      if (q.description[0]) ImGui::TextColored(col(th.text_muted), "%s", q.description);
      if (q.release[0]) ImGui::TextColored(col(th.text_muted), t("Release %s"), q.release);
      ImGui::Spacing();
      ImGui::PopID();
    }
    if (count <= 0) ImGui::TextColored(col(th.bad), "%s", t("This server has no automatch queues."));
    if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) {
      g_np.automatch_open = false;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  match_found(th, cb);
}

void draw_netplay_report_modal(LauncherModel *m, const LauncherTheme *theme) {
  ImGui::SetNextWindowSize(ImVec2(520, 0), ImGuiCond_Appearing);
  if (!begin_flag_modal("Report Message", g_np.report_open)) return;
  const LauncherTheme &th = *theme;
  ImGui::TextColored(col(th.text_muted), "%s", t("Reporting a message from"));
  ImGui::SameLine(0, 5);
  char sender[96];
  emoji_display(g_np.report_sender, sender, sizeof sender);
  ImGui::TextUnformatted(sender);
  ImGui::Spacing();
  if (g_np.report_reason < 0 || g_np.report_reason > 6) g_np.report_reason = 0;
  ImGui::TextColored(col(th.text_muted), "%s", t("Reason"));
  ImGui::SetNextItemWidth(260);
  if (ImGui::BeginCombo("##report_reason", t(kReportReasons[g_np.report_reason].label))) {
    for (int i = 0; i < 7; i++)
      if (ImGui::Selectable(t(kReportReasons[i].label), i == g_np.report_reason))
        g_np.report_reason = i;
    ImGui::EndCombo();
  }
  ImGui::Spacing();
  ImGui::TextColored(col(th.text_muted), "%s", t("Anything to add (optional)"));
  ImGui::SetNextItemWidth(460);
  ImGui::InputTextWithHint("##report_note", t("What happened, in a sentence"), g_np.report_note,
                           sizeof g_np.report_note);
  ImGui::Spacing();
  muted_wrapped(th, "The server already has the message and records its own copy, along with a "
                    "little of the conversation around it. Nothing is sent from here except the "
                    "reason and your note.", 460);
  if (g_np.report_error[0]) {
    ImGui::Spacing();
    ImGui::TextColored(col(th.bad), "%s", g_np.report_error);
  }
  ImGui::Spacing();
  if (ImGui::Button(t("Cancel"), ImVec2(120, 0))) {
    g_np.report_open = false;
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  const bool can = cb && cb->report_messages && g_np.report_message_id[0];
  ImGui::BeginDisabled(!can);
  const bool send = ImGui::Button(t("Send Report"), ImVec2(150, 0));
  ImGui::EndDisabled();
  if (send && can) {
    const char *ids[1] = {g_np.report_message_id};
    if (cb->report_messages(cb->user_data, ids, 1, kReportReasons[g_np.report_reason].code,
                            g_np.report_note) != 0) {
      launcher_copy_text(g_np.report_error, sizeof g_np.report_error,
                         t("Could not send the report. Are you still connected?"));
    } else {
      g_np.report_open = false;
      ImGui::CloseCurrentPopup();
      launcher_copy_text(m->netplay_status, sizeof m->netplay_status,
                         t("Report sent to the moderation queue."));
    }
  }
  ImGui::EndPopup();
}

void np_player_menu(LauncherModel *m, const LauncherTheme *theme, const char *id, const char *name,
                    const char *message_id) {
  if (g_np.mode != 2) return;
  if (!ImGui::BeginPopupContextItem("##player_menu")) return;
  const LauncherTheme &th = *theme;
  const char *shown_name = name && *name ? name : t("Player");
  char shown[96];
  emoji_display(shown_name, shown, sizeof shown);
  ImGui::TextColored(col(th.text_muted), "%s", shown);
  ImGui::Separator();
  if (!id || !*id) {
    ImGui::TextColored(col(th.text_muted), "%s", t("Signed-out players cannot be ignored:"));
    ImGui::TextColored(col(th.text_muted), "%s", t("there is no account to remember."));
    ImGui::EndPopup();
    return;
  }
  const int level = revoze_moderation_level(id);
  const bool blocked = level == kModerationBlocked;
  if (ImGui::MenuItem(t("Ignore Player"), nullptr, level != 0, !blocked))
    revoze_moderation_set(id, name ? name : "", level == 0 ? kModerationIgnored : 0);
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("%s", t(blocked ? "Already blocked, which includes this"
                                      : "Hide their chat. They can still be in your lobby."));
  if (ImGui::MenuItem(t("Block Player"), nullptr, blocked))
    revoze_moderation_set(id, name ? name : "", blocked ? 0 : kModerationBlocked);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", t("Hide their chat, hide them from the lists, and ask the matchmaker "
                              "not to pair you."));
  const RevozeLauncherCNetplayCallbacks *cb = table(m);
  if (cb && cb->report_messages && message_id && *message_id) {
    ImGui::Separator();
    if (ImGui::MenuItem(t("Report Message..."))) {
      launcher_copy_text(g_np.report_message_id, sizeof g_np.report_message_id, message_id);
      launcher_copy_text(g_np.report_sender, sizeof g_np.report_sender, shown_name);
      g_np.report_note[0] = 0;
      g_np.report_error[0] = 0;
      g_np.report_reason = 0;
      g_np.report_open = true;
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", t("Send this line to the server's moderation queue. The server "
                                "records what IT relayed, not text from here."));
  }
  ImGui::Separator();
  if (ImGui::MenuItem(t("Moderation list..."))) g_np_dialogs.moderation_open = true;
  ImGui::EndPopup();
}

void draw_chat_panel(LauncherModel *m, const LauncherTheme *theme, const ChatPanelIo &io,
                     const char *panel_id, const char *title, const char *empty_text,
                     const char *hint, const char *send_failed, char *input, int32_t *seen,
                     bool *refocus) {
  const LauncherTheme &th = *theme;
  ImGui::PushID(panel_id);
  ImGui::TextColored(col(th.heading), "%s", t(title));
  ImGui::Spacing();
  const int count = io.count ? io.count(io.user_data) : 0;
  const float log_h = std::max(80.0f, ImGui::GetContentRegionAvail().y -
                                          ImGui::GetFrameHeight() - 10);
  ImGui::BeginChild("##chat_log", ImVec2(0, log_h), true);
  ImGui::PushTextWrapPos(0);
  int32_t last_seq = 0;
  if (count <= 0) {
    ImGui::TextColored(col(th.text_muted), "%s", t(empty_text));
  } else {
    for (int i = 0; i < count && io.get; i++) {
      NetplayChatLine line{};
      if (!io.get(io.user_data, i, &line)) continue;
      line.sender[sizeof line.sender - 1] = 0;
      line.message_id[sizeof line.message_id - 1] = 0;
      line.sender_id[sizeof line.sender_id - 1] = 0;
      line.text[sizeof line.text - 1] = 0;
      last_seq = line.seq;
      char text[640];
      emoji_display(line.text, text, sizeof text);
      if (line.is_system) {
        ImGui::TextColored(col(th.text_muted), "%s", text);
        continue;
      }
      if (!line.is_self && revoze_moderation_is_ignored(line.sender_id)) continue;
      ImGui::PushID(i);
      char sender[128];
      emoji_display(line.sender[0] ? line.sender : "?", sender, sizeof sender);
      ImGui::TextColored(col(line.is_self ? th.good : th.accent), "%s", sender);
      if (!line.is_self) np_player_menu(m, theme, line.sender_id, line.sender, line.message_id);
      ImGui::SameLine(0, 6);
      ImGui::TextUnformatted(text);
      ImGui::PopID();
    }
  }
  if (last_seq != *seen) {
    ImGui::SetScrollHereY(1.0f);
    *seen = last_seq;
  }
  ImGui::PopTextWrapPos();
  ImGui::EndChild();
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 72 - 8);
  if (*refocus) {
    ImGui::SetKeyboardFocusHere();
    *refocus = false;
  }
  const bool enter = ImGui::InputTextWithHint(
      "##chat_edit", t(hint), input, 256,
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit,
      emoji_input_callback);
  if (enter) *refocus = true;
  ImGui::SameLine(0, 8);
  const bool send = ImGui::Button(t("Send"), ImVec2(72, 0));
  if (enter || send) {
    const char *text = trim_blanks(input);
    if (*text) {
      char plain[1024];
      emoji_restore(text, plain);
      if (io.send && io.send(io.user_data, plain) == 0) {
        input[0] = 0;
      } else {
        launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(send_failed));
      }
    } else {
      input[0] = 0;
    }
  }
  ImGui::PopID();
}
