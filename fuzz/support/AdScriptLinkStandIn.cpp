// The configuration reader's calls into the advertising orchestrator, answered without one: the
// harness reads documents, so there is no start-up to hand over and no popup to open. Defined here
// instead of linking the orchestrator, which would bring the whole game into the fuzz build.

#include "remoteconfig/AdScriptLink.h"

namespace game {

bool AdScriptLink::InternetRechability() { return false; }
void AdScriptLink::SetAdtoAdDelay(int /*seconds*/) {}
void AdScriptLink::CheckMenuAdAfter(platform::Component& /*caller*/, double /*delayS*/) {}
void AdScriptLink::OpenMenuScene() {}
void AdScriptLink::ActivateRatePopup() {}
void AdScriptLink::ActivateSharePopup() {}
void AdScriptLink::OpenExitPage() {}

}  // namespace game
