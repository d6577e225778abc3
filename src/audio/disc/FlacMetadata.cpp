// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a FLAC file's metadata blocks: its pre-emphasis flags and its front cover.
#include "audio/disc/FlacMetadata.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>

namespace tuvo::audio {
namespace {

// Walks a FLAC stream's metadata blocks and gathers what the cue sheet, comment and picture
// readers find in one FlacMetadata. The walk gets its bytes through a function, so memory and
// files share the same parsing. A wanted block within its size limit is fetched whole and handed
// to its reader; others are stepped over by their length. The readers check lengths against the
// block's size and return at one that does not fit, keeping what they found before it.
constexpr int kCommentBlock = 4, kCueSheetBlock = 5, kPictureBlock = 6;
constexpr std::size_t kMostBlock = 1024 * 1024;        // a cue sheet or the comments
constexpr std::size_t kMostPicture = 8 * 1024 * 1024;  // a front cover
// Bounds the walk when no block is marked as the last.
constexpr int kMostBlocks = 256;
constexpr std::uint32_t kFrontCover = 3;

// The caller makes sure the bytes are there. The cast to unsigned keeps a byte of 0x80 or more
// from spreading its sign over the higher bits; 00 01 02 gives 258.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = 0; i < length; ++i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

// Vorbis comments store their lengths lowest byte first, unlike the other FLAC fields read here.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

bool sameLetters(std::string_view a, std::string_view b) {
  // toupper is undefined for negative values, hence the casts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(std::uint8_t(x)) == std::toupper(std::uint8_t(y));
         });
}

void readCueSheet(std::string_view block, FlacMetadata& found) {
  // The catalogue number (128), lead-in samples (8), the CD flag and reserved bits (259), then
  // the track count and the tracks: offset (8), number (1), ISRC (12), the type and
  // pre-emphasis bits and reserved (14), index count (1), and 12 bytes an index.
  constexpr std::size_t kTracks = 128 + 8 + 259;
  if (block.size() < kTracks + 1) return;
  found.hasCueSheet = true;
  const int tracks = std::uint8_t(block[kTracks]);
  std::size_t at = kTracks + 1;
  for (int t = 0; t < tracks; ++t) {
    // A track's fixed part is 8 + 1 + 12 + 14 + 1 = 36 bytes, which puts the number at 8, the flag
    // bits at 21 and the index count at 35. With two indexes a track takes 60 bytes.
    if (at + 36 > block.size()) return;
    const int number = std::uint8_t(block[at + 8]);
    const std::uint8_t bits = std::uint8_t(block[at + 21]);
    // The top bit set means a data track, so 0x40 is flagged audio and 0xC0 is passed over.
    const bool audio = (bits & 0x80) == 0, preEmphasis = (bits & 0x40) != 0;
    if (audio && preEmphasis) found.cueSheetTracks.insert(number);
    at += 36 + std::size_t(std::uint8_t(block[at + 35])) * 12;
  }
}

void readComments(std::string_view block, FlacMetadata& found) {
  if (block.size() < 8) return;
  std::size_t at = 4 + std::size_t(littleEndian32(block, 0));  // past the vendor's string
  if (at + 4 > block.size()) return;
  const std::uint32_t count = littleEndian32(block, at);
  at += 4;
  // The count comes from the file, so the loop also stops once no further length field fits.
  for (std::uint32_t c = 0; c < count && at + 4 <= block.size(); ++c) {
    const std::size_t length = littleEndian32(block, at);
    at += 4;
    // Compared with what is left, which cannot wrap because at is within the block here.
    if (length > block.size() - at) return;
    const std::string_view comment = block.substr(at, length);
    at += length;
    const std::size_t equals = comment.find('=');
    if (equals == std::string_view::npos || !sameLetters(comment.substr(0, equals), "PRE_EMPHASIS"))
      continue;
    const std::string_view value = comment.substr(equals + 1);
    // A later tag replaces an earlier one: 1 followed by 0 leaves tagged false.
    found.tagged = value == "1" || sameLetters(value, "yes") || sameLetters(value, "true") ||
                   sameLetters(value, "on");
  }
}

