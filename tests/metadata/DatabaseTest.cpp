// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The disc databases: the ids they know a disc by, xmcd entries, local CDDB folders, and the
// lookups over HTTP against a stand-in server inside the test, with the cache that remembers
// their answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "metadata/CddbFolders.h"
#include "metadata/Cp932Fit.h"
#include "metadata/DiscIds.h"
#include "metadata/LookupSettings.h"
#include "metadata/ServerText.h"
#include "metadata/TitleLookup.h"
#include "metadata/Xmcd.h"
#include "platform/net/NetworkHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tuvo::metadata {
namespace {

using tuvo::testing::HttpAnswer;
using tuvo::testing::LocalHttpServer;
using tuvo::testing::readFile;
using tuvo::testing::TempFolder;
using tuvo::testing::writeFile;

// Worked by hand from the algorithms as freedb and MusicBrainz publish them: tracks at 2 s,
// 200 s and 533 s, the lead-out at 800 s.
const tuvo::audio::DiscLayout kDisc(1, {{150, true}, {15000, true}, {40000, true}}, 60000);

TEST(DiscIds, AWorkedExample) {
  DiscIds ids;
  ASSERT_TRUE(discIdsOf(kDisc, ids));
  EXPECT_EQ(ids.freedb, "0f031e03");  // digit sums 2+2+11, 798 s, 3 tracks
  EXPECT_EQ(ids.musicBrainz, "C51z6xwXgs259gWXJ0oJzIA8_TA-");
  EXPECT_EQ(ids.cddbQuery, "3 150 15000 40000 800");
}

// The ids of an enhanced CD and of its audio alone, worked out apart from this code by a short
// script following the published algorithms: freedb counts every track and the disc's lead-out;
// MusicBrainz the first session, whose audio ends 11400 sectors before the data track;
// AccurateRip the audio tracks, numbered in order, with the disc's lead-out.
TEST(DiscIds, AnEnhancedCdIsKnownByItsWholeDiscExceptAtMusicBrainz) {
  const std::vector<tuvo::audio::TocTrack> audio = {
      {150, true}, {15000, true}, {40000, true}, {61000, true}};
  std::vector<tuvo::audio::TocTrack> withData = audio;
  withData.push_back({91400, false});
  const struct {
    const char* disc;
    tuvo::audio::DiscLayout layout;
    std::string freedb, musicBrainz, accurateRip, musicBrainzToc;
  } cases[] = {
      {"the pressed CD", tuvo::audio::DiscLayout(1, withData, 120000, 80000), "27063e05",
       "zZdrFBaE_Q1L5eEtgvC5bSKcX.w-", "dBAR-004-00039788-000f229d-27063e05",
       "1 4 80000 150 15000 40000 61000"},
      {"its audio alone", tuvo::audio::DiscLayout(1, audio, 80000), "1b042804",
       "zZdrFBaE_Q1L5eEtgvC5bSKcX.w-", "dBAR-004-0002fb48-000c155d-1b042804",
       "1 4 80000 150 15000 40000 61000"},
      {"the worked example", kDisc, "0f031e03", "C51z6xwXgs259gWXJ0oJzIA8_TA-",
       "dBAR-003-0001bf76-0005ee2b-0f031e03", "1 3 60000 150 15000 40000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.disc);
    DiscIds ids;
    ASSERT_TRUE(discIdsOf(c.layout, ids));
    EXPECT_EQ(ids.freedb, c.freedb);
    EXPECT_EQ(ids.musicBrainz, c.musicBrainz);
    EXPECT_EQ(ids.accurateRip, c.accurateRip);
    EXPECT_EQ(ids.musicBrainzToc, c.musicBrainzToc);
  }
}

const std::string kEntry =
    "# xmcd\n#\nDISCID=0f031e03\nDTITLE=The Band / Morning and \n"
    "DTITLE=Night\nDYEAR=1999\nTTITLE0=Dawn\\nbreak\nTTITLE1=Noon\nTTITLE2=Dusk \\\\ Night\n"
    "EXTD=\nPLAYORDER=\n";

TEST(Xmcd, EntriesAreReadWithTheirContinuationsAndEscapes) {
  DiscTitles titles = titlesFromXmcd(kEntry, "test");
  EXPECT_EQ(titles.artist, "The Band");
  EXPECT_EQ(titles.title, "Morning and Night");
  EXPECT_EQ(titles.trackTitles, (std::vector<std::string>{"Dawn\nbreak", "Noon", "Dusk \\ Night"}));
  // Old entries in Latin-1 read too, and what we write reads back the same.
  EXPECT_EQ(titlesFromXmcd("DTITLE=Caf\xE9\nTTITLE0=x\n", "old").title, "Café");
  DiscTitles again = titlesFromXmcd(xmcdOf(titles, "0f031e03", "3 150 15000 40000 800"), "test");
  EXPECT_EQ(again.title, titles.title);
  EXPECT_EQ(again.artist, titles.artist);
  EXPECT_EQ(again.trackTitles, titles.trackTitles);
}

TEST(Cp932Fit, WhatTheCodePageCannotHoldIsReplacedByTheNearestAndSaidSo) {
  const struct {
    std::string in, out;
    bool changed;
  } cases[] = {{"朝の①表～", "朝の①表～", false},
               {"Café", "Cafe", true},
               {"ＡＢＣ", "ＡＢＣ", false},
               {"ﬁne", "fine", true},
               {"Song 🎵", "Song ?", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    FittedText fitted = fitToCp932(c.in);
    EXPECT_EQ(fitted.utf8, c.out);
    EXPECT_EQ(fitted.changed, c.changed);
  }
}

class LookupTest : public ::testing::Test {
 protected:
  LookupResult lookUp(LookupSettings settings, std::vector<DiscTitles> fromDisc = {}) {
    TitleLookup lookup(*http);
    DiscIds ids;
    discIdsOf(kDisc, ids);
    LookupResult result;
    bool done = false;
    QEventLoop loop;
    lookup.start(std::move(settings), ids, std::move(fromDisc), [&](const LookupResult& found) {
      result = found;
      done = true;
      loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!done) loop.exec();
    EXPECT_TRUE(done);
    return result;
  }
  LookupSettings settingsFor(const LocalHttpServer& server) {
    LookupSettings settings;
    settings.cddbUrl = server.url("/~cddb/cddb.cgi");
    settings.musicBrainzUrl = server.url("");
    settings.cacheFolder = cache.path();
    settings.timeout = std::chrono::milliseconds(2000);
    return settings;
  }
  std::vector<std::string> sources(const LookupResult& result) {
    std::vector<std::string> names;
    for (const auto& titles : result.candidates) names.push_back(titles.source);
    return names;
  }
  TempFolder cache;
  std::unique_ptr<tuvo::http::HttpClient> http = tuvo::net::makeHttpClient(kLookupUserAgent);
};

HttpAnswer databases(const std::string& target) {
  if (target.find("cmd=cddb+query+0f031e03+3+150+15000+40000+800&hello=") != std::string::npos &&
      target.find("&proto=6") != std::string::npos) {
    return {200,
            "211 Found inexact matches, list follows (until terminating `.')\r\n"
            "rock 0f031e03 The Band / Morning and Night\r\n"
            "misc 0f031e03 The Band / Other\r\n.\r\n"};
  }
  if (target.find("cmd=cddb+read+rock+0f031e03") != std::string::npos) {
    return {200, "210 rock 0f031e03 CD database entry follows (until terminating `.')\r\n" +
                     kEntry + ".\r\n"};
  }
  if (target.find("cmd=cddb+read+misc+0f031e03") != std::string::npos) {
    return {200,
            "210 misc 0f031e03 CD database entry follows\r\nDTITLE=The Band / "
            "朝と夜\r\nTTITLE0=暁\r\nTTITLE1=昼\r\nTTITLE2=宵\r\n.\r\n"};
  }
  if (target.rfind("/ws/2/discid/C51z6xwXgs259gWXJ0oJzIA8_TA-?", 0) == 0) {
    return {200, R"({"releases":[{"title":"Morning and Night","artist-credit":[{"name":"The Band",
      "joinphrase":""}],"media":[{"position":1,"discs":[{"id":"other"}],"tracks":[]},
      {"position":2,"discs":[{"id":"C51z6xwXgs259gWXJ0oJzIA8_TA-"}],"tracks":[
      {"position":1,"title":"Dawn","artist-credit":[{"name":"The Band","joinphrase":""}]},
      {"position":2,"title":"Noon","artist-credit":[{"name":"A","joinphrase":" & "},
       {"name":"B","joinphrase":""}]},
      {"position":3,"title":"Dusk","artist-credit":[]}]}]},
      {"title":"Morning and Night, reissue","artist-credit":[],"media":[{"position":1,
      "discs":[{"id":"C51z6xwXgs259gWXJ0oJzIA8_TA-"}],"tracks":[{"position":1,"title":"Dawn"},
      {"position":2,"title":"Noon"},{"position":3,"title":"Dusk"}]}]},
      {"title":"The Set, CD 1 only","artist-credit":[],"media":[{"position":1,
      "discs":[{"id":"another-disc"}],"tracks":[{"position":1,"title":"Wrong"}]}]},
      {"title":"No disc ids at all","artist-credit":[],"media":[{"position":1,"discs":[],
      "tracks":[{"position":1,"title":"Also wrong"}]}]}]})"};
  }
  return {404, "not found"};
}

