#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace platform {

struct XmlTree;

// One element of a loaded XmlDocument, or a null element. Every call is safe on a null element
// (empty strings, nullopt, no children), so lookups chain without checks. An element keeps its
// document's tree alive.
class XmlElement {
 public:
  XmlElement() = default;

  bool isNull() const { return node == nullptr; }
  std::string name() const;
  bool HasAttribute(const std::string& name) const;
  // The attribute's text, "" when it is missing.
  std::string Attribute(const std::string& name) const;
  // Whole-text numbers: an optional '-', decimal digits and, for floats, an optional fraction and
  // exponent. Anything else ("12abc", " 3", "0x1F", "+1", "", a value out of range, inf, nan) and a
  // missing attribute give nullopt.
  std::optional<int> IntAttribute(const std::string& name) const;
  std::optional<float> FloatAttribute(const std::string& name) const;
  // The element's own text ("" when it has none).
  std::string text() const;
  // Element children in document order, only those called name unless name is "".
  std::vector<XmlElement> Children(const std::string& name = "") const;
  // The first element child called name (null when none).
  XmlElement Child(const std::string& name) const;
  // The first element along a '/'-separated path of element names, below this one.
  XmlElement FirstElementByPath(const std::string& path) const;
  // "source:line" of the element, for messages about bad data ("levels/03.xml:42").
  std::string Where() const;
  int line() const;  // 1-based; 0 when unknown

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<const XmlTree> tree, pugi::xml_node_struct* node);

  std::shared_ptr<const XmlTree> tree;
  pugi::xml_node_struct* node = nullptr;
};

// An XML document read from a file or from text. A document that is not well-formed is rejected
// whole: Load* return false, error() names the source, line, column and problem (also logged),
// and root() is null. Nothing half-parsed is ever readable.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();

  // A path that is not a regular file of at most 16 MiB is refused unread (error() names it).
  [[nodiscard]] bool LoadFile(const std::string& path);
  // sourceName is used in error() and Where() ("configuration", a URL, a file name).
  [[nodiscard]] bool LoadText(const std::string& text, const std::string& sourceName = "text");
  const std::string& error() const { return errorText; }

  // The document (root) element.
  XmlElement root() const;
  // The first element along a '/'-separated path from the top, root name included:
  // FirstElementByPath("KavroGames/MenuAd").
  XmlElement FirstElementByPath(const std::string& path) const;

 private:
  std::shared_ptr<XmlTree> tree;
  std::string errorText;
};

}  // namespace platform
