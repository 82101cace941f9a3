#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the device has a network: the net.reachability setting forces it ("on", "off"), and
// "auto" (the default) asks the system. On Linux that is a default route (IPv4 or IPv6) on an
// interface other than loopback, in the browser navigator.onLine; a machine that cannot tell
// reports reachable.
class Reachability {
 public:
  enum class Mode { Auto, On, Off };

  static bool IsNetworkReachable();
  // False when net.reachability is off and url needs the network, that is for every address but an
  // asset: one (a bundled file): off means no network, so such a fetch is not even started.
  static bool MayFetch(const std::string& url);
  // The mode a setting's text names; Auto with a warning for anything else.
  static Mode ParseMode(const std::string& text);

  // Parsers of the route tables as /proc/net/route and /proc/net/ipv6_route give them: true when a
  // default route is up, not a reject route, and not on the loopback interface.
  static bool HasDefaultRouteV4(std::string_view routeTable);
  static bool HasDefaultRouteV6(std::string_view routeTable);
};

}  // namespace platform
