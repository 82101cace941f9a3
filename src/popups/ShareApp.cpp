/*
 * Sends the game's name and link out by the first route available: the sendIntent callback, then
 * the share sheet, then the clipboard with a notice on screen. shareMe picks the route and takes
 * the texts from the advertising orchestrator, so without one nothing is shared. The notice is
 * timed by two delayed calls, both counted from the latest share.
 */
#include "popups/ShareApp.h"

#include "ads/AdScript.h"
#include "platform/app/Clipboard.h"
#include "platform/app/ShareSheet.h"
#include "platform/core/Log.h"
#include "platform/tween/Graphic.h"

namespace game {

using platform::Log;

std::string ShareApp::ShareText(const std::string& gameName, const std::string& gameLink) {
  return gameName + "  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + gameLink;
}

std::vector<ShareApp::IntentCall> ShareApp::IntentCalls(const std::string& gameName, const std::string& gameLink) {
  // The order matters: the intent is created first, filled next and started last. Arguments are
  // plain strings, so the final "intent" refers to the object built by the steps above.
  return {{"intent", "<init>", {"android.content.Intent"}},
          {"intent", "setAction", {"Intent.ACTION_SEND"}},
          {"intent", "setType", {"text/plain"}},
          {"intent", "putExtra", {"Intent.EXTRA_SUBJECT", gameLink}},
          {"intent", "putExtra", {"Intent.EXTRA_TEXT", ShareText(gameName, gameLink)}},
          {"activity", "startActivity", {"intent"}}};
}

void ShareApp::shareMe() {
  Log::Info("ShareApp: shareMe");
  if (!AdScript::_instance) {
    Log::Warning("ShareApp: no advertising orchestrator, no link to share");
    return;
  }
  const AdScript& ads = *AdScript::_instance;
  // The callback returns nothing, so once it is set there is no falling back to the sheet or
  // clipboard.
  if (sendIntent) {
    sendIntent(IntentCalls(ads.gameName, ads.gameLink));
    return;
  }
  if (platform::ShareSheet::Offer(ads.gameName, ShareText(ads.gameName, ads.gameLink), ads.gameLink)) return;
  if (platform::Clipboard::SetText(ShareText(ads.gameName, ads.gameLink))) {
    ShowNotice("Link copied - paste it to share");
  } else {
    ShowNotice("The link could not be copied");
  }
}

void ShareApp::ShowNotice(const std::string& text) {
  if (!notice) return;
  if (noticeText) noticeText->SetText(text);
  notice->SetActive(true);
  // An earlier fade leaves the graphics at alpha 0; without this instant reset a second notice
  // would be active but invisible.
  for (const auto& graphic : notice->GetComponentsInChildren<platform::Graphic>())
    graphic->CrossFadeAlpha(1.0f, 0.0, false);
  // A second share while the notice is up starts its time again.
  CancelInvoke("FadeNotice");
  CancelInvoke("HideNotice");
  Invoke("FadeNotice", &ShareApp::FadeNotice, kNoticeShownS);
  // Hiding waits for the fade to end: it starts at 1.5 s, lasts 0.5 s, and the notice goes at 2.0
  // s.
  Invoke("HideNotice", &ShareApp::HideNotice, kNoticeShownS + kNoticeFadeS);
}

void ShareApp::FadeNotice() {
  if (!notice) return;
  for (const auto& graphic : notice->GetComponentsInChildren<platform::Graphic>())
    graphic->CrossFadeAlpha(0.0f, kNoticeFadeS, false);
}

void ShareApp::HideNotice() {
  if (notice) notice->SetActive(false);
}

}  // namespace game
