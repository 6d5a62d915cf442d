// A scripted netplay transport for the netplay and lobby screen tests: rows,
// players, chat lines, room members and the mod plan it reports, answers it
// gives, and a record of every call the screens make. table() gives the
// callback table with every slot filled; a test nulls the slots it wants
// missing.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_netplay.h"

struct FakeTransport {
  // What the transport reports.
  std::string url = "https://lobby.example/";
  int connected = 0, connecting = 0;
  std::vector<NetplayLobbyInfo> lobbies;
  int lobby_count_answer = -1;  // -1: the number of rows
  std::vector<int> lobby_missing;  // indices lobby_get refuses
  std::vector<NetplayOnlinePlayer> online;
  std::vector<NetplayChatLine> chat;
  int chat_send_answer = 0;
  std::vector<RevozeLauncherCNetplayMember> members;
  int room_size = 0;  // room_max_players answer
  int host = 0, in_room = 1;
  int spectators_on = 0, spectator_slots = 0, spectator_base = 0;
  int kind = 0, linked_available = 0;
  int move_answer = 0, seat_answer = 0, swap_answer = 0, may_spectate = 0;
  int start_answer = 0, launch_ready = 0, missing_mods = 0;
  int rollback = 1, delay = 6, prediction = 10;
  int account = 0;  // 0 signed out, 1 waiting, 2 signed in, 3 failed
  std::string account_name, signin_error_text;
  int signin_supported = 0, signin_start_answer = 0;
  int check_name_answer = 0, account_name_answer = 0;
  int match_state = 0;
  NetplayMatchInfo match{};
  int match_filled = 0;
  std::vector<NetplayQueueInfo> queues;
  std::vector<RevozeLauncherCNetplayModPlanEntry> plan;
  std::vector<int> plan_progress;  // per row; missing: idle
  int download_answer = 0, download_all_answer = 0, download_progress = -1;
  int can_download = 1;
  int report_answer = 0;

  // What the screens did.
  std::vector<std::string> urls_set, names_set, chat_sent, account_names_set;
  std::vector<int> sources, delays_set, predictions_set, downloads, answers, swaps_answered;
  std::vector<std::pair<int, int>> moves;
  std::vector<int> seats_requested, swaps_requested, kicks;
  int polls = 0, refreshes = 0, connects = 0, leaves = 0, starts = 0, mods_ready = -1;
  int rollback_set = -1, hook_a = 0, hook_b = 0, signin_starts = 0;
  std::vector<std::string> reports;

  static FakeTransport *f(void *u) { return static_cast<FakeTransport *>(u); }

