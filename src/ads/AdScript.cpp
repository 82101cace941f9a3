#include "ads/AdScript.h"

#include <string>

#include "platform/core/Log.h"

namespace game {

void AdScript::RunActions(myPage currentPage, int levelNo) {
  // The interstitial pacing behind each page arrives with the advertising layer.
  platform::Log::Info("ads: page " + std::to_string(static_cast<int>(currentPage)) + " level " +
                      std::to_string(levelNo));
}

}  // namespace game
