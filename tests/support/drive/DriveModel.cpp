// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/DriveModel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "drive/DriveCommands.h"

namespace tuvo::emulated {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a call that waits on the drive looks at the test's changes, where the control file
// cannot be watched; where it can, the longest it sleeps between looks all the same.
constexpr Nanos kLookEvery = milliseconds(20);
constexpr Nanos kLongestSleep = milliseconds(250);

// Set by attach and cleared by detach; while it is null, active falls back to the drive named by
// the environment.
std::atomic<DriveModel*> activeModel{nullptr};

double seconds(Clock::time_point at) {
  return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// A missing file and an empty first line both leave path empty, which selects /dev/sr0.
std::string readDevicePath(const std::string& folder) {
  std::ifstream file(folder + "/device");
  std::string path;
  std::getline(file, path);
  return path.empty() ? "/dev/sr0" : path;
}

}  // namespace

DriveModel* DriveModel::active() {
  // The variable is read once, at the first call, so setting it later has no effect. An empty
  // value counts as unset.
  static DriveModel* fromEnvironment = [] {
    const char* folder = std::getenv("TUVO_EMULATED_DRIVE");
    // Never freed: a thread may still be inside a call on the drive when the process exits.
    return folder && *folder ? new DriveModel(folder) : nullptr;
  }();
  DriveModel* attached = activeModel.load(std::memory_order_acquire);
  return attached ? attached : fromEnvironment;
}

void DriveModel::attach(const std::string& folder) {
  // Kept for the process's life, as the one from the environment is: a call that was answered
  // by it may still be in progress after the test lets it go.
  static std::mutex keptMutex;
  // The vector is on the heap and never deleted, so no destructor runs on it at exit while other
  // threads may still use a model.
  static auto* kept = new std::vector<DriveModel*>;
  std::lock_guard<std::mutex> lock(keptMutex);
  kept->push_back(new DriveModel(folder));
  // The release store pairs with the acquire load in active: a thread that sees the pointer also
  // sees the finished constructor's writes.
  activeModel.store(kept->back(), std::memory_order_release);
}

void DriveModel::detach() {
  activeModel.store(nullptr, std::memory_order_release);
}

DriveModel::DriveModel(std::string folder) : folder_(std::move(folder)) {
  devicePath_ = readDevicePath(folder_);
  // The trailing digits of the path are the minor number: /dev/sr1 gives 1. A path without
  // trailing digits leaves minor_ at 0.
  std::size_t digits = devicePath_.find_last_not_of("0123456789");
  if (digits + 1 < devicePath_.size()) minor_ = std::atoi(devicePath_.c_str() + digits + 1);
  // If either file fails to open, its descriptor stays -1 and refresh or log returns without doing
  // anything.
  controlFd_ = ::open((folder_ + "/control").c_str(), O_RDONLY | O_CLOEXEC);
  logFd_ = ::open((folder_ + "/log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  {
    std::lock_guard<std::mutex> lock(state_);
    refresh();
  }
  // A call that waits on the drive sleeps once, as on a real drive, until its time is up or the
  // test writes to the control file: it waits on a watch of the file (no thread of the
  // emulation's own, which a sanitizer's runtime in a preloaded library would not take).
  watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch_ >= 0 && ::inotify_add_watch(watch_, (folder_ + "/control").c_str(), IN_MODIFY) < 0) {
    ::close(watch_);
    // With -1, spend falls back to waiting on changed_ and looking every kLookEvery.
    watch_ = -1;
  }
}

bool DriveModel::isDevice(const char* path) {
  return path && devicePath_ == path;
}

bool DriveModel::isDevice(int fd) {
  std::lock_guard<std::mutex> lock(descriptorsMutex_);
  return descriptors_.count(fd) != 0;
}

void DriveModel::refreshNow() {
  std::lock_guard<std::mutex> lock(state_);
  refresh();
  // Wakes a call sleeping in spend on changed_, which is where it waits when there is no inotify
  // watch.
  changed_.notify_all();
}

// The descriptor keeps its file offset, so each look reads just what was appended since the last
// one. Bytes after the last newline stay in controlPending_: "5 rem" waits there until "ove" and a
// newline arrive, and then "5 remove" is applied.
void DriveModel::refresh() {
  if (controlFd_ < 0) return;
  char buffer[4096];
  for (ssize_t got; (got = ::read(controlFd_, buffer, sizeof buffer)) > 0;)
    controlPending_.append(buffer, std::size_t(got));
  for (std::size_t end; (end = controlPending_.find('\n')) != std::string::npos;) {
    std::string line = controlPending_.substr(0, end);
    controlPending_.erase(0, end + 1);
    apply(line);
  }
}

// A line is a steady-clock stamp in nanoseconds, a verb and the verb's arguments. An unknown verb
// changes nothing, and a missing duration reads as 0. The caller holds state_.
void DriveModel::apply(const std::string& line) {
  std::istringstream words(line);
  long long stamp = 0;
  std::string verb;
  words >> stamp >> verb;
  // Delays count from when the line was stamped, not from when it is read: with a stamp of 5 s and
  // 3000 ms of becoming ready, a look at 6 s leaves 2 s to wait.
  TimePoint at{Nanos(stamp)};
  auto ms = [&words] {
    long long value = 0;
    words >> value;
    return Nanos(milliseconds(value));
  };
  World& w = world_;
  if (verb == "insert") {
    std::string sheet;
    std::getline(words >> std::ws, sheet);
    w.disc = EmulatedDisc::fromSheet(sheet);
    w.trayOpen = false;
    // Comes after the disc is set, because discIn looks at it to choose the media event.
    discIn(at);
  } else if (verb == "remove") {
    openTrayNow();
    w.disc.reset();
  } else if (verb == "open-tray") {
    openTrayNow();
  } else if (verb == "close-tray") {
    closeTrayNow(at);
  } else if (verb == "cdtext") {
    std::string path;
    std::getline(words >> std::ws, path);
    w.cdTextPacks.clear();
    std::ifstream dump(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(dump)),
                                    std::istreambuf_iterator<char>());
    // A pack is 18 bytes, so a whole multiple means the dump has no header, while 4 bytes of
    // header plus packs never divides by 18. The length field leaves out its own two bytes: 36
    // bytes of packs give 38, stored as 0x00 0x26. Any other size is kept as it stands.
    if (!bytes.empty() && bytes.size() % 18 == 0) {
      // Packs alone: the header READ TOC puts before them.
      std::size_t length = bytes.size() + 2;
      w.cdTextPacks = {std::uint8_t(length >> 8), std::uint8_t(length), 0, 0};
    }
    w.cdTextPacks.insert(w.cdTextPacks.end(), bytes.begin(), bytes.end());
  } else if (verb == "timing") {
    w.spinUp = ms();
    w.becomingReady = ms();
    words >> w.topSpeed;
    w.perCommand = ms();
    w.failedRead = ms();
  } else if (verb == "unreadable") {
    long first = 0, count = 0;
    words >> first >> count;
    // Ranges add up over several lines; a count of zero or less drops them all.
    if (count > 0)
      w.unreadable.emplace_back(first, count);
    else
      w.unreadable.clear();
  } else if (verb == "hang") {
    std::string name;
    words >> name;
    Nanos duration = ms();
    if (duration > Nanos(0))
      w.hangs[name] = duration;
    else
      w.hangs.erase(name);
  } else if (verb == "unplug") {
    w.present = false;
  } else if (verb == "plug") {
    // A second plug without an unplug between is ignored. Otherwise the new generation cuts off
    // the descriptors opened before, and a disc behind a closed tray becomes ready afresh, as if
    // just inserted.
    if (!w.present) {
      w.present = true;
      ++w.generation;
      if (w.disc && !w.trayOpen) discIn(at);
    }
  } else if (verb == "lock") {
    int locked = 0;
    words >> locked;
    w.lockedByOther = locked != 0;
  } else if (verb == "spin-down") {
    w.spinning = false;
  }
}

