// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A real drive as libcdio and cdio-paranoia see it, used only on the drive's own thread.
#include "audio/drives/DriveIo.h"

#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "audio/disc/DiscTime.h"
#include "audio/disc/HiddenTrack.h"
#include "audio/drives/CdioHandle.h"
#include "audio/drives/CdioToc.h"
#include "audio/drives/DamageAwareReader.h"
#include "audio/drives/DriveSense.h"
#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::audio {
namespace {

// Paranoia's block: 40 sectors for the first, then growing to 100, which reads as fast as larger
// ones on a 4x drive (one and a half times play's pace) and keeps the drive's thread free for
// the next order within a fraction of a second.
constexpr long kFirstParanoiaBlock = 40;
constexpr long kParanoiaBlock = 100;

// Whether the drive says its CD-DA stream is accurate (the MM capabilities page, byte 5 bit 1):
// then a read that succeeds is what is on the disc. Every drive of the last twenty years says
// so; a drive that does not answer is taken at its word too.
bool streamsAccurately(CdIo_t* cdio) {
  constexpr int kCapabilitiesPage = 0x2A;
  std::uint8_t answer[64] = {};
  if (mmc_mode_sense_10(cdio, answer, sizeof answer, kCapabilitiesPage) != DRIVER_OP_SUCCESS) {
    return true;
  }
  const std::size_t page = 8 + std::size_t(answer[6] << 8 | answer[7]);  // past the header
  if (page + 6 > sizeof answer || (answer[page] & 0x3F) != kCapabilitiesPage) return true;
  return (answer[page + 5] & 0x02) != 0;
}

// Whether the Q sub-channel of a few sectors from sector on flags pre-emphasis (CONTROL bit 0 of
// a position entry, ADR 1): some pressings say it there and not in the table of contents.
bool subChannelFlagsPreEmphasis(CdIo_t* cdio, long sector) {
  constexpr int kSectors = 3;
  constexpr std::uint16_t kBlock = kSectorBytes + 16;  // the audio, then formatted Q
  constexpr int kCdDa = 1;
  constexpr std::uint8_t kFormattedQ = 2;
  std::vector<std::uint8_t> blocks(std::size_t(kBlock) * kSectors);
  if (mmc_read_cd(cdio, blocks.data(), lsn_t(sector - kLeadIn), kCdDa, false, false, 0, true, false,
                  0, kFormattedQ, kBlock, kSectors) != DRIVER_OP_SUCCESS) {
    return false;
  }
  for (int i = 0; i < kSectors; ++i) {
    const std::uint8_t controlAndAdr = blocks[std::size_t(i) * kBlock + kSectorBytes];
    if ((controlAndAdr & 0x0F) == 1 && (controlAndAdr & 0x10)) return true;
  }
  return false;
}

// The track numbers the drive's table of contents header names, asked of the kernel: libcdio
// keeps a table of 100 tracks and fills it by those numbers without looking at them, so a drive
// that names tracks past 99 (a bogus or damaged table of contents) would have it write past its
// end. Nothing when the header cannot be read (libcdio then fails on it too).
std::optional<std::pair<int, int>> tocHeaderTracks(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  cdrom_tochdr header{};
  const bool read = ::ioctl(fd, CDROMREADTOCHDR, &header) == 0;
  ::close(fd);
  if (!read) return std::nullopt;
  return std::pair<int, int>(header.cdth_trk0, header.cdth_trk1);
}

}  // namespace

struct DriveIo::Handle {
  CdioHandle cdio;  // goes last: the rest read the drive through it
  cdrom_drive_t* cdda = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  long nextParanoiaSector = -1;
  long readSinceSeek = 0;
  bool speedForgotten = false;                // put in standby since its speed was set
  std::unique_ptr<DamageAwareReader> reader;  // what paranoia reads the drive through
  ~Handle() {
    if (paranoia) cdio_paranoia_free(paranoia);
    if (cdda) cdio_cddap_close_no_free_cdio(cdda);
  }
};

DriveIo::DriveIo(diagnostics::Reporter& reporter) : reporter_(reporter) {}

DriveIo::~DriveIo() = default;

DriveIo::Seen DriveIo::seen() const {
  threads::Lock lock(seenMutex_);
  return seen_;
}

