// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A rip as the disc it was: its sheet's files laid end to end, pregaps and the log's data track
// included.
#include "audio/drives/RipImage.h"

#include <libcue.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/disc/CueSheetCheck.h"
#include "audio/disc/DiscTime.h"
#include "audio/disc/FlacMetadata.h"
#include "audio/disc/RipLog.h"
#include "audio/drives/ImageSheet.h"
#include "audio/drives/SndfileLibrary.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/files/OutsideFile.h"
#include "platform/files/SheetFileName.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Hex.h"
#include "platform/text/SheetText.h"

namespace tuvo::audio {
namespace {

namespace fs = std::filesystem;

// The sheet's text; empty for one that is not a regular file or is beyond all reason in size.
std::string readSheet(const std::string& path) {
  return text::sheetText(
      files::readWholeFile(path, files::kMostSheetBytes).valueOrNothing().value_or(std::string()));
}

// The freedb id a ripping program wrote into the sheet ("REM DISCID BA0FE50D"), if any.
std::optional<std::uint32_t> sheetDiscId(const std::string& sheet) {
  std::istringstream lines(sheet);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string rem, key, value;
    words >> rem >> key >> value;
    if (rem != "REM" || key != "DISCID" || value.size() != 8) continue;
    if (value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) continue;
    return std::uint32_t(std::stoul(value, nullptr, 16));
  }
  return std::nullopt;
}

// A log whose tracks start where the rip's do is the disc's own: the tracks it lists after the
// rip's (an enhanced CD's data session) join the table of contents, and its end is the disc's.
// Returns the log taken, if any.
std::optional<std::string> addLoggedDataTracks(const std::string& sheetPath,
                                               std::vector<TocTrack>& toc, long audioEnd,
                                               long& leadOut) {
  for (const RipLog& log : ripLogsBeside(sheetPath)) {
    if (joinLoggedTracks(log.tracks, toc, audioEnd, leadOut)) return log.path;
  }
  return std::nullopt;
}

struct ParsedSheet {
  Cd* cd = nullptr;
  ~ParsedSheet() {
    if (cd) cd_delete(cd);
  }
};

}  // namespace

struct RipImage::AudioFile {
  const SndfileLibrary* sndfile = nullptr;
  std::string path;
  SNDFILE* handle = nullptr;
  long sampleFrames = 0;
  long sectors() const;  // the last one filled out with silence
  long position = -1;    // the file's read position in sample frames, when known
  ~AudioFile() {
    if (handle) sndfile->sf_close(handle);
  }
};

RipImage::RipImage(std::vector<std::unique_ptr<AudioFile>> files, std::vector<Piece> pieces,
                   DiscLayout layout)
    : files_(std::move(files)), pieces_(std::move(pieces)), layout_(std::move(layout)) {}

RipImage::~RipImage() = default;

bool RipImage::isRip(const std::string& sheetPath) {
  if (text::asciiLower(fs::path(sheetPath).extension().string()) != ".cue") return false;
  const std::string sheetText = readSheet(sheetPath);
  if (!checkCueSheet(sheetPath, sheetText)) return false;  // libcue would flood the log
  ParsedSheet sheet{cue_parse_string(sheetText.c_str())};
  if (!sheet.cd || cd_get_ntrack(sheet.cd) < 1) return false;
  // Raw data (BINARY) is libcdio's; any other file is audio with a header of its own.
  const char* name = track_get_filename(cd_get_track(sheet.cd, 1));
  if (!name) return false;
  const std::string lower = text::asciiLower(name);
  for (const char* raw : {".bin", ".img", ".raw", ".iso"}) {
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, raw) == 0) return false;
  }
  return true;
}

