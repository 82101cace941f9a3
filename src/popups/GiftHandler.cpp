/*
 * Runs the free-gift panel, with saved string flags as the one record of which gifts are taken. A
 * press arrives in Gifts by name. A one-time gift goes through Take, which stores its flag and
 * returns the earlier state, and AdCoins pays only when that was false. CheckClicks reads the
 * flags back to grey the taken gifts, so it has to run after Take. Apart from that, activation
 * slides the panel in and deactivation returns it to its recorded place.
 */
#include "popups/GiftHandler.h"

#include "ads/AdScript.h"
#include "platform/app/AppServices.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Button.h"
#include "progress/CoinWallet.h"

namespace game {

using platform::Log;

namespace {

constexpr const char* kTaken = "true";

// The match is exact: a stored value other than "true" counts as not taken.
bool IsTaken(const char* flagKey) { return platform::PreferenceStore::Current().GetString(flagKey) == kTaken; }

std::string Caption(const char* prefix, int coins) { return prefix + std::to_string(coins) + " Coins."; }

void SetCaption(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// The captions are built once, here, so the coin fields need their final values before Start; a
// later change alters the payment but not the label.
void GiftHandler::Start() {
  _instance = this;
  CheckClicks();
  SetCaption(likeText, Caption("Like and Earn ", fbLikeCoins));
  SetCaption(shareText, Caption("Share and Earn ", fbShareCoins));
  SetCaption(subscribeText, Caption("Subscribe and Earn ", subscribeCoins));
  // 500 is the orchestrator's own default for a rewarded video.
  SetCaption(videoText, Caption("Watch and Earn ", AdScript::_instance ? AdScript::_instance->videoRewardCoins : 500));
}

void GiftHandler::OnEnable() {
  // The scene's place, taken at the first opening with the panel wired (a builder may add this
  // component to an active object before it sets popup).
  if (popup && !hasPanelPlace) {
    panelPlace = popup->transform().localPosition();
    hasPanelPlace = true;
  }
  OpenGiftPopUp();
}

void GiftHandler::OnDisable() {
  // Without a recorded place panelPlace is still the zero vector, and restoring it would move the
  // panel to its parent's origin.
  if (!popup || !hasPanelPlace) return;
  // The slide is stopped first; one still running could move the panel away from the restored
  // place.
  platform::iTween::Stop(*popup);
  popup->transform().SetLocalPosition(panelPlace);
}

void GiftHandler::CheckClicks() {
  const struct {
    const char* key;
    const platform::Ref<platform::GameObject>& gift;
  } gifts[] = {{"isFbLike", fbLike}, {"isShare", share}, {"isSubscribe", Subscribe}};
  // The keys must stay spelled as Gifts passes them to Take, or a taken gift would keep its
  // button. A gift that is not wired is skipped, and the others are still marked.
  for (const auto& [key, gift] : gifts) {
    if (!IsTaken(key) || !gift) continue;
    if (auto button = gift->GetComponent<platform::Button>()) button->interactable = false;
    if (platform::GameObject* doneMark = gift->Child(0)) doneMark->SetActive(true);
  }
}

void GiftHandler::OpenGiftPopUp() {
  if (!popup) return;
  platform::iTween::MoveTo(*popup,
                           {.y = 0.0f, .duration = kSlideS, .local = true, .easeType = platform::EaseType::linear});
}

void GiftHandler::AdCoins(int adcoins) {
  Log::Info("Ad Coins Here According to game: " + std::to_string(adcoins));
  // Zero or a negative amount is logged but never reaches the wallet, so a gift cannot take coins
  // away.
  if (adcoins > 0) CoinWallet::AddCoins(adcoins);
}

bool GiftHandler::Take(const char* flagKey) {
  // Read before the flag is overwritten: afterwards it reads as taken in either case, and the
  // return value is the caller's only sign of a first press.
  const bool wasTaken = IsTaken(flagKey);
  // Stored before the coins are paid: a crash in between loses one payment rather than paying twice.
  platform::PreferenceStore::Current().SetString(flagKey, kTaken);
  if (wasTaken) Log::Info(std::string("gifts: ") + flagKey + " was already taken, no coins");
  return wasTaken;
}

void GiftHandler::OpenSocialLink(const char* settingKey) {
  const std::string url = platform::Settings::Current().Get(settingKey);
  std::string reason;
  // A refused link ends here with no result for the caller, which goes on to store the flag and
  // pay.
  if (!platform::Application::IsAllowedUrl(url, &reason)) {
    Log::Warning(std::string("gifts: the link ") + settingKey + " cannot be opened (" + reason +
                 "); the gift counts all the same");
    return;
  }
  platform::Application::OpenURL(url);
}

void GiftHandler::Gifts(const std::string& name) {
  if (name == kOpen) {
    Log::Info("gifts: FreeGiftBtn");
    OpenGiftPopUp();
  } else if (name == kClose) {
    Log::Info("gifts: CloseBtn");
    gameObject().SetActive(false);
  } else if (name == kLike) {
    Log::Info("gifts: Like");
    OpenSocialLink("social.page");
    // The first press gets false from Take and pays fbLikeCoins, 1000 by default; a second gets
    // true and pays nothing, though the link opens again.
    if (!Take("isFbLike")) AdCoins(fbLikeCoins);
    CheckClicks();
  } else if (name == kShare) {
    Log::Info("gifts: Share");
    if (!Take("isShare")) AdCoins(fbShareCoins);
    CheckClicks();
    // Outside the payment check, so sharing still works after the gift has been taken.
    if (AdScript::_instance) AdScript::_instance->FacebookShareSDK();
  } else if (name == kShareMenu) {
    Log::Info("gifts: ShareMenu");
    if (AdScript::_instance) {
      AdScript::_instance->Share();
    } else {
      Log::Warning("gifts: no advertising orchestrator, nothing shared");
    }
  } else if (name == kSubscribe) {
    Log::Info("gifts: Subscribe");
    OpenSocialLink("social.videoChannel");
    const bool wasTaken = Take("isSubscribe");
    CheckClicks();
    if (!wasTaken) AdCoins(subscribeCoins);
  } else if (name == kWatchVideo) {
    Log::Info("gifts: WatchVideo");
    if (AdScript::_instance) {
      AdScript::_instance->ShowSecondaryRewardedAd();
    } else {
      Log::Warning("gifts: no advertising orchestrator, no video");
    }
  }
}

}  // namespace game
