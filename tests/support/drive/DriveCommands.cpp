// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/DriveCommands.h"

#include <linux/cdrom.h>
#include <scsi/scsi.h>
#include <scsi/scsi_ioctl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tuvo::emulated {

// Turns the numbers of a drive call into the words the log shows: ioctl requests, SCSI packet
// opcodes and errno values. DriveModel::log asks for the error name, and DriveModel::ioctl for the
// request name, which in turn asks packetName when the request carries a packet. A number without
// a name still gives text, in hex for requests and opcodes. The functions change no shared state,
// so threads may call them at the same time.
std::string ioctlName(unsigned long request, const void* argument) {
  struct Named {
    unsigned long request;
    const char* name;
  };
  static const Named kNames[] = {
      {CDROMREADTOCHDR, "CDROMREADTOCHDR"},
      {CDROMREADTOCENTRY, "CDROMREADTOCENTRY"},
      {CDROMMULTISESSION, "CDROMMULTISESSION"},
      {CDROMSUBCHNL, "CDROMSUBCHNL"},
      {CDROMEJECT, "CDROMEJECT"},
      {CDROMCLOSETRAY, "CDROMCLOSETRAY"},
      {CDROM_SELECT_SPEED, "CDROM_SELECT_SPEED"},
      {CDROM_MEDIA_CHANGED, "CDROM_MEDIA_CHANGED"},
      {CDROM_TIMED_MEDIA_CHANGE, "CDROM_TIMED_MEDIA_CHANGE"},
      {CDROM_DRIVE_STATUS, "CDROM_DRIVE_STATUS"},
      {CDROM_DISC_STATUS, "CDROM_DISC_STATUS"},
      {CDROM_LOCKDOOR, "CDROM_LOCKDOOR"},
      {CDROM_GET_CAPABILITY, "CDROM_GET_CAPABILITY"},
      {CDROM_GET_MCN, "CDROM_GET_MCN"},
      {CDROMREADAUDIO, "CDROMREADAUDIO"},
      {CDROMPAUSE, "CDROMPAUSE"},
      {CDROMRESUME, "CDROMRESUME"},
      {CDROMPLAYMSF, "CDROMPLAYMSF"},
      {CDROMSTOP, "CDROMSTOP"},
      {CDROMSTART, "CDROMSTART"},
      {DVD_READ_STRUCT, "DVD_READ_STRUCT"},
      {SCSI_IOCTL_GET_IDLUN, "SCSI_IOCTL_GET_IDLUN"},
      {SCSI_IOCTL_GET_BUS_NUMBER, "SCSI_IOCTL_GET_BUS_NUMBER"},
      {0x2285, "SG_IO"},
      {0x125f, "BLKRRPART"},
  };
  // Handled before the table because the name depends on the argument, which is read for this
  // request alone and must then point to a cdrom_generic_command. A first command byte of 0xBE
  // gives "CDROM_SEND_PACKET READ_CD".
  if (request == CDROM_SEND_PACKET) {
    auto* command = static_cast<const cdrom_generic_command*>(argument);
    return "CDROM_SEND_PACKET " + packetName(command->cmd[0]);
  }
  for (const Named& named : kNames) {
    if (named.request == request) return named.name;
  }
  // The longest result is "0x", 16 digits and the terminator, 19 bytes, so 24 hold a 64-bit
  // request.
  char hex[24];
  std::snprintf(hex, sizeof hex, "0x%lx", request);
  return hex;
}

std::string packetName(std::uint8_t opcode) {
  switch (opcode) {
    case 0x00:
      return "TEST_UNIT_READY";
    case 0x03:
      return "REQUEST_SENSE";
    case 0x12:
      return "INQUIRY";
    case 0x1B:
      return "START_STOP_UNIT";
    case 0x1E:
      return "PREVENT_ALLOW_MEDIUM_REMOVAL";
    case 0x25:
      return "READ_CAPACITY";
    case 0x28:
      return "READ_10";
    case 0x42:
      return "READ_SUBCHANNEL";
    case 0x43:
      return "READ_TOC";
    case 0x46:
      return "GET_CONFIGURATION";
    case 0x4A:
      return "GET_EVENT_STATUS_NOTIFICATION";
    case 0x51:
      return "READ_DISC_INFORMATION";
    case 0x5A:
      return "MODE_SENSE_10";
    case 0xBB:
      return "SET_CD_SPEED";
    case 0xBD:
      return "MECHANISM_STATUS";
    case 0xBE:
      return "READ_CD";
    default: {
      // Two digits with a leading zero, so 0x04 gives "0x04": five bytes with the terminator.
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", opcode);
      return hex;
    }
  }
}

const char* errorName(int error) {
  switch (error) {
    case 0:
      return "0";
    case ENOENT:
      return "ENOENT";
    case EIO:
      return "EIO";
    case ENXIO:
      return "ENXIO";
    case EBUSY:
      return "EBUSY";
    case ENODEV:
      return "ENODEV";
    case EINVAL:
      return "EINVAL";
    case ENOTTY:
      return "ENOTTY";
    case EROFS:
      return "EROFS";
    case ENOSYS:
      return "ENOSYS";
    case ENOMEDIUM:
      return "ENOMEDIUM";
    case EFAULT:
      return "EFAULT";
    case EACCES:
      return "EACCES";
    default:
      // glibc returns null for a number it has no name for, hence the test before use. The result
      // is not the caller's to free.
      return strerrorname_np(error) ? strerrorname_np(error) : "E?";
  }
}

}  // namespace tuvo::emulated
