/*
 * Parses a Windows version resource into VersionInfo. ReadNode walks the nested, length-prefixed
 * nodes recursively into a tree, and Parse checks the root, copies the fixed file information and
 * flattens the StringFileInfo tables and the VarFileInfo Translation pairs. Each node's span is
 * cut to its own length before its children are read, so an inconsistent length fails the whole
 * parse instead of reading into a sibling. Value then looks up the parsed strings.
 */
#include "VersionInfo.h"

#include <algorithm>

#include "ByteReader.h"
#include "Codepage1252.h"

namespace fw {

namespace {

// Thirteen 32-bit fields of 4 bytes each: 52 bytes in all.
constexpr std::size_t kFixedInfoSize = 52;
// Bounds the recursion; the root is depth 0, so nine levels are accepted.
constexpr int kMaxDepth = 8;

// One node of the version resource: wLength, wValueLength, wType, the key,
// padding, the value, padding, then child nodes up to wLength. The value length
// counts bytes in binary nodes (type 0) and characters in text nodes (type 1).
struct Node {
  std::u16string key;
  bool text = false;
  std::span<const std::byte> value;
  std::vector<Node> children;
};

std::optional<Node> ReadNode(std::span<const std::byte> bytes, std::size_t offset, int depth) {
  ByteReader header(bytes, offset);
  const auto length = header.U16();
  const auto valueLength = header.U16();
  const auto type = header.U16();
  // A length under 6 cannot hold the node's own three header fields. A length reaching past the
  // end of the bytes fails here, before any subspan is made.
  if (!length || !valueLength || !type || depth > kMaxDepth || *length < 6 || *length > bytes.size() - offset) {
    return std::nullopt;
  }
  // From here on the node cannot reach beyond its own length.
  const auto nodeBytes = bytes.subspan(0, offset + *length);
  ByteReader reader(nodeBytes, header.Offset());
  Node node;
  node.text = *type == 1;
  const auto key = reader.Utf16z();
  if (!key) {
    return std::nullopt;
  }
  node.key = *key;
  reader.Align(4);
  // A text valueLength of 6 means 12 bytes.
  const std::size_t valueBytes = node.text ? std::size_t{*valueLength} * 2 : *valueLength;
  // Compilers disagree on whether a text value's length counts its
  // terminator; whatever part of it lies inside the node is taken.
  const auto value = node.text ? reader.Bytes(std::min(valueBytes, reader.Remaining())) : reader.Bytes(valueBytes);
  if (!value) {
    return std::nullopt;
  }
  node.value = *value;
  reader.Align(4);
  while (!reader.AtEnd()) {
    auto child = ReadNode(nodeBytes, reader.Offset(), depth + 1);
    if (!child) {
      return std::nullopt;
    }
    // The child's own wLength, read little-endian from the two bytes ReadNode just accepted,
    // advances past the child. ReadNode requires it to be at least 6, so the loop always moves
    // forward.
    const std::size_t childLength = std::to_integer<std::size_t>(nodeBytes[reader.Offset()]) |
                                    (std::to_integer<std::size_t>(nodeBytes[reader.Offset() + 1]) << 8);
    reader.Skip(childLength);
    reader.Align(4);
    node.children.push_back(std::move(*child));
  }
  return node;
}

std::string TextValue(std::span<const std::byte> value) {
  ByteReader reader(value);
  std::u16string text;
  // Stops at the first zero unit or when the reader yields no further unit.
  while (const auto c = reader.U16()) {
    if (*c == 0) {
      break;
    }
    text.push_back(static_cast<char16_t>(*c));
  }
  return Codepage1252::FromUtf16(text);
}

}  // namespace

std::optional<std::string> VersionInfo::Value(std::string_view block, std::string_view key) const {
  // Blocks and keys are searched in file order, so with duplicates the first match wins.
  for (const StringBlock& table : stringBlocks) {
    if (table.name != block) {
      continue;
    }
    for (const auto& [k, v] : table.strings) {
      if (k == key) {
        return v;
      }
    }
  }
  return std::nullopt;
}

std::optional<VersionInfo> VersionInfo::Parse(std::span<const std::byte> bytes) {
  const auto root = ReadNode(bytes, 0, 0);
  // The root must carry the VS_VERSION_INFO key and at least the 52 bytes of fixed information.
  if (!root || root->key != u"VS_VERSION_INFO" || root->value.size() < kFixedInfoSize) {
    return std::nullopt;
  }
  VersionInfo info;
  ByteReader fixed(root->value);
  std::uint32_t* const fields[] = {
      &info.signature,        &info.structVersion, &info.fileVersionMS, &info.fileVersionLS, &info.productVersionMS,
      &info.productVersionLS, &info.fileFlagsMask, &info.fileFlags,     &info.fileOS,        &info.fileType,
      &info.fileSubtype,      &info.fileDateMS,    &info.fileDateLS,
  };
  for (std::uint32_t* field : fields) {
    *field = *fixed.U32();  // the size was checked above
  }
  // Fields are read in struct order, and the signature is the first of them.
  if (info.signature != kSignature) {
    return std::nullopt;
  }
  // Children with any other key are skipped.
  for (const Node& child : root->children) {
    if (child.key == u"StringFileInfo") {
      // Each child of StringFileInfo is one block, and each of that block's children is one key
      // and its value; deeper nodes are ignored.
      for (const Node& table : child.children) {
        StringBlock block;
        block.name = Codepage1252::FromUtf16(table.key);
        for (const Node& entry : table.children) {
          block.strings.emplace_back(Codepage1252::FromUtf16(entry.key), TextValue(entry.value));
        }
        info.stringBlocks.push_back(std::move(block));
      }
    } else if (child.key == u"VarFileInfo") {
      for (const Node& var : child.children) {
        if (var.key != u"Translation") {
          continue;
        }
        ByteReader pairs(var.value);
        // Trailing bytes too few for a full pair are ignored.
        while (pairs.Remaining() >= 4) {
          const auto language = pairs.U16();
          const auto codePage = pairs.U16();
          info.translations.emplace_back(*language, *codePage);
        }
      }
    }
  }
  return info;
}

}  // namespace fw