TEST_F(LookupTest, EverySourceAnswersAndWhatTheNetworkSaidIsFoundAgainOffline) {
  LocalHttpServer server(databases);
  TempFolder local;
  std::filesystem::create_directories(local.path() + "/jazz");
  writeFile(local.path() + "/jazz/0f031e03", "DTITLE=Local / Copy\nTTITLE0=One\n");
  LookupSettings settings = settingsFor(server);
  settings.cddbFolders = {local.path()};
  DiscTitles cdText;
  cdText.source = "CD-Text (English)";
  cdText.title = "From the disc";
  LookupResult result = lookUp(settings, {cdText});
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_EQ(sources(result),
            (std::vector<std::string>{"CD-Text (English)", "CDDB (jazz)", "gnudb (rock)",
                                      "gnudb (misc)", "MusicBrainz", "MusicBrainz"}));
  EXPECT_EQ(result.candidates.back().title, "Morning and Night, reissue");
  const DiscTitles& fromMusicBrainz = result.candidates[4];
  EXPECT_EQ(fromMusicBrainz.trackTitles, (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
  EXPECT_EQ(fromMusicBrainz.trackPerformers[1], "A & B");
  EXPECT_EQ(result.candidates[3].trackTitles[0], "暁");
  EXPECT_TRUE(std::filesystem::exists(cache.path() + "/rock/0f031e03"));
  EXPECT_TRUE(std::filesystem::exists(cache.path() + "/musicbrainz/0f031e03"));

  // Offline now: the server answers nothing, the cache everything, every release included.
  LocalHttpServer down([](const std::string&) { return HttpAnswer{503, "down"}; });
  LookupResult offline = lookUp(settingsFor(down));
  EXPECT_TRUE(down.requests().empty());
  EXPECT_EQ(sources(offline),
            (std::vector<std::string>{"gnudb (misc) (cache)", "MusicBrainz (cache)",
                                      "MusicBrainz (cache)", "gnudb (rock) (cache)"}));
  ASSERT_EQ(offline.candidates.size(), 4u);
  EXPECT_EQ(offline.candidates[2].title, "Morning and Night, reissue");
}

// Every reply gnudb gives a query, as the protocol (level 6) words it, CRLF at each line end:
// matches are read, no match is no problem, and an error is one short line.
TEST_F(LookupTest, GnudbsRepliesToAQuery) {
  const std::string kMatches =
      "rock 0f031e03 The Band / Morning and Night\r\n"
      "misc 0f031e03 The Band / Other\r\n.\r\n";
  const struct {
    std::string reply;
    std::vector<std::string> sources;
    std::string problem;  // empty: none
  } cases[] = {
      {"200 rock 0f031e03 The Band / Morning and Night\r\n", {"gnudb (rock)"}, ""},
      {"210 Found exact matches, list follows (until terminating `.')\r\n" + kMatches,
       {"gnudb (rock)", "gnudb (misc)"},
       ""},
      {"211 Found inexact matches, list follows (until terminating `.')\r\n" + kMatches,
       {"gnudb (rock)", "gnudb (misc)"},
       ""},
      {"202 No match found\r\n", {}, ""},
      {"401 rock 0f031e03 No such CD entry in database\r\n",
       {},
       "gnudb: 401 rock 0f031e03 No such CD entry in database"},
      {"403 Database entry is corrupt\r\n", {}, "gnudb: 403 Database entry is corrupt"},
      {"500 Command syntax error: incorrect number of arguments\r\n",
       {},
       "gnudb: 500 Command syntax error: incorrect number of arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 3));
    LocalHttpServer server([&](const std::string& target) {
      if (target.find("cmd=cddb+query+") != std::string::npos) return HttpAnswer{200, c.reply};
      return databases(target);
    });
    LookupSettings settings = settingsFor(server);
    settings.musicBrainzUrl.clear();
    LookupResult result = lookUp(settings);
    EXPECT_EQ(sources(result), c.sources);
    EXPECT_EQ(result.problems,
              c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
    std::filesystem::remove_all(cache.path());
    std::filesystem::create_directory(cache.path());
  }
}

// A read gnudb refuses is one line naming the entry, and the others are still read.
TEST_F(LookupTest, AnEntryGnudbCannotReadIsSaidAndTheRestRead) {
  LocalHttpServer server([](const std::string& target) {
    if (target.find("cmd=cddb+read+misc+") != std::string::npos)
      return HttpAnswer{200, "401 misc 0f031e03 No such CD entry in database\r\n"};
    return databases(target);
  });
  LookupSettings settings = settingsFor(server);
  settings.musicBrainzUrl.clear();
  LookupResult result = lookUp(settings);
  EXPECT_EQ(sources(result), std::vector<std::string>{"gnudb (rock)"});
  EXPECT_EQ(
      result.problems,
      std::vector<std::string>{
          "gnudb: cannot read misc/0f031e03: 401 misc 0f031e03 No such CD entry in database"});
}

// A disc id MusicBrainz has never seen (404): the lookup asks again by the table of contents,
// a second later as the service asks, and offers only a medium of the disc's track count whose
// every track is within a few seconds of the disc's, marked as found that way.
TEST_F(LookupTest, AnUnknownDiscIdIsLookedUpByItsTableOfContents) {
  // kDisc's tracks: 198 s, 333.3 s and 266.7 s.
  const std::string byToc = R"({"releases":[
    {"title":"Four tracks","artist-credit":[],"media":[{"position":1,"discs":[],"tracks":[
      {"title":"a","length":198000},{"title":"b","length":333000},{"title":"c","length":266000},
      {"title":"d","length":100000}]}]},
    {"title":"Other lengths","artist-credit":[],"media":[{"position":1,"discs":[],"tracks":[
      {"title":"a","length":198000},{"title":"b","length":343000},{"title":"c","length":266000}]}]},
    {"title":"The Set","artist-credit":[{"name":"The Band","joinphrase":""}],"media":[
      {"position":1,"discs":[],"tracks":[{"title":"CD 1","length":60000}]},
      {"position":2,"discs":[],"tracks":[{"title":"Dawn","length":199500},
       {"title":"Noon","length":332000},{"title":"Dusk","length":267000}]}]}]})";
  LocalHttpServer server([&](const std::string& target) {
    if (target.rfind("/ws/2/discid/-?toc=1+3+60000+150+15000+40000&", 0) == 0)
      return HttpAnswer{200, byToc};
    if (target.rfind("/ws/2/discid/", 0) == 0) return HttpAnswer{404, R"({"error":"Not Found"})"};
    return HttpAnswer{200, "202 No match found\r\n"};
  });
  auto started = std::chrono::steady_clock::now();
  LookupResult result = lookUp(settingsFor(server));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  ASSERT_EQ(sources(result), std::vector<std::string>{"MusicBrainz (by table of contents)"});
  EXPECT_EQ(result.candidates[0].title, "The Set");
  EXPECT_EQ(result.candidates[0].trackTitles, (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
  // Kept, and found offline as what it is.
  LocalHttpServer down([](const std::string&) { return HttpAnswer{503, "down"}; });
  EXPECT_EQ(sources(lookUp(settingsFor(down))),
            std::vector<std::string>{"MusicBrainz (by table of contents, cache)"});
}

// A busy MusicBrainz (503) says when to come back: the lookup waits as told when that is
// within its time, and says so when it is not.
TEST_F(LookupTest, ABusyMusicBrainzIsAskedAgainWhenItSays) {
  for (int retryAfter : {1, 60}) {
    SCOPED_TRACE(retryAfter);
    int asked = 0;
    LocalHttpServer server([&](const std::string& target) {
      if (target.rfind("/ws/2/", 0) != 0) return HttpAnswer{200, "202 No match found\r\n"};
      if (asked++ > 0) return databases(target);
      HttpAnswer busy{503, "slow down"};
      busy.extraHeaders = "Retry-After: " + std::to_string(retryAfter) + "\r\n";
      return busy;
    });
    LookupSettings settings = settingsFor(server);
    settings.timeout = std::chrono::milliseconds(5000);
    LookupResult result = lookUp(settings);
    if (retryAfter == 1) {
      EXPECT_EQ(asked, 2);
      EXPECT_EQ(sources(result), (std::vector<std::string>{"MusicBrainz", "MusicBrainz"}));
    } else {
      EXPECT_EQ(asked, 1);
      EXPECT_TRUE(result.candidates.empty());
      EXPECT_EQ(result.problems, std::vector<std::string>{
                                     "MusicBrainz: no time left within the lookup to ask again"});
    }
    std::filesystem::remove_all(cache.path());
    std::filesystem::create_directory(cache.path());
  }
}

TEST_F(LookupTest, AServerThatHangsTimesOutAndALookupCanBeCancelled) {
  LocalHttpServer hanging([](const std::string&) { return HttpAnswer{200, "", true}; });
  LookupSettings settings = settingsFor(hanging);
  settings.timeout = std::chrono::milliseconds(300);
  LookupResult result = lookUp(settings);
  EXPECT_TRUE(result.candidates.empty());
  EXPECT_EQ(result.problems.size(), 2u);

  // Cancelled, a lookup never answers: not even when its deadline, well inside the wait, comes.
  settings.timeout = std::chrono::milliseconds(100);
  TitleLookup lookup(*http);
  DiscIds ids;
  discIdsOf(kDisc, ids);
  bool called = false;
  lookup.start(settings, ids, {}, [&](const LookupResult&) { called = true; });
  lookup.cancel();
  EXPECT_FALSE(lookup.running());
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_FALSE(called);
}

// A server that never ends its answer, or trickles it a byte at a time, costs the lookup
// neither its time limit nor memory: the lookup ends by its one deadline and says why in one
// short line.
TEST_F(LookupTest, EndlessAndTricklingAnswersAreCutOffByOneDeadlineAndACap) {
  LocalHttpServer endless([](const std::string&) {
    HttpAnswer answer;
    answer.endless = true;
    return answer;
  });
  LookupSettings settings = settingsFor(endless);
  settings.timeout = std::chrono::milliseconds(8000);
  auto started = std::chrono::steady_clock::now();
  LookupResult flooded = lookUp(settings);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(8000));
  EXPECT_TRUE(flooded.candidates.empty());
  // Both answers were dropped at their caps (1 MB for gnudb, 8 MB for MusicBrainz).
  EXPECT_LT(endless.endlessBytesSent(), std::size_t(32) << 20);
  ASSERT_EQ(flooded.problems.size(), 2u);
  for (const std::string& problem : flooded.problems) {
    EXPECT_NE(problem.find("larger than"), std::string::npos) << problem;
    EXPECT_LT(problem.size(), 200u);
  }

  // 60 bytes at 100 ms each would take 6 s: every byte restarting a timer would never stop it.
  LocalHttpServer trickling([](const std::string&) {
    HttpAnswer answer{200, "211 Found inexact matches, list follows (until terminating `.')\r\n"};
    answer.trickleMilliseconds = 100;
    return answer;
  });
  settings = settingsFor(trickling);
  settings.timeout = std::chrono::milliseconds(1500);
  started = std::chrono::steady_clock::now();
  LookupResult trickled = lookUp(settings);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(1400));
  EXPECT_LT(took, std::chrono::milliseconds(4000));
  ASSERT_EQ(trickled.problems.size(), 2u);
  for (const std::string& problem : trickled.problems)
    EXPECT_NE(problem.find("within the time allowed"), std::string::npos) << problem;
}

// An address set empty turns its database off, in the environment and in the catalogue alike;
// the variable wins over the catalogue, and the default stands only when neither says anything.
TEST(LookupSettings, AnEmptyAddressTurnsItsDatabaseOff) {
  using Value = std::optional<std::string>;
  const struct {
    Value variable, stored;
    std::string expected;  // "" is off
  } cases[] = {
      {std::nullopt, std::nullopt, "default"},
      {std::nullopt, "", ""},
      {std::nullopt, "http://stored", "http://stored"},
      {"", std::nullopt, ""},
      {"", "http://stored", ""},
      {"http://variable", "", "http://variable"},
      {"http://variable", std::nullopt, "http://variable"},
  };
  const struct {
    const char* variable;
    const char* key;
    std::string LookupSettings::*url;
    std::string fallback;
  } sources[] = {
      {"TUVO_CDDB_URL", "CddbUrl", &LookupSettings::cddbUrl,
       "https://gnudb.gnudb.org/~cddb/cddb.cgi"},
      {"TUVO_MUSICBRAINZ_URL", "MusicBrainzUrl", &LookupSettings::musicBrainzUrl,
       "https://musicbrainz.org"},
  };
  for (const auto& source : sources) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(source.variable) + " " + c.variable.value_or("(unset)") +
                   ", catalogue " + c.stored.value_or("(missing)"));
      tuvo::testing::ScopedEnvironment environment;
      environment.set("TUVO_CDDB_URL", std::nullopt);
      environment.set("TUVO_MUSICBRAINZ_URL", std::nullopt);
      environment.set(source.variable, c.variable);
      LookupSettings settings = lookupSettings([&](const std::string& key) -> Value {
        return key == source.key ? c.stored : std::nullopt;
      });
      EXPECT_EQ(settings.*source.url, c.expected == "default" ? source.fallback : c.expected);
    }
  }
}

