/*
 * Runs a reader component through whole launches against a test server and checks the values it
 * stores, the copy it saves, the pictures and popups it drives and the moment the menu scene
 * loads. Doc builds the XML with replaceable elements, the fixture serves it, Launch sets up the
 * surviving objects and wakes a reader on an address, and StepUntilRead runs frames until the read
 * has ended. Values are stored in a fixed order, so the number reported by lastRead shows how far
 * a read got. The reader and its slots are reached through statics, so tests that launch
 * repeatedly call ResetStatics in between.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform/net/NetTestKit.h"
#include "../platform/render/PngFixture.h"
#include "../platform/storage/TempFolder.h"
#include "ads/SurvivingObjects.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "remoteconfig/KavroXMLReader.h"

namespace {

using game::KavroXMLReader;
using game::SurvivingObjects;
using net_test::ScopedNetSettings;
using net_test::TestServer;
using testing_support::TempFolder;

// A document as the server sends it; the fields below are put in as the test asks.
struct Doc {
  // Each member is one whole element that a test may replace or empty. "{pic}" stands for the
  // picture address until Text fills it in.
  std::string menuAd = R"(<MenuAd MenuAdImageurl="{pic}" MenuAdImgLink="https://example.org/menu"/>)";
  std::string exitAd = R"(<ExitAd ExitAdImgUrl="{pic}" ExitAdImgLink="https://example.org/exit"/>)";
  // The numbers differ in sign, size and fraction, so most mix-ups between attributes would show
  // in the checks.
  std::string details =
      R"(<AdId_Details MenuAdActive="1" AdsActive="2" adDelay="-3" LC_Delay="1.5" LF_Delay="0.25" MoreGameIconsActive="1"/>)";
  std::string rate = R"(<RateUs RateLevelNum="3_8_15" RateDescription="Rate us"/>)";
  std::string share = R"(<ShareUs ShareLevelNum="5_8_20" ShareDescription="Share us"/>)";
  // Besides the members, the text carries an unknown element, an extra attribute on OneSignalId
  // and a second MenuAd at the end. A reader has to pass over all three and still finish.
  std::string Text(const std::string& pic) const {
    std::string text =
        "<?xml version=\"1.0\"?>\n<KavroGames>\n  <Unknown thing=\"1\"/>\n  " + menuAd + "\n  " + exitAd + "\n  " +
        details + "\n  <OneSignalId onesigID=\"abc-123\" extra=\"x\"/>\n  " + rate + "\n  " + share +
        "\n  <MoreGames MoreGamesImageUrl1=\"{pic}\" MoreGamesImageUrl2=\"{pic}\" "
        "MoreGamesImageLink1=\"https://example.org/g1\" MoreGamesImageLink2=\"https://example.org/g2\"/>\n"
        "  <MoreGamesIcon_1 MoreGamesIcon_1_Url=\"{pic}\" MoreGamesIcon_1_Link=\"https://example.org/i1\"/>\n"
        "  <MoreGamesIcon_2 MoreGamesIcon_2_Url=\"{pic}\" MoreGamesIcon_2_Link=\"https://example.org/i2\"/>\n"
        "  <MenuAd MenuAdImageurl=\"second occurrence\" MenuAdImgLink=\"ignored\"/>\n"
        "</KavroGames>\n";
    // Each search starts again at the beginning, so pic must not contain "{pic}" itself or the
    // loop would never end. The 5 is the length of that marker.
    for (std::size_t at = text.find("{pic}"); at != std::string::npos; at = text.find("{pic}"))
      text.replace(at, 5, pic);
    return text;
  }
};

class KavroXMLReaderTest : public ::testing::Test {
 protected:
  KavroXMLReaderTest()
      : settings({{"net.reachability", "on"}, {"net.connectTimeoutMs", "3000"}, {"net.timeoutMs", "8000"}}) {
    platform::Log::SetEchoToStderr(false);
    // Clears whatever an earlier test left in the statics before this fixture sets anything up.
    game::ResetStatics();
    // Sends the saved copy to a temporary folder of this test's own.
    platform::DataFolder::SetOverride(data.path);
    png = EncodedPng();
    // The document is read when a request arrives, not when the route is added, so a test can set
    // it after construction as long as it does so before stepping the reader.
    server.routes().Get("/config", [this](const auto&, auto& res) {
      ++requests;
      res.set_content(document, "text/xml");
    });
    server.routes().Get("/pic.png", [this](const auto&, auto& res) {
      ++requests;
      res.set_content(png, "image/png");
    });
    server.routes().Get("/malformed.png",
                        [](const auto&, auto& res) { res.set_content(png_fixture::MalformedPng(), "image/png"); });
    // Answers with whatever status the path names, and with a body, so a failed status has to be
    // recognised by its number and not by an empty reply. These requests are not counted.
    server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("an error page", "text/html");
    });
    server.Start();
    engine.RegisterScene("Start", 0, [](platform::Engine&) {});
    // The menu scene does nothing but count its loads, which is how the tests see the hand-over
    // from the reader.
    engine.RegisterScene("MainMenu", 1, [this](platform::Engine&) { ++menuLoads; });
  }
  // Runs before the members are destroyed, so the data folder override is gone before the
  // temporary folder it points to.
  ~KavroXMLReaderTest() override {
    game::ResetStatics();
    platform::DataFolder::SetOverride("");
    platform::Log::SetEchoToStderr(true);
  }

  // Makes a real 4 by 2 PNG by saving it to a temporary folder and reading the bytes back. The
  // size matters later: a width of 4 identifies the served picture. Gives an empty string when
  // saving fails.
  static std::string EncodedPng() {
    const platform::TexturePtr picture = platform::Texture::FromPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200));
    TempFolder folder;
    const std::string file = folder.File("p.png");
    return picture->SavePng(file) ? TempFolder::Read(file) : std::string();
  }

  // The loading scene's surviving object as far as the reader needs it: the picture slots and the
  // two popups, then the reader on the address.
  platform::Ref<KavroXMLReader> Launch(const std::string& url, const std::string& saveAs = "AdsetupXML.xml") {
    // The previous launch's object was marked to survive scene loads, so loading the start scene
    // would not remove it. It has to be destroyed here, before the new one is made.
    if (root) {
      engine.Destroy(*root);
      engine.StepFrames(1);
    }
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
    // Counted from here: a menu load the previous reader asked for in its last frame has landed.
    menuLoads = 0;
    root = engine.CreateGameObject("Adsetup");
    engine.DontDestroyOnLoad(*root);
    root->AddComponent<platform::Canvas>();
    auto slot = [&](const char* name) {
      return engine.CreateGameObject(name, root.Get())->AddComponent<platform::Image>();
    };
    // The slots and popups must be in place before the reader wakes, because its downloads and
    // CheckRateSharePopUp reach them through Current().
    SurvivingObjects::Current().MenuAdImage = slot("MenuAdImage");
    SurvivingObjects::Current().ExitAdImage = slot("ExitAdImage");
    SurvivingObjects::Current().MoreGamesImg1 = slot("MoreGamesImg1");
    SurvivingObjects::Current().MoreGamesImg2 = slot("MoreGamesImg2");
    SurvivingObjects::Current().ratePopup = engine.CreateGameObject("RatePopUp", root.Get());
    SurvivingObjects::Current().sharePopup = engine.CreateGameObject("SharePopUp", root.Get());
    // Both popups start closed, so an open one can only have been opened later.
    SurvivingObjects::Current().ratePopup->SetActive(false);
    SurvivingObjects::Current().sharePopup->SetActive(false);
    platform::Ref<platform::GameObject> holder = engine.CreateGameObject("Reader", root.Get());
    holder->SetActive(false);  // the address goes in before it wakes, as an editor field would
    platform::Ref<KavroXMLReader> reader = holder->AddComponent<KavroXMLReader>();
    reader->XMLLink = url;
    reader->gameXmlName = saveAs;
    holder->SetActive(true);
    return reader;
  }
  // Frames until the reading step ran and (withPictures) the pictures it started arrived. The
  // pictures take real time, so game seconds pass meanwhile.
  void StepUntilRead(const KavroXMLReader& reader, bool withPictures = true) {
    // Loops as fast as it can while the server answers in real time, hence the very high cap. FAIL
    // returns from this function alone, so the calling test carries on.
    for (int frame = 0; frame < 2'000'000; ++frame) {
      // The pending count means something only after the reading step, which is what starts the
      // pictures. Before that, zero would look like finished.
      if (reader.isReadingDone() && (!withPictures || reader.lastRead().picturesPending == 0)) return;
      engine.Step(1.0 / 60.0);
    }
    FAIL() << "the reading step never ran";
  }
  // Looks at the default file name only. A launch with another saveAs is not covered by these two
  // helpers.
  std::string SavedCopy() const { return TempFolder::Read(data.File("AdsetupXML.xml")); }
  bool HasSavedCopy() const { return std::filesystem::exists(data.File("AdsetupXML.xml")); }

  ScopedNetSettings settings;
  TempFolder data;
  // Before the server: its handler threads read them until the server has stopped, which its
  // destruction waits for, and a picture request may still be in flight when a test ends.
  std::string document;
  std::string png;
  // Atomic because the server's handler threads add to it while the test's thread reads it.
  std::atomic<int> requests{0};  // of the document and the picture
  TestServer server;
  platform::Engine engine;
  platform::Ref<platform::GameObject> root;
  platform::LogCapture log;
  int menuLoads = 0;
};

TEST_F(KavroXMLReaderTest, ReadsEveryValueSavesTheCopyAndStartsTheSixPictures) {
  document = Doc().Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
  // The static handle points to the reader as soon as Launch has woken it, before any frame runs.
  EXPECT_EQ(KavroXMLReader::mee.Get(), reader.Get());
  StepUntilRead(*reader);

  EXPECT_TRUE(reader->lastRead().isComplete) << reader->lastRead().problem;
  // Two each for the menu and exit ads make 4, the details 6, the signal id 1, rate and share 2
  // each, the more-games element 4 and the two icons 2 each: 23 in all.
  EXPECT_EQ(reader->lastRead().valuesRead.size(), 23u);
  // The copy is the text as served, including the elements that the reader passes over.
  EXPECT_EQ(SavedCopy(), document);
  EXPECT_EQ(reader->MenuAdImageUrl, server.Url("/pic.png"));  // the first occurrence counts
  EXPECT_EQ(reader->MenuAdImageLink, "https://example.org/menu");
  EXPECT_EQ(reader->ExitAdImageLink, "https://example.org/exit");
  EXPECT_EQ(reader->MenuAdActive, 1);
  EXPECT_EQ(reader->AdsActive, 2);
  EXPECT_EQ(reader->adDelay, -3);
  EXPECT_FLOAT_EQ(reader->LC_delay, 1.5f);
  EXPECT_FLOAT_EQ(reader->LF_Delay, 0.25f);
  EXPECT_EQ(reader->moreGamesIconsActive, 1);
  EXPECT_EQ(reader->OneSignalId, "abc-123");
  EXPECT_EQ(reader->RateLevelNum, "3_8_15");
  // The level text is kept as it came and also split at the underscores into numbers.
  EXPECT_EQ(reader->RateData, (std::vector<float>{3, 8, 15}));
  EXPECT_EQ(reader->ShareData, (std::vector<float>{5, 8, 20}));
  EXPECT_EQ(reader->RateDescriptionText, "Rate us");
  EXPECT_EQ(reader->ShareDescriptionText, "Share us");
  EXPECT_EQ(reader->MoreGamesImgLink2, "https://example.org/g2");
  EXPECT_EQ(reader->moreGamesIconLink_2, "https://example.org/i2");
  EXPECT_TRUE(log.Contains("OneSignalId: abc-123"));
  EXPECT_TRUE(log.Contains("download menu ad image____________"));
  EXPECT_TRUE(log.Contains("download Exit ad image____________"));
  // Four of the six pictures go to these slots. The other two are the icon sprites kept on the
  // reader itself.
  for (const auto& slot : {SurvivingObjects::Current().MenuAdImage, SurvivingObjects::Current().ExitAdImage,
                           SurvivingObjects::Current().MoreGamesImg1, SurvivingObjects::Current().MoreGamesImg2}) {
    ASSERT_TRUE(slot->hasSprite());
    EXPECT_EQ(slot->sprite->width(), 4);
  }
  EXPECT_TRUE(reader->moreGamesIcon1Sprite && reader->moreGamescon2Sprite);

  // Level 8 is in both lists and opens both popups; 15 only the rate popup.
  reader->CheckRateSharePopUp(8);
  EXPECT_TRUE(SurvivingObjects::Current().ratePopup->activeSelf());
  EXPECT_TRUE(SurvivingObjects::Current().sharePopup->activeSelf());
  SurvivingObjects::Current().ratePopup->SetActive(false);
  SurvivingObjects::Current().sharePopup->SetActive(false);
  reader->CheckRateSharePopUp(15);
  EXPECT_TRUE(SurvivingObjects::Current().ratePopup->activeSelf());
  EXPECT_FALSE(SurvivingObjects::Current().sharePopup->activeSelf());
}

// The menu is loaded 3 s after the read only when MenuAdActive is exactly 1 and the network is on.
// The values 0 and 2 both hand over at once.
TEST_F(KavroXMLReaderTest, HandOverWaitsThreeSecondsOnlyOnlineWithTheMenuAdOn) {
  struct Case {
    const char* reachability;
    const char* menuAdActive;
    bool waits;
  };
  for (const Case& c :
       {Case{"on", "1", true}, Case{"off", "1", false}, Case{"on", "2", false}, Case{"on", "0", false}}) {
    SCOPED_TRACE(std::string(c.reachability) + " MenuAdActive " + c.menuAdActive);
    // Replaces the fixture's setting for this pass of the loop alone. With "off" the document is
    // not fetched either, so its MenuAdActive of 1 never reaches the reader.
    ScopedNetSettings net({{"net.reachability", c.reachability}});
    Doc doc;
    doc.details = std::string("<AdId_Details MenuAdActive=\"") + c.menuAdActive +
                  "\" AdsActive=\"1\" adDelay=\"5\" LC_Delay=\"1\" LF_Delay=\"1\" MoreGameIconsActive=\"1\"/>";
    document = doc.Text(server.Url("/pic.png"));
    platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
    // Does not wait for the pictures: they take many frames, and the game time spent on them would
    // use up the 3 s measured below.
    StepUntilRead(*reader, false);
    engine.StepFrames(1);
    EXPECT_EQ(menuLoads, c.waits ? 0 : 1);
    // One frame plus 2.8 s is still short of 3 s. The next 0.3 s goes past it.
    engine.StepSeconds(2.8);
    EXPECT_EQ(menuLoads, c.waits ? 0 : 1);
    engine.StepSeconds(0.3);
    // Exactly one load in each case, so the waiting path does not load the menu a second time.
    EXPECT_EQ(menuLoads, 1);
    game::ResetStatics();
  }
}

TEST_F(KavroXMLReaderTest, AFailedFetchLeavesEveryValueAndStillReachesTheMenu) {
  net_test::RefusingPort refusing;
  // The addresses fail in different ways: two error statuses, a port that refuses the connection
  // and an empty address.
  for (const std::string& url :
       {server.Url("/status/404"), server.Url("/status/500"), refusing.Url("/config"), std::string()}) {
    SCOPED_TRACE(url);
    platform::Ref<KavroXMLReader> reader = Launch(url);
    StepUntilRead(*reader);
    engine.StepFrames(1);
    // An error status counts as not fetched although the server sent a body with it, so that body
    // is neither saved nor parsed.
    EXPECT_FALSE(reader->lastRead().isFetched);
    EXPECT_FALSE(reader->lastRead().problem.empty());
    EXPECT_TRUE(reader->lastRead().valuesRead.empty());
    EXPECT_EQ(reader->MenuAdActive, 0);
    EXPECT_TRUE(reader->MenuAdImageUrl.empty());
    EXPECT_FALSE(HasSavedCopy());
    EXPECT_FALSE(SurvivingObjects::Current().MenuAdImage->hasSprite());
    EXPECT_EQ(menuLoads, 1);  // at once: MenuAdActive is not 1
    game::ResetStatics();
  }
  // This message comes from the empty address, the last one in the list.
  EXPECT_TRUE(log.Contains("please give xml link in xml reader in inspector"));
}

TEST_F(KavroXMLReaderTest, APartlyReadableDocumentKeepsWhatWasReadBeforeTheFault) {
  struct Case {
    const char* what;
    // Damages one element of an otherwise complete document, so the place where the reading stops
    // is known.
    std::function<void(Doc&)> spoil;
    std::size_t valuesRead;  // stored before the fault
  };
  // ADDELAY and LC mark the two values that withNumbers fills in.
  const std::string details =
      "<AdId_Details MenuAdActive=\"1\" AdsActive=\"1\" adDelay=\"ADDELAY\" LC_Delay=\"LC\" "
      "LF_Delay=\"1\" MoreGameIconsActive=\"1\"/>";
  auto withNumbers = [details](const std::string& adDelay, const std::string& lc) {
    std::string text = details;
    text.replace(text.find("ADDELAY"), 7, adDelay);
    // Searches for LC together with the closing quote so that the attribute name LC_Delay is not
    // hit first. Only the two letters are replaced, and the quote stays.
    text.replace(text.find("LC\""), 2, lc);
    return text;
  };
  // The counts follow the reading order: menu ad 1 and 2, exit ad 3 and 4, MenuAdActive 5,
  // AdsActive 6, adDelay 7. A bad adDelay therefore leaves 6, and a bad LC_Delay leaves 7. Text
  // that is not well-formed gives 0, although good elements come before the damage, so nothing is
  // stored until the whole document has parsed.
  const Case cases[] = {
      {"not well-formed", [](Doc& d) { d.share = "<ShareUs ShareLevelNum=\"1\""; }, 0},
      {"element missing", [](Doc& d) { d.exitAd = ""; }, 2},
      {"attribute missing", [](Doc& d) { d.details = "<AdId_Details MenuAdActive=\"1\"/>"; }, 5},
      {"integer with a fraction", [&](Doc& d) { d.details = withNumbers("1.5", "1"); }, 6},
      {"integer with a space", [&](Doc& d) { d.details = withNumbers(" 3", "1"); }, 6},
      {"integer with a plus", [&](Doc& d) { d.details = withNumbers("+3", "1"); }, 6},
      {"integer too large", [&](Doc& d) { d.details = withNumbers("99999999999", "1"); }, 6},
      {"decimal with an exponent", [&](Doc& d) { d.details = withNumbers("3", "1e2"); }, 7},
      {"decimal with letters", [&](Doc& d) { d.details = withNumbers("3", "1.5s"); }, 7},
      {"decimal empty", [&](Doc& d) { d.details = withNumbers("3", ""); }, 7},
      {"decimal without digits", [&](Doc& d) { d.details = withNumbers("3", "."); }, 7},
      {"level list with a bad piece", [](Doc& d) { d.rate = "<RateUs RateLevelNum=\"3__15\" RateDescription=\"x\"/>"; },
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc doc;
    c.spoil(doc);
    document = doc.Text(server.Url("/pic.png"));
    platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
    // The pictures are left out at first so that the menu check comes one frame after the read.
    // The second call then waits for them before the slot is checked.
    StepUntilRead(*reader, false);
    engine.StepFrames(1);
    // MenuAdActive is the fifth value, so a fault after it still leaves the 3 s wait in force,
    // while an earlier fault leaves it at 0 and the menu loads at once.
    EXPECT_EQ(menuLoads, c.valuesRead >= 5 ? 0 : 1);  // waits once MenuAdActive 1 was read
    StepUntilRead(*reader);
    const KavroXMLReader::ReadReport& report = reader->lastRead();
    EXPECT_TRUE(report.isFetched);
    EXPECT_FALSE(report.isComplete);
    // Each fault has to leave a reason, which the count check below prints when it fails.
    EXPECT_FALSE(report.problem.empty());
    EXPECT_EQ(report.valuesRead.size(), c.valuesRead) << report.problem;
    // The first element stands when it was read, and so does its picture download.
    EXPECT_EQ(reader->MenuAdImageLink, c.valuesRead >= 2 ? "https://example.org/menu" : "");
    EXPECT_EQ(SurvivingObjects::Current().MenuAdImage->hasSprite(), c.valuesRead >= 2);
    // Everything after the fault keeps its editor value.
    EXPECT_TRUE(reader->MoreGamesImgLink1.empty());
    EXPECT_TRUE(reader->ShareData.empty());
    if (c.valuesRead <= 6) {
      EXPECT_FLOAT_EQ(reader->LC_delay, 0.0f);
    }
    // Ten values up to the end of the details and the signal id make 11. RateLevelNum is not
    // counted, because its list could not be read.
    if (c.valuesRead == 11) {
      EXPECT_EQ(reader->RateLevelNum, "3__15");  // the text was stored, its list was not
      EXPECT_TRUE(reader->RateData.empty());
    }
    game::ResetStatics();
  }
}

// Lists may be shorter or longer than three. All numbers are stored, but only the first three can
// open the popup: with 1_2_3_4_5, levels 4 and 5 leave it closed.
TEST_F(KavroXMLReaderTest, LevelListsOfOneToFiveNumbersCompareTheFirstThree) {
  struct Case {
    const char* list;
    std::vector<float> data;
    std::vector<int> opens;
    std::vector<int> stays;
  };
  // 2.5 is stored as it is and not cut to 2, so level 2 does not open the popup, while 7.00 does
  // match level 7. An empty list is valid and opens nothing.
  const Case cases[] = {
      {"4", {4}, {4}, {0, 1, 5}},
      {"2_9", {2, 9}, {2, 9}, {0, 3}},
      {"1_2_3", {1, 2, 3}, {1, 2, 3}, {4}},
      {"1.0_7.00_10", {1, 7, 10}, {1, 7, 10}, {2}},
      {"2.5_3_6", {2.5f, 3, 6}, {3, 6}, {2}},
      {"1_2_3_4_5", {1, 2, 3, 4, 5}, {1, 2, 3}, {4, 5}},
      {"", {}, {}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Doc doc;
    doc.rate = std::string("<RateUs RateLevelNum=\"") + c.list + "\" RateDescription=\"x\"/>";
    document = doc.Text(server.Url("/pic.png"));
    platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
    StepUntilRead(*reader);
    EXPECT_TRUE(reader->lastRead().isComplete) << reader->lastRead().problem;
    EXPECT_EQ(reader->RateData, c.data);
    for (int level : c.opens) {
      // Closed before each level, so a popup left open by the level before cannot pass for a
      // match.
      SurvivingObjects::Current().ratePopup->SetActive(false);
      reader->CheckRateSharePopUp(level);
      EXPECT_TRUE(SurvivingObjects::Current().ratePopup->activeSelf()) << level;
    }
    for (int level : c.stays) {
      SurvivingObjects::Current().ratePopup->SetActive(false);
      reader->CheckRateSharePopUp(level);
      EXPECT_FALSE(SurvivingObjects::Current().ratePopup->activeSelf()) << level;
    }
    game::ResetStatics();
  }
}

TEST_F(KavroXMLReaderTest, ASecondLaunchWhoseFetchFailsHasNoValuesThoughTheCopyIsOnDisk) {
  document = Doc().Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> first = Launch(server.Url("/config"));
  StepUntilRead(*first);
  ASSERT_TRUE(first->lastRead().isComplete);
  ASSERT_EQ(first->MenuAdActive, 1);
  // Clears the statics as a fresh start of the game would, while the data folder keeps its file.
  game::ResetStatics();

  platform::Ref<KavroXMLReader> second = Launch(server.Url("/status/503"));  // the next launch
  StepUntilRead(*second);
  ASSERT_TRUE(second->isReadingDone());
  // The failed fetch leaves the first launch's copy untouched on disk.
  EXPECT_EQ(SavedCopy(), document);
  // Still 0 although that copy says 1, so the copy is not used in place of a failed fetch.
  EXPECT_EQ(second->MenuAdActive, 0);
  EXPECT_EQ(second->AdsActive, 0);
  EXPECT_TRUE(second->RateData.empty());
  EXPECT_TRUE(second->ExitAdImageLink.empty());
}

TEST_F(KavroXMLReaderTest, TheSavedCopyIsReplacedWholeAndAnUnwritableOneLeavesTheDocumentUnread) {
  // Puts an old file under the same name, so that a copy which was appended to or left alone would
  // differ from the document.
  TempFolder::Write(data.File("AdsetupXML.xml"), "an older copy, much longer than nothing at all ...");
  document = Doc().Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
  StepUntilRead(*reader);
  EXPECT_EQ(SavedCopy(), document);
  std::vector<std::string> names;
  // Lists the whole folder, so a leftover under any other name makes the comparison fail.
  for (const auto& entry : std::filesystem::directory_iterator(data.path)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"AdsetupXML.xml"});  // no temporary file left over
  game::ResetStatics();

  // A name that would reach outside the data folder is refused: nothing is read.
  platform::Ref<KavroXMLReader> refused = Launch(server.Url("/config"), "../AdsetupXML.xml");
  StepUntilRead(*refused);
  engine.StepFrames(1);
  // Fetched but without values: the copy has to be saved before reading starts, so a refused name
  // stops the launch there.
  EXPECT_TRUE(refused->lastRead().isFetched);
  EXPECT_TRUE(refused->lastRead().valuesRead.empty());
  EXPECT_EQ(refused->MenuAdActive, 0);
  // With MenuAdActive still 0 there is no wait, and the menu loads although nothing could be read.
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(KavroXMLReaderTest, AFailedPictureStillSetsItsSlot) {
  Doc doc;
  doc.menuAd =
      "<MenuAd MenuAdImageurl=\"" + server.Url("/status/404") + "\" MenuAdImgLink=\"https://example.org/menu\"/>";
  document = doc.Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
  // Gives the slot a picture before any frame runs. Finding it empty afterwards shows that the
  // failed download cleared the slot and did not just leave it alone.
  SurvivingObjects::Current().MenuAdImage->SetSprite(
      platform::Texture::FromPixels(1, 1, std::vector<std::uint8_t>(4, 9)));
  StepUntilRead(*reader);
  // A picture that fails does not make the document incomplete. The two outcomes are reported
  // apart.
  EXPECT_TRUE(reader->lastRead().isComplete);
  EXPECT_EQ(reader->lastRead().picturesFailed, 1);
  EXPECT_FALSE(SurvivingObjects::Current().MenuAdImage->hasSprite());  // the dummy picture takes its place when shown
  EXPECT_TRUE(SurvivingObjects::Current().ExitAdImage->hasSprite());
}

// A picture that once froze the decoder for good: the game goes on, and one line says why it failed.
TEST_F(KavroXMLReaderTest, AMalformedPictureFailsWhileFramesRunWithOneWarning) {
  Doc doc;
  const std::string malformed = server.Url("/malformed.png");
  doc.menuAd = "<MenuAd MenuAdImageurl=\"" + malformed + "\" MenuAdImgLink=\"https://example.org/menu\"/>";
  document = doc.Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
  StepUntilRead(*reader);
  EXPECT_EQ(reader->lastRead().picturesFailed, 1);
  EXPECT_FALSE(SurvivingObjects::Current().MenuAdImage->hasSprite());  // the dummy picture takes its place when shown
  EXPECT_TRUE(SurvivingObjects::Current().ExitAdImage->hasSprite());
  // The address appears in one log line only, so the failure is not reported again from another
  // place.
  EXPECT_EQ(log.Count(malformed), 1);
  // Byte 33 is where the chunk after the header starts: 8 bytes of signature plus 25 for the IHDR
  // chunk (4 length, 4 type, 13 data, 4 checksum).
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "menu house ad picture '" + malformed +
                                                            "' failed: PNG chunk 'tEXt' at byte 33 runs past the end"));
}

// net.reachability=off is no network: neither the document nor a picture is asked of the server and
// the start-up goes on as offline. A bundled asset: document is no network, and it still reads.
TEST_F(KavroXMLReaderTest, WithTheNetworkSwitchedOffNothingIsFetchedButAssetsStillRead) {
  // Stays in force to the end of the test, so the asset launch further down also runs with the
  // network off.
  ScopedNetSettings off({{"net.reachability", "off"}});
  document = Doc().Text(server.Url("/pic.png"));
  platform::Ref<KavroXMLReader> reader = Launch(server.Url("/config"));
  StepUntilRead(*reader);
  engine.StepFrames(1);
  EXPECT_FALSE(reader->lastRead().isFetched);
  EXPECT_NE(reader->lastRead().problem.find("no network (net.reachability is off)"), std::string::npos);
  EXPECT_EQ(reader->MenuAdActive, 0);
  EXPECT_EQ(menuLoads, 1);
  // A picture at a web address, as a bundled document could name one.
  reader->StartCoroutine(reader->downLoadMenuAdImg(server.Url("/pic.png")));
  StepUntilRead(*reader);
  EXPECT_EQ(reader->lastRead().picturesFailed, 1);
  EXPECT_FALSE(SurvivingObjects::Current().MenuAdImage->hasSprite());
  // The counter covers both addresses used here, so zero means that neither request reached the
  // server.
  EXPECT_EQ(requests, 0);
  game::ResetStatics();

  // The asset's own pictures must load without the network too, as the failure count of zero and
  // the filled slot show.
  reader = Launch("asset:config/AdsetupXML.xml");
  StepUntilRead(*reader);
  EXPECT_TRUE(reader->lastRead().isComplete) << reader->lastRead().problem;
  EXPECT_EQ(reader->lastRead().picturesFailed, 0);
  EXPECT_TRUE(SurvivingObjects::Current().MenuAdImage->hasSprite());
  EXPECT_EQ(requests, 0);
}

}  // namespace
