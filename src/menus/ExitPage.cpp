/*
 * Carries out the choices on the exit confirmation page: quit, stay, or open a store or
 * advertisement link in the browser. OnEnable and OnDisable set the global time scale, so showing
 * or hiding the page's object is all that stops or resumes the game.
 */
#include "menus/ExitPage.h"

#include "ads/AdScript.h"
#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

using platform::Log;

void ExitPage::OnEnable() {
  platform::Log::Info("page: exit");
  platform::Time::SetTimeScale(0.0f);
}

void ExitPage::OnDisable() { platform::Time::SetTimeScale(1.0f); }

void ExitPage::Yes() { engine().Quit(); }

// No time scale is set here: deactivating the object runs OnDisable, which puts it back to 1.
void ExitPage::No() { gameObject().SetActive(false); }

void ExitPage::RateUs() {
  if (AdScript::_instance) {
    AdScript::_instance->RateApp();
    return;
  }
  // Without the orchestrator (a scene started on its own) the same store page, built here.
  const platform::Settings& settings = platform::Settings::Current();
  platform::Application::OpenURL(settings.Get("store.address", "https://play.google.com") +
                                 "/store/apps/details?id=" + platform::Application::identifier());
}

void ExitPage::MoreGamesLink() {
  const platform::Settings& settings = platform::Settings::Current();
  platform::Application::OpenURL(settings.Get("store.address", "https://play.google.com") +
                                 "/store/apps/developer?id=" + settings.Get("developer.id", ""));
}

void ExitPage::ExitGameLink() {
  // The link is a member of the configuration reader, so without an instance there is no address
  // to open.
  if (!KavroXMLReader::mee) {
    Log::Info("exit page: no exit advertisement link without the configuration");
    return;
  }
  platform::Application::OpenURL(KavroXMLReader::mee->ExitAdImageLink);
}

}  // namespace game
