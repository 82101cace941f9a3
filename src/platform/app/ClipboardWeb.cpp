/*
 * Copies text through the browser page, unless SetWriter has installed a function to take its
 * place.
 */
#include "platform/app/Clipboard.h"

#include "platform/core/Log.h"
#include "platform/web/WebPage.h"

namespace platform {
namespace {

// Empty at first, which sends SetText to the browser; setting an empty writer returns to that.
Clipboard::Writer& InstalledWriter() {
  static Clipboard::Writer writer;
  return writer;
}

bool WriteWithBrowser(const std::string& text) {
  if (!WebPage::CopyText(text)) {
    Log::Warning("clipboard: the browser did not copy the text");
    return false;
  }
  return true;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  return InstalledWriter() ? InstalledWriter()(text) : WriteWithBrowser(text);
}

void Clipboard::SetWriter(Writer writer) { InstalledWriter() = std::move(writer); }

}  // namespace platform
