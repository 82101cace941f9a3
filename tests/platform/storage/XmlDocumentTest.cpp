/*
 * Checks XmlDocument and the XmlElement handles it gives out: finding elements by path, converting
 * attributes to numbers, and rejecting malformed text. Loading either yields a whole tree or
 * leaves the document without a root and with an error. Lookups that find nothing return a null
 * element, which can itself be searched, so callers may chain calls and test the end result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/XmlDocument.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

const char* kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<KavroGames>
  <MenuAd MenuAdImageurl="https://a.example/m.png" MenuAdImgLink="market://details?id=x&amp;y=1"/>
  <AdId_Details MenuAdActive="1" AdsActive="-2" adDelay="12abc" LC_Delay="2.5" LF_Delay="0x1F"/>
  <MenuAd MenuAdImageurl="second"/>
  <Note>hello <b>bold</b></Note>
  <!-- a comment -->
  <Unknown extra="ignored"/>
</KavroGames>
)";

TEST(XmlDocument, ReadsElementsByPathAttributesAndChildren) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadText(kConfig, "AdsetupXML.xml")) << doc.error();
  EXPECT_EQ(doc.root().name(), "KavroGames");
  // A path searched from the document begins with the root's own name. One searched from an
  // element begins with its children, as "Note/b" does below.
  const XmlElement menuAd = doc.FirstElementByPath("KavroGames/MenuAd");
  EXPECT_EQ(menuAd.Attribute("MenuAdImageurl"), "https://a.example/m.png");  // first occurrence
  // The parser decodes the entity, so &amp; in the source is read as a plain ampersand.
  EXPECT_EQ(menuAd.Attribute("MenuAdImgLink"), "market://details?id=x&y=1");
  EXPECT_EQ(menuAd.Attribute("MenuAdImageUrl"), "");  // names match case included
  EXPECT_FALSE(menuAd.HasAttribute("missing"));
  EXPECT_EQ(menuAd.Where(), "AdsetupXML.xml:3");
  // Gives the element's own text before its first child; the "bold" inside the nested element is
  // not joined to it.
  EXPECT_EQ(doc.root().Child("Note").text(), "hello ");
  std::vector<std::string> names;
  for (const auto& child : doc.root().Children()) names.push_back(child.name());
  // The child list keeps document order and repeated names, and the XML comment does not appear as
  // an element.
  EXPECT_EQ(names, (std::vector<std::string>{"MenuAd", "AdId_Details", "MenuAd", "Note", "Unknown"}));
  EXPECT_EQ(doc.root().Children("MenuAd").size(), 2u);
  EXPECT_EQ(doc.root().FirstElementByPath("Note/b").text(), "bold");
}

TEST(XmlDocument, NumbersParseOnlyWhenTheWholeTextIsANumber) {
  XmlDocument doc;
  // The values probe the edges of number parsing: trailing letters, hexadecimal, a leading space,
  // a plus sign, a number too large for int and an exponent too large for float. Each must yield
  // no value instead of a partial or clamped one.
  ASSERT_TRUE(doc.LoadText(R"(<r i1="1" i2="-2" i3="12abc" i4="0x1F" i5="" i6=" 3" i7="+4" i8="99999999999"
      i9="1.0" f1="2.5" f2="3" f3="-0.25" f4="1e3" f5="nan" f6="inf" f7="2.5x" f8="." f9="1e999"/>)"));
  const XmlElement r = doc.root();
  const std::vector<std::pair<const char*, std::optional<int>>> ints = {{"i1", 1},
                                                                        {"i2", -2},
                                                                        {"i3", std::nullopt},
                                                                        {"i4", std::nullopt},
                                                                        {"i5", std::nullopt},
                                                                        {"i6", std::nullopt},
                                                                        {"i7", std::nullopt},
                                                                        {"i8", std::nullopt},
                                                                        {"i9", std::nullopt},
                                                                        {"missing", std::nullopt}};
  for (const auto& [name, expected] : ints) EXPECT_EQ(r.IntAttribute(name), expected) << name;
  // "1.0" in i9 is refused as an integer but accepted as a float, so the attribute's text alone
  // does not decide; the requested type does.
  const std::vector<std::pair<const char*, std::optional<float>>> floats = {
      {"f1", 2.5f},         {"f2", 3.0f},         {"f3", -0.25f},           {"f4", 1000.0f},
      {"f5", std::nullopt}, {"f6", std::nullopt}, {"f7", std::nullopt},     {"f8", std::nullopt},
      {"f9", std::nullopt}, {"i9", 1.0f},         {"missing", std::nullopt}};
  for (const auto& [name, expected] : floats) EXPECT_EQ(r.FloatAttribute(name), expected) << name;
}

TEST(XmlDocument, MalformedTextIsRejectedWholeWithItsPosition) {
  LogCapture log;
  XmlDocument doc;
  // A good document is loaded first so that the failed load also has to discard it. Keeping the
  // old tree would leave a caller reading stale values.
  ASSERT_TRUE(doc.LoadText("<KavroGames><MenuAd a=\"1\"/></KavroGames>"));
  // The good element comes before the fault; none of it may be read.
  EXPECT_FALSE(doc.LoadText("<KavroGames>\n  <MenuAd a=\"2\"/>\n  <ExitAd>\n</KavroGames>", "levels/03.xml"));
  EXPECT_EQ(doc.error().rfind("levels/03.xml:4:", 0), 0u) << doc.error();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/03.xml:4:"));
  EXPECT_TRUE(doc.root().isNull());
  EXPECT_TRUE(doc.FirstElementByPath("KavroGames/MenuAd").isNull());
  EXPECT_EQ(doc.FirstElementByPath("KavroGames/MenuAd").Attribute("a"), "");
  // Empty text, text without an element, a mismatched end tag and a second root each have to leave
  // a message, not just a false result.
  for (const char* bad : {"", "plain text", "<a></b>", "<a/><b/>"}) {
    EXPECT_FALSE(doc.LoadText(bad)) << bad;
    EXPECT_FALSE(doc.error().empty()) << bad;
  }
}

TEST(XmlDocument, NullElementsChainSafely) {
  XmlDocument doc;
  // The document was never loaded, so the first lookup is already null and the two after it start
  // from a null element.
  const XmlElement missing = doc.FirstElementByPath("KavroGames/MenuAd").Child("x").FirstElementByPath("y/z");
  EXPECT_TRUE(missing.isNull());
  EXPECT_EQ(missing.name(), "");
  EXPECT_EQ(missing.text(), "");
  EXPECT_FALSE(missing.IntAttribute("a").has_value());
  EXPECT_TRUE(missing.Children().empty());
  // Real lines count from 1, so 0 marks an element without a position.
  EXPECT_EQ(missing.line(), 0);
}

TEST(XmlDocument, LoadsFilesAndOutlivesItsElements) {
  TempFolder folder;
  TempFolder::Write(folder.File("c.xml"), kConfig);
  // Declared outside the inner scope so that it is still in use after the document it came from is
  // destroyed.
  XmlElement kept;
  {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(folder.File("c.xml")));
    kept = doc.FirstElementByPath("KavroGames/AdId_Details");
  }
  EXPECT_EQ(kept.IntAttribute("MenuAdActive"), 1);  // the element holds the tree
  EXPECT_EQ(kept.Where(), folder.File("c.xml") + ":4");
  XmlDocument doc;
  LogCapture log;
  EXPECT_FALSE(doc.LoadFile(folder.File("missing.xml")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.xml' cannot be opened"));
}

}  // namespace
