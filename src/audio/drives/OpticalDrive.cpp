// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A real CD drive that never keeps its caller waiting: everything it does happens on its own
// thread.
#include "audio/drives/OpticalDrive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::audio {
namespace {

// The system's default CD drive, found as libcdio would find it (its usual names, first one
// first) but by the nodes alone: asking a drive whether it is one would wait on it.
std::string defaultDevice() {
  std::vector<std::string> candidates = {"/dev/cdrom", "/dev/dvd"};
  for (const char* family : {"/dev/sr", "/dev/scd"}) {
    for (int number = 0; number < 16; ++number)
      candidates.push_back(family + std::to_string(number));
  }
  for (const std::string& candidate : candidates) {
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISBLK(info.st_mode)) return candidate;
  }
  return {};
}

}  // namespace

OpticalDrive::OpticalDrive(std::string device, std::unique_ptr<AudioSink> sink, Options options,
                           diagnostics::Reporter& reporter)
    // The reader runs on the playback thread, which the destructor ends first.
    : DiscDriveOver(std::make_unique<PlaybackThread>(
          std::move(sink),
          [this](long sector, int count, std::int16_t* out) {
            return readAhead_->read(sector, count, out);
          },
          reporter)),
      named_(std::move(device)),
      options_(std::move(options)),
      reporter_(reporter),
      drive_(std::make_shared<DriveIo>(reporter)) {
  // The read-ahead reads on the drive's thread, between its orders and its looks: play's reads
  // and the drive's pass no sectors from thread to thread but the finished ones. Its reads and
  // its rests run on the drive's thread and hold the drive itself, which outlives this object
  // there; its nudge comes from the playback thread, which the destructor ends before the drive's
  // thread goes.
  readAhead_ = std::make_shared<ReadAhead>(
      [drive = drive_](long sector, int count, std::int16_t* out) {
        return drive->read(sector, count, out);
      },
      [drive = drive_, rested = options_.rested] {
        if (rested) rested();
        drive->rest();
      },
      [this] { thread_->nudge(); }, options_.readAheadLimits);
  thread_ = std::make_unique<DriveThread>(
      "tuvo-drive", [drive = drive_] { drive->look(); }, options_.lookEvery,
      [readAhead = readAhead_] { return readAhead->readSome(); });
  // A jump, on the playback thread: a read of the old place still in progress on the drive's
  // thread is cut short.
  readAhead_->setNewStartListener([drive = drive_] { drive->abandonRead(); });
  // On the drive's thread, as sectors arrive: play may go on. The destructor stops the
  // read-ahead before the engine it wakes goes.
  readAhead_->setArrivalListener([this] { engine().wake(); });
  if (options_.arrivals) {
    // On the watcher's own thread, which the destructor ends first of all.
    arrivals_ = options_.arrivals([this] {
      thread_->post([drive = drive_, device = deviceId()] { drive->arrived(device); });
    });
  }
  thread_->post([drive = drive_, heard = arrivals_ != nullptr] { drive->setArrivalsHeard(heard); });
}

OpticalDrive::~OpticalDrive() {
  // Nothing here waits on the drive: a read in progress is let go of, and the drive's thread
  // is left to end after whatever call it is in, or with the process. What calls back into
  // `this` ends first: the word of drives, then the playback thread (the reader and the nudge),
  // then the read-ahead's arrivals.
  arrivals_.reset();
  engine().shutDown();
  readAhead_->stop();
  thread_.reset();
  readAhead_.reset();  // the drive's thread keeps it for as long as it reads
}

std::string OpticalDrive::deviceId() const {
  return named_.empty() ? defaultDevice() : named_;
}

void OpticalDrive::give(std::function<void(DriveIo&, std::uint64_t)> order, DriveHolds meanwhile) {
  const std::uint64_t number = ++lastOrder_;
  meanwhile_ = meanwhile;
  thread_->post([drive = drive_, order = std::move(order), number] { order(*drive, number); });
}

std::optional<OpenRefusal> OpticalDrive::open() {
  deckSide_.plays();
  // The node alone is looked at here: opening the drive waits on it, so its thread does that.
  const std::string device = deviceId();
  if (device.empty()) {
    reporter_.warn("default drive", "no CD drive found");
    openProblem_ = "no CD drive found";
    return OpenRefusal::NoSuchDrive;
  }
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0 || !(S_ISBLK(info.st_mode) || S_ISCHR(info.st_mode)) ||
      ::access(device.c_str(), R_OK) != 0) {
    reporter_.warn(device, "cannot open the CD drive");
    openProblem_ = device + ": cannot open the CD drive";
    return OpenRefusal::NoSuchDrive;
  }
  openProblem_.clear();
  forgetDisc();
  give([device](DriveIo& drive, std::uint64_t number) { drive.open(number, device); },
       DriveHolds::Nothing);
  thread_->setLooking(true);
  return std::nullopt;
}

void OpticalDrive::close() {
  deckSide_.plays();
  engine().stop();
  forgetDisc();
  thread_->setLooking(false);
  give([](DriveIo& drive, std::uint64_t number) { drive.close(number); }, DriveHolds::Nothing);
}

void OpticalDrive::openTray() {
  deckSide_.plays();
  engine().stop();
  forgetDisc();
  give([](DriveIo& drive, std::uint64_t number) { drive.eject(number); }, DriveHolds::TrayOpen);
}

void OpticalDrive::closeTray() {
  deckSide_.plays();
  give([](DriveIo& drive, std::uint64_t number) { drive.closeTray(number); }, DriveHolds::NotReady);
}

void OpticalDrive::forgetDisc() {
  readAhead_->setDisc(nullptr);
  loaded_.reset();
  disc_.reset();
  resetPosition();
}

DriveHolds OpticalDrive::holds() {
  deckSide_.plays();
  DriveIo::Seen seen = drive_->seen();
  if (seen.ordersDone < lastOrder_) return meanwhile_;
  if (seen.holds == DriveHolds::Disc && seen.disc) {
    if (seen.discNumber != adoptedDisc_ || !disc_) {
      // Another disc: what played the old one stops.
      engine().stop();
      forgetDisc();
      loaded_ = seen.disc;
      disc_.emplace(loaded_->layout);
      readAhead_->setDisc(&*disc_);
      adoptedDisc_ = seen.discNumber;
    }
    return DriveHolds::Disc;
  }
  if (disc_) {
    engine().stop();
    forgetDisc();
  }
  // A disc spinning up or becoming ready is no disc yet.
  return seen.holds == DriveHolds::TrayOpen ? DriveHolds::TrayOpen : DriveHolds::Nothing;
}

std::optional<DiscSnapshot> OpticalDrive::snapshot() {
  deckSide_.plays();
  if (holds() != DriveHolds::Disc || !loaded_) return std::nullopt;
  return DiscSnapshot{loaded_->layout, {}, loaded_->cdTextPacks, {}, {}};
}

bool OpticalDrive::settle(std::chrono::milliseconds within) {
  deckSide_.plays();
  return drive_->waitUntilSettled(lastOrder_, within);
}

}  // namespace tuvo::audio