diagnostics::Result<std::unique_ptr<RipImage::AudioFile>> RipImage::openAudioFile(
    const std::string& path) {
  if (auto regular = files::regularFile(path); !regular) return regular.problem();
  const auto& sndfile = sndfileLibrary();
  if (!sndfile) return diagnostics::problemWith(path, sndfile.problem().what);
  auto file = std::make_unique<AudioFile>();
  file->sndfile = &*sndfile;
  file->path = path;
  SF_INFO info{};
  file->handle = sndfile->sf_open(path.c_str(), SFM_READ, &info);
  if (!file->handle) {
    return diagnostics::problemWith(path,
                                    fs::exists(path) ? sndfile->sf_strerror(nullptr) : "missing");
  }
  if (info.samplerate != kSampleRate || info.channels != 2 ||
      (info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16) {
    return diagnostics::problemWith(
        path, "not 16-bit stereo at 44.1 kHz (" + std::to_string(info.samplerate) + " Hz, " +
                  std::to_string(info.channels) + " channels); it is not converted");
  }
  file->sampleFrames = long(info.frames);
  return file;
}

long RipImage::AudioFile::sectors() const {
  return (sampleFrames + kSampleFramesPerSector - 1) / kSampleFramesPerSector;
}

diagnostics::Result<std::vector<RipImage::SheetTrack>> RipImage::readTracks(
    Cd* cd, const std::string& sheetPath, std::vector<std::unique_ptr<AudioFile>>& files) {
  const std::string folder = fs::absolute(sheetPath).parent_path().string();
  // The files in the order the sheet names them, each opened and checked once.
  std::map<std::string, int> fileIndex;
  std::vector<SheetTrack> tracks;
  for (int t = 1; t <= cd_get_ntrack(cd); ++t) {
    Track* track = cd_get_track(cd, t);
    const char* name = track_get_filename(track);
    if (!name) {
      return diagnostics::problemWith(sheetPath, "track " + std::to_string(t) + " names no file");
    }
    if (track_get_mode(track) != MODE_AUDIO) {
      return diagnostics::problemWith(sheetPath, "track " + std::to_string(t) + " is not audio");
    }
    auto known = fileIndex.find(name);
    if (known == fileIndex.end()) {
      auto opened = openAudioFile(files::sheetFilePath(folder, name));
      if (!opened) return opened.problem();
      files.push_back(std::move(opened).value());
      known = fileIndex.emplace(name, int(files.size()) - 1).first;
    }
    SheetTrack read;
    read.file = known->second;
    read.start = track_get_start(track);
    // libcue gives a PREGAP and an INDEX 00 pregap alike; only a PREGAP has no INDEX 00.
    const long pregap = track_get_zero_pre(track);
    read.silenceBefore = track_get_index(track, 0) < 0 && pregap > 0 ? pregap : 0;
    read.flagged = track_is_set_flag(track, FLAG_PRE_EMPHASIS) != 0;
    tracks.push_back(read);
  }
  return tracks;
}

// Pre-emphasis the sheet does not flag may be in a FLAC file: its own cue sheet's flag for the
// track (matched by number where the file holds several), else a PRE_EMPHASIS tag, which counts
// for every track of the file.
std::vector<PreEmphasis> RipImage::preEmphasisOf(
    const std::vector<SheetTrack>& tracks, const std::vector<std::unique_ptr<AudioFile>>& files) {
  std::vector<PreEmphasis> emphasis(tracks.size(), PreEmphasis::None);
  std::map<int, FlacMetadata> flacOf;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t].flagged) {
      emphasis[t] = PreEmphasis::CueSheet;
      continue;
    }
    const int file = tracks[t].file;
    if (!flacOf.count(file)) flacOf[file] = readFlacMetadata(files[std::size_t(file)]->path, false);
    const FlacMetadata& flac = flacOf[file];
    const bool fileHoldsOneTrack =
        std::count_if(tracks.begin(), tracks.end(),
                      [file](const SheetTrack& other) { return other.file == file; }) == 1;
    if (fileHoldsOneTrack ? !flac.cueSheetTracks.empty()
                          : flac.cueSheetTracks.count(int(t) + 1) != 0) {
      emphasis[t] = PreEmphasis::FlacCueSheet;
    } else if (flac.tagged) {
      emphasis[t] = PreEmphasis::Tag;
    }
  }
  return emphasis;
}

// The disc: the files one after the other, split where a PREGAP's silence comes in. Gives each
// file's first sector on the disc.
std::vector<long> RipImage::layOutFiles(const std::vector<SheetTrack>& tracks,
                                        const std::vector<std::unique_ptr<AudioFile>>& files,
                                        std::vector<Piece>& pieces) {
  long discSector = 0;
  std::vector<long> fileOnDisc(files.size());
  for (int f = 0; f < int(files.size()); ++f) {
    const long fileSectors = files[std::size_t(f)]->sectors();
    fileOnDisc[std::size_t(f)] = discSector;
    long from = 0;
    for (const SheetTrack& track : tracks) {
      if (track.file != f || track.silenceBefore == 0) continue;
      if (track.start > from) pieces.push_back({discSector, track.start - from, f, from});
      discSector += track.start - from;
      pieces.push_back({discSector, track.silenceBefore, -1, 0});
      discSector += track.silenceBefore;
      from = track.start;
    }
    if (fileSectors > from) pieces.push_back({discSector, fileSectors - from, f, from});
    discSector += std::max(0L, fileSectors - from);
  }
  return fileOnDisc;
}

