#pragma once
// Which drive the CD audio device opens: the device layer's own setting, read from the
// environment variable TUVO_CDAUDIO.
//   unset or empty      the system's default drive
//   /dev/sr0            a device path
//   disc.cue, disc.toc  a disc image
//   a folder            a virtual drive whose tray is the folder: the disc is the image in it
//   sim:185,242,200     a silent simulated drive holding a disc of those track lengths (seconds)

#include <memory>
#include <string>

#include "platform/mci/CdAudioDriver.h"
#include "platform/ui/Clock.h"

namespace tuvo::mci {

std::shared_ptr<CdAudioDriver> driveFromSetting(const std::string& setting, ui::Clock& clock);
std::shared_ptr<CdAudioDriver> configuredDrive(ui::Clock& clock);

}  // namespace tuvo::mci
