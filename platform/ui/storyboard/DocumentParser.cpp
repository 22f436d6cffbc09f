/*
 * Turns storyboard and nib bytes into documents. parseDocument first has openDocument check the
 * bytes and the XML shell. It then hands each child element of the root to a per-format reader
 * function through one shared ElementReader, and finally runs the ReferenceResolver over the whole
 * document. The first failure of any step is returned at once as the result, so a document is
 * produced only when every check passed.
 */
#include "platform/ui/storyboard/DocumentParser.h"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/foundation/TextFile.h"
#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/ElementReader.h"
#include "platform/ui/storyboard/ReferenceResolver.h"
#include "platform/ui/storyboard/XmlReferences.h"

namespace platform::ui::storyboard {

namespace {
using Code = DocumentErrorCode;
using Failure = std::optional<foundation::Error>;

// Walks the tree in document order without recursion. It takes the first child; failing that, the
// next sibling of the node or of its nearest ancestor that has one; failing that, a null node,
// which ends the walk.
pugi::xml_node nextInDocumentOrder(pugi::xml_node node) {
  if (const auto child = node.first_child())
    return child;
  while (node && !node.next_sibling())
    node = node.parent();
  return node ? node.next_sibling() : pugi::xml_node();
}

// pugixml keeps a reference it cannot resolve as literal text; reading the bytes once more
// without replacing escapes shows each attribute value as written.
Failure checkReferences(std::string_view bytes, const ElementReader& reader) {
  // Without an ampersand there are no references to check.
  if (bytes.find('&') == std::string_view::npos)
    return std::nullopt;
  pugi::xml_document raw;
  // Escapes are off so references stay as written in each value, and doctype parsing matches the
  // first reading.
  const unsigned options = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_escapes;
  if (!raw.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8))
    return std::nullopt;  // refused by the first reading already
  for (auto node = raw.first_child(); node; node = nextInDocumentOrder(node)) {
    for (const auto attribute : node.attributes()) {
      if (const auto unknown = firstUnknownReference(attribute.value())) {
        return reader.error(Code::malformed, node,
                            "unknown reference \"" + *unknown + "\" in \"" + attribute.name() +
                                "\" on <" + node.name() + ">");
      }
    }
  }
  return std::nullopt;
}

// Parses the bytes into the document and hands back its one root element, which must carry the
// expected name, no attributes and no text.
Failure openDocument(std::string_view bytes, std::string_view fileName, const char* rootName,
                     ElementReader& reader, pugi::xml_document& document, pugi::xml_node& root) {
  // Order matters: the size and UTF-8 checks run before pugixml sees the bytes. The reference scan
  // runs only after the tree is known to have one root and no doctype.
  if (bytes.size() > maximumDocumentSize) {
    return documentError(Code::tooLarge, fileName, 0,
                         "file of " + std::to_string(bytes.size()) + " bytes is larger than " +
                             std::to_string(maximumDocumentSize));
  }
  if (!foundation::isValidUTF8(bytes))
    return documentError(Code::malformed, fileName, 0, "file is not valid UTF-8");
  const auto parsed = document.load_buffer(
      bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (parsed.status == pugi::status_no_document_element) {
    // A file of nothing but spaces, tabs and line breaks counts as empty.
    const bool blank = bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
    return documentError(Code::malformed, fileName, 0, blank ? "empty file" : "no root element");
  }
  if (!parsed) {
    // parsed.offset is a byte offset, which the reader turns into a line.
    return documentError(Code::malformed, fileName, reader.lineAtOffset(parsed.offset),
                         std::string("malformed XML: ") + parsed.description());
  }
  int elements = 0;
  // Comments and processing instructions beside the root are let through; text and doctypes fail.
  for (const auto child : document.children()) {
    if (child.type() == pugi::node_element) {
      root = child;
      ++elements;
    } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      return documentError(Code::malformed, fileName, 0, "text outside the root element");
    } else if (child.type() == pugi::node_doctype) {
      // Entity declarations have no use here; refusing them keeps expansion out of reach.
      return documentError(Code::malformed, fileName, reader.lineAtOffset(child.offset_debug()),
                           "document type declarations are not allowed");
    }
  }
  // Zero roots were already caught by the no-document-element status, so only counts above one
  // reach this message.
  if (elements != 1)
    return documentError(Code::malformed, fileName, 0, "more than one root element");
  if (auto failure = checkReferences(bytes, reader))
    return failure;
  if (std::string_view(root.name()) != rootName) {
    return documentError(
        Code::unknownElement, fileName, reader.lineAtOffset(root.offset_debug()),
        "root element is <" + std::string(root.name()) + ">, expected <" + rootName + ">");
  }
  // The empty allowed list refuses every attribute on the root, and checkElement also refuses text
  // inside it.
  return reader.checkElement(root, {});
}

// Reads every child element of the root with the reader function, then resolves references.
template <typename Document, typename ReadChild>
Result<Document> parseDocument(std::string_view bytes, std::string_view fileName,
                               const char* rootName, ReadChild readChild) {
  pugi::xml_document xml;
  pugi::xml_node root;
  ElementReader reader(bytes, fileName);
  if (auto failure = openDocument(bytes, fileName, rootName, reader, xml, root))
    return *failure;
  Document document;
  document.fileName = fileName;
  // Non-element children such as comments are skipped.
  for (const auto child : root.children()) {
    if (child.type() != pugi::node_element)
      continue;
    if (auto failure = readChild(reader, child, document))
      return *failure;
  }
  // Runs only after every child is read, so it sees the whole document at once.
  if (auto failure = ReferenceResolver(fileName).resolve(document))
    return *failure;
  return document;
}
}  // namespace

Result<StoryboardDocument> parseStoryboard(std::string_view bytes, std::string_view fileName) {
  return parseDocument<StoryboardDocument>(
      bytes, fileName, "storyboard",
      [](ElementReader& reader, pugi::xml_node child, StoryboardDocument& document) -> Failure {
        if (std::string_view(child.name()) != "scene") {
          return reader.error(
              Code::unknownElement, child,
              "unknown element <" + std::string(child.name()) + "> in <storyboard>");
        }
        // The scene is appended before it is read. On failure the error is returned in place of
        // the document, so the partly read scene goes with it.
        return reader.readScene(child, document.scenes.emplace_back());
      });
}

Result<NibDocument> parseNib(std::string_view bytes, std::string_view fileName) {
  return parseDocument<NibDocument>(
      bytes, fileName, "nib",
      [](ElementReader& reader, pugi::xml_node child, NibDocument& document) -> Failure {
        // Outlets at the top of a nib are read with no owner. Any other element must be a node
        // kind, which readTopLevelNode checks.
        if (std::string_view(child.name()) == "outlet")
          return reader.readOwnerOutlet(child, document.outlets.emplace_back());
        return reader.readTopLevelNode(child, document.objects.emplace_back());
      });
}

}  // namespace platform::ui::storyboard
