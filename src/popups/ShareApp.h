#pragma once

// Shares the game: the game's name and store link. On Android that is the system's plain-text send
// intent (IntentCalls lists its steps for the port's bridge to run, through sendIntent); in a
// phone's browser the system's share sheet; on the desktop, which has neither, the text goes to the
// clipboard and a short notice says so, fading out after about 2 s of game time.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class ShareApp : public platform::Component {
 public:
  static constexpr double kNoticeShownS = 1.5;
  static constexpr float kNoticeFadeS = 0.5f;

  // One step of the intent as the bridge performs it: call method on target with args, in order.
  struct IntentCall {
    std::string target;  // "intent" (the one built) or "activity" (the application's current one)
    std::string method;
    std::vector<std::string> args;
    friend bool operator==(const IntentCall&, const IntentCall&) = default;
  };

  inline static platform::Ref<ShareApp> _instance;
  // Runs the intent on a port with an Android runtime; unset on the desktop.
  inline static std::function<void(const std::vector<IntentCall>&)> sendIntent;

  // The notice shown on the desktop (a panel with its label); may be unset.
  platform::Ref<platform::GameObject> notice;
  platform::Ref<platform::Text> noticeText;

  // gameName + "  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + gameLink.
  static std::string ShareText(const std::string& gameName, const std::string& gameLink);
  // The send intent: new Intent(), setAction(ACTION_SEND), setType("text/plain"), the link as
  // subject, the share text as text, then startActivity on the current activity (no chooser).
  static std::vector<IntentCall> IntentCalls(const std::string& gameName, const std::string& gameLink);

  // NOLINTNEXTLINE(readability-identifier-naming): the design's name
  void shareMe();

 protected:
  void Start() override { _instance = this; }

 private:
  void ShowNotice(const std::string& text);
  void FadeNotice();
  void HideNotice();
};

}  // namespace game
