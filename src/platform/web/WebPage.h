#pragma once

// The page around the browser build (web/page.js): what the game's platform layer asks of it. Each
// call is answered by the page at once; a page without the game's script (another host page)
// answers as a plain browser would: online, in view, storage kept, no clipboard, no share sheet.

#include <string>

namespace platform {

class WebPage {
 public:
  // navigator.onLine.
  static bool IsOnline();
  // The tab is hidden, was hidden since the last call (a hidden page runs no frames), or the phone
  // is held upright (the page shows "turn your phone"). Asked once a frame.
  static bool IsAway();
  // Presses of the browser's back button since the last call.
  static int TakeBackPresses();

  // Copies the data folder to IndexedDB soon (writes during a copy start another after it).
  static void StorageCommitted();
  // False when the browser refused IndexedDB: the data folder lives in memory for this visit.
  static bool IsStoragePersistent();

  // The system clipboard; whether the copy was made (or, for the asynchronous clipboard, asked for).
  static bool CopyText(const std::string& text);
  // The browser's share sheet (navigator.share); false where there is none.
  static bool Share(const std::string& title, const std::string& text, const std::string& url);

  // The frame loop has ended with this status: the page says so and offers to play again.
  static void GameEnded(int status);
};

}  // namespace platform
