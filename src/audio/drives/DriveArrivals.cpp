// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Word from udev of CD drives plugged in and out.
#include "audio/drives/DriveArrivals.h"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace tuvo::audio {
namespace {

// Watches udev's events for block devices on a thread of its own, which waits in poll() on the
// monitor and on a pipe that wakes it to end: it never waits on a drive.
class UdevArrivals : public DriveArrivals {
 public:
  // wake is the pipe that ends the watch: its thread is joined only once it is written.
  UdevArrivals(udev* context, udev_monitor* monitor, const int (&wake)[2], Changed changed)
      : context_(context),
        monitor_(monitor),
        wake_{wake[0], wake[1]},
        changed_(std::move(changed)) {
    // The watching thread runs watch() until the destructor writes to the pipe.
    thread_ = std::thread([this] { watch(); });
  }
  ~UdevArrivals() override {
    [[maybe_unused]] ssize_t written = ::write(wake_[1], "x", 1);
    thread_.join();
    for (int fd : wake_) ::close(fd);
    udev_monitor_unref(monitor_);
    udev_unref(context_);
  }

 private:
  void watch() {
    pthread_setname_np(pthread_self(), "tuvo-arrivals");
    pollfd watched[2] = {{udev_monitor_get_fd(monitor_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
      if (::poll(watched, 2, -1) < 0) continue;
      if (watched[1].revents) return;
      if (!(watched[0].revents & POLLIN)) continue;
      udev_device* device = udev_monitor_receive_device(monitor_);
      if (!device) continue;
      const char* cdrom = udev_device_get_property_value(device, "ID_CDROM");
      const char* name = udev_device_get_sysname(device);
      const bool aDrive =
          (cdrom && std::strcmp(cdrom, "1") == 0) || (name && std::strncmp(name, "sr", 2) == 0);
      udev_device_unref(device);
      if (aDrive) changed_();
    }
  }

  udev* context_;
  udev_monitor* monitor_;
  int wake_[2];
  Changed changed_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<DriveArrivals> DriveArrivals::fromUdev(Changed changed) {
  // udev runs where its control socket is; in a container without it no event would ever come.
  if (::access("/run/udev/control", F_OK) != 0) return nullptr;
  udev* context = udev_new();
  if (!context) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  // Without the pipe nothing could end the watch: no word from udev then, as without udev.
  int wake[2] = {-1, -1};
  if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "block", "disk") < 0 ||
      udev_monitor_enable_receiving(monitor) < 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
    if (monitor) udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  return std::make_unique<UdevArrivals>(context, monitor, wake, std::move(changed));
}

}  // namespace tuvo::audio
