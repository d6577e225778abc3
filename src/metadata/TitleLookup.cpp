#include "metadata/TitleLookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <sstream>

#include "metadata/CddbFolders.h"
#include "metadata/Xmcd.h"

namespace metadata {
namespace {

constexpr int kMostEntriesRead = 5;

std::string plusJoined(const std::string& spaced) {
  std::string joined = spaced;
  for (char& c : joined) {
    if (c == ' ') c = '+';
  }
  return joined;
}

std::string artistCredit(const QJsonArray& credits) {
  std::string name;
  for (const QJsonValue& credit : credits) {
    name += credit.toObject().value("name").toString().toStdString();
    name += credit.toObject().value("joinphrase").toString().toStdString();
  }
  return name;
}

// The releases of a MusicBrainz answer, each with the medium that holds the disc.
std::vector<DiscTitles> titlesFromMusicBrainz(const QByteArray& json, const std::string& discId) {
  std::vector<DiscTitles> found;
  const QJsonArray releases = QJsonDocument::fromJson(json).object().value("releases").toArray();
  for (const QJsonValue& value : releases) {
    const QJsonObject release = value.toObject();
    QJsonObject medium;
    for (const QJsonValue& candidate : release.value("media").toArray()) {
      for (const QJsonValue& disc : candidate.toObject().value("discs").toArray()) {
        if (disc.toObject().value("id").toString().toStdString() == discId) {
          medium = candidate.toObject();
        }
      }
    }
    if (medium.isEmpty() && !release.value("media").toArray().isEmpty()) {
      medium = release.value("media").toArray().first().toObject();
    }
    DiscTitles titles;
    titles.source = "MusicBrainz";
    titles.title = release.value("title").toString().toStdString();
    titles.artist = artistCredit(release.value("artist-credit").toArray());
    for (const QJsonValue& track : medium.value("tracks").toArray()) {
      const QJsonObject object = track.toObject();
      titles.trackTitles.push_back(object.value("title").toString().toStdString());
      titles.trackPerformers.push_back(artistCredit(object.value("artist-credit").toArray()));
    }
    if (!titles.empty()) found.push_back(std::move(titles));
  }
  return found;
}

}  // namespace

TitleLookup::TitleLookup(LookupSettings settings)
    : settings_(std::move(settings)), network_(std::make_unique<QNetworkAccessManager>()) {}

TitleLookup::~TitleLookup() {
  done_ = nullptr;
  cancel();
}

void TitleLookup::start(const DiscIds& ids, std::vector<DiscTitles> fromDisc, Done done) {
  cancel();
  ids_ = ids;
  done_ = std::move(done);
  result_ = {};
  fromNetwork_.clear();
  result_.candidates = std::move(fromDisc);
  auto local = findInCddbFolders(settings_.cddbFolders, ids.freedb, "CDDB");
  result_.candidates.insert(result_.candidates.end(), local.begin(), local.end());
  // What the databases answered before is found in the cache; they are not asked again.
  auto kept = findInCddbFolders({settings_.cacheFolder}, ids.freedb, "cache");
  bool gnudbKept = false, musicBrainzKept = false;
  for (DiscTitles& titles : kept) {
    bool fromMusicBrainz = titles.source == "cache (musicbrainz)";
    (fromMusicBrainz ? musicBrainzKept : gnudbKept) = true;
    titles.source =
        fromMusicBrainz ? "MusicBrainz (cache)" : "gnudb" + titles.source.substr(5) + " (cache)";
    result_.candidates.push_back(std::move(titles));
  }
  pending_ = 1;  // held while the requests go out, so none can finish the lookup early
  if (!gnudbKept && !settings_.cddbUrl.empty()) askGnudb();
  if (!musicBrainzKept && !settings_.musicBrainzUrl.empty() && !ids.musicBrainz.empty()) {
    askMusicBrainz();
  }
  QTimer::singleShot(0, network_.get(), [this] { finishOne(); });
}

void TitleLookup::cancel() {
  std::vector<QNetworkReply*> replies;
  replies.swap(replies_);
  pending_ = 0;
  for (QNetworkReply* reply : replies) {
    reply->disconnect();
    reply->abort();
    forget(reply);
  }
}

QNetworkReply* TitleLookup::get(const std::string& url) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setHeader(QNetworkRequest::UserAgentHeader, "Tuvo32/2.08 ( tuvo32@localhost )");
  request.setTransferTimeout(int(settings_.timeout.count()));
  QNetworkReply* reply = network_->get(request);
  replies_.push_back(reply);
  ++pending_;
  return reply;
}

