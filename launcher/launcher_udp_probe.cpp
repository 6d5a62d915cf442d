#include "launcher/launcher_udp_probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_net_started = false;

// One probe: a datagram socket bound to 0.0.0.0:port with no socket option
// set, closed at once.
bool probe_port(unsigned port) {
  vor_net_startup();
  int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd < 0) return false;
  sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(uint16_t(port));
  const bool bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

}  // namespace

int vor_net_startup() {
  if (g_net_started) return 1;
  // The POSIX socket layer needs no start; the flag keeps the contract that
  // only the first call reports a fresh start.
  g_net_started = true;
  return 0;
}

int launcher_udp_port_available(unsigned port) {
  if (port < 1 || port > 65535) return 0;
  return probe_port(port) ? 1 : 0;
}

int launcher_udp_find_free_port(int start, int count) {
  if (start < 1 || start > 65535) start = 7777;
  if (count <= 0) count = 32;
  for (int i = 0; i < count && start + i <= 65535; i++)
    if (probe_port(unsigned(start + i))) return start + i;
  return -1;
}

int launcher_udp_prepare_guest_bind(char *buffer, size_t size) {
  for (int port = 7778; port < 7778 + 32; port++) {
    if (!probe_port(unsigned(port))) continue;
    if (!buffer || size < 16) return -1;
    const int n = snprintf(buffer, size, "0.0.0.0:%d", port);
    return n > 0 && size_t(n) < size ? 0 : -1;
  }
  return -1;
}

int launcher_endpoint_port(const char *endpoint) {
  if (!endpoint || !*endpoint) return 7777;
  const char *colon = strrchr(endpoint, ':');
  if (!colon || !colon[1]) return 7777;
  // Decimal digits only, whatever follows them; a long run of digits is out
  // of range, never an overflow.
  long value = 0;
  const char *p = colon + 1;
  if (*p < '0' || *p > '9') return 7777;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    if (value > 65535) return 7777;
  }
  return value >= 1 ? int(value) : 7777;
}

int launcher_endpoint_set_port(char *endpoint, size_t size, int port) {
  if (!endpoint || size < 4 || port < 1 || port > 65535) return -1;
  char host[64];
  const char *colon = strrchr(endpoint, ':');
  size_t n = colon ? size_t(colon - endpoint) : strlen(endpoint);
  if (n > sizeof host - 1) n = sizeof host - 1;
  memcpy(host, endpoint, n);
  host[n] = 0;
  if (!host[0]) snprintf(host, sizeof host, "0.0.0.0");
  const int written = snprintf(endpoint, size, "%s:%d", host, port);
  return written > 0 && size_t(written) < size ? 0 : -1;
}
