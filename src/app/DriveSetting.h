// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which drive the CD audio device opens: the device's own setting, given on the command
// line or read from the environment variable TUVO_CDAUDIO.
//   unset or empty      the system's default drive
//   /dev/sr0            a device path
//   disc.cue, disc.toc  a disc image
//   a folder            a virtual drive whose tray is the folder: the disc is the image in it
//   sim:185,242,200     a silent simulated drive holding a disc of those track lengths (seconds)

#include <memory>
#include <optional>
#include <string>

#include "audio/disc/DiscSnapshot.h"
#include "audio/transport/Drive.h"
#include "platform/diagnostics/Result.h"
#include "platform/time/Clock.h"

namespace tuvo::app {

// Whether the setting names a drive that may be opened; the problem with it, about the setting,
// when it names none that could be (a path that is not there, a malformed simulated disc).
diagnostics::Result<> checkSetting(const std::string& setting);

// The drive a setting names; one whose open fails, with the reason said to the reporter, when
// the setting has a problem. The drive says its problems to the reporter.
std::shared_ptr<audio::Drive> driveFromSetting(const std::string& setting, timing::Clock& clock,
                                               diagnostics::Reporter& reporter);
// The setting of TUVO_CDAUDIO (unset: the system's default drive).
std::string settingFromEnvironment();

// The setting a desktop or a file manager hands over: cdda://sr0/, cdda://sr0 and
// cdda:///dev/sr0 name a device, as does gvfs's folder of an audio disc
// (/run/user/UID/gvfs/cdda:host=sr0 and any file in it, as a path or a file:// URI); any other
// file:///path is that path, an image or a tray folder; anything else is returned as it is.
// Nothing when the URI is malformed or names a device outside /dev.
std::optional<std::string> settingFromArgument(const std::string& argument);

// Which drive a setting names, the same for every way of naming it: a device node's or an
// image's or a tray folder's real path (/dev/cdrom and cdda://sr0/ are /dev/sr0 where the link
// leads there), the default drive's node as the system links it, a simulated disc as written.
// Asks nothing of a drive.
std::string driveIdentity(const std::string& setting);

// What the drive of a setting holds, read once for looking its titles up (the command line's
// --lookup); the problem when it holds no disc, about the drive (its text empty when the drive
// has said it itself, to the reporter).
diagnostics::Result<audio::DiscSnapshot> discSnapshot(const std::string& setting,
                                                      diagnostics::Reporter& reporter);

// The versions of the sound and drive libraries the engine runs with, one per line.
std::string libraryVersions();

}  // namespace tuvo::app
