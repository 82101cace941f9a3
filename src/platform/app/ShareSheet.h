#pragma once

#include <string>

namespace platform {

// The system's share sheet, where the platform has one (a phone's browser: navigator.share). The
// desktop has none: Offer returns false and the caller falls back to the clipboard.
class ShareSheet {
 public:
  // Hands title, text and link to the sheet; false when there is no sheet to hand them to. The
  // sheet reports nothing back: a player who closes it has still been offered the share.
  static bool Offer(const std::string& title, const std::string& text, const std::string& url);
};

}  // namespace platform