bool DriveIo::waitUntilSettled(std::uint64_t order, std::chrono::milliseconds within) const {
  threads::Lock lock(seenMutex_);
  return lock.waitFor(seenChanged_, within, [&]() TUVO_REQUIRES(seenMutex_) {
    return seen_.ordersDone >= order && seen_.holds != DriveHolds::NotReady;
  });
}

void DriveIo::publish(DriveHolds holds, std::shared_ptr<const LoadedDisc> disc) {
  {
    threads::Lock lock(seenMutex_);
    seen_.holds = holds;
    if (disc && disc != seen_.disc) ++seen_.discNumber;
    seen_.disc = std::move(disc);
  }
  seenChanged_.notify_all();
}

void DriveIo::done(std::uint64_t order) {
  {
    threads::Lock lock(seenMutex_);
    seen_.ordersDone = order;
  }
  seenChanged_.notify_all();
}

void DriveIo::open(std::uint64_t order, const std::string& device) {
  driveSide_.plays();
  if (device != device_) handle_.reset();
  device_ = device;
  opened_ = true;
  gone_ = false;
  complainedUnopened_ = false;
  look();
  done(order);
}

void DriveIo::close(std::uint64_t order) {
  driveSide_.plays();
  opened_ = false;
  handle_.reset();
  disc_.reset();
  publish(DriveHolds::Nothing);
  done(order);
}

void DriveIo::eject(std::uint64_t order) {
  driveSide_.plays();
  // The kernel ejects only for the drive's one user: every descriptor of ours is closed first.
  handle_.reset();
  disc_.reset();
  if (cdio_eject_media_drive(device_.c_str()) == DRIVER_OP_SUCCESS) {
    publish(DriveHolds::TrayOpen);
  } else {
    // Locked by another program, or gone: the drive holds what it held.
    reporter_.warn(device_, "the tray did not open (another program may keep it locked)");
    load();
  }
  done(order);
}

void DriveIo::closeTray(std::uint64_t order) {
  driveSide_.plays();
  driver_id_t driver = DRIVER_DEVICE;
  if (cdio_close_tray(device_.c_str(), &driver) != DRIVER_OP_SUCCESS)
    reporter_.warn(device_, "the tray did not close (a drive with a slot closes by hand)");
  look();
  done(order);
}

bool DriveIo::hasGone() const {
  // A USB drive unplugged: its descriptors answer ENODEV or ENXIO, and its node goes.
  const int error = errno;
  struct stat node {};
  return error == ENODEV || error == ENXIO || ::stat(device_.c_str(), &node) != 0;
}

void DriveIo::forgetDrive() {
  if (disc_ || seen().holds != DriveHolds::Nothing) reporter_.warn(device_, "the drive has gone");
  gone_ = true;
  handle_.reset();
  disc_.reset();
  publish(DriveHolds::Nothing);
}

void DriveIo::setArrivalsHeard(bool heard) {
  driveSide_.plays();
  arrivalsHeard_ = heard;
}

void DriveIo::rest() {
  driveSide_.plays();
  // Standby: the drive spins down until the next read wakes it, and forgets its speed.
  constexpr std::uint8_t kStandby = 3;
  if (!handle_) return;
  mmc_start_stop_unit(handle_->cdio.get(), false, true, kStandby, 0);
  handle_->speedForgotten = true;
}

void DriveIo::setQuietSpeed() {
  // Read ahead needs no speed: slowly is quieter.
  constexpr int kQuietSpeed = 4;
  cdio_set_speed(handle_->cdio.get(), kQuietSpeed);
  handle_->speedForgotten = false;
}

void DriveIo::arrived(const std::string& device) {
  driveSide_.plays();
  if (!opened_) return;
  if (device != device_) handle_.reset();
  device_ = device;
  gone_ = false;
  look();
}

void DriveIo::look() {
  driveSide_.plays();
  if (!opened_ || (gone_ && arrivalsHeard_)) return;
  if (!handle_) {
    load();
    return;
  }
  const int tray = mmc_get_tray_status(handle_->cdio.get());
  if (tray < 0 && hasGone()) {
    forgetDrive();
    return;
  }
  const bool changed = cdio_get_media_changed(handle_->cdio.get()) == 1;
  if (tray == 1) {
    refused_ = false;
    if (disc_ || seen().holds != DriveHolds::TrayOpen) {
      disc_.reset();
      publish(DriveHolds::TrayOpen);
    }
  } else if (tray == 0 && ((!disc_ && !refused_) || changed)) {
    // A disc refused for its table of contents is not read again until the drive reports
    // another medium: it would say the same twice a second, and keep the drive busy.
    load();
  }
}

