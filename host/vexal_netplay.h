// Netplay facade. The play services talk to the netplay layer (rollback play
// over a network) through these functions. This program is built without
// network play: the configuration can be filled from defaults and the
// environment, and every query answers as if no session were running.
#pragma once
#include <cstdint>

struct VexalNetplayConfig {
  int32_t enabled;        // VEXAL_NETPLAY
  int32_t local_slot;     // VEXAL_NET_SLOT
  int32_t slot_count;     // VEXAL_NET_SLOTS
  int32_t reserved0[2];   // unused here; cleared by the defaults
  int32_t input_player;   // VEXAL_NET_INPUT_PLAYER
  int32_t input_delay;    // VEXAL_NET_DELAY (frames)
  int32_t rb_prediction;  // VEXAL_RB_PREDICTION
  int32_t rollback_mode;  // VEXAL_NET_MODE: 1 rollback, 0 otherwise
  uint32_t session_id;    // VEXAL_NET_SESSION_ID
  char bind_address[64];  // VEXAL_NET_BIND
  char peer_address[64];  // VEXAL_NET_PEER
  int32_t transport;      // VEXAL_NET_TRANSPORT: 0 none, 1 ICE, 2 LAN
  uint8_t reserved1[16];  // unused here; cleared by the defaults
};

enum : int32_t {
  VEXAL_NET_TRANSPORT_NONE = 0,
  VEXAL_NET_TRANSPORT_ICE = 1,
  VEXAL_NET_TRANSPORT_LAN = 2,
};

// Configuration.
void vexal_netplay_config_defaults(VexalNetplayConfig *cfg);
void vexal_netplay_apply_env(VexalNetplayConfig *cfg);

// Session state: always offline.
int vexal_netplay_active();
int vexal_netplay_is_running();
int vexal_netplay_rollback_active();
int vexal_netplay_quiesced();
int vexal_netplay_draining();
int vexal_netplay_is_host();
int vexal_netplay_is_spectator();
int vexal_netplay_ice_failed();
int vexal_netplay_refusal();
const char *vexal_netplay_transport_name();
int vexal_netplay_local_slot();
int vexal_netplay_slot_count();
int vexal_netplay_input_player();
uint64_t vexal_netplay_sim_tick();
uint64_t vexal_netplay_frames_finished();
int vexal_netplay_remote_lead();
uint32_t vexal_netplay_published_inputs();
uint32_t vexal_netplay_active_mask();
int vexal_netplay_input_delay();
int vexal_netplay_start(const VexalNetplayConfig *cfg);
int vexal_netplay_connect_timed_out();
int vexal_netplay_needs_local_sample();
int vexal_netplay_input_desync();
int vexal_netplay_peer_disconnected();
int vexal_netplay_poll_admit();

// Shared save-state menu under netplay: every request is refused.
int vexal_netplay_menu_open();
int vexal_netplay_menu_save(int slot);
int vexal_netplay_menu_load(int slot);
int vexal_netplay_menu_paused();
int vexal_netplay_menu_ready();
int vexal_netplay_menu_idle();
int vexal_netplay_menu_close();
void vexal_netplay_menu_cursor(int slot);
int vexal_netplay_request_save(int slot);
int vexal_netplay_request_load(int slot);
int vexal_netplay_state_barrier();

// Commands that do nothing offline.
void vexal_netplay_set_sync_byte_hooks(void *read_hook, void *write_hook);
void vexal_netplay_shutdown();
void vexal_netplay_connect_wait_reset();
void vexal_netplay_stage_local(uint32_t input);
void vexal_netplay_pump();
void vexal_netplay_apply_host_sync();
void vexal_netplay_finish_frame();
void vexal_netplay_diag_tick();
void vexal_netplay_log_peer_disconnect();
void vexal_netplay_note_slow_operation(const char *what, double ms);

// Return-to-lobby request flag (kept even offline, so a menu can ask for it).
void vexal_netplay_request_return_to_lobby();
int vexal_netplay_return_to_lobby_requested();
void vexal_netplay_clear_return_to_lobby();