  RevozeLauncherCNetplayCallbacks table() {
    RevozeLauncherCNetplayCallbacks t{};
    t.user_data = this;
    t.lobby_url = [](void *u) { return f(u)->url.c_str(); };
    t.set_lobby_url = [](void *u, const char *a) { f(u)->urls_set.emplace_back(a); };
    t.connect = [](void *u) { f(u)->connects++; };
    t.is_connected = [](void *u) { return f(u)->connected; };
    t.poll = [](void *u) { f(u)->polls++; };
    t.set_player_name = [](void *u, const char *n) { f(u)->names_set.emplace_back(n); };
    t.refresh_lobby_list = [](void *u) { f(u)->refreshes++; };
    t.lobby_count = [](void *u) {
      return f(u)->lobby_count_answer >= 0 ? f(u)->lobby_count_answer : int(f(u)->lobbies.size());
    };
    t.lobby_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      for (int m : s->lobby_missing)
        if (m == i) return 0;
      if (i < 0 || i >= int(s->lobbies.size())) return 0;
      memcpy(out, &s->lobbies[size_t(i)], sizeof(NetplayLobbyInfo));
      return 1;
    };
    t.join_lobby = [](void *, const void *, const char *, const char *) { return 0; };
    t.leave_room = [](void *u, int) { f(u)->leaves++; };
    t.in_room = [](void *u) { return f(u)->in_room; };
    t.is_host = [](void *u) { return f(u)->host; };
    t.room_member_count = [](void *u) { return int(f(u)->members.size()); };
    t.room_member_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      if (i < 0 || i >= int(s->members.size())) return 0;
      memcpy(out, &s->members[size_t(i)], sizeof(RevozeLauncherCNetplayMember));
      return 1;
    };
    t.move_member = [](void *u, int a, int b) {
      f(u)->moves.emplace_back(a, b);
      return f(u)->move_answer;
    };
    t.set_mods_ready = [](void *u, int r) { f(u)->mods_ready = r; };
    t.start_match = [](void *u, const void *) {
      f(u)->starts++;
      return f(u)->start_answer;
    };
    t.launch_ready = [](void *u) { return f(u)->launch_ready; };
    t.kick_member = [](void *u, int s) { f(u)->kicks.push_back(s); };
    t.input_delay = [](void *u) { return f(u)->delay; };
    t.set_input_delay = [](void *u, int d) { f(u)->delays_set.push_back(d); };
    t.input_prediction = [](void *u) { return f(u)->prediction; };
    t.rollback_enabled = [](void *u) { return f(u)->rollback; };
    t.set_rollback_enabled = [](void *u, int on) { f(u)->rollback_set = on; };
    t.set_input_prediction = [](void *u, int p) { f(u)->predictions_set.push_back(p); };
    t.connect_pending = [](void *u) { return f(u)->connecting; };
    t.missing_mod_count = [](void *u) { return f(u)->missing_mods; };
    t.download_missing_mods = [](void *u) { return f(u)->download_all_answer; };
    t.can_download_mods = [](void *u) { return f(u)->can_download; };
    t.download_mod = [](void *u, int i) {
      f(u)->downloads.push_back(i);
      return f(u)->download_answer;
    };
    t.mod_plan_progress = [](void *u, int i) {
      FakeTransport *s = f(u);
      return i < int(s->plan_progress.size()) ? s->plan_progress[size_t(i)] : -1;
    };
    t.mod_download_progress = [](void *u) { return f(u)->download_progress; };
    t.request_seat = [](void *u, int s) {
      f(u)->seats_requested.push_back(s);
      return f(u)->seat_answer;
    };
    t.request_swap = [](void *u, int s) {
      f(u)->swaps_requested.push_back(s);
      return f(u)->swap_answer;
    };
    t.answer_swap = [](void *u, int a) { f(u)->swaps_answered.push_back(a); };
    t.spectators_enabled = [](void *u) { return f(u)->spectators_on; };
    t.spectator_count = [](void *u) { return f(u)->spectator_slots; };
    t.spectator_slot_base = [](void *u, int) { return f(u)->spectator_base; };
    t.lobby_kind = [](void *u) { return f(u)->kind; };
    t.linked_lobby_available = [](void *u) { return f(u)->linked_available; };
    t.lobby_mod_count = [](void *u) { return int(f(u)->plan.size()); };
    t.lobby_mod_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      if (i < 0 || i >= int(s->plan.size())) return 0;
      memcpy(out, &s->plan[size_t(i)], sizeof(RevozeLauncherCNetplayModPlanEntry));
      return 1;
    };
    t.chat_send = [](void *u, const char *text) {
      f(u)->chat_sent.emplace_back(text);
      return f(u)->chat_send_answer;
    };
    t.chat_count = [](void *u) { return int(f(u)->chat.size()); };
    t.chat_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      if (i < 0 || i >= int(s->chat.size())) return 0;
      memcpy(out, &s->chat[size_t(i)], sizeof(NetplayChatLine));
      return 1;
    };
    t.host_may_spectate = [](void *u) { return f(u)->may_spectate; };
    t.online_count = [](void *u) { return int(f(u)->online.size()); };
    t.online_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      if (i < 0 || i >= int(s->online.size())) return 0;
      memcpy(out, &s->online[size_t(i)], sizeof(NetplayOnlinePlayer));
      return 1;
    };
    t.server_chat_send = t.chat_send;
    t.server_chat_count = t.chat_count;
    t.server_chat_get = t.chat_get;
    t.check_player_name = [](void *u, const char *) { return f(u)->check_name_answer; };
    t.signin_supported = [](void *u) { return f(u)->signin_supported; };
    t.signin_start = [](void *u) {
      f(u)->signin_starts++;
      return f(u)->signin_start_answer;
    };
    t.signin_error = [](void *u) { return f(u)->signin_error_text.c_str(); };
    t.set_account_name = [](void *u, const char *n) {
      f(u)->account_names_set.emplace_back(n);
      return f(u)->account_name_answer;
    };
    t.report_messages = [](void *u, const char **ids, int n, const char *reason, const char *note) {
      f(u)->reports.push_back(std::string(n > 0 ? ids[0] : "") + "|" + reason + "|" + note);
      return f(u)->report_answer;
    };
    t.set_lobby_source = [](void *u, int s) { f(u)->sources.push_back(s); };
    t.automatch_queue_count = [](void *u) { return int(f(u)->queues.size()); };
    t.automatch_queue_get = [](void *u, int i, void *out) {
      FakeTransport *s = f(u);
      if (i < 0 || i >= int(s->queues.size())) return 0;
      memcpy(out, &s->queues[size_t(i)], sizeof(NetplayQueueInfo));
      return 1;
    };
    t.account_state = [](void *u) { return f(u)->account; };
    t.account_name = [](void *u) { return f(u)->account_name.c_str(); };
    t.match_state = [](void *u) { return f(u)->match_state; };
    t.match_get = [](void *u, void *out) {
      if (!f(u)->match_filled) return 0;
      memcpy(out, &f(u)->match, sizeof(NetplayMatchInfo));
      return 1;
    };
    t.answer_match = [](void *u, int a) { f(u)->answers.push_back(a); };
    t.page_open_hook_a = [](void *u, int) { f(u)->hook_a++; };
    t.page_open_hook_b = [](void *u, int) { f(u)->hook_b++; };
    t.room_max_players = [](void *u, int) { return f(u)->room_size; };
    return t;
  }

  static NetplayLobbyInfo lobby(const char *id, const char *name, int players, int max,
                                int latency) {
    NetplayLobbyInfo l{};
    snprintf(l.id, sizeof l.id, "%s", id);
    snprintf(l.name, sizeof l.name, "%s", name);
    l.players = players;
    l.max_players = max;
    l.latency_ms = latency;
    return l;
  }
  static RevozeLauncherCNetplayMember member(int slot, const char *name, int ready = 1) {
    RevozeLauncherCNetplayMember r{};
    r.slot = slot;
    snprintf(r.name, sizeof r.name, "%s", name);
    r.ready = ready;
    return r;
  }
};
