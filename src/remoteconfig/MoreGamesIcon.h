#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace game {

// The main menu's two more-games icons. Their pictures are copied from the reader when the group
// wakes, so an icon that arrives later shows on the next menu load; moreGamesIconsActive 0 hides
// the group.
class MoreGamesIcon : public platform::Component {
 public:
  inline static platform::Ref<MoreGamesIcon> instance;

  platform::Ref<platform::Image> mgIconImg_1;  // NOLINT(readability-identifier-naming)
  platform::Ref<platform::Image> mgIconImg_2;  // NOLINT(readability-identifier-naming)

  // The names its icons pass (the main menu's builder wires them with these); any other does nothing.
  static constexpr const char* kIcon1 = "MoreGamesIcon1";
  static constexpr const char* kIcon2 = "MoreGamesIcon2";
  void OnButtonClick(const std::string& BtnName);  // NOLINT(readability-identifier-naming)

 protected:
  void Awake() override;
};

}  // namespace game
