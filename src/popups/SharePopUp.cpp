/*
 * Fills the share dialog's label from the remote text and passes a yes on to the orchestrator.
 */
#include "popups/SharePopUp.h"

#include "ads/AdScript.h"
#include "platform/core/Log.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

void SharePopUp::Start() {
  SetDescription(shareDescription, KavroXMLReader::mee ? KavroXMLReader::mee->ShareDescriptionText : std::string(),
                 "share popup");
}

void SharePopUp::ShareYes() {
  if (AdScript::_instance) {
    AdScript::_instance->Share();
  } else {
    platform::Log::Warning("share popup: no advertising orchestrator, nothing shared");
  }
  // Runs whether or not anything was shared, so a missing orchestrator does not keep the popup
  // open.
  CloseMe();
}

void SharePopUp::ShareClose() { ShrinkAndClose(); }

}  // namespace game
