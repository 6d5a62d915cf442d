// One row of the lobby's seat or spectator table: slot, member, readiness,
// latency, the guest memory card of seat P2 on the disc console, the host's
// kick button, and drag and drop between seats and the spectator table.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_imgui_emoji_text.h"
#include "launcher/launcher_imgui_lobby.h"
#include "launcher/launcher_imgui_netplay.h"
#include "launcher/launcher_platform.h"

namespace {
constexpr float kRowH = 42;
constexpr const char *kPayload = "NETPLAY_MEMBER_SLOT";

ImVec4 col(const LauncherColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }
ImU32 u32(const LauncherColor &c, float alpha = 1) {
  return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}
const char *t(const char *text) { return launcher_i18n_text(text); }

bool sorvex(const LauncherModel *m) {
  return m->profile && m->profile->key && strcmp(m->profile->key, "sorvex") == 0;
}

// The table and row holding a slot; false when none does.
bool find_slot(const LobbySeatView *views, int count, int slot, const LobbySeatView **view,
               int *row) {
  for (int i = 0; i < count; i++) {
    const LobbySeatView &v = views[i];
    if (slot >= v.first_slot && slot < v.first_slot + v.count) {
      *view = &v;
      *row = slot - v.first_slot;
      return true;
    }
  }
  return false;
}

void request_path(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb,
                  const LobbySeatView &dst, int dst_row) {
  char text[160];
  const int slot = dst.first_slot + dst_row;
  if (dst.present[dst_row]) {
    if (!cb->request_swap) {
      snprintf(text, sizeof text, t("%s%d is taken."), dst.prefix, dst_row + 1);
    } else if (cb->request_swap(cb->user_data, slot) != 0) {
      snprintf(text, sizeof text, t("Could not ask %s to swap seats."), dst.members[dst_row].name);
    } else {
      return;
    }
  } else {
    if (cb->request_seat && cb->request_seat(cb->user_data, slot) == 0) return;
    snprintf(text, sizeof text, t("Could not move to %s%d (seat refused by the host)."),
             dst.prefix, dst_row + 1);
  }
  launcher_copy_text(m->netplay_status, sizeof m->netplay_status, text);
}

void move(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb, int from, int to,
          const RevozeLauncherCNetplayMember &who, const LobbySeatView &dst, int dst_row) {
  if (!cb->move_member) return;
  if (cb->move_member(cb->user_data, from, to) != 0) {
    char text[160];
    snprintf(text, sizeof text, t("Could not move %s to %s%d."), who.name, dst.prefix, dst_row + 1);
    launcher_copy_text(m->netplay_status, sizeof m->netplay_status, text);
  }
}

}  // namespace

void lobby_seat_drop(LauncherModel *m, const RevozeLauncherCNetplayCallbacks *cb, int from,
                     const LobbySeatView &dst, int dst_row, const LobbySeatView *views,
                     int view_count, bool host) {
  const int to = dst.first_slot + dst_row;
  if (from == to) return;
  const LobbySeatView *src = nullptr;
  int src_row = 0;
  if (!find_slot(views, view_count, from, &src, &src_row)) return;
  const RevozeLauncherCNetplayMember &who = src->members[src_row];
  const bool mine = src->present[src_row] && who.is_you;
  const bool allowed = cb->host_may_spectate && cb->host_may_spectate(cb->user_data);
  const char *no_host_spectating =
      "This room cannot run the match with the host in the spectator table.";
  if (!mine) {
    if (host) move(m, cb, from, to, who, dst, dst_row);
    return;
  }
  if (host && (src->spectator_table || dst.spectator_table)) {
    if (allowed && cb->move_member) {
      move(m, cb, from, to, who, dst, dst_row);
    } else if (dst.spectator_table && !allowed) {
      launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(no_host_spectating));
    } else {
      request_path(m, cb, dst, dst_row);
    }
    return;
  }
  if (!host && src->spectator_table && dst.present[dst_row] && dst.members[dst_row].is_host &&
      !allowed) {
    launcher_copy_text(m->netplay_status, sizeof m->netplay_status, t(no_host_spectating));
    return;
  }
  request_path(m, cb, dst, dst_row);
}

