#pragma once

#include <functional>
#include <string>

namespace platform {

// The system clipboard, for text the player pastes elsewhere. Without a video subsystem (a
// headless run, some dummy drivers) there may be no clipboard: SetText logs one warning and
// returns false, the game carries on.
class Clipboard {
 public:
  // Puts text on the clipboard; whether it arrived there.
  static bool SetText(const std::string& text);

  // Replaces the system clipboard (tests); an empty function restores SDL's.
  using Writer = std::function<bool(const std::string& text)>;
  static void SetWriter(Writer writer);
};

}  // namespace platform
