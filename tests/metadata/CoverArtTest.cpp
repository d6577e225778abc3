// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The disc's picture for the desktop: a file beside a rip's or an image's sheet, as rippers and
// taggers name it, else the front cover inside the rip's FLAC file; and what the media controls
// then say of it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/drives/ImageDrive.h"
#include "catalogue/Catalogue.h"
#include "desktop/PlayerMediaTarget.h"
#include "metadata/CoverArt.h"
#include "metadata/CoverArtArchive.h"
#include "metadata/TitleLookup.h"
#include "platform/files/FileUrl.h"
#include "platform/net/NetworkHttpClient.h"
#include "platform/time/Clock.h"
#include "platform/widgets/PictureCheck.h"
#include "player/Player.h"
#include "support/DemoDisc.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tuvo::metadata {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "a JPEG picture";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "a PNG picture";

audio::DiscSnapshot discWithSheet(const std::string& sheet) {
  return {audio::DiscLayout::fromLengths({150}), sheet, {}, {}, {}};
}

TEST(CoverArt, APictureBesideTheSheetByTheNamesRippersUse) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string found;  // "" for none
  } cases[] = {
      {"cover.jpg", {{"cover.jpg", kJpeg}}, "cover.jpg"},
      {"any letter case", {{"Folder.JPG", kJpeg}}, "Folder.JPG"},
      {"jpeg and png", {{"FRONT.jpeg", kJpeg}, {"albumart.png", kPng}}, "FRONT.jpeg"},
      {"cover before folder", {{"folder.jpg", kJpeg}, {"cover.png", kPng}}, "cover.png"},
      {"not a picture", {{"cover.jpg", "<html>"}, {"folder.png", kPng}}, "folder.png"},
      {"other names", {{"scan.jpg", kJpeg}, {"cover.gif", "GIF89a"}}, ""},
      {"none", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile(folder.file("disc.cue"), "FILE \"disc.wav\" WAVE\n");
    for (const auto& [name, bytes] : c.files) writeFile(folder.file(name), bytes);
    const std::string found =
        localCoverArt(discWithSheet(folder.file("disc.cue")), "1234", folder.file("cache"));
    EXPECT_EQ(found, c.found.empty() ? "" : folder.file(c.found));
  }
  EXPECT_EQ(localCoverArt(discWithSheet(""), "1234", "/nowhere"), "");  // a drive's disc
}

// A FLAC metadata block: its header (type, 24-bit length), then its body.
std::string flacBlock(int type, const std::string& body) {
  std::string header(4, '\0');
  header[0] = char(type);
  header[1] = char(body.size() >> 16 & 0xFF);
  header[2] = char(body.size() >> 8 & 0xFF);
  header[3] = char(body.size() & 0xFF);
  return header + body;
}

