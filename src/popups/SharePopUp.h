#pragma once

#include "platform/ui/Text.h"
#include "popups/DialogPopUp.h"

namespace game {

// Offers to share the game: yes runs the orchestrator's share and the popup vanishes at once
// (no shrink); close shrinks and closes. It saves nothing.
class SharePopUp : public DialogPopUp {
 public:
  platform::Ref<platform::Text> shareDescription;

  void ShareYes();
  void ShareClose();

 protected:
  void Start() override;
};

}  // namespace game
