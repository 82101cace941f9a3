/*
 * Checks links against a short list of schemes before handing them to a launcher, and passes quit
 * requests to the running engine. OpenURL goes through IsAllowedUrl first, so an opener installed
 * by SetUrlOpener sees accepted links only; with none installed, the browser page or SDL opens
 * them.
 */
#include "platform/app/AppServices.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace platform {
namespace {

// Built on first use and empty until SetUrlOpener fills it; OpenURL takes empty to mean the system
// launcher.
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

bool OpenWithSystem(const std::string& url) {
  if (AppOptions::Current().headless) {
    Log::Info("headless: link not opened: " + url);
    return true;
  }
#ifdef __EMSCRIPTEN__
  // A new tab that cannot reach back into the game's page (the link may come from the configuration).
  if (WebPage::OpenLink(url)) return true;
  Log::Error("cannot open link " + url + ": the browser refused a new tab");
  return false;
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("cannot open link " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::string Application::identifier() { return Settings::Current().Get("app.identifier"); }

bool Application::IsAllowedUrl(const std::string& url, std::string* reason) {
  auto refuse = [reason](const std::string& why) {
    if (reason != nullptr) {
      *reason = why;
    }
    return false;
  };
  std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) {
    return refuse("no scheme");
  }
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https" && scheme != "market") {
    return refuse("scheme '" + scheme + "' is not allowed");
  }
  std::string rest = url.substr(colon + 1);
  if (scheme != "market" && (rest.rfind("//", 0) != 0 || rest.size() == 2 || rest[2] == '/')) {
    return refuse("no host");
  }
  if (rest.empty()) {
    return refuse("nothing after the scheme");
  }
  // Taken as unsigned char so that UTF-8 bytes from 0x80 up don't turn negative and count as
  // control characters.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    return refuse("control characters");
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  std::string reason;
  if (!IsAllowedUrl(url, &reason)) {
    std::string shown = url;
    // A line break in a refused link becomes '?', which keeps the log entry on one line.
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    Log::Error("OpenURL refused (" + reason + "): " + shown);
    return false;
  }
  Log::Info("opening link: " + url);
  return Opener() ? Opener()(url) : OpenWithSystem(url);
}

void Application::Quit() {
  if (!Engine::HasCurrent()) {
    Log::Warning("Application.Quit: no engine running");
    return;
  }
  Engine::Current().Quit();
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace platform
