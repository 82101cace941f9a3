/*
 * Fills the rating dialog's label once from the remote text, and ends both answers in the same
 * shrinking close.
 */
#include "popups/RatePopUp.h"

#include "ads/AdScript.h"
#include "platform/core/Log.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

void RatePopUp::Start() {
  SetDescription(rateDescription, KavroXMLReader::mee ? KavroXMLReader::mee->RateDescriptionText : std::string(),
                 "rate popup");
}

void RatePopUp::RateYes() {
  if (AdScript::_instance) {
    AdScript::_instance->RateApp();
  } else {
    platform::Log::Warning("rate popup: no advertising orchestrator, no store page");
  }
  // Reached without an orchestrator too, so yes closes the dialog either way.
  RateClose();
}

void RatePopUp::RateClose() { ShrinkAndClose(); }

}  // namespace game
