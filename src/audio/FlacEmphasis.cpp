// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a FLAC file's metadata blocks for its pre-emphasis flags.
#include "audio/FlacEmphasis.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace tuvo::audio {
namespace {

// The metadata is read up to here: pictures may come before the blocks wanted, rarely more.
constexpr std::size_t kMostMetadata = 4 * 1024 * 1024;
constexpr int kCommentBlock = 4, kCueSheetBlock = 5;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = 0; i < length; ++i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(std::uint8_t(x)) == std::toupper(std::uint8_t(y));
         });
}

void readCueSheet(std::string_view block, FlacEmphasis& found) {
  // The catalogue number (128), lead-in samples (8), the CD flag and reserved bits (259), then
  // the track count and the tracks: offset (8), number (1), ISRC (12), the type and
  // pre-emphasis bits and reserved (14), index count (1), and 12 bytes an index.
  constexpr std::size_t kTracks = 128 + 8 + 259;
  if (block.size() < kTracks + 1) return;
  found.hasCueSheet = true;
  const int tracks = std::uint8_t(block[kTracks]);
  std::size_t at = kTracks + 1;
  for (int t = 0; t < tracks; ++t) {
    if (at + 36 > block.size()) return;
    const int number = std::uint8_t(block[at + 8]);
    const std::uint8_t bits = std::uint8_t(block[at + 21]);
    const bool audio = (bits & 0x80) == 0, preEmphasis = (bits & 0x40) != 0;
    if (audio && preEmphasis) found.cueSheetTracks.insert(number);
    at += 36 + std::size_t(std::uint8_t(block[at + 35])) * 12;
  }
}

void readComments(std::string_view block, FlacEmphasis& found) {
  if (block.size() < 8) return;
  std::size_t at = 4 + std::size_t(littleEndian32(block, 0));  // past the vendor's string
  if (at + 4 > block.size()) return;
  const std::uint32_t count = littleEndian32(block, at);
  at += 4;
  for (std::uint32_t c = 0; c < count && at + 4 <= block.size(); ++c) {
    const std::size_t length = littleEndian32(block, at);
    at += 4;
    if (length > block.size() - at) return;
    const std::string_view comment = block.substr(at, length);
    at += length;
    const std::size_t equals = comment.find('=');
    if (equals == std::string_view::npos || !sameLetters(comment.substr(0, equals), "PRE_EMPHASIS"))
      continue;
    const std::string_view value = comment.substr(equals + 1);
    found.tagged = value == "1" || sameLetters(value, "yes") || sameLetters(value, "true") ||
                   sameLetters(value, "on");
  }
}

}  // namespace

FlacEmphasis flacEmphasisOf(std::string_view bytes) {
  FlacEmphasis found;
  if (bytes.substr(0, 4) != "fLaC") return found;
  for (std::size_t at = 4; at + 4 <= bytes.size();) {
    const std::uint8_t header = std::uint8_t(bytes[at]);
    const std::size_t length = bigEndian(bytes, at + 1, 3);
    at += 4;
    if (length > bytes.size() - at) break;
    const std::string_view block = bytes.substr(at, length);
    if ((header & 0x7F) == kCueSheetBlock) readCueSheet(block, found);
    if ((header & 0x7F) == kCommentBlock) readComments(block, found);
    at += length;
    if (header & 0x80) break;  // the last block
  }
  return found;
}

FlacEmphasis readFlacEmphasis(const std::string& path) {
  // Where the metadata ends, from the blocks' headers alone; then the metadata, read once.
  std::ifstream file(path, std::ios::binary);
  char header[4];
  if (!file.read(header, 4) || std::string_view(header, 4) != "fLaC") return {};
  std::size_t end = 4;
  while (end < kMostMetadata && file.seekg(std::streamoff(end)) && file.read(header, 4)) {
    end += 4 + bigEndian(std::string_view(header, 4), 1, 3);
    if (std::uint8_t(header[0]) & 0x80) break;
  }
  std::string bytes(std::min(end, kMostMetadata), '\0');
  file.clear();
  file.seekg(0);
  file.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(std::size_t(file.gcount()));
  return flacEmphasisOf(bytes);
}

}  // namespace tuvo::audio
