/*
 * Passes the share request on to the web page and logs a line only when the page accepts it.
 */
#include "platform/app/ShareSheet.h"

#include "platform/core/Log.h"
#include "platform/web/WebPage.h"

namespace platform {

bool ShareSheet::Offer(const std::string& title, const std::string& text, const std::string& url) {
  if (!WebPage::Share(title, text, url)) return false;
  Log::Info("share: handed to the browser's share sheet");
  return true;
}

}  // namespace platform