namespace {
void grip(ImVec2 min, ImVec2 max, ImU32 colour) {
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  for (int i = -1; i <= 1; i++)
    dl->AddLine(ImVec2(c.x - 7, c.y + 4.0f * float(i)), ImVec2(c.x + 7, c.y + 4.0f * float(i)),
                colour, 1.5f);
}

void memcard_icon(LauncherModel *m, const LauncherTheme &th,
                  const RevozeLauncherCNetplayCallbacks *cb, const RevozeLauncherCNetplayMember &r,
                  bool host) {
  void *u = cb->user_data;
  const bool allowed = !cb->guest_cards_allowed || cb->guest_cards_allowed(u);
  const bool capable = r.card_capable != 0;
  const bool has_card = capable && r.has_card;
  const bool in = has_card && allowed && r.card_offered;
  const bool clickable = (has_card && r.is_you) || (host && (!allowed || (has_card && r.card_offered)));
  ImGui::SameLine(0, 10);
  const float y = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(y + (ImGui::GetTextLineHeight() - 18) * 0.5f);
  const bool clicked = ImGui::InvisibleButton("##p2_memcard", ImVec2(26, 18));
  const bool hovered = ImGui::IsItemHovered();
  if (hovered && clickable) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const float w = b.x - a.x, h = b.y - a.y, rad = 0.18f * h;
  ImU32 c;
  ImDrawList *dl = ImGui::GetWindowDrawList();
  if (in) {
    c = u32(th.accent);
    dl->AddRectFilled(a, b, u32(th.accent, hovered ? 0.55f : 0.35f), rad);
  } else if (r.has_card || (!allowed && capable)) {
    c = u32(hovered && clickable ? th.text : th.text_muted);
  } else {
    c = u32(th.border);
  }
  dl->AddRect(a, b, c, rad, 0, 1.5f);
  dl->AddRectFilled(ImVec2(a.x + 0.16f * w, a.y + 0.24f * h), ImVec2(a.x + 0.84f * w, a.y + 0.50f * h),
                    c, rad * 0.5f);
  dl->AddRectFilled(ImVec2(a.x + 0.16f * w, b.y - 0.22f * h), ImVec2(a.x + 0.58f * w, b.y - 1.5f), c);
  if (clicked && clickable) {
    if (r.is_you) {
      if (cb->set_memcard) cb->set_memcard(u, lobby_local_card_state(m), r.card_offered ? 0 : 1);
    } else if (cb->set_guest_card) {
      cb->set_guest_card(u, in ? 0 : 1);
    }
  }
  if (!hovered) return;
  if (in) {
    ImGui::SetTooltip(t("P2's memory card is in: %s brings their slot-1 card and it becomes\nslot 2 "
                        "for everyone this match. The host's slot-2 card is not used.%s"),
                      r.name, clickable ? t("\nClick to turn it off.") : "");
  } else if (allowed && capable && has_card) {
    if (r.is_you)
      ImGui::SetTooltip("%s", t("Bring your memory card: your slot-1 card becomes slot 2 for "
                                "everyone this match,\nas when each player duels from their own "
                                "card. Click to turn it on."));
    else
      ImGui::SetTooltip(t("%s has a memory card but has not offered it. Only %s can turn\nthat on."),
                        r.name, r.name);
  } else if (allowed && capable) {
    if (r.is_you)
      ImGui::SetTooltip("%s", t("No memory card enabled in your slot 1. Enable one on the\ndashboard "
                                "to bring it to the match."));
    else
      ImGui::SetTooltip(t("%s has no slot-1 memory card to bring."), r.name);
  } else if (!capable) {
    ImGui::SetTooltip(t("%s's launcher cannot bring a memory card (older build)."), r.name);
  } else {
    ImGui::SetTooltip(t("Guest memory cards are turned off by the host — the match uses the\nhost's "
                        "slot choices only.%s"),
                      host ? t("\nClick to allow P2's card.") : "");
  }
}

void status_cell(LauncherModel *m, const LauncherTheme &th, const LobbySeatView &view, int row) {
  if (!view.present[row]) {
    ImGui::TextColored(col(th.text_muted), "%s", t("Waiting"));
    return;
  }
  const RevozeLauncherCNetplayMember &r = view.members[row];
  if (r.is_host)
    ImGui::TextColored(col(th.good), "%s", t("Host"));
  else if (view.spectator_table)
    ImGui::TextColored(col(th.text_muted), "%s", t("Watching"));
  else if (r.mods_known && r.missing_mods > 0)
    ImGui::TextColored(col(th.bad), "%s", t("Needs mods"));
  else if (r.mods_known && r.missing_files > 0)
    ImGui::TextColored(col(th.bad), "%s", t("Needs files"));
  else if (r.ready)
    ImGui::TextColored(col(th.good), "%s", t("Connected"));
  else
    ImGui::TextColored(col(th.bad), "%s", t("Not ready"));
  if (!ImGui::IsItemHovered()) return;
  const bool guest_seat = !r.is_host && !view.spectator_table;
  const bool needs = r.mods_known && (r.missing_mods > 0 || r.missing_files > 0);
  if (guest_seat && !r.ready && !needs) {
    ImGui::SetTooltip("%s", t("Has not selected their copy of the game yet."));
  } else if (guest_seat && r.mods_known && r.missing_mods == 0 && r.missing_files > 0) {
    ImGui::SetTooltip(t("Has to select: %s"), lobby_files_labels(m, r.needed_files).c_str());
  } else if (view.spectator_table) {
    ImGui::SetTooltip("%s", t("Runs the match in sync. Its controllers do not reach the game."));
  } else if (r.bios_known) {
    char dump[64] = "";
    if (!r.has_bios_dump) snprintf(dump, sizeof dump, " (no %s dump)", kSorvexBiosSeries);
    ImGui::SetTooltip(t("BIOS: %s%s"), r.uses_openbios ? "OpenBIOS" : kSorvexBiosModel, dump);
  }
}

void kick_cell(const LauncherTheme &th, const RevozeLauncherCNetplayCallbacks *cb,
               const LobbySeatView &view, int row, bool host, float top) {
  const int slot = view.first_slot + row;
  const bool present = view.present[row];
  const RevozeLauncherCNetplayMember &r = view.members[row];
  ImGui::SetCursorPosY(top + 4);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (ImGui::GetContentRegionAvail().x - 34) * 0.5f));
  const char *boot = "\xF0\x9F\xA5\xBE";
  char shown[32];
  emoji_display(boot, shown, sizeof shown);
  if (present && host && !r.is_host && cb->kick_member) {
    char label[48];
    snprintf(label, sizeof label, "%s##kick", shown);
    if (ImGui::Button(label, ImVec2(34, 34))) cb->kick_member(cb->user_data, slot);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", t("Kick player"));
    return;
  }
  const ImVec2 a = ImGui::GetCursorScreenPos(), b(a.x + 34, a.y + 34);
  ImGui::Dummy(ImVec2(34, 34));
  ImDrawList *dl = ImGui::GetWindowDrawList();
  dl->AddRect(a, b, ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
  const ImVec2 ts = ImGui::CalcTextSize(shown);
  dl->AddText(ImVec2(a.x + (34 - ts.x) * 0.5f, a.y + (34 - ts.y) * 0.5f),
              ImGui::GetColorU32(ImGuiCol_TextDisabled), shown);
  (void)th;
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  const char *tip = !host                ? "Only the host can kick"
                    : !present           ? (view.spectator_table ? "Open seat" : "Open slot")
                    : r.is_host          ? "Cannot kick the host"
                                         : "Kick unavailable";
  ImGui::SetTooltip("%s", t(tip));
}
}  // namespace

