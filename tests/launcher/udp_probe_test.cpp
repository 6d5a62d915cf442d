// The UDP port probe against sockets the test holds on 127.0.0.1 (a wildcard
// bind of a port that a loopback socket holds fails), and the endpoint texts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher_udp_probe.h"

namespace {

// A UDP socket bound on 127.0.0.1; port 0 asks the system for any free port.
class HeldPort {
 public:
  explicit HeldPort(int port) {
    fd_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
      release();
      return;
    }
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~HeldPort() { release(); }
  bool held() const { return fd_ >= 0; }
  int port() const { return port_; }
  void release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(UdpProbe, APortHeldOnLoopbackIsTakenAndFreeOnceReleased) {
  HeldPort held(0);
  ASSERT_TRUE(held.held());
  EXPECT_EQ(launcher_udp_port_available(unsigned(held.port())), 0);
  EXPECT_EQ(launcher_udp_find_free_port(held.port(), 1), -1);
  held.release();
  EXPECT_EQ(launcher_udp_port_available(unsigned(held.port())), 1);
  EXPECT_EQ(launcher_udp_find_free_port(held.port(), 1), held.port());
}

TEST(UdpProbe, PortsOutsideTheRangeAreNeverFree) {
  EXPECT_EQ(launcher_udp_port_available(0), 0);
  EXPECT_EQ(launcher_udp_port_available(65536), 0);
  EXPECT_EQ(launcher_udp_port_available(70000), 0);
}

TEST(UdpProbe, SearchStopsAtTheLastPort) {
  // 65530..65535 held (a port this test cannot hold is held by someone else):
  // the search of 32 ports ends at 65535 with nothing found.
  std::vector<std::unique_ptr<HeldPort>> held;
  for (int p = 65530; p <= 65535; p++) held.push_back(std::make_unique<HeldPort>(p));
  EXPECT_EQ(launcher_udp_find_free_port(65530, 32), -1);
}

TEST(UdpProbe, SearchSkipsAHeldPortAndStartsFrom7777WhenStartIsOutOfRange) {
  HeldPort held(0);
  ASSERT_TRUE(held.held());
  const int next = launcher_udp_find_free_port(held.port(), 8);
  EXPECT_GT(next, held.port());
  EXPECT_LE(next, held.port() + 7);

  HeldPort p7777(7777);  // the default start; someone else may hold it already
  EXPECT_EQ(launcher_udp_find_free_port(0, 1), -1);
  EXPECT_EQ(launcher_udp_find_free_port(70000, 1), -1);
  p7777.release();
  if (launcher_udp_port_available(7777)) {
    EXPECT_EQ(launcher_udp_find_free_port(0, 1), 7777);
  }
}

TEST(UdpProbe, GuestBindNamesAFreePortFrom7778AndNeedsSixteenBytes) {
  char small[15];
  EXPECT_EQ(launcher_udp_prepare_guest_bind(small, sizeof small), -1);
  EXPECT_EQ(launcher_udp_prepare_guest_bind(nullptr, 64), -1);

  HeldPort first(7778);
  char text[32];
  ASSERT_EQ(launcher_udp_prepare_guest_bind(text, sizeof text), 0);
  ASSERT_EQ(strncmp(text, "0.0.0.0:", 8), 0) << text;
  const int port = atoi(text + 8);
  EXPECT_GE(port, 7779);  // 7778 is held
  EXPECT_LE(port, 7809);
}

TEST(UdpProbe, EndpointPortIsTheNumberAfterTheLastColon) {
  const struct {
    const char *text;
    int port;
  } cases[] = {
      {nullptr, 7777},       {"", 7777},           {"host", 7777},
      {"host:", 7777},       {"host:0", 7777},     {"host:70000", 7777},
      {"host:8000x", 8000},  {"a:b:9000", 9000},   {"[::1]:65535", 65535},
      {"host:99999999999999999999", 7777},         {"host:x1", 7777},
  };
  for (const auto &c : cases)
    EXPECT_EQ(launcher_endpoint_port(c.text), c.port) << (c.text ? c.text : "(null)");
}

TEST(UdpProbe, EndpointSetPortRewritesTheHostPart) {
  const struct {
    const char *before;
    const char *after;
  } cases[] = {
      {":7777", "0.0.0.0:5000"},
      {"myhost", "myhost:5000"},
      {"a:b:c", "a:b:5000"},
      {"", "0.0.0.0:5000"},
  };
  for (const auto &c : cases) {
    char text[64];
    snprintf(text, sizeof text, "%s", c.before);
    EXPECT_EQ(launcher_endpoint_set_port(text, sizeof text, 5000), 0) << c.before;
    EXPECT_STREQ(text, c.after);
  }
  char text[64] = "host:1";
  EXPECT_EQ(launcher_endpoint_set_port(text, sizeof text, 0), -1);
  EXPECT_EQ(launcher_endpoint_set_port(text, sizeof text, 65536), -1);
  EXPECT_EQ(launcher_endpoint_set_port(text, 3, 80), -1);
  EXPECT_EQ(launcher_endpoint_set_port(nullptr, 64, 80), -1);
  EXPECT_STREQ(text, "host:1");
  // A result that does not fit is refused, cut short.
  char tight[8] = "abcdef";
  EXPECT_EQ(launcher_endpoint_set_port(tight, sizeof tight, 5000), -1);
  EXPECT_STREQ(tight, "abcdef:");
}

TEST(UdpProbe, NetStartupReportsOnlyTheFirstStart) {
  launcher_udp_port_available(1);  // any probe starts the layer
  EXPECT_EQ(vor_net_startup(), 1);
}

}  // namespace
