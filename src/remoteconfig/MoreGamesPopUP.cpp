/*
 * Acts on the popup's clicks by button name: a picture opens its link from the shared
 * KavroXMLReader, and the close name deactivates the object, so activating it again replays the
 * scale-in from OnEnable.
 */
#include "remoteconfig/MoreGamesPopUP.h"

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

void MoreGamesPopUP::OnEnable() {
  platform::iTween::ScaleFrom(gameObject(),
                              {.x = 0.0f, .y = 0.0f, .duration = 0.5f, .easeType = platform::EaseType::spring});
}

void MoreGamesPopUP::OnButtonClick(const std::string& BtnName) {  // NOLINT(readability-identifier-naming)
  // With no reader the picture names do nothing, but closing still works.
  const KavroXMLReader* reader = KavroXMLReader::mee ? KavroXMLReader::mee.Get() : nullptr;
  if (BtnName == kPicture1 && reader) platform::Application::OpenURL(reader->MoreGamesImgLink1);
  if (BtnName == kPicture2 && reader) platform::Application::OpenURL(reader->MoreGamesImgLink2);
  if (BtnName == kClose) CloseMoreGamesPopup();
}

void MoreGamesPopUP::CloseMoreGamesPopup() { gameObject().SetActive(false); }

}  // namespace game