std::string bigEndian(std::uint32_t value) {
  return {char(value >> 24), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
}

// A PICTURE block: its type (3, the front cover), MIME type, description, four sizes, data.
std::string pictureBlock(std::uint32_t type, const std::string& mime, const std::string& data) {
  return flacBlock(6, bigEndian(type) + bigEndian(std::uint32_t(mime.size())) + mime +
                          bigEndian(0) + std::string(16, '\0') +
                          bigEndian(std::uint32_t(data.size())) + data);
}

// The front cover inside the rip's FLAC file is kept in the cache, named by the disc's key,
// when no picture lies beside the sheet; another picture type is not the front cover.
TEST(CoverArt, TheFrontCoverInsideTheRipsFlacFile) {
  TempFolder folder;
  testing::makeDemoDisc(folder.path(), "--seconds 2,3 --name disc --rip flac");
  std::string flac = readFile(folder.file("disc.flac"));
  ASSERT_EQ(flac.substr(0, 4), "fLaC");
  const std::string back = pictureBlock(4, "image/jpeg", kJpeg + "back");
  std::string front = pictureBlock(3, "image/png", kPng);
  if (std::uint8_t(flac[4]) & 0x80) {  // STREAMINFO was the last block: now the front cover is
    flac[4] = char(flac[4] & 0x7F);
    front[0] = char(front[0] | 0x80);
  }
  flac.insert(4 + 4 + 34, back + front);
  writeFile(folder.file("disc.flac"), flac);
  audio::DiscSnapshot disc = discWithSheet(folder.file("disc.cue"));
  disc.audioFiles = {folder.file("disc.flac")};
  const std::string found = localCoverArt(disc, "4A12033", folder.file("cache"));
  EXPECT_EQ(found, folder.file("cache/4A12033.png"));
  EXPECT_EQ(readFile(found), kPng);
  writeFile(folder.file("cover.jpg"), kJpeg);  // beside the sheet: it comes first
  EXPECT_EQ(localCoverArt(disc, "4A12033", folder.file("cache")), folder.file("cover.jpg"));
}

// The desktop's media controls show the picture of the disc the deck loaded, as a file:// URL
// (its name escaped), and none for a disc without one.
TEST(CoverArt, TheMediaControlsShowTheLoadedDiscsPicture) {
  TempFolder folder;
  testing::ScopedEnvironment environment;
  environment.set("XDG_CACHE_HOME", folder.path() + "/cache");  // nothing kept from before
  const std::string withPicture = folder.path() + "/Demo Album (1989)";
  testing::makeDemoDisc(withPicture, "--seconds 2,3 --name disc --rip tracks");
  writeFile(withPicture + "/Cover.jpg", kJpeg);
  testing::makeDemoDisc(folder.path() + "/plain", "--seconds 2,3 --name disc --rip tracks");
  const struct {
    const char* name;
    std::string sheet;
    std::string artUrl;
  } cases[] = {
      {"a rip with its picture", withPicture + "/disc.cue",
       "file://" + folder.path() + "/Demo%20Album%20%281989%29/Cover.jpg"},
      {"a rip without", folder.path() + "/plain/disc.cue", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    timing::ManualClock clock;
    catalogue::Catalogue files(folder.path() + "/");
    player::Player deck(clock,
                        std::make_unique<audio::CdAudioDevice>(
                            std::make_shared<audio::ImageDrive>(c.sheet, audio::makeSilentSink())),
                        files, nullptr, diagnostics::standardError());
    deck.start();
    clock.advance(1500);
    desktop::PlayerMediaTarget controls(
        deck, [] {}, [] {});
    const desktop::MediaTargetView view = controls.view();
    ASSERT_TRUE(view.usable);
    EXPECT_EQ(view.artUrl, c.artUrl);
  }
  EXPECT_EQ(files::fileUrl("/music/ジャケット.jpg"),
            "file:///music/%E3%82%B8%E3%83%A3%E3%82%B1%E3%83%83%E3%83%88.jpg");
}

// A real JPEG picture of a side's size.
std::string jpegPicture(int side) {
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG");
  return bytes.toStdString();
}

// The archive stood in for by a local server: the front cover comes after a redirect, as the
// archive sends clients on to its storage, and is kept in the cache by the disc's key; a missing
// picture, an answer that is not a picture or only starts as one, and answers too large or
// without end keep nothing, and say why.
TEST(CoverArtArchive, TheFrontCoverIsKeptOnlyWhenItIsAPicture) {
  const std::string release = "0d2b7a58-a1e2-4ec5-9b44-6e0f0c2b8f0a";
  const std::string picture = jpegPicture(500);
  testing::LocalHttpServer* server = nullptr;
  testing::HttpAnswer answer;
  testing::LocalHttpServer archive([&](const std::string& target) {
    if (target == "/release/" + release + "/front-500" && answer.status == 307) {
      return testing::HttpAnswer{
          307, "", false, false, 0, "Location: " + server->url("/storage/front.jpg") + "\r\n"};
    }
    if (target == "/storage/front.jpg") return testing::HttpAnswer{200, picture};
    return answer;
  });
  server = &archive;
  auto http = net::makeHttpClient(kLookupUserAgent);
  CoverArtArchive covers(*http, widgets::decodesAsPicture);
  const std::string garbled = picture.substr(0, 4) + std::string(2000, '\x55');
  const struct {
    const char* name;
    testing::HttpAnswer answer;
    bool kept;
    std::string problem;  // a part of what is said
  } cases[] = {
      {"after a redirect", {307, ""}, true, ""},
      {"no such picture", {404, "not found"}, false, "HTTP 404"},
      {"a page", {200, "<html>no picture</html>"}, false, "not a picture"},
      {"only starts as a JPEG", {200, garbled}, false, "not a picture"},
      {"too large",
       {200, std::string("\xFF\xD8\xFF") + std::string(6 * 1024 * 1024, 'x')},
       false,
       ""},
      {"without end", {200, "", false, true}, false, ""},
  };
  TempFolder cache;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer = c.answer;
    std::filesystem::remove_all(cache.path() + "/covers");
    std::string path = "unset", problem;
    QEventLoop loop;
    covers.fetch(archive.url(""), release, "4A12033", cache.path() + "/covers",
                 [&](const std::string& kept, const std::string& why) {
                   path = kept;
                   problem = why;
                   loop.quit();
                 });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (path == "unset") loop.exec();
    if (c.kept) {
      EXPECT_EQ(path, cache.path() + "/covers/4A12033.jpg") << problem;
      EXPECT_TRUE(readFile(path) == picture);
    } else {
      EXPECT_EQ(path, "");
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_FALSE(std::filesystem::exists(cache.path() + "/covers/4A12033.jpg"));
    }
  }
  // One request a second: the cases above came no faster.
  std::vector<std::string> asked;
  for (const std::string& target : archive.requests()) {
    if (target.rfind("/release/", 0) == 0) asked.push_back(target);
  }
  EXPECT_EQ(asked.size(), std::size(cases));
}

TEST(CoverArtArchive, AskedOnlyForAReleaseAndWhenTurnedOn) {
  auto http = net::makeHttpClient(kLookupUserAgent);
  CoverArtArchive covers(*http, widgets::decodesAsPicture);
  const struct {
    const char* url;
    const char* release;
    const char* problem;
  } cases[] = {
      {"", "0d2b7a58-a1e2-4ec5-9b44-6e0f0c2b8f0a", "turned off"},
      {"http://127.0.0.1:9", "../../etc/passwd", "no MusicBrainz release"},
  };
  for (const auto& c : cases) {
    std::string problem;
    covers.fetch(c.url, c.release, "key", "/nowhere",
                 [&](const std::string& path, const std::string& why) {
                   EXPECT_EQ(path, "");
                   problem = why;
                 });
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace tuvo::metadata
