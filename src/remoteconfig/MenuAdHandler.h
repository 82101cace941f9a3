#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The menu house-ad panel: its picture opens the document's MenuAdImageLink and closes the panel.
class MenuAdHandler : public platform::Component {
 public:
  inline static platform::Ref<MenuAdHandler> _instance;

  void MenuAdImageClick();
  void CloseMenuAd();

 protected:
  void Awake() override { _instance = this; }
};

}  // namespace game
