/*
 * Checks how Reachability decides that a network is there, first from the net.reachability setting
 * and then from the text of the system's IPv4 and IPv6 route tables. The two table parsers take
 * the text as an argument, so the tests feed them fixed rows and the machine's own routes play no
 * part.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetTestKit.h"
#include "platform/net/Reachability.h"

namespace {
using namespace platform;
using net_test::ScopedNetSettings;

// Each override sits in its own block, so the first is out of scope before the second is made.
TEST(Reachability, TheSettingForcesItOnOrOff) {
  {
    ScopedNetSettings on({{"net.reachability", "on"}});
    EXPECT_TRUE(Reachability::IsNetworkReachable());
  }
  {
    ScopedNetSettings off({{"net.reachability", "off"}});
    EXPECT_FALSE(Reachability::IsNetworkReachable());
  }
  EXPECT_EQ(Reachability::ParseMode("auto"), Reachability::Mode::Auto);
  // An unknown word is no error: it falls back to Auto.
  EXPECT_EQ(Reachability::ParseMode("sometimes"), Reachability::Mode::Auto);
}

// Taken from a machine with a default route over eth0, with the header row /proc gives.
constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, IPv4RouteTable) {
  struct Case {
    const char* name;
    std::string rows;
    bool hasDefault;
  };
  // Flags are hex bits: 0001 is up, 0002 goes through a gateway, 0200 rejects. So 0003 is a usable
  // gateway route, 0002 lacks the up bit, and 0201 is up but refuses traffic. A default route has
  // both destination and mask zero.
  const Case cases[] = {
      {"default route via a gateway",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       true},
      {"default route of a tunnel, no gateway", "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {"only the local network", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"default route that is down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"reject route", "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"on loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"cut-off row", "eth0\t00000000\t010200C0\t0003\n", false},
      {"no rows", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reachability::HasDefaultRouteV4(kRouteHeader + c.rows), c.hasDefault);
  }
}

TEST(Reachability, IPv6RouteTable) {
  // The second field is the prefix length in hex, 40 for 64 bits and 80 for 128, so neither row is
  // a default route.
  const std::string local =
      "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n"
      "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n";
  // The kernel's own "unreachable" default on lo, present on every machine.
  const std::string unreachable =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
  const std::string viaRouter =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
  // The same row as viaRouter with flags 2 instead of 3: the up bit is gone.
  const std::string routerDown =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fd000000000000000000000000000001 00000400 00000002 00000000 00000002     eth0\n";
  EXPECT_TRUE(Reachability::HasDefaultRouteV6(local + viaRouter + unreachable));
  EXPECT_FALSE(Reachability::HasDefaultRouteV6(local + unreachable));
  EXPECT_FALSE(Reachability::HasDefaultRouteV6(local + routerDown + unreachable));
  EXPECT_FALSE(Reachability::HasDefaultRouteV6(""));
}

}  // namespace
