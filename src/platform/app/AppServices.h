#pragma once

#include <functional>
#include <string>

namespace platform {

// The application as game code sees it: its store identifier, opening links, quitting.
class Application {
 public:
  // The store's application identifier: the setting "app.identifier".
  static std::string identifier();

  // Opens an http, https or market link in the system browser or the store app, through SDL's
  // launcher, which starts the system's opener with the link as one argument (never a shell).
  // Any other scheme, a link with nothing after its scheme or one with control characters is
  // refused with an error line. Returns whether the link was handed over; on the desktop SDL
  // cannot tell whether a browser then opened it. Headless runs log the link and open nothing.
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would hand this link over; why it would not in reason.
  static bool IsAllowedUrl(const std::string& url, std::string* reason = nullptr);

  // Ends the program at the end of the current frame.
  static void Quit();

  // Replaces the launcher (tests); an empty function restores SDL's.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace platform