void DriveModel::discIn(TimePoint at) {
  world_.readyAt = at + world_.becomingReady;
  world_.spinning = true;  // becoming ready is the spin-up after a disc goes in
  world_.mediaChanged = true;
  world_.mediaEvent = world_.disc ? 2 : 0;
}

// The caller holds state_ through lock; it is given up during each sleep and held again on return,
// so world_ may have changed across the call.
bool DriveModel::spend(std::unique_lock<std::mutex>& lock, Nanos duration, int generation) {
  const TimePoint until = Clock::now() + duration;
  for (;;) {
    // The generation matters as well as the presence: one refresh may read both an unplug and a
    // plug, leaving the drive present but no longer the one this call began on.
    if (!world_.present || world_.generation != generation) return false;
    TimePoint now = Clock::now();
    if (now >= until) return true;
    if (watch_ < 0) {
      changed_.wait_until(lock, std::min(until, now + kLookEvery));
    } else {
      const Nanos wait = std::min<Nanos>(until - now, kLongestSleep);
      const timespec timeout{time_t(wait.count() / 1000000000), long(wait.count() % 1000000000)};
      pollfd control{watch_, POLLIN, 0};
      // Sleeping without state_ lets stat, access and refreshNow go on meanwhile.
      lock.unlock();
      ::ppoll(&control, 1, &timeout, nullptr);
      alignas(inotify_event) char events[4096];
      // Empties the watch, or the next ppoll would return at once on old events. The watch is
      // non-blocking, so the loop ends when nothing is left; the events' contents do not matter,
      // since refresh reads the file itself.
      while (::read(watch_, events, sizeof events) > 0) {
      }
      lock.lock();
    }
    refresh();
  }
}

