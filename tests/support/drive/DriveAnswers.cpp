// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the kernel's sr driver and the drive's firmware answer to each ioctl and packet command,
// and how long the answer takes.
#include <linux/cdrom.h>
#include <linux/fs.h>
#include <scsi/scsi.h>
#include <scsi/scsi_ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "drive/DriveCommands.h"
#include "drive/DriveModel.h"

namespace tuvo::emulated {
namespace {

// Answers a device call by its request: answer() charges the command's base time, applies a hang
// the test has set, then replies from world_ itself or passes the call on to answerToc() or
// answerPacket(). The latter picks a handler by the packet's opcode and copies any sense data out
// to the caller. Waiting is done through spend() and spinUp(), which take the caller's lock. The
// drive can go away or the test can change world_ during such a wait, so a false result ends the
// call with gone(), and state read before a wait may be stale after it.
constexpr std::size_t kQBytes = 16;  // a block's formatted Q sub-channel

using Clock = std::chrono::steady_clock;

// The sr driver's limit on its own commands (a TOC ioctl), and the block layer's on a packet
// that names none.
constexpr Nanos kIoctlTimeout = std::chrono::seconds(30);
constexpr Nanos kPacketTimeout = std::chrono::seconds(60);
constexpr Nanos kBecomingReadyRetry = std::chrono::seconds(2);
constexpr int kBecomingReadyRetries = 10;

constexpr int kCapabilities = CDC_CLOSE_TRAY | CDC_OPEN_TRAY | CDC_LOCK | CDC_SELECT_SPEED |
                              CDC_MEDIA_CHANGED | CDC_PLAY_AUDIO | CDC_RESET | CDC_DRIVE_STATUS |
                              CDC_GENERIC_PACKET | CDC_CD_R | CDC_CD_RW | CDC_MULTI_SESSION;

Answer gone() {
  return failed(ENODEV);
}

// Packet fields come most significant byte first: 00 01 2C gives 300. The result is unsigned in
// effect, so a caller with a signed field converts it itself.
long bigEndian(const std::uint8_t* bytes, int count) {
  long value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// MSF addresses count 75 frames a second and start two seconds, 150 frames, before block 0. So
// block 0 is 00:02:00, and block 10000 is frame 10150, or 02:15:25.
void toMsf(long block, cdrom_msf0& msf) {
  long frames = block + 150;
  msf.minute = std::uint8_t(frames / (60 * 75));
  msf.second = std::uint8_t(frames / 75 % 60);
  msf.frame = std::uint8_t(frames % 75);
}

// Turns text such as "03/11/05" into fixed-format sense data: the key goes to byte 2, the two
// additional codes to bytes 12 and 13, and byte 7 counts the 10 bytes after it. The caller's sense
// buffer must have room for all 18 bytes.
void writeSense(const std::string& sense, cdrom_generic_command& command) {
  unsigned key = 0, asc = 0, ascq = 0;
  if (!command.sense || std::sscanf(sense.c_str(), "%x/%x/%x", &key, &asc, &ascq) != 3) return;
  std::uint8_t fixed[18] = {0x70,
                            0,
                            std::uint8_t(key),
                            0,
                            0,
                            0,
                            0,
                            10,
                            0,
                            0,
                            0,
                            0,
                            std::uint8_t(asc),
                            std::uint8_t(ascq)};
  std::memcpy(command.sense, fixed, sizeof fixed);
  command.stat = 2;  // CHECK CONDITION
}

}  // namespace

Answer DriveModel::answer(std::unique_lock<std::mutex>& lock, const Descriptor& descriptor,
                          unsigned long request, void* argument) {
  const int generation = descriptor.generation;
  if (!spend(lock, world_.perCommand, generation)) return gone();
  std::string name = ioctlName(request, argument);
  // Drops the 18-character prefix, so a test names a packet's hang by the command alone, as in
  // "READ_CD". An entry under the exact name wins over "any".
  if (name.rfind("CDROM_SEND_PACKET ", 0) == 0) name.erase(0, 18);
  auto hang = world_.hangs.find(name);
  if (hang == world_.hangs.end()) hang = world_.hangs.find("any");
  if (hang != world_.hangs.end()) {
    Nanos limit = kIoctlTimeout;
    if (request == CDROM_SEND_PACKET) {
      // The kernel takes a packet's time-out in clock ticks (USER_HZ, a hundredth of a second),
      // though libcdio gives it in milliseconds.
      int timeout = static_cast<cdrom_generic_command*>(argument)->timeout;
      // A timeout field of 500 therefore lasts 5 s here, not half a second.
      limit = timeout > 0 ? Nanos(std::chrono::milliseconds(timeout) * 10) : kPacketTimeout;
    }
    const Nanos hangs = hang->second;  // the test may change its hangs meanwhile
    // A hang shorter than the limit is only a delay: a 3 s hang under a 30 s limit waits 3 s and
    // then answers normally. One that reaches the limit waits just that long and fails with EIO.
    if (!spend(lock, std::min(hangs, limit), generation)) return gone();
    if (hangs >= limit) return failed(EIO, "timed out");
  }
  switch (request) {
    case CDROM_GET_CAPABILITY:
      return Answer{kCapabilities, 0, {}, {}};
    case CDROM_DRIVE_STATUS: {
      // Trouble other than the three states below still counts as a disc being there, so the
      // status stays CDS_DISC_OK.
      auto trouble = mediumTrouble(Clock::now());
      long status = CDS_DISC_OK;
      if (trouble == "02/04/01")
        status = CDS_DRIVE_NOT_READY;
      else if (trouble == "02/3A/02")
        status = CDS_TRAY_OPEN;
      else if (trouble == "02/3A/01")
        status = CDS_NO_DISC;
      return Answer{status, 0, {}, {}};
    }
    case CDROM_MEDIA_CHANGED:
      // The exchange clears the flag as it is read, so a second call returns 0 until the medium
      // changes again.
      return Answer{std::exchange(world_.mediaChanged, false) ? 1 : 0, 0, {}, {}};
    case CDROM_SELECT_SPEED:
      // The argument is the speed itself, not a pointer to it; the door lock below likewise uses
      // it as a plain flag.
      world_.selectedSpeed = int(reinterpret_cast<long>(argument));
      return ok(std::to_string(world_.selectedSpeed) + "x");
    case CDROM_LOCKDOOR:
      world_.prevented = argument != nullptr;
      return ok(argument ? "lock" : "unlock");
    case CDROMEJECT:
      // The kernel ejects only for the drive's one user, and lets the tray go first.
      if (usersNow() != 1 || world_.lockedByOther)
        return failed(EBUSY, std::to_string(usersNow()) + " open");
      // Clearing the prevention first is what sets this apart from an eject by packet, which
      // startStop() refuses while prevented is set.
      world_.prevented = false;
      openTrayNow();
      return ok();
    case CDROMCLOSETRAY:
      closeTrayNow(Clock::now());
      return ok();
    case SCSI_IOCTL_GET_BUS_NUMBER:
      *static_cast<int*>(argument) = 2;
      return ok();
    case SCSI_IOCTL_GET_IDLUN: {
      // host 2, channel 0, target 0, lun 0: as a USB drive shows itself.
      int* idlun = static_cast<int*>(argument);
      // The host number sits in the top byte, and the three zero numbers fill the rest. It has to
      // agree with the bus number given above.
      idlun[0] = 2 << 24;
      idlun[1] = 2;
      return ok();
    }
    case CDROM_SEND_PACKET:
      return answerPacket(lock, generation, argument);
    case CDROMREADTOCHDR:
    case CDROMREADTOCENTRY:
    case CDROMMULTISESSION:
    case CDROM_DISC_STATUS:
    case CDROMSUBCHNL:
      return answerToc(lock, generation, request, argument);
    case CDROM_GET_MCN:
    case DVD_READ_STRUCT:
      return failed(ENOSYS);  // a CD drive that reads no catalogue number through the driver
    case BLKRRPART:
      return failed(EINVAL);  // a CD has no partitions to read again
    default:
      return failed(ENOTTY);
  }
}

// Does nothing when the tray is already open, so one opening is reported once. The removal event
// is raised only if a disc was in, while the media-changed flag is set either way.
void DriveModel::openTrayNow() {
  if (world_.trayOpen) return;
  world_.trayOpen = true;
  world_.mediaChanged = true;
  if (world_.disc) world_.mediaEvent = 3;  // media removal
}

void DriveModel::closeTrayNow(TimePoint at) {
  if (!world_.trayOpen) return;
  world_.trayOpen = false;
  // A disc put back starts over as a new one through discIn(), from the moment the tray closed; an
  // empty tray just closes.
  if (world_.disc) discIn(at);
}

// Serves the ioctls that need a readable disc. It first waits for the medium, then spins it up,
// and only then fills in the caller's structure.
Answer DriveModel::answerToc(std::unique_lock<std::mutex>& lock, int generation,
                             unsigned long request, void* argument) {
  // The driver sleeps through a drive becoming ready, holding the drive, before it gives up.
  for (int retries = 0;;) {
    auto trouble = mediumTrouble(Clock::now());
    if (!trouble) break;
    // At most ten waits of 2 s, so a drive still becoming ready after 20 s fails with ENOMEDIUM,
    // like a missing disc. Other "02/" troubles fail at once.
    if (*trouble == "02/04/01" && retries++ < kBecomingReadyRetries) {
      if (!spend(lock, kBecomingReadyRetry, generation)) return gone();
      continue;
    }
    return failed(trouble->rfind("02/", 0) == 0 ? ENOMEDIUM : EIO);
  }
  if (!spinUp(lock, generation)) return gone();
  // The disc may have left during the spin-up, and the next line needs one.
  if (mediumTrouble(Clock::now())) return failed(ENOMEDIUM);
  const EmulatedDisc& disc = *world_.disc;
  const auto& tracks = disc.tracks();
  switch (request) {
    case CDROMREADTOCHDR: {
      auto* header = static_cast<cdrom_tochdr*>(argument);
      header->cdth_trk0 = std::uint8_t(tracks.front().number);
      header->cdth_trk1 = std::uint8_t(tracks.back().number);
      return ok();
    }
    case CDROMREADTOCENTRY: {
      auto* entry = static_cast<cdrom_tocentry*>(argument);
      // Starts from the lead-out's values, which take their audio or data kind from the last
      // track; a real track number replaces them below.
      long block = disc.reportedLeadOut();
      bool audio = tracks.back().audio;
      bool preEmphasis = false;
      if (entry->cdte_track != CDROM_LEADOUT) {
        auto track = std::find_if(tracks.begin(), tracks.end(), [&](const DiscTrack& t) {
          return t.number == entry->cdte_track;
        });
        if (track == tracks.end())
          return failed(EINVAL, "track " + std::to_string(entry->cdte_track));
        block = track->start;
        audio = track->audio;
        preEmphasis = track->preEmphasis;
      }
      entry->cdte_adr = 1;
      entry->cdte_ctrl = (audio ? 0 : CDROM_DATA_TRACK) | (preEmphasis ? 0x01 : 0);
      entry->cdte_datamode = audio ? 0 : 1;
      if (entry->cdte_format == CDROM_MSF)
        toMsf(block, entry->cdte_addr.msf);
      else
        entry->cdte_addr.lba = int(block);
      return ok("track " + std::to_string(entry->cdte_track));
    }
    case CDROMMULTISESSION: {
      // An enhanced CD (audio, then a data track last) is two sessions, the data track the
      // second's first; so is a disc whose sheet starts a second session; every other disc is
      // one.
      auto* session = static_cast<cdrom_multisession*>(argument);
      const bool enhanced =
          tracks.size() > 1 && !tracks.back().audio && tracks[tracks.size() - 2].audio;
      const DiscTrack* second = disc.lastSessionStart();
      // A session start given by the disc wins over the one inferred from the track kinds. With
      // neither, the answer is block 0 and no XA flag.
      const long lastSession = second ? second->start : enhanced ? tracks.back().start : 0;
      session->xa_flag = second || enhanced ? 1 : 0;
      if (session->addr_format == CDROM_MSF)
        toMsf(lastSession, session->addr.msf);
      else
        session->addr.lba = int(lastSession);
      return ok();
    }
    case CDROM_DISC_STATUS: {
      bool anyAudio = false, anyData = false;
      // The conditional picks which of the two flags is set, so one pass finds both kinds.
      for (const DiscTrack& track : tracks) (track.audio ? anyAudio : anyData) = true;
      return Answer{anyAudio && anyData ? CDS_MIXED : anyData ? CDS_DATA_1 : CDS_AUDIO, 0, {}, {}};
    }
    default: {  // CDROMSUBCHNL: the drive plays nothing by itself
      auto* channel = static_cast<cdrom_subchnl*>(argument);
      channel->cdsc_audiostatus = CDROM_AUDIO_NO_STATUS;
      return ok();
    }
  }
}

Answer DriveModel::answerPacket(std::unique_lock<std::mutex>& lock, int generation,
                                void* argument) {
  auto& command = *static_cast<cdrom_generic_command*>(argument);
  const std::uint8_t* cdb = command.cmd;
  // Starts out as success, so a command that finds nothing wrong needs no assignment.
  Answer answer;
  switch (cdb[0]) {
    case 0x00:  // TEST UNIT READY
      if (auto trouble = mediumTrouble(Clock::now())) answer = checkCondition(*trouble);
      break;
    case 0x12: {  // INQUIRY
      // Byte 4 counts the bytes after it: 36 in all, less the first 5. The names that follow are
      // padded to fixed widths of 8, 16 and 4 characters.
      std::uint8_t inquiry[36] = {0x05, 0x80, 0x05, 0x02, 31};
      std::memcpy(inquiry + 8, "TUVO    EMULATED CD-RW  1.00", 28);
      std::memcpy(command.buffer, inquiry, std::min<std::size_t>(command.buflen, sizeof inquiry));
      break;
    }
    case 0x4A:  // GET EVENT STATUS NOTIFICATION, media class
      answer = eventStatus(command.buffer, command.buflen);
      break;
    case 0x1E:  // PREVENT ALLOW MEDIUM REMOVAL
      world_.prevented = cdb[4] & 1;
      answer.detail = world_.prevented ? "prevent" : "allow";
      break;
    case 0x1B:
      answer = startStop(lock, generation, cdb);
      break;
    case 0xBE:
      answer = readCd(lock, generation, cdb, command.buffer, command.buflen);
      break;
    case 0x43:  // READ TOC: only its CD-Text format goes through packets
      if ((cdb[2] & 0x0F) != 5) {
        answer = checkCondition("05/24/00", "format " + std::to_string(cdb[2] & 0x0F));
        break;
      }
      if (auto trouble = mediumTrouble(Clock::now())) {
        answer = checkCondition(*trouble);
      } else if (!spinUp(lock, generation)) {
        return gone();
      } else {
        answer = readCdText(command.buffer, command.buflen);
      }
      break;
    case 0xBB: {  // SET CD SPEED, in kB/s (176 a 1x)
      long rate = bigEndian(cdb + 2, 2);
      // 0xFFFF asks for the fastest speed and is stored as 0. Otherwise the division rounds down:
      // 1411 kB/s gives 8x.
      world_.selectedSpeed = rate == 0xFFFF ? 0 : int(rate / 176);
      answer.detail = std::to_string(world_.selectedSpeed) + "x";
      break;
    }
    default:
      answer = checkCondition("05/20/00");  // invalid command operation code
  }
  if (!answer.sense.empty()) writeSense(answer.sense, command);
  return answer;
}

// Needs no medium, so it can be polled with the tray open. Bit 0 of byte 5 is the open tray and
// bit 1 the disc: 1 when open, 2 when closed on a disc, 0 when closed and empty. The event is
// cleared even if the caller's buffer is too short to receive it.
Answer DriveModel::eventStatus(std::uint8_t* buffer, unsigned length) {
  const bool present = world_.disc && !world_.trayOpen;
  std::uint8_t reply[8] = {0,
                           6,
                           0x04,
                           0x10,
                           std::uint8_t(std::exchange(world_.mediaEvent, 0)),
                           std::uint8_t((world_.trayOpen ? 1 : 0) | (present ? 2 : 0)),
                           0,
                           0};
  std::memcpy(buffer, reply, std::min<std::size_t>(length, sizeof reply));
  return ok(world_.trayOpen ? "tray open" : present ? "disc" : "no disc");
}

Answer DriveModel::readCdText(std::uint8_t* buffer, unsigned length) {
  if (world_.cdTextPacks.empty()) return checkCondition("05/24/00", "no CD-Text");
  std::memcpy(buffer, world_.cdTextPacks.data(),
              std::min<std::size_t>(length, world_.cdTextPacks.size()));
  return ok(std::to_string(length) + " bytes");
}

Answer DriveModel::startStop(std::unique_lock<std::mutex>& lock, int generation,
                             const std::uint8_t* cdb) {
  const int power = cdb[4] >> 4;
  const bool loadEject = cdb[4] & 2, start = cdb[4] & 1;
  char detail[32];
  std::snprintf(detail, sizeof detail, "power %d%s%s", power, loadEject ? " loej" : "",
                start ? " start" : "");
  // The power field is looked at before the tray bits. Byte 4 of 0x01 spins the disc up, 0x00 and
  // 0x30 let it spin down, 0x02 opens the tray and 0x03 closes it.
  if (power == 1 || (power == 0 && !loadEject && start)) {
    if (auto trouble = mediumTrouble(Clock::now())) return checkCondition(*trouble, detail);
    if (!spinUp(lock, generation)) return gone();
  } else if (power != 0 || !loadEject) {
    world_.spinning = false;  // idle, standby or stopped: the disc spins down
  } else if (!start) {
    if (world_.prevented || world_.lockedByOther) return checkCondition("05/53/02", detail);
    openTrayNow();
  } else {
    closeTrayNow(Clock::now());
  }
  return ok(detail);
}

// Checks the whole request before any sector time passes or any byte is written, then charges the
// reading time, and copies the blocks last. A failed read therefore leaves the buffer untouched.
Answer DriveModel::readCd(std::unique_lock<std::mutex>& lock, int generation,
                          const std::uint8_t* cdb, std::uint8_t* buffer, unsigned length) {
  // Goes through 32 bits to recover the sign: FF FF FF FF becomes -1 and is refused below.
  const long first = long(std::int32_t(bigEndian(cdb + 2, 4)));
  const long count = bigEndian(cdb + 6, 3);
  const int expected = (cdb[1] >> 2) & 7;       // 1: CD-DA only
  const bool subChannelQ = (cdb[10] & 7) == 2;  // each block followed by its formatted Q
  const std::string detail = "lba " + std::to_string(first) + " count " + std::to_string(count) +
                             (subChannelQ ? " sub q" : "");
  if (auto trouble = mediumTrouble(Clock::now())) return checkCondition(*trouble, detail);
  if (!spinUp(lock, generation)) return gone();
  // A copy, because the waits below may let the test change the disc while its tracks are still in
  // use.
  const EmulatedDisc disc = *world_.disc;
  if (first < 0 || count < 0 || first + count > disc.leadOut())
    return checkCondition("05/21/00", detail);  // logical block address out of range
  std::vector<std::size_t> sizes;
  std::size_t total = 0;
  // Block sizes can differ within one read, so each is kept for the copy below. A request for
  // CD-DA only fails as soon as the range touches a data track.
  for (long block = first; block < first + count; ++block) {
    const DiscTrack* track = disc.trackAt(block);
    if (!track->audio && expected == 1) return checkCondition("05/64/00", detail);
    std::size_t size = track->audio || cdb[9] != 0x10 ? kRawSectorBytes : 2048;
    sizes.push_back(size);
    total += size + (subChannelQ ? kQBytes : 0);
  }
  // This bound is what keeps the copy loop inside the caller's buffer.
  if (total > length) return checkCondition("05/24/00", detail);
  long bad = -1;
  // Finds the lowest damaged block in the request, in whatever order the ranges are listed. With
  // damage at 100 for 5 blocks, a read of 20 from 90 gives 100, and so 10 sectors of reading time
  // plus the failed-read time.
  for (const auto& [from, many] : world_.unreadable) {
    long candidate = std::max(from, first);
    if (candidate < std::min(from + many, first + count) && (bad < 0 || candidate < bad))
      bad = candidate;
  }
  if (bad >= 0) {
    // The drive reads up to the damage, retries it for a while, and gives up.
    if (!spend(lock, sectorTime() * (bad - first) + world_.failedRead, generation)) return gone();
    return checkCondition("03/11/05", detail + " bad " + std::to_string(bad));
  }
  if (!spend(lock, sectorTime() * count, generation)) return gone();
  // Opening the tray during the transfer fails the read, though the medium was there when it
  // began.
  if (auto trouble = mediumTrouble(Clock::now())) return checkCondition(*trouble, detail);
  std::vector<std::uint8_t> raw(std::size_t(count) * kRawSectorBytes);
  if (!disc.read(first, int(count), raw.data())) return checkCondition("03/11/00", detail);
  std::uint8_t* out = buffer;
  for (long i = 0; i < count; ++i) {
    const std::uint8_t* sector = raw.data() + std::size_t(i) * kRawSectorBytes;
    // Skips the 12 sync and 4 header bytes in front of the user data.
    if (sizes[std::size_t(i)] == 2048) sector += 16;  // the user data of a MODE1 sector
    std::memcpy(out, sector, sizes[std::size_t(i)]);
    out += sizes[std::size_t(i)];
    if (subChannelQ) {
      // Formatted Q: CONTROL and ADR (1, the position), the track; the rest is left empty.
      const DiscTrack* track = disc.trackAt(first + i);
      const int control = track->audio ? (track->preEmphasis || track->preEmphasisInQ ? 1 : 0) : 4;
      std::memset(out, 0, kQBytes);
      out[0] = std::uint8_t(control << 4 | 1);
      // The track number is in BCD: track 12 is stored as 0x12. Byte 0 is 0x01 for plain audio,
      // 0x11 with pre-emphasis and 0x41 for data.
      out[1] = std::uint8_t((track->number / 10) << 4 | track->number % 10);
      out += kQBytes;
    }
  }
  return ok(detail);
}

}  // namespace tuvo::emulated
