#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// The more-games popup: springs in from scale 0 each time it opens; its two pictures open the
// document's MoreGamesImgLink1/2.
class MoreGamesPopUP : public platform::Component {
 public:
  // The names its buttons pass (the popup's builder wires them with these); any other does nothing.
  static constexpr const char* kPicture1 = "MoreGamesBtn1";
  static constexpr const char* kPicture2 = "MoreGamesBtn2";
  static constexpr const char* kClose = "CloseBtn";
  void OnButtonClick(const std::string& BtnName);  // NOLINT(readability-identifier-naming)
  void CloseMoreGamesPopup();

 protected:
  void OnEnable() override;
};

}  // namespace game
