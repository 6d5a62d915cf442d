#include "host/vexal_netplay.h"

#include <cstdlib>
#include <cstring>

namespace {

int g_return_to_lobby_stub = 0;

// The variable's value when it is set and not empty, else null.
const char *env_value(const char *name) {
  const char *v = std::getenv(name);
  return (v && v[0]) ? v : nullptr;
}

void env_long(const char *name, int32_t *field) {
  if (const char *v = env_value(name)) *field = (int32_t)std::strtol(v, nullptr, 10);
}

void env_address(const char *name, char (&field)[64]) {
  if (const char *v = env_value(name)) {
    std::strncpy(field, v, sizeof field - 1);
    field[sizeof field - 1] = 0;
  }
}

}  // namespace

void vexal_netplay_config_defaults(VexalNetplayConfig *cfg) {
  if (!cfg) return;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->enabled = 0;
  cfg->local_slot = 0;
  cfg->slot_count = 2;
  cfg->input_player = -1;
  cfg->input_delay = 2;
  cfg->rb_prediction = 0;
  cfg->rollback_mode = 1;
  cfg->session_id = 1;
  std::strcpy(cfg->bind_address, "0.0.0.0:7777");
  std::strcpy(cfg->peer_address, "127.0.0.1:7778");
  cfg->transport = VEXAL_NET_TRANSPORT_NONE;
}

void vexal_netplay_apply_env(VexalNetplayConfig *cfg) {
  if (!cfg) return;
  if (const char *v = env_value("VEXAL_NETPLAY"))
    if (v[0] != '0') cfg->enabled = 1;
  env_long("VEXAL_NET_SLOT", &cfg->local_slot);
  env_long("VEXAL_NET_SLOTS", &cfg->slot_count);
  env_long("VEXAL_NET_INPUT_PLAYER", &cfg->input_player);
  env_long("VEXAL_NET_DELAY", &cfg->input_delay);
  if (const char *v = env_value("VEXAL_NET_SESSION_ID"))
    cfg->session_id = (uint32_t)std::strtoul(v, nullptr, 10);
  env_address("VEXAL_NET_BIND", cfg->bind_address);
  env_address("VEXAL_NET_PEER", cfg->peer_address);
  env_long("VEXAL_RB_PREDICTION", &cfg->rb_prediction);
  if (const char *v = env_value("VEXAL_NET_MODE"))
    cfg->rollback_mode = (std::strcmp(v, "rollback") == 0 || std::strcmp(v, "rb") == 0) ? 1 : 0;
  if (const char *v = env_value("VEXAL_NET_TRANSPORT")) {
    if (std::strcmp(v, "ice") == 0 || std::strcmp(v, "ICE") == 0)
      cfg->transport = VEXAL_NET_TRANSPORT_ICE;
    else if (std::strcmp(v, "lan") == 0 || std::strcmp(v, "LAN") == 0)
      cfg->transport = VEXAL_NET_TRANSPORT_LAN;
  }
}

int vexal_netplay_active() {
  return 0;
}
int vexal_netplay_is_running() {
  return 0;
}
int vexal_netplay_rollback_active() {
  return 0;
}
int vexal_netplay_quiesced() {
  return 0;
}
int vexal_netplay_draining() {
  return 0;
}
int vexal_netplay_is_host() {
  return 0;
}
int vexal_netplay_is_spectator() {
  return 0;
}
int vexal_netplay_ice_failed() {
  return 0;
}
int vexal_netplay_refusal() {
  return 0;
}
const char *vexal_netplay_transport_name() {
  return "none";
}
int vexal_netplay_local_slot() {
  return -1;
}
int vexal_netplay_slot_count() {
  return 2;
}
int vexal_netplay_input_player() {
  return 0;
}
uint64_t vexal_netplay_sim_tick() {
  return 0;
}
uint64_t vexal_netplay_frames_finished() {
  return 0;
}
int vexal_netplay_remote_lead() {
  return 0;
}
uint32_t vexal_netplay_published_inputs() {
  return 0;
}
uint32_t vexal_netplay_active_mask() {
  return 0;
}
int vexal_netplay_input_delay() {
  return 2;
}
int vexal_netplay_start(const VexalNetplayConfig *) {
  return -1;
}
int vexal_netplay_connect_timed_out() {
  return 0;
}
int vexal_netplay_needs_local_sample() {
  return 0;
}
int vexal_netplay_input_desync() {
  return 0;
}
int vexal_netplay_peer_disconnected() {
  return 0;
}
int vexal_netplay_poll_admit() {
  return 1;
}

int vexal_netplay_menu_open() {
  return 0;
}
int vexal_netplay_menu_save(int) {
  return 0;
}
int vexal_netplay_menu_load(int) {
  return 0;
}
int vexal_netplay_menu_paused() {
  return 0;
}
int vexal_netplay_menu_ready() {
  return 0;
}
int vexal_netplay_menu_idle() {
  return 0;
}
int vexal_netplay_menu_close() {
  return 0;
}
void vexal_netplay_menu_cursor(int) {}
int vexal_netplay_request_save(int) {
  return 0;
}
int vexal_netplay_request_load(int) {
  return 0;
}
int vexal_netplay_state_barrier() {
  return 0;
}

void vexal_netplay_set_sync_byte_hooks(void *, void *) {}
void vexal_netplay_shutdown() {}
void vexal_netplay_connect_wait_reset() {}
void vexal_netplay_stage_local(uint32_t) {}
void vexal_netplay_pump() {}
void vexal_netplay_apply_host_sync() {}
void vexal_netplay_finish_frame() {}
void vexal_netplay_diag_tick() {}
void vexal_netplay_log_peer_disconnect() {}
void vexal_netplay_note_slow_operation(const char *, double) {}

void vexal_netplay_request_return_to_lobby() {
  g_return_to_lobby_stub = 1;
}
int vexal_netplay_return_to_lobby_requested() {
  return g_return_to_lobby_stub;
}
void vexal_netplay_clear_return_to_lobby() {
  g_return_to_lobby_stub = 0;
}