TEST_F(LookupTest, ADatabaseTurnedOffIsNeverAsked) {
  LocalHttpServer server(databases);
  for (bool cddbOff : {true, false}) {
    SCOPED_TRACE(cddbOff);
    LookupSettings settings = settingsFor(server);
    (cddbOff ? settings.cddbUrl : settings.musicBrainzUrl).clear();
    std::size_t before = server.requests().size();
    lookUp(settings);
    std::vector<std::string> sent(server.requests().begin() + long(before),
                                  server.requests().end());
    ASSERT_FALSE(sent.empty());
    for (const std::string& target : sent) {
      EXPECT_EQ(target.find("cddb.cgi") != std::string::npos, !cddbOff) << target;
      EXPECT_EQ(target.find("/ws/2/") != std::string::npos, cddbOff) << target;
    }
    std::filesystem::remove_all(cache.path());
    std::filesystem::create_directory(cache.path());
  }
}

TEST(ServerText, WhatAServerSaidIsShownAsAShortLineWithControlsEscaped) {
  const struct {
    std::string said, shown;
  } cases[] = {
      {"500 Internal error\r\nmore lines\r\n", "500 Internal error …"},
      {"401 no\x1b[31m red\ttab", "401 no\\x1B[31m red\\x09tab"},
      {std::string(100, 'x'), std::string(100, 'x')},
      {std::string(1 << 20, 'x'), std::string(100, 'x') + "…"},
      // Cut between characters, never inside one.
      {std::string(99, 'a') + "ああ", std::string(99, 'a') + "あ…"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.substr(0, 40));
    EXPECT_EQ(excerptOf(c.said), c.shown);
  }
  // Found by fuzzing: bytes that are not UTF-8 (a lead byte and a long run of continuation
  // bytes) still make a short line.
  EXPECT_LE(excerptOf("\xC3" + std::string(100000, '\x80')).size(), 4 * kExcerptLength + 3);
}

}  // namespace
}  // namespace tuvo::metadata
