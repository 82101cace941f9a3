/*
 * Passes calls from the game to the zbPage object of the surrounding page and brings the answers
 * back. Each WebPage method calls one JavaScript bridge, which tests zbPage with typeof, as that
 * does not throw for an undeclared name, and falls back to a fixed answer or does nothing. Yes and
 * no cross the border as 1 and 0, and strings as pointers that the bridge turns into JavaScript
 * strings during the call.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

// Each bridge checks for the page's object so that the game also runs in a page of another host.

// JavaScript bodies, kept as written.
// clang-format off
// NOLINTBEGIN
EM_JS(int, zb_page_is_online, (), { return (typeof zbPage == 'undefined' || zbPage.isOnline()) ? 1 : 0; });
EM_JS(int, zb_page_is_away, (), { return (typeof zbPage != 'undefined' && zbPage.isAway()) ? 1 : 0; });
EM_JS(int, zb_page_take_back_presses, (), { return typeof zbPage == 'undefined' ? 0 : zbPage.takeBackPresses(); });
EM_JS(void, zb_page_storage_committed, (), {
  if (typeof zbPage != 'undefined') zbPage.storageCommitted();
});
EM_JS(int, zb_page_is_storage_persistent, (), {
  return (typeof zbPage == 'undefined' || zbPage.isStoragePersistent()) ? 1 : 0;
});
// Without zbPage the link opens in a new tab. With noopener, window.open returns null even when it
// succeeds, so the answer is 1 without looking at the result.
EM_JS(int, zb_page_open_link, (const char* url), {
  if (typeof zbPage != 'undefined') return zbPage.openLink(UTF8ToString(url)) ? 1 : 0;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});
EM_JS(int, zb_page_copy_text, (const char* text), {
  return (typeof zbPage != 'undefined' && zbPage.copyText(UTF8ToString(text))) ? 1 : 0;
});
// 0 means that nothing was shared, either because zbPage is absent or because it declined, so the
// caller can offer another way.
EM_JS(int, zb_page_share, (const char* title, const char* text, const char* url), {
  if (typeof zbPage == 'undefined') return 0;
  return zbPage.share(UTF8ToString(title), UTF8ToString(text), UTF8ToString(url)) ? 1 : 0;
});
EM_JS(void, zb_page_game_ended, (int status), {
  if (typeof zbPage != 'undefined') zbPage.gameEnded(status);
});
// NOLINTEND
// clang-format on

namespace platform {

bool WebPage::IsOnline() { return zb_page_is_online() != 0; }
bool WebPage::IsAway() { return zb_page_is_away() != 0; }
int WebPage::TakeBackPresses() { return zb_page_take_back_presses(); }
void WebPage::StorageCommitted() { zb_page_storage_committed(); }
bool WebPage::IsStoragePersistent() { return zb_page_is_storage_persistent() != 0; }
bool WebPage::OpenLink(const std::string& url) { return zb_page_open_link(url.c_str()) != 0; }
bool WebPage::CopyText(const std::string& text) { return zb_page_copy_text(text.c_str()) != 0; }

bool WebPage::Share(const std::string& title, const std::string& text, const std::string& url) {
  return zb_page_share(title.c_str(), text.c_str(), url.c_str()) != 0;
}

void WebPage::GameEnded(int status) { zb_page_game_ended(status); }

}  // namespace platform
