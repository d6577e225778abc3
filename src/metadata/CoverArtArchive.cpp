// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fetching a release's front cover from the Cover Art Archive into the cache.
#include "metadata/CoverArtArchive.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "metadata/CoverArt.h"

namespace tuvo::metadata {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(15);
constexpr std::size_t kMostBytes = 4 * 1024 * 1024;
constexpr auto kBetweenRequests = std::chrono::seconds(1);

// A release id is a UUID: nothing else goes into the address.
bool isReleaseId(const std::string& id) {
  // 32 hex digits and 4 dashes make the 36 characters; the fixed length also keeps the loop from
  // passing an id that is merely a prefix.
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Dashes must stand at 8, 13, 18 and 23 and lower-case hex everywhere else, so an id in
    // capitals is refused.
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// The client is held by reference and must outlive this object.
CoverArtArchive::CoverArtArchive(tuvo::http::HttpClient& http, PictureCheck decodes)
    : http_(http), decodes_(std::move(decodes)) {}

void CoverArtArchive::fetch(const std::string& baseUrl, const std::string& release,
                            const std::string& discKey, const std::string& cacheFolder, Done done) {
  // Both refusals call done before fetch returns, and neither uses up a turn.
  if (baseUrl.empty()) return done("", "the Cover Art Archive is turned off");
  if (!isReleaseId(release)) return done("", "no MusicBrainz release to ask the archive for");
  const std::string url = baseUrl + "/release/" + release + "/front-500";
  const auto wait = lastRequest_ + kBetweenRequests - Clock::now();
  if (wait > Clock::duration::zero()) {
    // Reserves the next turn at once, so waiting requests queue up. With one sent at 0 s, a call
    // at 0.3 s waits 0.7 s and moves lastRequest_ to 1 s; a call at 0.5 s then waits 1.5 s and
    // goes out at 2 s.
    lastRequest_ += kBetweenRequests;
    http_.later(
        [this, alive = std::weak_ptr<bool>(alive_), url, discKey, cacheFolder, done] {
          // Checked before any member is touched, since this may be gone by now.
          if (alive.lock()) fetchNow(url, discKey, cacheFolder, done);
        },
        std::chrono::ceil<std::chrono::milliseconds>(wait));
    return;
  }
  lastRequest_ = Clock::now();
  fetchNow(url, discKey, cacheFolder, std::move(done));
}

void CoverArtArchive::fetchNow(const std::string& url, const std::string& discKey,
                               const std::string& cacheFolder, Done done) {
  // The deadline counts from the sending, so time spent waiting for a turn does not shorten it.
  http_.get(url, Clock::now() + kDeadline, kMostBytes,
            [this, alive = std::weak_ptr<bool>(alive_), url, discKey, cacheFolder,
             done](const tuvo::http::HttpAnswer& answer) {
              if (!alive.lock()) return;
              // A release without a front cover is answered 404: said as such.
              if (answer.status != 0 && answer.status != 200) {
                return done("", url + ": HTTP " + std::to_string(answer.status));
              }
              // Status 0 and 200 both get this far, so an error text that comes with either ends
              // the fetch here.
              if (!answer.error.empty()) return done("", url + ": " + answer.error);
              const std::string& bytes = answer.body;
              const bool png = bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0;
              const bool jpeg = bytes.rfind("\xFF\xD8\xFF", 0) == 0;
              // The signature is tested first: decodes_ sees only bytes that start as a picture,
              // and an empty body fails before it.
              if ((!png && !jpeg) || (decodes_ && !decodes_(bytes))) {
                return done("", url + ": not a picture");
              }
              std::error_code error;
              std::filesystem::create_directories(cacheFolder, error);
              // localCoverArt looks for this same name, so the two must change together.
              const std::string kept = cacheFolder + "/" + discKey + (png ? ".png" : ".jpg");
              // localCoverArt does not look for .part, so an unfinished file is not taken for the
              // cover.
              const std::string partial = kept + ".part";
              {
                std::ofstream out(partial, std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), std::streamsize(bytes.size()));
                if (!out) return done("", kept + ": cannot be written");
              }
              std::filesystem::rename(partial, kept, error);
              if (error) return done("", kept + ": " + error.message());
              done(kept, "");
            });
}

}  // namespace tuvo::metadata
