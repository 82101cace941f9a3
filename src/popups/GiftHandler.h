#pragma once

// The free-gift panel: four ways to earn coins (like the maker's page, share the game, subscribe
// to the maker's channel, watch a rewarded video). The first three are taken once: the saved flags
// "isFbLike", "isShare" and "isSubscribe" turn "true", the gift pays its coins that one time, and
// its button greys out with its done mark (the button's first child) shown, in this and every
// later run.
//
// Opening: the panel (popup) slides from its scene place to the vertical centre in 0.3 s each time
// the object is activated (the orchestrator's ShowFreeGiftPopUp), and goes back to that place when
// the object is deactivated, so every opening slides in, the first and each later one.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class GiftHandler : public platform::Component {
 public:
  static constexpr float kSlideS = 0.3f;

  inline static platform::Ref<GiftHandler> _instance;

  platform::Ref<platform::GameObject> popup;
  platform::Ref<platform::GameObject> fbLike;
  platform::Ref<platform::GameObject> share;
  platform::Ref<platform::GameObject> Subscribe;  // NOLINT(readability-identifier-naming): the design's name
  int fbLikeCoins = 1000;
  int fbShareCoins = 1000;
  int subscribeCoins = 1000;
  platform::Ref<platform::Text> likeText;
  platform::Ref<platform::Text> shareText;
  platform::Ref<platform::Text> subscribeText;
  platform::Ref<platform::Text> videoText;

  // The names its buttons pass (the panel's builder wires them with these).
  static constexpr const char* kOpen = "FreeGiftBtn";
  static constexpr const char* kClose = "CloseBtn";
  static constexpr const char* kLike = "Like";
  static constexpr const char* kShare = "Share";
  static constexpr const char* kShareMenu = "ShareMenu";
  static constexpr const char* kSubscribe = "Subscribe";
  static constexpr const char* kWatchVideo = "WatchVideo";

  // The buttons' one entry point, by exact name (above); any other name (another letter case too)
  // does nothing.
  void Gifts(const std::string& name);
  // Greys out the gifts already taken; nothing is ever re-enabled.
  void CheckClicks();
  void OpenGiftPopUp();
  // Pays a gift's coins into the wallet (a gift already taken never reaches here).
  void AdCoins(int adcoins);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Stores the flag "true" and says whether it was "true" before.
  static bool Take(const char* flagKey);
  // The like and subscribe links are settings; an empty or refused one is one warning line.
  static void OpenSocialLink(const char* settingKey);

  glm::vec3 panelPlace{0.0f};
  bool hasPanelPlace = false;
};

}  // namespace game
