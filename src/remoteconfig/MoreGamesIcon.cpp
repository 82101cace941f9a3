/*
 * Shows two promotional icons from the configuration reader and opens the link behind the one
 * clicked. Awake copies the pictures once, while a click reads the link from the reader at that
 * moment.
 */
#include "remoteconfig/MoreGamesIcon.h"

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

void MoreGamesIcon::Awake() {
  const KavroXMLReader* reader = KavroXMLReader::mee ? KavroXMLReader::mee.Get() : nullptr;
  // Without a reader the switch reads as its editor value 0.
  if (reader == nullptr || reader->moreGamesIconsActive == 0) gameObject().SetActive(false);
  // Also reached when the group was just hidden, so instance is set and the pictures are assigned
  // either way.
  instance = this;
  if (reader == nullptr) return;
  if (mgIconImg_1) mgIconImg_1->SetSprite(reader->moreGamesIcon1Sprite);
  if (mgIconImg_2) mgIconImg_2->SetSprite(reader->moreGamescon2Sprite);
}

void MoreGamesIcon::OnButtonClick(const std::string& BtnName) {  // NOLINT(readability-identifier-naming)
  const KavroXMLReader* reader = KavroXMLReader::mee ? KavroXMLReader::mee.Get() : nullptr;
  if (reader == nullptr) return;
  if (BtnName == kIcon1) platform::Application::OpenURL(reader->moreGamesIconLink_1);
  if (BtnName == kIcon2) platform::Application::OpenURL(reader->moreGamesIconLink_2);
}

}  // namespace game
