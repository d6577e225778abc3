// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Word that a CD drive has appeared or gone: a USB drive plugged in or out. On a desktop the
// device manager (udev) tells it; where none runs (a container), there is no word, and whoever
// waits for a drive looks at its node now and then instead.

#include <functional>
#include <memory>

namespace tuvo::audio {

class DriveArrivals {
 public:
  // Called on the watcher's own thread each time a CD drive appears, goes or changes.
  using Changed = std::function<void()>;
  virtual ~DriveArrivals() = default;

  // udev's add, remove and change events for CD drives; nullptr where no udev runs.
  static std::unique_ptr<DriveArrivals> fromUdev(Changed changed);
};

// Makes the arrivals a drive listens to: udev's by default, another source in tests.
using DriveArrivalsSource = std::function<std::unique_ptr<DriveArrivals>(DriveArrivals::Changed)>;

}  // namespace tuvo::audio