// The first usable front cover is kept; a block given up on here leaves frontCover empty for a
// later one to fill.
void readPicture(std::string_view block, FlacMetadata& found) {
  // Its type, MIME type and description (each with its length), width, height, depth and
  // colours, then the data with its length; all big-endian.
  if (!found.frontCover.empty() || block.size() < 8 || bigEndian(block, 0, 4) != kFrontCover)
    return;
  std::size_t at = 4;
  const std::size_t mimeLength = bigEndian(block, at, 4);
  if (mimeLength > block.size() - at - 4) return;
  const std::string_view mime = block.substr(at + 4, mimeLength);
  at += 4 + mimeLength;
  if (at + 4 > block.size()) return;
  const std::size_t describedLength = bigEndian(block, at, 4);
  if (describedLength > block.size() - at - 4) return;
  at += 4 + describedLength + 16;
  // The 16 bytes of size and colour fields were skipped unchecked, and without this test the
  // subtraction below could wrap.
  if (at + 4 > block.size()) return;
  const std::size_t dataLength = bigEndian(block, at, 4);
  if (dataLength > block.size() - at - 4) return;
  if (!sameLetters(mime, "image/jpeg") && !sameLetters(mime, "image/png")) return;
  found.frontCover = std::string(block.substr(at + 4, dataLength));
  // Stored in lower case however the file spells it.
  found.frontCoverType = sameLetters(mime, "image/png") ? "image/png" : "image/jpeg";
}

// Walks the blocks through readAt(offset, length) -> the bytes there, or fewer at the end.
FlacMetadata walk(const std::function<std::string(std::size_t, std::size_t)>& readAt,
                  bool withPicture) {
  FlacMetadata found;
  if (readAt(0, 4) != "fLaC") return found;
  std::size_t at = 4;
  for (int blocks = 0; blocks < kMostBlocks; ++blocks) {
    const std::string header = readAt(at, 4);
    if (header.size() < 4) break;
    // The top bit of this byte marks the last block and the other seven hold the type.
    const int type = std::uint8_t(header[0]) & 0x7F;
    const std::size_t length = bigEndian(header, 1, 3);
    at += 4;
    const bool wanted =
        type == kCueSheetBlock || type == kCommentBlock || (withPicture && type == kPictureBlock);
    // Three bytes of length allow almost 16 MB. A block over its limit is skipped rather than
    // ending the walk, so later ones are still read.
    if (wanted && length <= (type == kPictureBlock ? kMostPicture : kMostBlock)) {
      const std::string block = readAt(at, length);
      if (block.size() < length) break;
      if (type == kCueSheetBlock) readCueSheet(block, found);
      if (type == kCommentBlock) readComments(block, found);
      if (type == kPictureBlock) readPicture(block, found);
    }
    at += length;
    // Tested after the block is handled, since the last one may be wanted too.
    if (std::uint8_t(header[0]) & 0x80) break;  // the last block
  }
  return found;
}

}  // namespace

FlacMetadata flacMetadataOf(std::string_view bytes, bool withPicture) {
  return walk(
      [bytes](std::size_t at, std::size_t length) {
        // A skipped block's length can carry the offset past the end, where substr would throw;
        // nearer the end it returns fewer bytes.
        return at >= bytes.size() ? std::string() : std::string(bytes.substr(at, length));
      },
      withPicture);
}

FlacMetadata readFlacMetadata(const std::string& path, bool withPicture) {
  std::ifstream file(path, std::ios::binary);
  return walk(
      [&file](std::size_t at, std::size_t length) {
        std::string bytes(length, '\0');
        // A read that hit the end leaves the stream failed, and seeking would then fail too.
        file.clear();
        // A file that did not open fails here, so the signature does not match and the result
        // stays empty.
        if (!file.seekg(std::streamoff(at))) return std::string();
        file.read(bytes.data(), std::streamsize(length));
        // Cut to what was really read, since walk recognises the end of the data by a short
        // result.
        bytes.resize(std::size_t(file.gcount()));
        return bytes;
      },
      withPicture);
}

}  // namespace tuvo::audio
