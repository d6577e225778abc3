// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Titles from the disc itself: CD-Text packs, a cue sheet's lines, libcdio's blocks.
#include "metadata/CdText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "metadata/TextCodes.h"
#include "platform/files/OutsideFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/SheetText.h"

namespace tuvo::metadata {
namespace {

// A pack is 4 header bytes (type, track, sequence, block and position), 12 bytes of text or size
// info, then a 2-byte check sum, high byte first.
constexpr std::size_t kPackSize = 18;
constexpr std::uint8_t kTitle = 0x80, kPerformer = 0x81, kSizeInfo = 0x8F;
enum CharacterCode : std::uint8_t { kLatin1 = 0x00, kAscii = 0x01, kMsJis = 0x80 };

// 0xA0 to 0xDF are left out because code page 932 uses that range for single-byte half-width
// katakana.
bool isShiftJisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// A code without a name here still gets a distinct label, so 0x0B becomes "language 11".
std::string languageName(std::uint8_t code) {
  switch (code) {
    case 0x09:
      return "English";
    case 0x69:
      return "日本語";
    case 0x08:
      return "Deutsch";
    case 0x0F:
      return "Français";
    case 0x0A:
      return "Español";
    case 0x15:
      return "Italiano";
    case 0x75:
      return "中文";
    case 0x65:
      return "한국어";
    default:
      return "language " + std::to_string(code);
  }
}

// What the packs of one language block add up to. A block without complete size info keeps these
// defaults: its text is read as Latin-1, labelled "language 0" and not cut at a last track.
struct Block {
  std::uint8_t characterCode = kLatin1;
  std::uint8_t language = 0;
  bool hasSizeInfo = false;
  std::uint8_t firstTrack = 1, lastTrack = 1;
  std::map<std::uint8_t, std::pair<std::uint8_t, std::string>> text;  // type: first track, bytes
  std::vector<std::uint8_t> sizeInfo;
};

// The strings of one pack type, one per track from the first, in the block's code.
std::vector<std::string> splitStrings(const std::string& bytes, bool doubleByte, bool shiftJis) {
  std::vector<std::string> strings;
  std::string current;
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) {
      strings.push_back(current);
      current.clear();
      // A double-byte string ends in two NULs, and both are skipped together. Stepping over just
      // one would read the second as an extra empty string and shift every later title by a track.
      i += doubleByte && i + 1 < bytes.size() && bytes[i + 1] == 0 ? 2 : 1;
      continue;
    }
    if (shiftJis && isShiftJisLead(c) && i + 1 < bytes.size()) {
      // Both bytes go in at once, so a second byte that lies in the lead range is not mistaken for
      // the start of another pair.
      current.append(bytes, i, 2);
      i += 2;
      continue;
    }
    current += char(c);
    ++i;
  }
  // Text that runs to the end of the bytes without a NUL still counts as a string.
  if (!current.empty()) strings.push_back(current);
  // A TAB alone means "the same as the track before".
  for (std::size_t s = 1; s < strings.size(); ++s) {
    // Going forward lets a run of TABs carry one text along: "A", TAB, TAB becomes "A" three
    // times.
    if (strings[s] == "\t" || strings[s] == "\t\t") strings[s] = strings[s - 1];
  }
  return strings;
}

std::string decoded(const std::string& bytes, std::uint8_t characterCode) {
  if (characterCode == kMsJis) return tuvo::text::toUtf8(bytes);
  return latin1ToUtf8(bytes);
}

// Index 0 is the disc itself and track n lies at n - 1. A list grows as needed, so putting track 3
// first leaves empty places for tracks 1 and 2. A later text for the same place replaces the
// earlier one.
void put(DiscTitles& titles, std::uint8_t type, std::size_t index, const std::string& text) {
  if (index == 0) {
    (type == kTitle ? titles.title : titles.artist) = text;
    return;
  }
  auto& list = type == kTitle ? titles.trackTitles : titles.trackPerformers;
  if (list.size() < index) list.resize(index);
  list[index - 1] = text;
}

