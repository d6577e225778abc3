// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary files and arbitrary writes to the INI reader and writer, and checks that a
// write is read back and leaves every other value of the file as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/PrivateProfile.h"

namespace {

std::string folder() {
  static std::string path = [] {
    std::string pattern = "/tmp/tuvo-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return path;
}

// The input is the file, then "\x01section\x01key\x01value" for the write.
std::vector<std::string_view> split(std::string_view data) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t cut = data.find('\x01');
    parts.push_back(data.substr(0, cut));
    if (cut == std::string_view::npos) break;
    data.remove_prefix(cut + 1);
  }
  while (parts.size() < 4) parts.emplace_back();
  return parts;
}

// Flushing to the disk proves nothing here and would slow every run a hundredfold.
tuvo::ini::FileOperations withoutFlushes() {
  tuvo::ini::FileOperations operations = tuvo::ini::FileOperations::system();
  operations.fsync = [](int) { return 0; };
  return operations;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::string_view> parts = split({reinterpret_cast<const char*>(bytes), size});
  std::string path = folder() + "/TUVO.DAT";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << parts[0];
  }
  const std::string section(parts[1]), key(parts[2]), value(parts[3]);
  tuvo::ini::PrivateProfile profile(withoutFlushes());
  const std::vector<std::pair<std::string, std::string>> probes = {
      {"System", "Top"}, {"System", "Left"}, {"1B252C3", "Title"}, {"1B252C3", "01"}};
  std::vector<std::string> before;
  for (const auto& [s, k] : probes) before.push_back(profile.readString(path, s, k, "\x02"));
  try {
    profile.writeString(path, section, key, value);
  } catch (const tuvo::ini::UnsafeValue&) {
    return 0;
  } catch (const tuvo::ini::WriteRefused&) {
    return 0;
  }
  tuvo::ini::PrivateProfile fresh;
  std::string back = fresh.readString(path, section, key, "\x02");
  bool sectionNameable = section.find(']') == std::string::npos && !section.empty() &&
                         section.find_first_not_of(" \t") != std::string::npos &&
                         key.find('=') == std::string::npos && !key.empty() &&
                         key.find_first_not_of(" \t") != std::string::npos && key.front() != ';' &&
                         key.front() != '#' && key.front() != '[' &&
                         key.find_first_not_of(" \t") == 0 && section.find_first_not_of(" \t") == 0;
  if (sectionNameable && back != tuvo::ini::cleanValue(value)) std::abort();
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const auto& [s, k] = probes[i];
    bool same = tuvo::ini::asciiLower(s) == tuvo::ini::asciiLower(tuvo::ini::trimBlanks(section)) &&
                tuvo::ini::asciiLower(k) == tuvo::ini::asciiLower(tuvo::ini::trimBlanks(key));
    if (!same && fresh.readString(path, s, k, "\x02") != before[i]) std::abort();
  }
  return 0;
}