Nanos DriveModel::sectorTime() const {
  int speed = world_.topSpeed;
  if (world_.selectedSpeed > 0 && world_.selectedSpeed < speed) speed = world_.selectedSpeed;
  if (speed <= 0) return Nanos(0);
  return Nanos(std::chrono::seconds(1)) / (75 * speed);
}

bool DriveModel::ready(TimePoint now) const {
  return now >= world_.readyAt;
}

// The order decides the answer: an open tray is reported even with a disc on it, and a disc still
// becoming ready hides that it is empty.
std::optional<std::string> DriveModel::mediumTrouble(TimePoint now) const {
  if (world_.trayOpen) return "02/3A/02";       // medium not present, tray open
  if (!world_.disc) return "02/3A/01";          // medium not present, tray closed
  if (!ready(now)) return "02/04/01";           // becoming ready
  if (world_.disc->empty()) return "03/30/02";  // cannot read medium
  return std::nullopt;
}

bool DriveModel::spinUp(std::unique_lock<std::mutex>& lock, int generation) {
  if (world_.spinning) return true;
  // If the drive goes away, spinning stays false and the caller has to give up.
  if (!spend(lock, world_.spinUp, generation)) return false;
  world_.spinning = true;
  return true;
}

int DriveModel::usersNow() const {
  int users = 0;
  for (const auto& [fd, descriptor] : descriptors_) {
    // Descriptors left from before the last plug are not counted as users.
    if (descriptor.generation == world_.generation) ++users;
  }
  return users;
}

int DriveModel::open(const char*, int flags, int (*realOpen)(const char*, int, mode_t)) {
  const TimePoint start = Clock::now();
  std::unique_lock<std::mutex> drive(drive_);  // the driver's open holds the drive
  std::unique_lock<std::mutex> lock(state_);
  refresh();
  Answer answer;
  const bool nonBlocking = flags & O_NONBLOCK;
  // The checks go from the node to the medium to the access mode, so a blocking open for writing
  // with no disc gives ENOMEDIUM, not EROFS. O_NONBLOCK skips the last two, which lets a program
  // open the drive with an empty tray.
  if (!world_.present) {
    answer = failed(ENOENT);
  } else if (!nonBlocking && mediumTrouble(Clock::now())) {
    answer = failed(ENOMEDIUM);
  } else if (!nonBlocking && (flags & O_ACCMODE) != O_RDONLY) {
    answer = failed(EROFS);
  } else {
    // Opening /dev/null gets a real descriptor number from the kernel, so it cannot clash with the
    // process's other files. Only the access mode and O_CLOEXEC are passed on.
    int fd = realOpen("/dev/null", flags & (O_ACCMODE | O_CLOEXEC), 0);
    if (fd < 0) {
      answer = failed(errno);
    } else {
      answer.value = fd;
      std::lock_guard<std::mutex> table(descriptorsMutex_);
      descriptors_[fd] = Descriptor{world_.generation, (flags & O_ACCMODE) != O_RDONLY, 0};
    }
  }
  lock.unlock();
  drive.unlock();
  answer.detail = (flags & O_ACCMODE) == O_RDONLY ? "O_RDONLY" : "O_RDWR";
  if (nonBlocking) answer.detail += "|O_NONBLOCK";
  log(start, "open", answer);
  // Set after log, whose own system calls may change errno.
  errno = answer.error;
  return int(answer.value);
}

int DriveModel::close(int fd, int (*realClose)(int)) {
  const TimePoint start = Clock::now();
  bool inUse = false;
  {
    std::lock_guard<std::mutex> table(descriptorsMutex_);
    auto found = descriptors_.find(fd);
    inUse = found->second.callsInProgress > 0;
    // Erased before the real close: once that frees the number, another thread's open may get it
    // again, and its new entry must not be the one removed.
    descriptors_.erase(found);
  }
  // The driver's release holds the drive too, unless a call on this very descriptor is still
  // in progress: then the release waits for that call to end, and close returns at once.
  std::unique_lock<std::mutex> drive(drive_, std::defer_lock);
  if (!inUse) drive.lock();
  int result = realClose(fd);
  if (drive.owns_lock()) drive.unlock();
  log(start, "close", Answer{result, result < 0 ? errno : 0, {}, "fd " + std::to_string(fd)});
  return result;
}

// Takes state_ but not drive_, so stat and access can answer while an ioctl is waiting in spend.
bool DriveModel::nodePresent() {
  std::lock_guard<std::mutex> lock(state_);
  refresh();
  return world_.present;
}

