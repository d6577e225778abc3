// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looks a disc's titles up in every source at once, on the Qt event loop, without ever making
// anyone wait: the disc's own CD-Text, local CDDB folders and our cache right away, then gnudb
// (the CDDB protocol over HTTP, level 6, UTF-8) and MusicBrainz's web service. Every network
// answer is kept in the cache, so a disc looked up once is found again offline. A lookup has a
// time limit and can be cancelled.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "metadata/CoverArtArchive.h"
#include "metadata/DiscIds.h"
#include "metadata/DiscTitles.h"
#include "metadata/LookupSettings.h"
#include "platform/http/HttpClient.h"

namespace tuvo::metadata {

// What the program tells the databases it is, as MusicBrainz asks of every client.
inline constexpr const char* kLookupUserAgent = "Tuvo32/2.08 ( tuvo32@localhost )";

struct LookupResult {
  std::vector<DiscTitles> candidates;  // the disc's own first, then the folders, then the net
  std::vector<std::string> problems;   // a source that failed, and why, one line each
};

class TitleLookup {
 public:
  // Asks over the program's client, which the lookup does not own; a picture from the archive
  // is kept only when decodes says it decodes (see CoverArtArchive).
  explicit TitleLookup(tuvo::http::HttpClient& http,
                       CoverArtArchive::PictureCheck decodes = nullptr);
  ~TitleLookup();
  TitleLookup(const TitleLookup&) = delete;
  TitleLookup& operator=(const TitleLookup&) = delete;

  using Done = std::function<void(const LookupResult&)>;
  // Calls off the lookup under way, if any, and starts one with the settings of the moment.
  // fromDisc: what the disc itself carries (CD-Text). done is called once, from the event loop.
  void start(LookupSettings settings, const DiscIds& ids, std::vector<DiscTitles> fromDisc,
             Done done);
  void cancel();
  bool running() const { return pending_ > 0; }
  // The front cover of a release titles came from (DiscTitles::musicBrainzRelease), from the
  // Cover Art Archive, kept in the cache under the disc's key: done(path, problem) once, from the
  // event loop.
  void fetchFrontCover(const LookupSettings& settings, const std::string& release,
                       const std::string& discKey, CoverArtArchive::Done done);

 private:
  void askGnudb();
  void readGnudb(const std::string& category, const std::string& discId, int place);
  void askMusicBrainz();
  void askMusicBrainzNow(const std::string& url, bool byToc);
  void askMusicBrainzLater(const std::string& url, bool byToc, std::chrono::milliseconds wait);
  // A request that counts towards the lookup's end.
  void get(const std::string& url, std::size_t maxBytes,
           std::function<void(const tuvo::http::HttpAnswer&)> answered);
  std::string gnudbUrl(const std::string& command) const;
  void finishOne();

  LookupSettings settings_;
  tuvo::http::HttpClient& http_;
  CoverArtArchive archive_;
  DiscIds ids_;
  LookupResult result_;
  // What the databases answered, each with its place: gnudb's entries in the order of its
  // matches, then MusicBrainz's, whatever order the answers came in.
  std::vector<std::pair<int, DiscTitles>> fromNetwork_;
  Done done_;
  int pending_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::steady_clock::time_point lastMusicBrainzRequest_{};
  int musicBrainzRetries_ = 0;  // answers of a busy server waited out in this lookup
  int generation_ = 0;          // a new lookup or a cancel makes what was scheduled void
};

}  // namespace tuvo::metadata
