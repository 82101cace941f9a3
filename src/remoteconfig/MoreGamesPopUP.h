#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// The more-games popup: springs in from scale 0 each time it opens; its two pictures open the
// document's MoreGamesImgLink1/2.
class MoreGamesPopUP : public platform::Component {
 public:
  // "MoreGamesBtn1", "MoreGamesBtn2" or "CloseBtn"; any other name does nothing.
  void OnButtonClick(const std::string& BtnName);  // NOLINT(readability-identifier-naming)
  void CloseMoreGamesPopup();

 protected:
  void OnEnable() override;
};

}  // namespace game
