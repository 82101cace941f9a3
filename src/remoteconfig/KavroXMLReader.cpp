/*
 * Fetches an XML configuration, saves it to the data folder, reads that copy back into the
 * reader's fields and then moves the start-up on to the menu. Awake starts a coroutine that awaits
 * the fetch and calls GetXmlData, which runs ReadDocument and then HandOver. A table of rows
 * drives the reading, and some rows start picture downloads that run on their own as coroutines.
 * Reading and downloads both write into report, which GetXmlData clears before it starts either. A
 * failed fetch or a bad value still leads to the hand-over when handsOver is set, with the fields
 * of later rows unchanged.
 */
#include "remoteconfig/KavroXMLReader.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/XmlDocument.h"
#include "platform/ui/Image.h"
#include "remoteconfig/AdScriptLink.h"

namespace game {

using platform::Log;

namespace {

// net.reachability=off plays as with no network: an http(s) address is not asked for at all.
constexpr const char* kNoNetwork = "no network (net.reachability is off)";

// Empty text counts as no digits. The number parsers rely on this to refuse "", "-", "5." and
// ".5".
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The document's numbers are plain: an optional '-', digits and, for decimals, an optional '.'
// with digits. No spaces, no '+', no exponent, nothing after the number.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  // The sign is taken off for the digit check only; from_chars gets the whole text because it
  // reads a leading '-' itself.
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (!IsDigits(digits)) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digit check accepts any length, so the range error is what refuses a number too big for 32
  // bits, such as "3000000000".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Checks the shape by hand first, because from_chars alone would also take "5.", ".5" or "inf".
// For "-2.75" rest is "2.75" and point is 1, so "2" and "75" must both be digits.
std::optional<float> ParseDecimal(std::string_view text) {
  std::string_view rest = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  const std::size_t point = rest.find('.');
  // Without a point, substr(0, npos) is the whole text, so "12" is checked here and the next test
  // is skipped.
  if (!IsDigits(rest.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !IsDigits(rest.substr(point + 1))) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "3_7_12" into {3, 7, 12}; "" is an empty list. nullopt names the first piece that is no number.
std::optional<std::vector<float>> ParseLevelList(const std::string& text, std::string& badPiece) {
  std::vector<float> levels;
  if (text.empty()) return levels;
  std::size_t from = 0;
  // For "3_7_12" the cuts are at 1 and 3, giving "3" and "7"; then no '_' is left, so "12" is the
  // last piece and the list is returned. A doubled or trailing '_' yields an empty piece, which
  // ParseDecimal refuses, so "3_" fails as a whole.
  while (true) {
    const std::size_t cut = text.find('_', from);
    const std::string_view piece =
        std::string_view(text).substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    const std::optional<float> level = ParseDecimal(piece);
    if (!level) {
      badPiece = std::string(piece);
      return std::nullopt;
    }
    levels.push_back(*level);
    if (cut == std::string::npos) return levels;
    from = cut + 1;
  }
}

// Only the first three positions of a list are compared; a shorter list compares what it has.
bool IsListed(const std::vector<float>& levels, float level) {
  for (std::size_t i = 0; i < levels.size() && i < 3; ++i) {
    // Exact comparison works here because level comes from an int and small whole numbers are
    // exact in a float. A listed 7.5 can never match.
    if (levels[i] == level) return true;
  }
  return false;
}

std::string Shown(const std::string& value) { return "\"" + value + "\""; }

}  // namespace

void KavroXMLReader::Awake() {
  // Set before the download starts, so other code can reach the reader, with its editor values,
  // while the fetch is still running.
  mee = this;
  // An empty link is only logged; the coroutine starts regardless, so GetXmlData is still reached
  // and the start-up goes on.
  if (XMLLink.empty()) Log::Error("please give xml link in xml reader in inspector");
  StartCoroutine("DownloadXmlFromServer", DownloadXmlFromServer());
}

platform::Routine KavroXMLReader::DownloadXmlFromServer() {
  Log::Info("configuration: downloading " + XMLLink);
  // Kept in a member because GetXmlData needs it later to report the missing network as the cause,
  // rather than the request's own error.
  isOffline = !platform::Reachability::MayFetch(XMLLink);
  // Offline the fetch fails on the next frame, as a fetch with no network would.
  www = isOffline ? platform::WebRequest() : platform::WebRequest::Get(XMLLink);
  co_await platform::WaitForRequest(www);
  GetXmlData();
}

void KavroXMLReader::GetXmlData() {
  // Clears the previous results before ReadDocument starts any download, since those count
  // themselves in picturesPending.
  report = ReadReport{};
  // A request that is done can still have failed, so both conditions are needed.
  const bool isFetched = www.isDone() && www.error().empty();
  report.isFetched = isFetched;
  if (!isFetched) {
    report.problem = "fetch of '" + XMLLink + "' failed: " +
                     (isOffline      ? kNoNetwork
                      : www.isDone() ? www.error()
                                     : "not finished");
    Log::Warning("configuration: " + report.problem + "; running without a configuration");
  } else if (!platform::DataFolder::WriteText(gameXmlName, www.text())) {
    report.problem = "the saved copy '" + gameXmlName + "' could not be written";
    Log::Error("configuration: " + report.problem + "; the document is left unread");
  } else {
    platform::XmlDocument document;
    // The document is parsed from the saved file, not from the text in memory, which is why a
    // failed write above ends the reading.
    if (!document.LoadFile(platform::DataFolder::FilePath(gameXmlName))) {
      report.problem = "not well-formed: " + document.error();
    } else {
      ReadDocument(document);
    }
    if (!report.problem.empty()) Log::Warning("configuration: read stopped, " + report.problem);
  }
  // A failed write, a parse error and a stopped reading all leave a problem text, so one test
  // covers them.
  report.isComplete = isFetched && report.problem.empty();
  // Set before the hand-over, so whatever HandOver calls already sees isReadingDone() as true. It
  // is also set after a failed fetch.
  hasRead = true;
  if (handsOver) HandOver();
}

// Works through the rows one at a time: find the element, check the attribute, store the value,
// record it, then run the row's follow-up. The first fault sets report.problem and returns; values
// already stored stay, and downloads already started are not stopped.
void KavroXMLReader::ReadDocument(const platform::XmlDocument& document) {
  using Store = std::function<bool(const std::string&)>;
  // The helpers below each build a Store that writes into one field and returns false when the
  // value is refused. They hold references to fields and locals, which is sound because the rows
  // are used only within this call. Text is never refused, not even when empty.
  const auto text = [](std::string& field) -> Store {
    return [&field](const std::string& value) {
      field = value;
      return true;
    };
  };
  const auto integer = [](std::int32_t& field) -> Store {
    return [&field](const std::string& value) {
      const std::optional<std::int32_t> parsed = ParseInt(value);
      // A refused number leaves the field as it was.
      if (parsed) field = *parsed;
      return parsed.has_value();
    };
  };
  const auto decimal = [](float& field) -> Store {
    return [&field](const std::string& value) {
      const std::optional<float> parsed = ParseDecimal(value);
      if (parsed) field = *parsed;
      return parsed.has_value();
    };
  };
  // Declared outside the helper so that the error message further down can name the list piece
  // that failed.
  std::string badPiece;
  const auto levelList = [&badPiece](std::string& field, std::vector<float>& list) -> Store {
    return [&field, &list, &badPiece](const std::string& value) {
      // The raw text is kept even if the parse then fails; only the parsed list stays unchanged in
      // that case.
      field = value;
      std::optional<std::vector<float>> parsed = ParseLevelList(value, badPiece);
      if (!parsed) return false;
      // A longer list is stored whole, but IsListed looks at three entries, so in "3_7_12_20"
      // level 20 would open nothing.
      if (parsed->size() > 3) Log::Warning("configuration: only the first three levels of " + Shown(value) + " count");
      list = std::move(*parsed);
      return true;
    };
  };
  std::int32_t adDelay = 0;
  struct Row {
    const char* element;
    const char* attribute;
    Store store;
    std::function<void()> then;  // runs once the element's last attribute is stored
  };
  // The document's table, in reading order.
  const Row rows[] = {
      {"MenuAd", "MenuAdImageurl", text(MenuAdImageUrl), {}},
      {"MenuAd", "MenuAdImgLink", text(MenuAdImageLink),
       [this] { StartCoroutine("downLoadMenuAdImg", downLoadMenuAdImg(MenuAdImageUrl)); }},
      {"ExitAd", "ExitAdImgUrl", text(ExitAdImageUrl), {}},
      {"ExitAd", "ExitAdImgLink", text(ExitAdImageLink),
       [this] { StartCoroutine("downLoadExitAdImg", downLoadExitAdImg(ExitAdImageUrl)); }},
      {"AdId_Details", "MenuAdActive", integer(MenuAdActive), {}},
      {"AdId_Details", "AdsActive", integer(AdsActive), {}},
      {"AdId_Details", "adDelay", integer(adDelay), [&adDelay] { AdScriptLink::SetAdtoAdDelay(adDelay); }},
      {"AdId_Details", "LC_Delay", decimal(LC_delay), {}},
      {"AdId_Details", "LF_Delay", decimal(LF_Delay), {}},
      {"AdId_Details", "MoreGameIconsActive", integer(moreGamesIconsActive), {}},
      {"OneSignalId", "onesigID", text(OneSignalId), [this] { Log::Info("OneSignalId: " + OneSignalId); }},
      {"RateUs", "RateLevelNum", levelList(RateLevelNum, RateData), {}},
      {"RateUs", "RateDescription", text(RateDescriptionText), {}},
      {"ShareUs", "ShareLevelNum", levelList(ShareLevelNum, ShareData), {}},
      {"ShareUs", "ShareDescription", text(ShareDescriptionText), {}},
      {"MoreGames", "MoreGamesImageUrl1", text(MoreGamesImgUrl1), {}},
      {"MoreGames", "MoreGamesImageUrl2", text(MoreGamesImgUrl2), {}},
      {"MoreGames", "MoreGamesImageLink1", text(MoreGamesImgLink1), {}},
      {"MoreGames", "MoreGamesImageLink2", text(MoreGamesImgLink2),
       [this] {
         // Both downloads hang on the last MoreGames row, so a fault in any of the four attributes
         // means neither picture is fetched.
         StartCoroutine("downLoad_MoreGames1_Img", downLoad_MoreGames1_Img(MoreGamesImgUrl1));
         StartCoroutine("downLoad_MoreGames2_Img", downLoad_MoreGames2_Img(MoreGamesImgUrl2));
       }},
      {"MoreGamesIcon_1", "MoreGamesIcon_1_Url", text(moreGamesIconUrl_1), {}},
      {"MoreGamesIcon_1", "MoreGamesIcon_1_Link", text(moreGamesIconLink_1),
       [this] { StartCoroutine("download_MoreGamesIcon_1", download_MoreGamesIcon_1(moreGamesIconUrl_1)); }},
      {"MoreGamesIcon_2", "MoreGamesIcon_2_Url", text(moreGamesIconUrl_2), {}},
      {"MoreGamesIcon_2", "MoreGamesIcon_2_Link", text(moreGamesIconLink_2),
       [this] { StartCoroutine("download_MoreGamesIcon_2", download_MoreGamesIcon_2(moreGamesIconUrl_2)); }},
  };
  const std::string root = "KavroGames";
  // Checked ahead of the loop so that a wrong document is reported by its root name instead of as
  // a missing first element.
  if (document.root().name() != root) {
    report.problem = "the root element is '" + document.root().name() + "', not '" + root + "'";
    return;
  }
  for (const Row& row : rows) {
    const std::string name = std::string(row.element) + "/" + row.attribute;
    // Looked up afresh for each row by a path such as "KavroGames/MenuAd". The order of elements
    // in the document therefore does not matter, and of several with the same name the first is
    // used.
    const platform::XmlElement element = document.FirstElementByPath(root + "/" + row.element);
    if (element.isNull()) {
      report.problem = "element '" + std::string(row.element) + "' is missing";
      return;
    }
    if (!element.HasAttribute(row.attribute)) {
      report.problem = "attribute '" + name + "' is missing (" + element.Where() + ")";
      return;
    }
    const std::string value = element.Attribute(row.attribute);
    // The message names the bad piece only when it adds something: for "3_x_7" it shows "x", while
    // for a single bad value or an empty piece it is left out. The reading ends here, so a piece
    // cannot carry over into a later row's message.
    if (!row.store(value)) {
      report.problem = "'" + name + "' = " + Shown(value) + " is not a number" +
                       (badPiece.empty() || badPiece == value ? "" : " (piece " + Shown(badPiece) + ")") + " (" +
                       element.Where() + ")";
      return;
    }
    report.valuesRead.push_back(name + " = " + Shown(value));
    // Runs after the store, so a follow-up can use this row's value and those of earlier rows. The
    // picture rows depend on that: the address comes in one row and the download starts from the
    // link row after it.
    if (row.then) row.then();
  }
}

// Either branch moves the start-up on. If the reading stopped before MenuAdActive was stored, the
// field still has its earlier value, which is 0 by default, and the menu opens at once.
void KavroXMLReader::HandOver() {
  if (AdScriptLink::InternetRechability() && MenuAdActive == 1) {
    Log::Info("configuration: online with the menu house ad on; checking the menu ad in 3 s");
    AdScriptLink::CheckMenuAdAfter(*this, 3.0);
  } else {
    Log::Info("configuration: opening the menu scene now (offline or no menu house ad)");
    AdScriptLink::OpenMenuScene();
  }
}

// The two lists are checked independently, so a level in both opens both popups. With nothing read
// the lists hold their editor values, and empty ones match no level.
void KavroXMLReader::CheckRateSharePopUp(int levelNumber) {
  const auto level = static_cast<float>(levelNumber);
  if (IsListed(RateData, level)) AdScriptLink::ActivateRatePopup();
  if (IsListed(ShareData, level)) AdScriptLink::ActivateSharePopup();
}

void KavroXMLReader::SetCompanyLogo() {
  if (!CompanyLogo) return;
  platform::Ref<platform::Image> logo = CompanyLogo->GetComponent<platform::Image>();
  if (!logo) return;
  if (isKavroGames) {
    logo->SetSprite(kavroGamesLogo);
    logo->size = {700.0f, 300.0f};
  } else {
    logo->SetSprite(plenthGamesLogo);
    logo->size = {700.0f, 400.0f};
  }
}

// The texts are taken by value because the coroutine still needs them after the wait, when the
// caller's strings may be gone.
platform::Routine KavroXMLReader::DownloadPicture(std::string what, std::string url,
                                                  std::function<void(platform::TexturePtr)> put) {
  // Counted before the wait and taken off right after it, on success and failure alike, so 0 means
  // no download is still waiting.
  ++report.picturesPending;
  const bool isPictureOffline = !platform::Reachability::MayFetch(url);
  platform::WebRequest picture = isPictureOffline ? platform::WebRequest() : platform::WebRequest::GetPicture(url);
  co_await platform::WaitForRequest(picture);
  --report.picturesPending;
  const std::string error = isPictureOffline ? kNoNetwork : picture.error();
  const platform::TexturePtr& texture = picture.texture();
  // The texture decides between success and failure; the error text is used only for the report.
  if (texture) {
    report.pictures.push_back(what + ": " + std::to_string(texture->width()) + "x" + std::to_string(texture->height()));
  } else {
    ++report.picturesFailed;
    report.pictures.push_back(what + ": failed (" + url + ": " + error + ")");
    Log::Warning("configuration: " + what + " picture '" + url + "' failed: " + error);
  }
  // Called after a failure too, then with an empty texture, so every put function must accept one.
  put(texture);
}

namespace {
// The Ref is copied into the function and tested when the picture arrives, not when the download
// starts, so an unset slot is skipped.
std::function<void(platform::TexturePtr)> IntoImage(const platform::Ref<platform::Image>& slot) {
  return [slot](platform::TexturePtr texture) {
    if (slot) slot->SetSprite(std::move(texture));
  };
}
}  // namespace

// Not a coroutine itself: it logs at once and returns the routine of DownloadPicture for
// StartCoroutine to run. The other five download methods return theirs the same way.
platform::Routine KavroXMLReader::downLoadMenuAdImg(std::string url) {
  Log::Info("download menu ad image____________");
  return DownloadPicture("menu house ad", std::move(url), IntoImage(AdScriptLink::slots.MenuAdImage));
}

platform::Routine KavroXMLReader::downLoadExitAdImg(std::string url) {
  Log::Info("download Exit ad image____________");
  return DownloadPicture("exit house ad", std::move(url), IntoImage(AdScriptLink::slots.ExitAdImage));
}

platform::Routine KavroXMLReader::downLoad_MoreGames1_Img(std::string url) {
  return DownloadPicture("more-games picture 1", std::move(url), IntoImage(AdScriptLink::slots.MoreGamesImg1));
}

platform::Routine KavroXMLReader::downLoad_MoreGames2_Img(std::string url) {
  return DownloadPicture("more-games picture 2", std::move(url), IntoImage(AdScriptLink::slots.MoreGamesImg2));
}

// The icons go into fields of the reader instead of an image, because MoreGamesIcon picks them up
// from there when it wakes.
platform::Routine KavroXMLReader::download_MoreGamesIcon_1(std::string url) {
  return DownloadPicture("more-games icon 1", std::move(url),
                         [this](platform::TexturePtr texture) { moreGamesIcon1Sprite = std::move(texture); });
}

platform::Routine KavroXMLReader::download_MoreGamesIcon_2(std::string url) {
  return DownloadPicture("more-games icon 2", std::move(url),
                         [this](platform::TexturePtr texture) { moreGamescon2Sprite = std::move(texture); });
}

}  // namespace game
