#include "remoteconfig/MenuAdHandler.h"

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

void MenuAdHandler::MenuAdImageClick() {
  // Before the document arrives there is no link: the panel only closes.
  if (KavroXMLReader::mee) platform::Application::OpenURL(KavroXMLReader::mee->MenuAdImageLink);
  CloseMenuAd();
}

void MenuAdHandler::CloseMenuAd() { gameObject().SetActive(false); }

}  // namespace game