int DriveModel::stat(const char* path, struct stat* info) {
  const TimePoint start = Clock::now();
  const bool present = nodePresent();
  Answer answer = present ? ok(path) : failed(ENOENT, path);
  if (present) fillStat(info);
  log(start, "stat", answer);
  errno = answer.error;
  return int(answer.value);
}

// Does not ask whether the drive is present, so an open descriptor still answers after an unplug.
int DriveModel::fstat(int fd, struct stat* info) {
  fillStat(info);
  log(Clock::now(), "fstat", Answer{0, 0, {}, "fd " + std::to_string(fd)});
  return 0;
}

void DriveModel::fillStat(struct stat* info) const {
  std::memset(info, 0, sizeof *info);
  info->st_mode = S_IFBLK | 0660;
  info->st_rdev = makedev(11, unsigned(minor_));  // SCSI CD-ROM
  info->st_dev = makedev(0, 5);                   // devtmpfs
  // An inode number that differs for each minor: /dev/sr1 gets 1001.
  info->st_ino = 1000 + ino_t(minor_);
  info->st_nlink = 1;
  info->st_blksize = 2048;
}

int DriveModel::access(const char* path, int mode) {
  const TimePoint start = Clock::now();
  const bool present = nodePresent();
  // The node is the group's (disk or cdrom), which a desktop user is in: read and write.
  Answer answer = present ? ok(path) : failed(ENOENT, path);
  if (present && (mode & X_OK)) answer = failed(EACCES, path);
  log(start, "access", answer);
  errno = answer.error;
  return int(answer.value);
}

// Goes through stat above, so the log shows a "stat" line and a missing node sets ENOENT. The path
// comes back unchanged. With a null resolved the caller must free the result; otherwise the buffer
// must hold PATH_MAX bytes, as strncpy fills it with zeros.
char* DriveModel::realpath(const char* path, char* resolved) {
  struct stat info {};
  if (stat(path, &info) != 0) return nullptr;
  if (!resolved) return ::strdup(path);
  std::strncpy(resolved, path, PATH_MAX - 1);
  resolved[PATH_MAX - 1] = '\0';
  return resolved;
}

int DriveModel::ioctl(int fd, unsigned long request, void* argument) {
  const TimePoint start = Clock::now();
  Descriptor descriptor;
  {
    std::lock_guard<std::mutex> table(descriptorsMutex_);
    Descriptor& entry = descriptors_[fd];
    // Counted before waiting for drive_, so close also sees a call that is still queued. The entry
    // is copied because close may erase it while the call runs.
    ++entry.callsInProgress;
    descriptor = entry;
  }
  Answer answer;
  {
    std::unique_lock<std::mutex> drive(drive_);
    std::unique_lock<std::mutex> lock(state_);
    refresh();
    // A descriptor opened at generation 1 keeps failing after an unplug and a plug, when the world
    // is at 2; the program has to open the drive again.
    if (!world_.present || descriptor.generation != world_.generation) {
      answer = failed(ENODEV);
    } else {
      // The local variable hides the method of the same name, hence this->.
      answer = this->answer(lock, descriptor, request, argument);
    }
  }
  {
    std::lock_guard<std::mutex> table(descriptorsMutex_);
    auto found = descriptors_.find(fd);
    // close may have removed the entry during the call.
    if (found != descriptors_.end()) --found->second.callsInProgress;
  }
  log(start, "ioctl " + ioctlName(request, argument), answer);
  errno = answer.error;
  return int(answer.value);
}

void DriveModel::log(TimePoint start, const std::string& call, const Answer& answer) {
  if (logFd_ < 0) return;
  const TimePoint end = Clock::now();
  char thread[17] = {};
  ::prctl(PR_GET_NAME, thread, 0, 0, 0);
  std::string result = std::to_string(answer.value);
  // A failure shows as "-1 EIO 02/3A/01", or without the last part when there is no sense data.
  if (answer.value == -1) {
    result += std::string(" ") + errorName(answer.error);
    if (!answer.sense.empty()) result += " " + answer.sense;
  }
  char timing[64];
  std::snprintf(timing, sizeof timing, "%.6f\t%.6f", seconds(start),
                std::chrono::duration<double>(end - start).count());
  std::string line = std::to_string(::gettid()) + "\t" + thread + "\t" + timing + "\t" + call +
                     "\t" + answer.detail + "\t" + result + "\n";
  // The whole line goes out in one write to a file opened with O_APPEND, so lines from several
  // threads do not mix. Its tab-separated fields are thread id, thread name, start, duration,
  // call, detail and result.
  [[maybe_unused]] ssize_t written = ::write(logFd_, line.data(), line.size());
}

}  // namespace tuvo::emulated
