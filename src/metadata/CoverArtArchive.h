// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front cover of a MusicBrainz release from the Cover Art Archive (its 500-pixel
// thumbnail), asked for only when the user looks the disc up, and kept in the cache by the
// disc's key, so that the disc shows it offline afterwards. Bounded as every lookup is: a
// deadline, a size cap, a few redirects (the archive sends the client on to its storage), one
// request a second, and what comes is kept only when it decodes as a picture.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

namespace tuvo::metadata {

class CoverArtArchive {
 public:
  // Whether bytes decode as a JPEG or PNG picture, with a decoder bounded in what it allocates;
  // without one, the bytes need only start as such a picture does.
  using PictureCheck = std::function<bool(const std::string& bytes)>;
  CoverArtArchive(tuvo::http::HttpClient& http, PictureCheck decodes);

  using Done = std::function<void(const std::string& path, const std::string& problem)>;
  // Asks baseUrl (the archive's, or a stand-in's) for the release's front cover and keeps it as
  // cacheFolder/discKey.jpg or .png. done is called once, from the event loop: the path, or ""
  // and why not.
  void fetch(const std::string& baseUrl, const std::string& release, const std::string& discKey,
             const std::string& cacheFolder, Done done);

 private:
  void fetchNow(const std::string& url, const std::string& discKey, const std::string& cacheFolder,
                Done done);

  tuvo::http::HttpClient& http_;
  PictureCheck decodes_;
  std::chrono::steady_clock::time_point lastRequest_{};
  // Answers that come after the archive went are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tuvo::metadata