// The whole file, or nothing for one that is not a regular file or is beyond all reason.
std::string readFile(const std::string& path, std::size_t maxBytes) {
  // The reason for a failed read is dropped here; callers get the same empty string as from an
  // empty file.
  return tuvo::files::readWholeFile(path, maxBytes).valueOrNothing().value_or(std::string());
}

}  // namespace

// Places holding empty strings don't count, so lists that were merely resized still leave the
// titles empty.
bool DiscTitles::empty() const {
  if (!title.empty() || !artist.empty()) return false;
  for (const auto& list : {trackTitles, trackPerformers}) {
    for (const std::string& text : list) {
      if (!text.empty()) return false;
    }
  }
  return true;
}

// Reads 16 bytes from pack. The result is inverted, so 16 zero bytes give 0xFFFF, and a pack of 18
// zeros fails the check instead of passing as data.
std::uint16_t cdTextPackCrc(const std::uint8_t* pack) {
  std::uint16_t crc = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    crc ^= std::uint16_t(pack[i] << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = crc & 0x8000 ? std::uint16_t(crc << 1 ^ 0x1021) : std::uint16_t(crc << 1);
  }
  return std::uint16_t(~crc);
}

std::vector<DiscTitles> cdTextFromPacks(const std::vector<std::uint8_t>& packs) {
  // Whole packs leave no remainder, so a remainder of 4 reveals the header: 4 + 2 * 18 = 40, and
  // 40 % 18 is 4.
  std::size_t start = packs.size() % kPackSize == 4 ? 4 : 0;
  std::map<int, Block> blocks;
  for (std::size_t at = start; at + kPackSize <= packs.size(); at += kPackSize) {
    const std::uint8_t* pack = &packs[at];
    if (cdTextPackCrc(pack) != std::uint16_t(pack[16] << 8 | pack[17])) continue;
    std::uint8_t type = pack[0];
    // The block number is in bits 4 to 6: a byte of 0x23 belongs to block 2. The map later yields
    // the blocks in this order.
    int blockNumber = pack[3] >> 4 & 0x7;
    Block& block = blocks[blockNumber];
    if (type == kSizeInfo) {
      block.sizeInfo.insert(block.sizeInfo.end(), pack + 4, pack + 16);
      continue;
    }
    if (type != kTitle && type != kPerformer) continue;
    auto& [firstTrack, bytes] = block.text[type];
    // Only the first pack of a type sets the track. Strings run on across packs, and later tracks
    // are counted from there by their NULs.
    if (bytes.empty()) firstTrack = pack[1] & 0x7F;
    bytes.append(reinterpret_cast<const char*>(pack + 4), 12);
  }
  std::vector<DiscTitles> result;
  for (auto& [number, block] : blocks) {
    // Three size-info packs of 12 bytes make 36. The languages start at byte 28, one per block, so
    // block 7 reads byte 35, the last one needed.
    if (block.sizeInfo.size() >= 36) {
      block.characterCode = block.sizeInfo[0];
      block.lastTrack = block.sizeInfo[2];
      block.hasSizeInfo = true;
      block.language = block.sizeInfo[28 + std::size_t(number)];
    }
    const bool shiftJis = block.characterCode == kMsJis;
    DiscTitles titles;
    titles.source = "CD-Text (" + languageName(block.language) + ")";
    for (const auto& [type, text] : block.text) {
      const auto& [firstTrack, bytes] = text;
      std::vector<std::string> strings = splitStrings(bytes, shiftJis, shiftJis);
      // The packs are padded with NULs: nothing beyond the disc's last track, nor empty ends.
      if (block.hasSizeInfo && firstTrack <= block.lastTrack) {
        // With first track 0 and last track 10, at most 11 strings stay: the disc's own and ten
        // tracks. The minimum keeps resize from adding any.
        strings.resize(std::min<std::size_t>(strings.size(), block.lastTrack - firstTrack + 1u));
      }
      while (!strings.empty() && strings.back().empty()) strings.pop_back();
      for (std::size_t s = 0; s < strings.size(); ++s) {
        put(titles, type, firstTrack + s, decoded(strings[s], block.characterCode));
      }
    }
    if (!titles.empty()) result.push_back(std::move(titles));
  }
  return result;
}

// Differs from 0, which stands for the lines before the first TRACK and so for the disc itself.
constexpr std::size_t kNoTrack = std::size_t(-1);

