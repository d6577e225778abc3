// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// xmcd entries, the format of CDDB folders and gnudb: read and written.
#include "metadata/Xmcd.h"

#include <map>
#include <sstream>

#include "metadata/TextCodes.h"

namespace tuvo::metadata {
namespace {

// xmcd escapes: \n, \t and \\ in values.
std::string unescaped(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Taking the next character along with the backslash keeps an escaped backslash followed by
    // "n" from being read as a newline. An unknown escape loses its backslash, and a lone one at
    // the end stays.
    if (value[i] == '\\' && i + 1 < value.size()) {
      char next = value[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += value[i];
    }
  }
  return out;
}

// A raw newline would end the KEY=value line early, so it is written as an escape; carriage
// returns are dropped.
std::string escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace

DiscTitles titlesFromXmcd(const std::string& raw, const std::string& source) {
  // The entry is judged as a whole: a single invalid byte has all of it read as Latin-1.
  const std::string text = isValidUtf8(raw) ? raw : latin1ToUtf8(raw);
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // A key that comes again continues its value, so the pieces are joined here and unescaped only
    // afterwards, as an escape may be split between two lines.
    values[line.substr(0, equals)] += line.substr(equals + 1);
  }
  DiscTitles titles;
  titles.source = source;
  std::string discTitle = unescaped(values["DTITLE"]);
  // The first " / " divides: "A / B / C" is artist "A" and title "B / C".
  std::size_t slash = discTitle.find(" / ");
  if (slash == std::string::npos) {
    titles.title = discTitle;
  } else {
    titles.artist = discTitle.substr(0, slash);
    titles.title = discTitle.substr(slash + 3);
  }
  // Keys count from 0, so TTITLE0 is track 1, and the first number missing ends the list.
  for (int track = 0;; ++track) {
    auto found = values.find("TTITLE" + std::to_string(track));
    if (found == values.end()) break;
    std::string title = unescaped(found->second);
    // Compilations write "Artist / Title" per track.
    std::size_t split = title.find(" / ");
    if (split != std::string::npos && titles.artist == "Various") {
      // Grows only up to a track that names a performer, with empty names for those before it, so
      // it may be shorter than trackTitles.
      titles.trackPerformers.resize(std::size_t(track) + 1);
      titles.trackPerformers[std::size_t(track)] = title.substr(0, split);
      title = title.substr(split + 3);
    }
    titles.trackTitles.push_back(title);
  }
  return titles;
}

// The query is read in order: "2 150 15000 400" is two tracks, their offsets and 400 seconds. An
// empty one gives no offsets and a length of 0.
std::string xmcdOf(const DiscTitles& titles, const std::string& freedbId,
                   const std::string& cddbQuery) {
  std::ostringstream out;
  out << "# xmcd\n#\n# Track frame offsets:\n";
  std::istringstream query(cddbQuery);
  int count = 0;
  query >> count;
  for (int i = 0; i < count; ++i) {
    long offset = 0;
    query >> offset;
    out << "#\t" << offset << "\n";
  }
  long seconds = 0;
  query >> seconds;
  out << "#\n# Disc length: " << seconds << " seconds\n#\n# Source: " << titles.source << "\n#\n";
  out << "DISCID=" << freedbId << "\n";
  out << "DTITLE="
      << escaped(titles.artist.empty() ? titles.title : titles.artist + " / " + titles.title)
      << "\n";
  for (std::size_t t = 0; t < titles.trackTitles.size(); ++t) {
    std::string title = titles.trackTitles[t];
    // A performer is written only where it differs from the disc's artist.
    if (t < titles.trackPerformers.size() && !titles.trackPerformers[t].empty() &&
        titles.trackPerformers[t] != titles.artist) {
      title = titles.trackPerformers[t] + " / " + title;
    }
    out << "TTITLE" << t << "=" << escaped(title) << "\n";
  }
  out << "EXTD=\n";
  for (std::size_t t = 0; t < titles.trackTitles.size(); ++t) out << "EXTT" << t << "=\n";
  out << "PLAYORDER=\n";
  return out.str();
}

}  // namespace tuvo::metadata
