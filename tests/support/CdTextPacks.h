// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CD-Text packs written as a disc's lead-in holds them, for the tests that read them from a
// drive or parse them.

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/CdText.h"

namespace tuvo::testing {

// Packs of one block as a disc holds them: the texts of each type one after another, NUL after
// each (two in a double-byte block), twelve bytes a pack, then the block's size information.
class PackWriter {
 public:
  void block(int number, std::uint8_t characterCode, std::uint8_t language,
             const std::vector<std::string>& titles, const std::vector<std::string>& performers) {
    const bool doubleByte = characterCode == 0x80;
    for (std::uint8_t type : {std::uint8_t(0x80), std::uint8_t(0x81)}) {
      std::string stream;
      for (const std::string& text : type == 0x80 ? titles : performers) {
        stream += text;
        stream += std::string(doubleByte ? 2 : 1, '\0');
      }
      while (stream.size() % 12) stream += '\0';
      for (std::size_t at = 0; at < stream.size(); at += 12) {
        pack(type, 0, number, doubleByte, stream.substr(at, 12));
      }
    }
    std::string size(36, '\0');
    size[0] = char(characterCode);
    size[1] = 1;
    size[2] = char(titles.size() - 1);
    size[28 + std::size_t(number)] = char(language);
    for (int part = 0; part < 3; ++part)
      pack(0x8F, std::uint8_t(part), number, false, size.substr(std::size_t(part) * 12, 12));
  }
  void corruptLast() { packs_.back() ^= 0xFF; }
  std::vector<std::uint8_t> bytes(bool withHeader) const {
    std::vector<std::uint8_t> all;
    if (withHeader) {
      std::size_t length = packs_.size() + 2;
      for (std::uint8_t byte :
           {std::uint8_t(length >> 8), std::uint8_t(length), std::uint8_t(0), std::uint8_t(0)}) {
        all.push_back(byte);
      }
    }
    for (std::uint8_t byte : packs_) all.push_back(byte);
    return all;
  }

 private:
  void pack(std::uint8_t type, std::uint8_t track, int block, bool doubleByte,
            const std::string& text) {
    std::uint8_t pack[18] = {type, track, sequence_++,
                             std::uint8_t((doubleByte ? 0x80 : 0) | block << 4)};
    std::copy(text.begin(), text.end(), pack + 4);
    std::uint16_t crc = metadata::cdTextPackCrc(pack);
    pack[16] = std::uint8_t(crc >> 8);
    pack[17] = std::uint8_t(crc);
    packs_.insert(packs_.end(), pack, pack + 18);
  }
  std::vector<std::uint8_t> packs_;
  std::uint8_t sequence_ = 0;
};

}  // namespace tuvo::testing
