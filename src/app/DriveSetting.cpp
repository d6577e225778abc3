// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which drive a setting names: a device node, an image, a rip, a tray folder or a simulated disc.
#include "app/DriveSetting.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "audio/drives/CdioHandle.h"
#include "audio/drives/ImageDrive.h"
#include "audio/drives/OpticalDrive.h"
#include "audio/sound/AudioSink.h"
#include "audio/transport/SimulatedDrive.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/files/FileUrl.h"
#include "platform/text/PlainName.h"

namespace tuvo::app {

using namespace audio;

namespace {

// A drive that is not there: every open fails, with the reason said to the reporter.
class MissingDrive : public Drive {
 public:
  MissingDrive(std::string id, std::string reason, diagnostics::Reporter& reporter)
      : id_(std::move(id)), reason_(std::move(reason)), reporter_(reporter) {}
  std::string deviceId() const override { return id_; }
  std::optional<OpenRefusal> open() override {
    reporter_.warn("", "cannot open the CD drive " + id_ + ": " + reason_);
    return OpenRefusal::NoSuchDrive;
  }
  std::string openProblem() const override { return id_ + ": " + reason_; }
  // Never open, so never asked anything else.
  void close() override {}
  bool canEject() override { return false; }
  void eject() override {}
  DriveMode mode() override { return DriveMode::NotReady; }
  const DiscLayout* disc() override { return nullptr; }
  long positionInSectors() override { return 0; }
  void playFrom(long) override {}
  void play() override {}
  void stop() override {}
  void pause() override {}
  bool resume() override { return false; }
  void setPlayEndsWithTrack(bool) override {}
  std::optional<DiscSnapshot> snapshot() override { return std::nullopt; }

 private:
  std::string id_;
  std::string reason_;
  diagnostics::Reporter& reporter_;
};

// A real drive (a device node, or none named: the default one), else an image or a folder.
std::shared_ptr<DiscDrive> discDrive(const std::string& setting, std::unique_ptr<AudioSink> sink,
                                     diagnostics::Reporter& reporter) {
  std::error_code error;
  if (setting.empty() || (!std::filesystem::is_directory(setting, error) &&
                          !std::filesystem::is_regular_file(setting, error))) {
    return std::make_shared<OpticalDrive>(setting, std::move(sink), reporter);
  }
  return std::make_shared<ImageDrive>(setting, std::move(sink), VirtualTrayTiming(), reporter);
}

bool isSimulated(const std::string& setting) {
  return setting.rfind("sim:", 0) == 0;
}

// The track lengths in sectors of "sim:185,242,200"; nothing when one is not whole seconds.
std::optional<std::vector<long>> simulatedLengths(const std::string& setting) {
  std::vector<long> lengths;
  std::stringstream list(setting.substr(4));
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    long seconds = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || seconds <= 0 || seconds > 6000) return std::nullopt;
    lengths.push_back(seconds * kSectorsPerSecond);
  }
  return lengths;
}

// gvfs shows an audio disc as a folder of WAV files, /run/user/UID/gvfs/cdda:host=sr0, whose
// files are "Track 1.wav" and on: the folder and anything in it name the drive /dev/sr0. The
// folder need not be there: gvfs may not have mounted it yet, or have let it go.
std::optional<std::string> gvfsAudioDisc(std::string_view path) {
  constexpr std::string_view kMount = "/gvfs/cdda:host=";
  std::size_t at = path.find(kMount);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view device = path.substr(at + kMount.size());
  device = device.substr(0, device.find('/'));
  if (!text::isPlainName(device)) return std::nullopt;
  return "/dev/" + std::string(device);
}

}  // namespace

diagnostics::Result<> checkSetting(const std::string& setting) {
  if (isSimulated(setting)) {
    if (simulatedLengths(setting)) return {};
    return diagnostics::problemWith(
        setting, "track lengths must be whole seconds, for example sim:185,242,200");
  }
  std::error_code error;
  if (!setting.empty() && !std::filesystem::exists(setting, error)) {
    return diagnostics::problemWith(setting, "no such drive, image or folder");
  }
  return {};
}

