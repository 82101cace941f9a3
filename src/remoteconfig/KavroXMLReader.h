#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/time/Routine.h"

namespace platform {
class XmlDocument;
}

namespace game {

// The remote configuration of the run: fetched once when the loading scene wakes, saved as
// gameXmlName in the data folder, read in the document's table order, then the start-up is handed to
// AdScript. Other code reads the values through mee; a value not (yet) read keeps its editor value.
// NOLINTBEGIN(readability-identifier-naming): the design's field names
class KavroXMLReader : public platform::Component {
 public:
  inline static platform::Ref<KavroXMLReader> mee;

  std::string gameXmlName = "AdsetupXML.xml";
  std::string XMLLink;
  std::string OneSignalId;
  std::string MenuAdImageUrl;
  std::string MenuAdImageLink;
  std::string ExitAdImageUrl;
  std::string ExitAdImageLink;
  std::string RateLevelNum;
  std::string RateDescriptionText;
  std::string ShareLevelNum;
  std::string ShareDescriptionText;
  std::int32_t AdsActive = 0;
  std::int32_t MenuAdActive = 0;
  std::int32_t moreGamesIconsActive = 0;
  // The document's "adDelay" (seconds), handed straight to the orchestrator's AdtoAdDelay; unset
  // until the reading stores it.
  std::optional<std::int32_t> adDelay;
  float LC_delay = 0.0f;
  float LF_Delay = 0.0f;
  std::string MoreGamesImgUrl1;
  std::string MoreGamesImgUrl2;
  std::string MoreGamesImgLink1;
  std::string MoreGamesImgLink2;
  std::string moreGamesIconUrl_1;
  std::string moreGamesIconLink_1;
  std::string moreGamesIconUrl_2;
  std::string moreGamesIconLink_2;
  bool isKavroGames = true;
  platform::Ref<platform::GameObject> CompanyLogo;
  platform::TexturePtr kavroGamesLogo;
  platform::TexturePtr plenthGamesLogo;
  // The level lists split at "_", each piece a strict decimal number, in order.
  std::vector<float> RateData;
  std::vector<float> ShareData;
  // Filled by the icon downloads; empty until the icon pictures arrive.
  platform::TexturePtr moreGamesIcon1Sprite;
  platform::TexturePtr moreGamescon2Sprite;
  // false: read the document but hand nothing over (the --print-config check).
  bool handsOver = true;

  // Fetches XMLLink (game time, never blocking a frame), then runs GetXmlData.
  platform::Routine DownloadXmlFromServer();
  // Saves and reads the fetched document, then hands the start-up over to AdScript (after a failed
  // fetch too, with every value left as it was).
  void GetXmlData();
  // The reading step on a parsed document: stores the table's values in order, starting each
  // picture download as its address is read, and stops at the first fault (lastRead() says which).
  void ReadDocument(const platform::XmlDocument& document);
  // Opens AdScript's rate and/or share popup when levelNumber is listed in RateData / ShareData.
  void CheckRateSharePopUp(int levelNumber);
  // The company-logo switch, for a scene to wire: kavroGamesLogo at 700x300, else plenthGamesLogo
  // at 700x400.
  void SetCompanyLogo();

  // The six picture downloads, each started as its address is read; whatever a fetch yields (a
  // failed one: no picture) goes into the slot.
  platform::Routine downLoadMenuAdImg(std::string url);
  platform::Routine downLoadExitAdImg(std::string url);
  platform::Routine downLoad_MoreGames1_Img(std::string url);
  platform::Routine downLoad_MoreGames2_Img(std::string url);
  platform::Routine download_MoreGamesIcon_1(std::string url);
  platform::Routine download_MoreGamesIcon_2(std::string url);

  // What the last reading step did: every value stored ("Element/attribute = value") and, when
  // it stopped early, why. Empty problem after a complete reading.
  struct ReadReport {
    bool isFetched = false;
    bool isComplete = false;
    std::vector<std::string> valuesRead;
    std::string problem;
    // One line per finished picture download ("menu house ad: 600x300" or why it failed).
    std::vector<std::string> pictures;
    int picturesPending = 0;
    int picturesFailed = 0;
  };
  const ReadReport& lastRead() const { return report; }
  // True once GetXmlData has run (fetch done, document read or not, hand-over made).
  bool isReadingDone() const { return hasRead; }

 protected:
  void Awake() override;

 private:
  void HandOver();
  platform::Routine DownloadPicture(std::string what, std::string url, std::function<void(platform::TexturePtr)> put);

  platform::WebRequest www;
  bool isOffline = false;  // net.reachability is off: www was never started
  ReadReport report;
  bool hasRead = false;
};
// NOLINTEND(readability-identifier-naming)

}  // namespace game
