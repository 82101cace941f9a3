#pragma once

#include "platform/ui/Text.h"
#include "popups/DialogPopUp.h"

namespace game {

// Asks for a store rating: yes opens the game's store page through the orchestrator, then the
// dialog shrinks and closes like the close button. It saves nothing: it opens again whenever it is
// activated.
class RatePopUp : public DialogPopUp {
 public:
  platform::Ref<platform::Text> rateDescription;

  void RateYes();
  void RateClose();

 protected:
  void Start() override;
};

}  // namespace game