void TitleLookup::forget(QNetworkReply* reply) {
  std::erase(replies_, reply);
  reply->deleteLater();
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

void TitleLookup::askGnudb() {
  std::string user = settings_.cddbEmail.substr(0, settings_.cddbEmail.find('@'));
  std::string host = settings_.cddbEmail.find('@') == std::string::npos
                         ? "localhost"
                         : settings_.cddbEmail.substr(settings_.cddbEmail.find('@') + 1);
  std::string url = settings_.cddbUrl + "?cmd=cddb+query+" + ids_.freedb + "+" +
                    plusJoined(ids_.cddbQuery) + "&hello=" + user + "+" + host +
                    "+Tuvo32+2.08&proto=6";
  QNetworkReply* reply = get(url);
  QObject::connect(reply, &QNetworkReply::finished, network_.get(), [this, reply] {
    forget(reply);
    if (reply->error() != QNetworkReply::NoError) {
      result_.problems.push_back("gnudb: " + reply->errorString().toStdString());
      finishOne();
      return;
    }
    std::istringstream lines(reply->readAll().toStdString());
    std::string line;
    std::getline(lines, line);
    std::vector<std::pair<std::string, std::string>> matches;
    if (line.rfind("200 ", 0) == 0) {
      std::istringstream words(line.substr(4));
      std::string category, id;
      words >> category >> id;
      matches.emplace_back(category, id);
    } else if (line.rfind("210", 0) == 0 || line.rfind("211", 0) == 0) {
      while (std::getline(lines, line) && line.rfind(".", 0) != 0) {
        std::istringstream words(line);
        std::string category, id;
        words >> category >> id;
        if (!id.empty()) matches.emplace_back(category, id);
      }
    } else if (line.rfind("202", 0) != 0) {
      result_.problems.push_back("gnudb: " + line);
    }
    for (std::size_t i = 0; i < matches.size() && int(i) < kMostEntriesRead; ++i) {
      readGnudb(matches[i].first, matches[i].second, int(i));
    }
    finishOne();
  });
}

void TitleLookup::readGnudb(const std::string& category, const std::string& discId, int place) {
  std::string user = settings_.cddbEmail.substr(0, settings_.cddbEmail.find('@'));
  std::string url = settings_.cddbUrl + "?cmd=cddb+read+" + category + "+" + discId +
                    "&hello=" + user + "+localhost+Tuvo32+2.08&proto=6";
  QNetworkReply* reply = get(url);
  QObject::connect(reply, &QNetworkReply::finished, network_.get(),
                   [this, reply, category, discId, place] {
                     forget(reply);
                     std::string body = reply->readAll().toStdString();
                     if (reply->error() != QNetworkReply::NoError || body.rfind("210", 0) != 0) {
                       result_.problems.push_back("gnudb: cannot read " + category + "/" + discId);
                       finishOne();
                       return;
                     }
                     std::string entry = body.substr(body.find('\n') + 1);
                     std::size_t end = entry.find("\n.");
                     if (end != std::string::npos) entry.resize(end + 1);
                     DiscTitles titles = titlesFromXmcd(entry, "gnudb (" + category + ")");
                     if (!titles.empty()) {
                       keepInCache(settings_.cacheFolder, category, ids_.freedb, entry);
                       fromNetwork_.emplace_back(place, std::move(titles));
                     }
                     finishOne();
                   });
}

void TitleLookup::askMusicBrainz() {
  std::string url = settings_.musicBrainzUrl + "/ws/2/discid/" + ids_.musicBrainz +
                    "?inc=recordings+artist-credits&fmt=json";
  QNetworkReply* reply = get(url);
  QObject::connect(reply, &QNetworkReply::finished, network_.get(), [this, reply] {
    forget(reply);
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status != 404) {
      result_.problems.push_back("MusicBrainz: " + reply->errorString().toStdString());
    } else if (status == 200) {
      auto found = titlesFromMusicBrainz(reply->readAll(), ids_.musicBrainz);
      if (!found.empty()) {
        keepInCache(settings_.cacheFolder, "musicbrainz", ids_.freedb,
                    xmcdOf(found.front(), ids_.freedb, ids_.cddbQuery));
      }
      for (DiscTitles& titles : found)
        fromNetwork_.emplace_back(kMostEntriesRead, std::move(titles));
    }
    finishOne();
  });
}

}  // namespace metadata
