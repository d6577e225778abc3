#include "platform/mci/DriveSetting.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/mci/AudioSink.h"
#include "platform/mci/CdioDrive.h"
#include "platform/mci/SimulatedDrive.h"

namespace tuvo::mci {
namespace {

// A drive that is not there: every open fails, with the reason on standard error.
class MissingDrive : public CdAudioDriver {
 public:
  MissingDrive(std::string id, std::string reason)
      : id_(std::move(id)), reason_(std::move(reason)) {}
  std::string deviceId() const override { return id_; }
  Reply send(const Command& command) override {
    if (command.op == Op::Open) {
      std::fprintf(stderr, "tuvo32: cannot open the CD drive %s: %s\n", id_.c_str(),
                   reason_.c_str());
      return {MCIERR_INVALID_DEVICE_NAME, 0};
    }
    // No open ever succeeds here, so no other command has a device to act on.
    return {MCIERR_INVALID_DEVICE_ID, 0};
  }

 private:
  std::string id_;
  std::string reason_;
};

std::shared_ptr<CdAudioDriver> simulatedFromSpec(const std::string& setting, ui::Clock& clock) {
  std::vector<long> lengths;
  // Skips the four characters of "sim:". With nothing after them the loop does not run, and the
  // drive starts without a disc.
  std::stringstream list(setting.substr(4));
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    long seconds = std::strtol(item.c_str(), &end, 10);
    // The end pointer must reach the end of the item, so "18x" is refused as well as 0 or 6001.
    if (item.empty() || *end != '\0' || seconds <= 0 || seconds > 6000) {
      return std::make_shared<MissingDrive>(setting,
                                            "track lengths must be whole seconds, "
                                            "for example sim:185,242,200");
    }
    lengths.push_back(seconds * kFramesPerSecond);
  }
  auto drive = std::make_shared<SimulatedDrive>(clock, setting);
  if (!lengths.empty()) drive->insertDisc(lengths);
  return drive;
}

}  // namespace

std::shared_ptr<CdAudioDriver> driveFromSetting(const std::string& setting, ui::Clock& clock) {
  if (setting.rfind("sim:", 0) == 0) return simulatedFromSpec(setting, clock);
  std::error_code error;
  // An empty setting stands for the default drive and is not checked. With the error code, a path
  // that cannot be examined counts as missing instead of throwing.
  if (!setting.empty() && !std::filesystem::exists(setting, error)) {
    return std::make_shared<MissingDrive>(setting, "no such drive, image or folder");
  }
  return std::make_shared<CdioDrive>(setting, makeDefaultSink());
}

std::shared_ptr<CdAudioDriver> configuredDrive(ui::Clock& clock) {
  const char* setting = std::getenv("TUVO_CDAUDIO");
  return driveFromSetting(setting ? setting : "", clock);
}

}  // namespace tuvo::mci