int lobby_local_card_state(const LauncherModel *m) {
  if (!m->settings.memcard_inserted[0]) return 0;
  if (m->settings.memcard_path[0][0] && m->memcard_inspected[0]) return m->memcard_valid[0] ? 1 : 0;
  return 1;
}

void draw_lobby_seat_row(LauncherModel *m, const LauncherTheme &th,
                         const RevozeLauncherCNetplayCallbacks *cb, const LobbySeatView &view,
                         int row, const LobbySeatView *views, int view_count, bool host,
                         float line_h) {
  const int slot = view.first_slot + row;
  const bool present = view.present[row];
  const RevozeLauncherCNetplayMember &r = view.members[row];
  const float pad = (kRowH - line_h) * 0.5f;
  ImGui::PushID(slot);
  ImGui::TableNextRow(0, kRowH);
  ImGui::TableNextColumn();
  const ImVec2 cell = ImGui::GetCursorPos();
  ImGui::Selectable("##member_row_drop", false,
                    ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowItemOverlap,
                    ImVec2(0, kRowH));
  if (ImGui::BeginDragDropTarget()) {
    if (const ImGuiPayload *p = ImGui::AcceptDragDropPayload(kPayload)) {
      int from = 0;
      memcpy(&from, p->Data, sizeof from);
      lobby_seat_drop(m, cb, from, view, row, views, view_count, host);
    }
    ImGui::EndDragDropTarget();
  }
  // Drag handle.
  ImGui::SetCursorPos(cell);
  ImGui::InvisibleButton("##member_drag_handle", ImVec2(28, kRowH));
  const bool own_moves = host ? (cb->move_member || cb->request_seat || cb->request_swap)
                              : (cb->request_seat || cb->request_swap);
  const bool draggable =
      present && (r.is_you ? own_moves : (host && cb->move_member != nullptr));
  grip(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), u32(draggable ? th.text_muted : th.border));
  if (draggable) {
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) {
      ImGui::SetDragDropPayload(kPayload, &slot, sizeof slot);
      ImGui::Text("%s%d", view.prefix, row + 1);
      ImGui::SameLine(0, 28);
      ImGui::TextUnformatted(r.name);
      ImGui::SameLine(0, 28);
      ImGui::TextColored(col(th.good), "%s",
                         t(r.is_host ? "Host" : view.spectator_table ? "Watching" : "Connected"));
      ImGui::EndDragDropSource();
    }
  }
  // Slot.
  ImGui::TableNextColumn();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + pad);
  ImGui::Text("%s%d", view.prefix, row + 1);
  // Player.
  ImGui::TableNextColumn();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + pad);
  if (!present) {
    ImGui::TextColored(col(th.text_muted), "%s", t(view.spectator_table ? "Open seat" : "Open slot"));
  } else {
    np_draw_country_flag(th, r.country);
    ImGui::TextUnformatted(r.name);
    if (!r.is_you) np_player_menu(m, &th, r.account_id, r.name, nullptr);
    if (sorvex(m) && !view.spectator_table && slot == 1 && cb->set_memcard)
      memcard_icon(m, th, cb, r, host);
  }
  // Status.
  ImGui::TableNextColumn();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + pad);
  status_cell(m, th, view, row);
  // Latency.
  ImGui::TableNextColumn();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + pad);
  if (!present || r.is_you || r.latency_ms < 0)
    ImGui::TextColored(col(th.text_muted), "—");
  else
    ImGui::Text("%d ms", r.latency_ms);
  // Kick.
  ImGui::TableNextColumn();
  kick_cell(th, cb, view, row, host, ImGui::GetCursorPosY());
  ImGui::PopID();
}