// Where each track's INDEX 01 lies on the disc: its file's place, the silences before it (its
// own PREGAP included), and its place in the file.
diagnostics::Result<std::vector<TocTrack>> RipImage::tableOfContents(
    const std::string& sheetPath, const std::vector<SheetTrack>& tracks,
    const std::vector<std::unique_ptr<AudioFile>>& files, const std::vector<long>& fileOnDisc) {
  const std::vector<PreEmphasis> emphasis = preEmphasisOf(tracks, files);
  std::vector<TocTrack> toc;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const SheetTrack& track = tracks[t];
    const AudioFile& file = *files[std::size_t(track.file)];
    if (track.start >= file.sectors()) {
      return diagnostics::problemWith(file.path, "shorter than the sheet says (it ends at " +
                                                     msfText(file.sectors()) + ", track " +
                                                     std::to_string(t + 1) + " starts at " +
                                                     msfText(track.start) + ")");
    }
    long silenceBefore = 0;
    for (const SheetTrack& other : tracks) {
      if (other.file == track.file && other.start <= track.start) {
        silenceBefore += other.silenceBefore;
      }
    }
    toc.push_back({kLeadIn + fileOnDisc[std::size_t(track.file)] + silenceBefore + track.start,
                   true, emphasis[t]});
  }
  for (std::size_t t = 1; t < toc.size(); ++t) {
    if (toc[t].start <= toc[t - 1].start) {
      return diagnostics::problemWith(sheetPath, "its tracks are out of order");
    }
  }
  return toc;
}

diagnostics::Result<std::unique_ptr<RipImage>> RipImage::open(const std::string& sheetPath,
                                                              diagnostics::Reporter& reporter) {
  const std::string sheetText = readSheet(sheetPath);
  if (auto checked = checkCueSheet(sheetPath, sheetText); !checked) return checked.problem();
  ParsedSheet sheet{cue_parse_string(sheetText.c_str())};
  if (!sheet.cd || cd_get_ntrack(sheet.cd) < 1) {
    return diagnostics::problemWith(sheetPath, "not a cue sheet with tracks");
  }
  std::vector<std::unique_ptr<AudioFile>> files;
  auto tracks = readTracks(sheet.cd, sheetPath, files);
  if (!tracks) return tracks.problem();
  std::vector<Piece> pieces;
  const std::vector<long> fileOnDisc = layOutFiles(*tracks, files, pieces);
  auto toc = tableOfContents(sheetPath, *tracks, files, fileOnDisc);
  if (!toc) return toc.problem();

  const long audioEnd =
      pieces.empty() ? kLeadIn : kLeadIn + pieces.back().discSector + pieces.back().sectors;
  long leadOut = audioEnd;
  const std::size_t audioTracks = toc->size();
  auto log = addLoggedDataTracks(sheetPath, *toc, audioEnd, leadOut);
  DiscLayout layout(1, std::move(toc).value(), leadOut, audioEnd);
  if (auto written = sheetDiscId(sheetText); written && *written != layout.freedbId()) {
    // Said once, at load: which id the disc goes by when the sheet's own disagrees.
    const std::string whose =
        std::size_t(layout.trackCount()) > audioTracks
            ? "the freedb id of the table of contents in " + *log
            : "its audio tracks' freedb id" +
                  std::string(log ? ""
                                  : " (a rip's data track counts only with the ripper's "
                                    "log beside the sheet)");
    reporter.note(sheetPath, "the sheet says REM DISCID " +
                                 text::hex8(*written, text::HexDigits::Upper) + "; " + whose +
                                 " is " + text::hex8(layout.freedbId(), text::HexDigits::Upper) +
                                 ", and that is used");
  }
  return std::unique_ptr<RipImage>(
      new RipImage(std::move(files), std::move(pieces), std::move(layout)));
}

std::vector<std::string> RipImage::filePaths() const {
  std::vector<std::string> paths;
  for (const auto& file : files_) paths.push_back(file->path);
  return paths;
}

bool RipImage::read(long from, int count, std::int16_t* out) {
  long sector = from - kLeadIn;
  long left = count;
  while (left > 0) {
    auto piece = std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& p) {
      return sector >= p.discSector && sector < p.discSector + p.sectors;
    });
    if (piece == pieces_.end()) return false;
    long take = std::min(left, piece->discSector + piece->sectors - sector);
    const std::size_t samples = std::size_t(take) * kSamplesPerSector;
    if (piece->file < 0) {
      std::fill(out, out + samples, std::int16_t(0));
    } else {
      AudioFile& file = *files_[std::size_t(piece->file)];
      long at = (piece->fileSector + sector - piece->discSector) * kSampleFramesPerSector;
      if (file.position != at && file.sndfile->sf_seek(file.handle, at, SEEK_SET) != at) {
        return false;
      }
      sf_count_t wanted = sf_count_t(take) * kSampleFramesPerSector;
      sf_count_t got = file.sndfile->sf_readf_short(file.handle, out, wanted);
      // The file's last sector may be cut short: the rest of it is silence.
      std::fill(out + got * 2, out + samples, std::int16_t(0));
      file.position = at + long(got);
      if (got < wanted && at + got < file.sampleFrames) return false;
    }
    out += samples;
    sector += take;
    left -= take;
  }
  return true;
}

}  // namespace tuvo::audio
