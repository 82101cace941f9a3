#include "platform/app/Clipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

Clipboard::Writer& InstalledWriter() {
  static Clipboard::Writer writer;
  return writer;
}

bool WriteWithSystem(const std::string& text) {
  // SDL keeps the text itself when the driver has no clipboard, but only once video is up.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Warning("clipboard: no video subsystem, nothing copied");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("clipboard: cannot copy: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  return InstalledWriter() ? InstalledWriter()(text) : WriteWithSystem(text);
}

void Clipboard::SetWriter(Writer writer) { InstalledWriter() = std::move(writer); }

}  // namespace platform
