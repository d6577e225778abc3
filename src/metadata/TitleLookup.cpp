// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Looking a disc's titles up in every source in turn, with deadlines.
#include "metadata/TitleLookup.h"

#include <algorithm>

#include "metadata/CddbFolders.h"
#include "metadata/CoverArt.h"
#include "metadata/GnudbReply.h"
#include "metadata/MusicBrainzAnswer.h"
#include "metadata/ServerText.h"
#include "metadata/Xmcd.h"

namespace tuvo::metadata {
namespace {

constexpr int kMostEntriesRead = 5;
// Far above real answers: a gnudb reply is a few KB, MusicBrainz's for a release of two CDs
// found in four releases some 450 KB.
constexpr std::size_t kMostGnudbBytes = std::size_t(1) << 20;
constexpr std::size_t kMostMusicBrainzBytes = std::size_t(8) << 20;

std::string plusJoined(const std::string& spaced) {
  std::string joined = spaced;
  for (char& c : joined) {
    if (c == ' ') c = '+';
  }
  return joined;
}

}  // namespace

TitleLookup::TitleLookup(tuvo::http::HttpClient& http, CoverArtArchive::PictureCheck decodes)
    : http_(http), archive_(http, std::move(decodes)) {}

void TitleLookup::fetchFrontCover(const LookupSettings& settings, const std::string& release,
                                  const std::string& discKey, CoverArtArchive::Done done) {
  archive_.fetch(settings.coverArtUrl, release, discKey, coverCacheFolder(), std::move(done));
}

TitleLookup::~TitleLookup() {
  done_ = nullptr;
  cancel();
}

void TitleLookup::start(LookupSettings settings, const DiscIds& ids,
                        std::vector<DiscTitles> fromDisc, Done done) {
  cancel();
  settings_ = std::move(settings);
  ids_ = ids;
  done_ = std::move(done);
  result_ = {};
  fromNetwork_.clear();
  result_.candidates = std::move(fromDisc);
  auto local = findInCddbFolders(settings_.cddbFolders, ids.freedb, "CDDB", result_.problems);
  result_.candidates.insert(result_.candidates.end(), local.begin(), local.end());
  // What the databases answered before is found in the cache; they are not asked again.
  auto kept = findInCddbFolders({settings_.cacheFolder}, ids.freedb, "cache", result_.problems);
  bool gnudbKept = false, musicBrainzKept = false;
  for (DiscTitles& titles : kept) {
    bool fromMusicBrainz = titles.source.rfind("cache (musicbrainz", 0) == 0;
    bool byToc = titles.source.rfind("cache (musicbrainz-toc", 0) == 0;
    (fromMusicBrainz ? musicBrainzKept : gnudbKept) = true;
    titles.source = byToc             ? "MusicBrainz (by table of contents, cache)"
                    : fromMusicBrainz ? "MusicBrainz (cache)"
                                      : "gnudb" + titles.source.substr(5) + " (cache)";
    result_.candidates.push_back(std::move(titles));
  }
  // One deadline for the whole lookup: whatever has come by then is used.
  deadline_ = std::chrono::steady_clock::now() + settings_.timeout;
  musicBrainzRetries_ = 0;
  pending_ = 1;  // held while the requests go out, so none can finish the lookup early
  if (!gnudbKept && !settings_.cddbUrl.empty()) askGnudb();
  if (!musicBrainzKept && !settings_.musicBrainzUrl.empty() && !ids.musicBrainz.empty()) {
    askMusicBrainz();
  }
  http_.later([this, generation = generation_] {
    if (generation == generation_) finishOne();  // else cancelled, or another lookup since
  });
}

void TitleLookup::cancel() {
  ++generation_;
  pending_ = 0;
  http_.cancelAll();
}

void TitleLookup::get(const std::string& url, std::size_t maxBytes,
                      std::function<void(const tuvo::http::HttpAnswer&)> answered) {
  ++pending_;
  http_.get(url, deadline_, maxBytes, std::move(answered));
}

void TitleLookup::finishOne() {
  if (pending_ == 0 || --pending_ > 0) return;
  std::stable_sort(fromNetwork_.begin(), fromNetwork_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [place, titles] : fromNetwork_) result_.candidates.push_back(std::move(titles));
  if (done_) {
    Done done = std::move(done_);
    done_ = nullptr;
    done(result_);
  }
}

// A cddb.cgi command, with the "hello" gnudb asks of every client.
std::string TitleLookup::gnudbUrl(const std::string& command) const {
  const std::string& email = settings_.cddbEmail;
  std::size_t at = email.find('@');
  std::string user = email.substr(0, at);
  std::string host = at == std::string::npos ? "localhost" : email.substr(at + 1);
  return settings_.cddbUrl + "?cmd=" + plusJoined(command) + "&hello=" + user + "+" + host +
         "+Tuvo32+2.08&proto=6";
}

void TitleLookup::askGnudb() {
  get(gnudbUrl("cddb query " + ids_.freedb + " " + ids_.cddbQuery), kMostGnudbBytes,
      [this](const tuvo::http::HttpAnswer& answer) {
        if (!answer.error.empty()) {
          result_.problems.push_back("gnudb: " + excerptOf(answer.error));
          finishOne();
          return;
        }
        GnudbQueryReply reply = readGnudbQueryReply(answer.body);
        if (reply.problem) result_.problems.push_back("gnudb: " + excerptOf(*reply.problem));
        const auto& matches = reply.matches;
        for (std::size_t i = 0; i < matches.size() && int(i) < kMostEntriesRead; ++i) {
          readGnudb(matches[i].first, matches[i].second, int(i));
        }
        finishOne();
      });
}

void TitleLookup::readGnudb(const std::string& category, const std::string& discId, int place) {
  get(gnudbUrl("cddb read " + category + " " + discId), kMostGnudbBytes,
      [this, category, discId, place](const tuvo::http::HttpAnswer& answer) {
        std::optional<std::string> read;
        if (answer.error.empty()) read = entryOfGnudbRead(answer.body);
        if (!read) {
          const std::string& why = answer.error.empty() ? answer.body : answer.error;
          result_.problems.push_back("gnudb: cannot read " + excerptOf(category + "/" + discId) +
                                     ": " + excerptOf(why));
          finishOne();
          return;
        }
        const std::string& entry = *read;
        DiscTitles titles = titlesFromXmcd(entry, "gnudb (" + category + ")");
        if (!titles.empty()) {
          keepInCache(settings_.cacheFolder, category, ids_.freedb, entry);
          fromNetwork_.emplace_back(place, std::move(titles));
        }
        finishOne();
      });
}

void TitleLookup::askMusicBrainz() {
  askMusicBrainzNow(settings_.musicBrainzUrl + "/ws/2/discid/" + ids_.musicBrainz +
                        "?inc=recordings+artist-credits&fmt=json",
                    false);
}

// MusicBrainz asks every client for one request a second at most: a second question waits for
// its turn (or as long as a busy server asked), unless the lookup's deadline comes first.
void TitleLookup::askMusicBrainzLater(const std::string& url, bool byToc,
                                      std::chrono::milliseconds wait) {
  auto now = std::chrono::steady_clock::now();
  auto turn = std::max(now + wait, lastMusicBrainzRequest_ + std::chrono::seconds(1));
  if (turn >= deadline_) {
    result_.problems.push_back("MusicBrainz: no time left within the lookup to ask again");
    return;
  }
  ++pending_;
  const int generation = generation_;
  http_.later(
      [this, url, byToc, generation] {
        if (generation != generation_) return;  // cancelled, or another lookup since
        askMusicBrainzNow(url, byToc);
        finishOne();
      },
      std::chrono::duration_cast<std::chrono::milliseconds>(turn - now));
}

void TitleLookup::askMusicBrainzNow(const std::string& url, bool byToc) {
  lastMusicBrainzRequest_ = std::chrono::steady_clock::now();
  get(url, kMostMusicBrainzBytes, [this, url, byToc](const tuvo::http::HttpAnswer& answer) {
    if (answer.status == 503 && answer.retryAfterSeconds >= 0 && musicBrainzRetries_ < 3) {
      ++musicBrainzRetries_;
      askMusicBrainzLater(url, byToc, std::chrono::seconds(answer.retryAfterSeconds));
    } else if (answer.status == 404 && !byToc && !ids_.musicBrainzToc.empty()) {
      // A disc id MusicBrainz has never seen: many pressings are known only by their table
      // of contents, which finds releases like this disc.
      askMusicBrainzLater(settings_.musicBrainzUrl +
                              "/ws/2/discid/-?toc=" + plusJoined(ids_.musicBrainzToc) +
                              "&cdstubs=no&inc=recordings+artist-credits&fmt=json",
                          true, {});
    } else if (!answer.error.empty() && answer.status != 404) {
      result_.problems.push_back("MusicBrainz: " + excerptOf(answer.error));
    } else if (answer.status == 200) {
      auto found =
          byToc ? titlesFromMusicBrainzByToc(answer.body, trackSecondsOfToc(ids_.musicBrainzToc))
                : titlesFromMusicBrainz(answer.body, ids_.musicBrainz);
      // Every release is kept, so offline the choice is the same: "musicbrainz",
      // "musicbrainz-2", ... ("musicbrainz-toc", ... for matches by table of contents).
      const std::string category = byToc ? "musicbrainz-toc" : "musicbrainz";
      for (std::size_t i = 0; i < found.size(); ++i) {
        keepInCache(settings_.cacheFolder,
                    i == 0 ? category : category + "-" + std::to_string(i + 1), ids_.freedb,
                    xmcdOf(found[i], ids_.freedb, ids_.cddbQuery));
      }
      for (DiscTitles& titles : found) {
        fromNetwork_.emplace_back(kMostEntriesRead, std::move(titles));
      }
    }
    finishOne();
  });
}

}  // namespace tuvo::metadata
