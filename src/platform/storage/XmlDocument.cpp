/*
 * Parses XML with pugixml and hands out elements that pair a raw node pointer with shared
 * ownership of the tree it points into. LoadFile reads the file and passes its text to LoadText,
 * which builds a new tree aside and stores it only after all checks pass. Elements taken from an
 * earlier load keep the old tree and stay usable after a reload. Line numbers are worked out on
 * demand from byte offsets and a table of line starts made from the same text.
 */
#include "platform/storage/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"

namespace platform {

// Nodes belong to document, so this object must live as long as any element pointing into it.
// Source and line table are kept beside it so that such an element can still report its position.
struct XmlTree {
  pugi::xml_document document;
  std::string source;
  std::vector<size_t> lineStarts;  // byte offset of each line of the parsed text

  // 1-based line and column of a byte offset of the parsed text.
  std::pair<int, int> Position(ptrdiff_t offset) const {
    // pugixml gives a negative offset when it does not know the position; {0, 0} then stands for
    // unknown.
    if (offset < 0 || lineStarts.empty()) return {0, 0};
    // The first line start beyond the offset has an index equal to the 1-based line number. With
    // starts 0, 5, 9 and offset 6 that index is 2, so the line is 2 and the column 6 - 5 + 1 = 2.
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
    const size_t line = static_cast<size_t>(it - lineStarts.begin());
    return {static_cast<int>(line), static_cast<int>(static_cast<size_t>(offset) - lineStarts[line - 1]) + 1};
  }
};

namespace {

// A null pointer becomes an empty pugixml handle, whose queries return empty results. This is why
// most methods below need no null check.
pugi::xml_node Node(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

// Succeeds only when the number takes up the whole text; leading spaces, trailing characters and
// out-of-range values give nullopt.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

XmlElement::XmlElement(std::shared_ptr<const XmlTree> owner, pugi::xml_node_struct* element)
    : tree(std::move(owner)), node(element) {}

std::string XmlElement::name() const { return Node(node).name(); }

// empty() on a pugixml attribute tests whether it is missing, so an attribute written as a=""
// still counts as present.
bool XmlElement::HasAttribute(const std::string& name) const { return !Node(node).attribute(name.c_str()).empty(); }

std::string XmlElement::Attribute(const std::string& name) const {
  return Node(node).attribute(name.c_str()).as_string();
}

std::optional<int> XmlElement::IntAttribute(const std::string& name) const {
  const auto attribute = Node(node).attribute(name.c_str());
  if (attribute.empty()) return std::nullopt;
  return ParseWhole<int>(attribute.value());
}

std::optional<float> XmlElement::FloatAttribute(const std::string& name) const {
  const auto attribute = Node(node).attribute(name.c_str());
  if (attribute.empty()) return std::nullopt;
  const std::string_view text = attribute.value();
  // from_chars would take "inf" and "nan"; only written-out numbers count here.
  if (text.find_first_not_of("0123456789.-eE+") != std::string_view::npos) return std::nullopt;
  auto value = ParseWhole<float>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// pugixml returns the first text or CDATA child only: for <a>x<b/>y</a> the result is "x".
std::string XmlElement::text() const { return Node(node).text().as_string(); }

std::vector<XmlElement> XmlElement::Children(const std::string& name) const {
  std::vector<XmlElement> children;
  for (pugi::xml_node child = Node(node).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && (name.empty() || name == child.name())) {
      // Each child takes its own share of the tree, so it may outlive both this element and the
      // document object.
      children.push_back(XmlElement(tree, child.internal_object()));
    }
  }
  return children;
}

XmlElement XmlElement::Child(const std::string& name) const {
  for (pugi::xml_node child = Node(node).first_child(); child; child = child.next_sibling()) {
    // Unlike in Children, an empty name is no wildcard here and matches nothing.
    if (child.type() == pugi::node_element && name == child.name()) return XmlElement(tree, child.internal_object());
  }
  return {};
}

XmlElement XmlElement::FirstElementByPath(const std::string& path) const {
  if (isNull()) return {};
  const pugi::xml_node found = Node(node).first_element_by_path(path.c_str(), '/');
  // pugixml accepts ".." steps, so a path can end on the document node, which is not an element
  // and counts as not found.
  if (!found || found.type() != pugi::node_element) return {};
  return XmlElement(tree, found.internal_object());
}

int XmlElement::line() const {
  if (isNull() || !tree) return 0;
  return tree->Position(Node(node).offset_debug()).first;
}

std::string XmlElement::Where() const {
  if (!tree) return "";
  const int lineNumber = line();
  return lineNumber > 0 ? tree->source + ":" + std::to_string(lineNumber) : tree->source;
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::LoadFile(const std::string& path) {
  const FileRead file = ReadRegularFile(path, kMaxTextFileBytes);
  if (!file.ok()) {
    // Without this, a failed load would leave the previous document readable through root().
    tree.reset();
    errorText = "'" + path + "' " + file.problem;
    Log::Error("xml: " + errorText);
    return false;
  }
  return LoadText(file.text, path);
}

bool XmlDocument::LoadText(const std::string& text, const std::string& sourceName) {
  auto parsed = std::make_shared<XmlTree>();
  parsed->source = sourceName;
  parsed->lineStarts = LineStarts(text);
  // load_buffer parses a private copy, so text need not outlive this call.
  const pugi::xml_parse_result result = parsed->document.load_buffer(text.data(), text.size());
  if (!result) {
    // The tree keeps what came before the fault: drop it so no half document is read.
    tree.reset();
    // The position comes from parsed, because the member tree was just released.
    const auto [line, column] = parsed->Position(result.offset);
    errorText = sourceName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + result.description();
    Log::Error("xml: " + errorText);
    return false;
  }
  // pugixml takes a second top-level element quietly; XML allows only one.
  int roots = 0;
  for (pugi::xml_node child : parsed->document.children()) {
    // Only elements count, so other top-level nodes do not make a document fail. The loop stops at
    // the second element, whose line goes into the message.
    if (child.type() == pugi::node_element && ++roots == 2) {
      tree.reset();
      errorText = sourceName + ":" + std::to_string(parsed->Position(child.offset_debug()).first) +
                  ": more than one root element";
      Log::Error("xml: " + errorText);
      return false;
    }
  }
  // The earlier tree is released here unless elements still share it.
  tree = std::move(parsed);
  errorText.clear();
  return true;
}

XmlElement XmlDocument::root() const {
  if (!tree) return {};
  const pugi::xml_node root = tree->document.document_element();
  return root ? XmlElement(tree, root.internal_object()) : XmlElement();
}

XmlElement XmlDocument::FirstElementByPath(const std::string& path) const {
  if (!tree) return {};
  // The search starts at the document node above the root, so the first step has to name the root
  // element.
  const pugi::xml_node found = tree->document.first_element_by_path(path.c_str(), '/');
  if (!found || found.type() != pugi::node_element) return {};
  return XmlElement(tree, found.internal_object());
}

}  // namespace platform