void DriveIo::load() {
  // A new handle each time: libcdio keeps the table of contents of the disc it first read.
  disc_.reset();
  refused_ = false;
  handle_ = std::make_unique<Handle>();
  handle_->cdio.reset(cdio_open(device_.c_str(), DRIVER_DEVICE));
  CdIo_t* cdio = handle_->cdio.get();
  if (!cdio) {
    if (!complainedUnopened_) reporter_.warn(device_, "cannot open the CD drive");
    complainedUnopened_ = true;
    gone_ = hasGone();
    handle_.reset();
    publish(DriveHolds::Nothing);
    return;
  }
  complainedUnopened_ = false;
  // The change that brought this disc is taken in now, so that the next looks see only a new one.
  cdio_get_media_changed(cdio);
  if (mmc_get_tray_status(cdio) == 1) {
    publish(DriveHolds::TrayOpen);
    return;
  }
  // Spinning up or becoming ready, or empty: no disc yet. The table of contents is asked for only
  // once the drive is ready, since the kernel would hold the drive through its own retries.
  if (mmc_test_unit_ready(cdio, 0) != DRIVER_OP_SUCCESS) {
    publish(lastSense(cdio).becomingReady() ? DriveHolds::NotReady : DriveHolds::Nothing);
    return;
  }
  if (auto numbers = tocHeaderTracks(device_);
      numbers && (numbers->first < 1 || numbers->second > 99 || numbers->first > numbers->second)) {
    reporter_.warn(device_, "the disc's table of contents numbers its tracks " +
                                std::to_string(numbers->first) + " to " +
                                std::to_string(numbers->second) + "; the drive holds no disc");
    refused_ = true;
    publish(DriveHolds::Nothing);
    return;
  }
  auto toc = readTableOfContents(cdio);
  // Said once a disc: the table of contents is read once for each disc that goes in.
  if (!toc) {
    reporter_.warn(device_, toc.problem().what + "; the drive holds no disc");
    refused_ = true;
    publish(DriveHolds::Nothing);
    return;
  }
  if (!toc->repair.empty()) reporter_.warn(device_, toc->repair);
  std::optional<DiscLayout> layout = std::move(toc->layout);
  // A track the table of contents does not flag is asked of its Q sub-channel, once, here: a
  // few sectors just into it.
  for (int track = layout->firstTrack(); track <= layout->lastTrack(); ++track) {
    if (!layout->isAudio(track) || layout->preEmphasis(track) != PreEmphasis::None) continue;
    const long into = std::min(layout->start(track) + 3, layout->end(track) - 3);
    if (subChannelFlagsPreEmphasis(cdio, into)) {
      layout->setPreEmphasis(track, PreEmphasis::SubChannel);
    }
  }
  auto disc = std::make_shared<LoadedDisc>(LoadedDisc{std::move(*layout), {}});
  // The reader calls back from within its reads, on the drive's thread; it goes with the handle.
  handle_->reader = std::make_unique<DamageAwareReader>(
      cdio,
      [this](long sector) {
        driveSide_.plays();
        reportDamage(sector);
      },
      [this] {
        driveSide_.plays();
        return hasGone();
      },
      &readAbandoned_);
  // Paranoia's verification reads every sector twice and more: only for a drive that says its
  // audio stream is not accurate (old drives that lose their place between reads).
  if (!streamsAccurately(cdio)) {
    handle_->cdda = cdio_cddap_identify_cdio(cdio, CDDA_MESSAGE_FORGETIT, nullptr);
    if (handle_->cdda && cdio_cddap_open(handle_->cdda) == 0) {
      handle_->paranoia = cdio_paranoia_init(handle_->cdda);
      cdio_paranoia_modeset(handle_->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
      handle_->reader->attach(handle_->cdda);
    }
  }
  // The CD-Text packs are read once, here, so that a title lookup never waits behind a read.
  if (std::uint8_t* raw = cdio_get_cdtext_raw(cdio)) {
    // Two bytes of length (big-endian, not counting themselves) and two reserved, then packs.
    std::size_t length = std::size_t(raw[0] << 8 | raw[1]) + 2;
    disc->cdTextPacks.assign(raw, raw + length);
    cdio_free(raw);
  }
  // The first track's pregap is looked into once, here, for a song hidden in it.
  // Read here and now, on the drive's thread.
  findHiddenTrack(disc->layout, [this](long sector, int count, std::int16_t* out) {
    driveSide_.plays();
    return readPlain(sector, count, out);
  });
  setQuietSpeed();
  disc_ = disc;
  publish(DriveHolds::Disc, disc_);
}

void DriveIo::reportDamage(long sector) {
  if (!disc_) return;
  const DiscLayout& disc = disc_->layout;
  int track = disc.trackAt(sector);
  long into = (sector - disc.start(track)) / kSectorsPerSecond;
  char at[32];
  std::snprintf(at, sizeof at, "%d, %ld:%02ld", track, into / 60, into % 60);
  reporter_.warn(device_,
                 std::string("the disc cannot be read at track ") + at + "; playing silence there");
}

SectorRead DriveIo::read(long sector, int count, std::int16_t* out) {
  driveSide_.plays();
  readAbandoned_ = false;  // asked for now: wanted, until play goes elsewhere
  if (!handle_ || !disc_ || !handle_->reader) return SectorRead::Gone;
  // A drive woken from standby reads at its own speed until told again.
  if (handle_->speedForgotten) setQuietSpeed();
  // Only the disc's audio is read: a data track, or the gap before an enhanced CD's data
  // session, is silence, and no read reaches into it.
  const DiscLayout& disc = disc_->layout;
  for (long at = sector; at < sector + count;) {
    const long audio = std::min(disc.nextAudioSector(at), sector + count);
    std::int16_t* into = out + std::size_t(at - sector) * kSamplesPerSector;
    if (audio > at) {
      std::memset(into, 0, std::size_t(audio - at) * kSectorBytes);
      at = audio;
      continue;
    }
    const long runEnd = std::min(disc.end(disc.trackAt(at)), sector + count);
    const SectorRead got = handle_->paranoia ? readVerified(at, int(runEnd - at), into)
                                             : readPlain(at, int(runEnd - at), into);
    if (got != SectorRead::Done) return got;
    at = runEnd;
  }
  return SectorRead::Done;
}

SectorRead DriveIo::afterRead() {
  Handle& handle = *handle_;
  if (handle.reader->driveGone()) {
    forgetDrive();
    return SectorRead::Gone;
  }
  if (handle.reader->discGone()) return SectorRead::Gone;  // the next look sees where it went
  if (readAbandoned_) return SectorRead::Gone;
  return SectorRead::Done;
}

SectorRead DriveIo::readPlain(long sector, int count, std::int16_t* out) {
  // The drive's stream is accurate: a read is what is on the disc, and only a read that fails
  // is tried again, with the bounded effort the reader gives damage.
  handle_->nextParanoiaSector = -1;
  handle_->reader->read(reinterpret_cast<std::uint8_t*>(out), sector - kLeadIn, count);
  return afterRead();
}

SectorRead DriveIo::readVerified(long sector, int count, std::int16_t* out) {
  Handle& handle = *handle_;
  DamageAwareReader::Reading reading(*handle.reader);
  if (handle.nextParanoiaSector != sector) {
    cdio_paranoia_seek(handle.paranoia, int32_t(sector - kLeadIn), SEEK_SET);
    handle.readSinceSeek = 0;
  }
  handle.nextParanoiaSector = -1;
  for (int i = 0; i < count; ++i) {
    // Paranoia reads a block ahead and reads it twice before it hands over its first sector:
    // the block starts small, so the sound starts at once, and grows with what has been read.
    cdio_paranoia_cachemodel_size(
        handle.paranoia,
        int(std::clamp<long>(handle.readSinceSeek / 2, kFirstParanoiaBlock, kParanoiaBlock)));
    std::int16_t* samples = cdio_paranoia_read(handle.paranoia, nullptr);
    if (SectorRead after = afterRead(); after != SectorRead::Done) return after;
    if (!samples) return SectorRead::Failed;
    std::memcpy(out + std::size_t(i) * kSamplesPerSector, samples, kSectorBytes);
    ++handle.readSinceSeek;
  }
  handle.nextParanoiaSector = sector + count;
  return SectorRead::Done;
}

}  // namespace tuvo::audio