std::vector<DiscTitles> cdTextFromSheet(const std::string& sheetPath) {
  std::vector<DiscTitles> result;
  std::string sheet = tuvo::text::sheetText(readFile(sheetPath, tuvo::files::kMostSheetBytes));
  // The sheet's own lines are read here, not through libcue: its CD-Text call shares a name
  // with libcdio's, and in one program the two cannot both be called.
  const bool utf8 = isValidUtf8(sheet);  // else code page 932, as Japanese sheets are written
  auto text = [&](const std::string& raw) { return utf8 ? raw : tuvo::text::toUtf8(raw); };
  DiscTitles titles;
  titles.source = "CD-Text (cue sheet)";
  std::string packsFile;
  std::size_t track = 0;
  std::istringstream lines(sheet);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos) continue;
    std::size_t space = line.find_first_of(" \t", at);
    if (space == std::string::npos) continue;
    std::string keyword = line.substr(at, space - at);
    // The cast matters: toupper is undefined for negative values, which a plain char above 0x7F
    // can be.
    for (char& c : keyword) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::size_t valueStart = line.find_first_not_of(" \t", space);
    if (valueStart == std::string::npos) continue;  // a keyword with nothing after it
    std::string value = line.substr(valueStart);
    // A quoted value ends at the next quote, or at the line's end if there is none. An unquoted
    // one keeps the whole rest of the line.
    if (value.size() >= 2 && value.front() == '"') {
      value = value.substr(
          1, value.find('"', 1) == std::string::npos ? std::string::npos : value.find('"', 1) - 1);
    }
    if (keyword == "TRACK") {
      // A disc has tracks 1 to 99; a sheet naming another has nothing to say about them.
      int number = std::atoi(value.c_str());
      // atoi stops at the first non-digit, so "01 AUDIO" gives 1; a value without a leading number
      // gives 0 and is refused.
      track = number >= 1 && number <= 99 ? std::size_t(number) : kNoTrack;
    } else if (track == kNoTrack) {
      // Skips everything under a refused TRACK until the next one, so its titles don't land on the
      // track before.
      continue;
    } else if (keyword == "CDTEXTFILE") {
      packsFile = value;
    } else if (keyword == "TITLE" || keyword == "PERFORMER") {
      put(titles, keyword == "TITLE" ? kTitle : kPerformer, track, text(value));
    }
  }
  if (!packsFile.empty()) {
    // A relative name is looked up beside the sheet, not in the working directory.
    const std::filesystem::path folder = std::filesystem::absolute(sheetPath).parent_path();
    std::string bytes = readFile((folder / packsFile).string(), tuvo::files::kMostCdTextFileBytes);
    result = cdTextFromPacks(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  // Every track has a place, known or not.
  titles.trackTitles.resize(std::max(titles.trackTitles.size(), titles.trackPerformers.size()));
  // Both lists end at the longer length: three titles and one performer become three of each.
  titles.trackPerformers.resize(titles.trackTitles.size());
  if (!titles.empty()) result.push_back(std::move(titles));
  return result;
}

// The sources are appended one after another without merging, so a disc can yield several entries
// for the same language.
std::vector<DiscTitles> cdTextOf(const tuvo::audio::DiscSnapshot& disc) {
  std::vector<DiscTitles> found;
  if (!disc.cdTextPacks.empty()) found = cdTextFromPacks(disc.cdTextPacks);
  if (!disc.sheet.empty() && std::filesystem::path(disc.sheet).extension() != ".toc") {
    auto fromSheet = cdTextFromSheet(disc.sheet);
    found.insert(found.end(), fromSheet.begin(), fromSheet.end());
  }
  for (const tuvo::audio::CdTextBlock& block : disc.cdTextBlocks) {
    // The values are matched to the members of DiscTitles by position, so their order must follow
    // its declaration.
    DiscTitles titles{"CD-Text (" + block.language + ")",
                      block.title,
                      block.performer,
                      block.trackTitles,
                      block.trackPerformers,
                      {}};
    if (!titles.empty()) found.push_back(std::move(titles));
  }
  return found;
}

}  // namespace tuvo::metadata