std::shared_ptr<Drive> driveFromSetting(const std::string& setting, timing::Clock& clock,
                                        diagnostics::Reporter& reporter) {
  if (auto checked = checkSetting(setting); !checked) {
    // A drive's node that is not there yet (a USB drive not plugged in): the power switch finds
    // it once it is.
    if (setting.rfind("/dev/", 0) == 0) {
      return discDrive(setting, makeSoundServerSink(reporter), reporter);
    }
    return std::make_shared<MissingDrive>(setting, checked.problem().what, reporter);
  }
  if (isSimulated(setting)) {
    auto drive = std::make_shared<SimulatedDrive>(clock, setting);
    std::vector<long> lengths = *simulatedLengths(setting);
    if (!lengths.empty()) drive->insertDisc(lengths);
    return drive;
  }
  return discDrive(setting, makeSoundServerSink(reporter), reporter);
}

std::string settingFromEnvironment() {
  const char* setting = std::getenv("TUVO_CDAUDIO");
  return setting ? setting : "";
}

std::optional<std::string> settingFromArgument(const std::string& argument) {
  constexpr std::string_view kCdda = "cdda://", kFile = "file://";
  std::string_view text = argument;
  if (text.substr(0, kCdda.size()) == kCdda) {
    std::string_view rest = text.substr(kCdda.size());
    if (rest.substr(0, 5) == "/dev/") rest.remove_prefix(5);         // cdda:///dev/sr0
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);  // gvfs's mount root
    // A device node's own name only, so the URI cannot lead out of /dev.
    if (!text::isPlainName(rest)) return std::nullopt;
    return "/dev/" + std::string(rest);
  }
  std::string path = argument;
  if (text.substr(0, kFile.size()) == kFile) {
    std::string_view rest = text.substr(kFile.size());
    if (rest.substr(0, 10) == "localhost/") rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return std::nullopt;  // another host's file
    auto decoded = files::percentDecoded(rest);
    if (!decoded) return std::nullopt;
    path = *decoded;
  }
  if (auto device = gvfsAudioDisc(path)) return *device;
  return path;
}

std::string driveIdentity(const std::string& setting) {
  if (isSimulated(setting)) return setting;
  // The default drive is the one the system links as /dev/cdrom, else the first drive.
  std::string path = setting;
  if (path.empty()) path = std::filesystem::exists("/dev/cdrom") ? "/dev/cdrom" : "/dev/sr0";
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string identity = real;
  std::free(real);
  return identity;
}

diagnostics::Result<DiscSnapshot> discSnapshot(const std::string& setting,
                                               diagnostics::Reporter& reporter) {
  const std::string drive = setting.empty() ? "the default drive" : setting;
  auto refused = [&drive](std::string what) {
    return diagnostics::Problem{diagnostics::Severity::Error, drive, std::move(what)};
  };
  if (auto checked = checkSetting(setting); !checked) return refused(checked.problem().what);
  if (isSimulated(setting)) {
    std::vector<long> lengths = *simulatedLengths(setting);
    if (lengths.empty()) return refused("no disc");
    return DiscSnapshot{DiscLayout::fromLengths(lengths), {}, {}, {}, {}};
  }
  // Read beside a deck that may hold the drive: the table of contents and CD-Text are read
  // without the lock that keeps a second deck off the drive, and nothing is played or ejected.
  // The kernel takes the drive's commands one at a time, so a deck playing it reads on.
  std::shared_ptr<DiscDrive> opened = discDrive(setting, makeSilentSink(), reporter);
  if (opened->open()) {
    // A drive that says why has said it already, in its one line.
    return refused(opened->openProblem().empty() ? "cannot open it" : "");
  }
  // A command line may wait for a drive to look at its disc (a drive becoming ready can take
  // the kernel twenty seconds); the deck never does.
  constexpr std::chrono::seconds kDriveSettles{30};
  if (auto* optical = dynamic_cast<OpticalDrive*>(opened.get())) optical->settle(kDriveSettles);
  opened->disc();  // the drive looks at what it holds
  auto snapshot = opened->snapshot();
  opened->close();
  if (!snapshot) return refused("no disc");
  return std::move(*snapshot);
}

std::string libraryVersions() {
  return driveLibraryVersion() + "\n" + soundLibraryVersion() + "\n";
}

}  // namespace tuvo::app
