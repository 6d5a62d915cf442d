// Local UDP port probing for the netplay pages: which ports this machine can
// bind before the host's netplay service is asked to create or join a lobby,
// and the rewriting of endpoint texts ("host:port"). A probe opens a socket,
// binds it and closes it at once, so a port found free may be taken by another
// program before the host binds it. Called on the UI thread only.
#pragma once
#include <cstddef>

// Starts the socket layer once per process: 0 when this call started it,
// 1 when it was already started, an error code when starting failed (the
// next call then tries again).
int vor_net_startup();
// 1 when a UDP socket can be bound to the port on all IPv4 addresses, else 0
// (also for ports outside 1..65535).
int launcher_udp_port_available(unsigned port);
// The first bindable port of start, start + 1, ... (count ports, never past
// 65535), or -1. A start outside 1..65535 means 7777, a count below 1 means 32.
int launcher_udp_find_free_port(int start, int count);
// The guest's bind text "0.0.0.0:<port>" for the first free port of 7778..7809:
// 0 when it was written, -1 when no port is free or the buffer (at least 16
// bytes) cannot hold it.
int launcher_udp_prepare_guest_bind(char *buffer, size_t size);
// The port after the last ':' of an endpoint text, or 7777 when there is none
// or it is outside 1..65535.
int launcher_endpoint_port(const char *endpoint);
// Rewrites the endpoint in place as "<host>:<port>" (an empty host becomes
// "0.0.0.0"): 0 when it fit, -1 for bad arguments or a result cut short.
int launcher_endpoint_set_port(char *endpoint, size_t size, int port);
