// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's calls on files, taken over for the emulated drive's path and descriptors and
// handed on unchanged for everything else. Preloaded into a program, or linked into a test
// before the C library, these are the definitions libcdio's calls reach.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>

#include "drive/DriveModel.h"

using tuvo::emulated::DriveModel;

namespace {

// Stands in front of the C library's file calls and decides, call by call, who answers. Each
// exported function looks up the next definition of its own name once, then asks the active drive
// model whether the path or descriptor is its device. If so the model answers; if not, the real
// function gets the caller's arguments. A thread-local flag is up while the model is asked and
// while it answers, so file calls made on that thread in the meantime go straight to the C library
// instead of recursing.
template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Calls made by the emulation itself (reading its disc image, its control file) and calls made
// while it starts up are never its own device's: they go straight on.
thread_local bool insideEmulation = false;

// Raises the flag for one scope. The destructor clears it rather than restoring an earlier value,
// so a nested guard would lower it too soon; that is why each user checks that the flag is down
// before making one. Being thread-local, it does not hide the device from calls on other threads.
class Inside {
 public:
  Inside() { insideEmulation = true; }
  ~Inside() { insideEmulation = false; }
};

// Gives the model when it is active and the path is its device, otherwise nullptr. Call it with
// the flag up, since finding the active model can itself make file calls.
DriveModel* driveFor(const char* path) {
  DriveModel* drive = DriveModel::active();
  return drive && drive->isDevice(path) ? drive : nullptr;
}

// The same question for a descriptor.
DriveModel* driveFor(int fd) {
  DriveModel* drive = DriveModel::active();
  return drive && drive->isDevice(fd) ? drive : nullptr;
}

// The open that the model is handed for its own use: it reaches the C library directly and not the
// replacement below. The local variable hides the global name, and being static it is looked up on
// the first call only.
int realOpen(const char* path, int flags, mode_t mode) {
  static auto open = next<int (*)(const char*, int, ...)>("open");
  return open(path, flags, mode);
}

int realClose(int fd) {
  static auto close = next<int (*)(int)>("close");
  return close(fd);
}

// A caller passes a mode only when the flags can create a file, and reading an argument that was
// not passed is undefined. O_TMPFILE is made of several bits, one of them O_DIRECTORY, so the
// whole mask is compared: a plain O_DIRECTORY open must not count as one with a mode.
mode_t modeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

// Common to the open variants, which differ only in the real function they fall back on. The mode
// is not given to the drive, as a device is opened and not created.
int openFile(const char* path, int flags, mode_t mode, OpenFunction real) {
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(path)) return drive->open(path, flags, realOpen);
  }
  // The guard's scope has ended by now, so the flag is down again during the real call.
  return real(path, flags, mode);
}

int openFileAt(int directory, const char* path, int flags, mode_t mode, OpenAtFunction real) {
  // The directory has no bearing on an absolute path, and AT_FDCWD means the path is taken as open
  // takes it. A path relative to another directory goes on without being compared with the device.
  if (directory == AT_FDCWD || (path && path[0] == '/')) {
    if (!insideEmulation) {
      Inside inside;
      if (DriveModel* drive = driveFor(path)) return drive->open(path, flags, realOpen);
    }
  }
  return real(directory, path, flags, mode);
}

// Serves both struct stat and struct stat64: the type is deduced from the caller's buffer and the
// real function. The model knows struct stat only, hence the cast.
template <typename Stat>
int statFile(const char* path, Stat* info, int (*real)(const char*, Stat*)) {
  // The cast below needs the two structures to be alike; where their sizes differ, the build stops
  // here.
  static_assert(sizeof(Stat) == sizeof(struct stat));
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(path))
      return drive->stat(path, reinterpret_cast<struct stat*>(info));
  }
  return real(path, info);
}

// The counterpart of statFile for an open descriptor.
template <typename Stat>
int statDescriptor(int fd, Stat* info, int (*real)(int, Stat*)) {
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(fd))
      return drive->fstat(fd, reinterpret_cast<struct stat*>(info));
  }
  return real(fd, info);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  static auto real = next<OpenFunction>("open");
  return openFile(path, flags, mode, real);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  static auto real = next<OpenFunction>("open64");
  return openFile(path, flags, mode, real);
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  static auto real = next<OpenAtFunction>("openat");
  return openFileAt(directory, path, flags, mode, real);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  static auto real = next<OpenAtFunction>("openat64");
  return openFileAt(directory, path, flags, mode, real);
}

// What a program built with _FORTIFY_SOURCE calls instead of open.
int __open_2(const char* path, int flags) {
  // This entry point has no mode parameter, so openFile gets 0.
  static auto real = next<OpenFunction>("open");
  return openFile(path, flags, 0, real);
}
int __open64_2(const char* path, int flags) {
  static auto real = next<OpenFunction>("open64");
  return openFile(path, flags, 0, real);
}

// The model is given realClose, so that it can release the descriptor without coming back through
// this function.
int close(int fd) {
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(fd)) return drive->close(fd, realClose);
  }
  return realClose(fd);
}

// The stat family is noexcept because glibc declares it so and the definitions must agree; open
// and close are cancellation points and are declared without it.
int stat(const char* path, struct stat* info) noexcept {
  static auto real = next<int (*)(const char*, struct stat*)>("stat");
  return statFile(path, info, real);
}
int stat64(const char* path, struct stat64* info) noexcept {
  static auto real = next<int (*)(const char*, struct stat64*)>("stat64");
  return statFile(path, info, real);
}
// For the device, lstat and stat get the same answer from the model.
int lstat(const char* path, struct stat* info) noexcept {
  static auto real = next<int (*)(const char*, struct stat*)>("lstat");
  return statFile(path, info, real);
}
int lstat64(const char* path, struct stat64* info) noexcept {
  static auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
  return statFile(path, info, real);
}
int fstat(int fd, struct stat* info) noexcept {
  static auto real = next<int (*)(int, struct stat*)>("fstat");
  return statDescriptor(fd, info, real);
}
int fstat64(int fd, struct stat64* info) noexcept {
  static auto real = next<int (*)(int, struct stat64*)>("fstat64");
  return statDescriptor(fd, info, real);
}

// The older entry points, which some interceptors (ThreadSanitizer's fstat) still call.
int __xstat(int, const char* path, struct stat* info) noexcept {
  static auto real = next<int (*)(int, const char*, struct stat*)>("__xstat");
  // The caller's version argument is dropped and 1 is passed on. The lambda can use real without
  // capturing it because real is static, and the plus turns it into the plain function pointer
  // from which statFile deduces its type.
  return statFile(
      path, info, +[](const char* p, struct stat* i) { return real(1, p, i); });
}
int __lxstat(int, const char* path, struct stat* info) noexcept {
  static auto real = next<int (*)(int, const char*, struct stat*)>("__lxstat");
  return statFile(
      path, info, +[](const char* p, struct stat* i) { return real(1, p, i); });
}
int __fxstat(int, int fd, struct stat* info) noexcept {
  static auto real = next<int (*)(int, int, struct stat*)>("__fxstat");
  return statDescriptor(
      fd, info, +[](int f, struct stat* i) { return real(1, f, i); });
}
int __xstat64(int, const char* path, struct stat64* info) noexcept {
  static auto real = next<int (*)(int, const char*, struct stat64*)>("__xstat64");
  return statFile(
      path, info, +[](const char* p, struct stat64* i) { return real(1, p, i); });
}
int __lxstat64(int, const char* path, struct stat64* info) noexcept {
  static auto real = next<int (*)(int, const char*, struct stat64*)>("__lxstat64");
  return statFile(
      path, info, +[](const char* p, struct stat64* i) { return real(1, p, i); });
}
int __fxstat64(int, int fd, struct stat64* info) noexcept {
  static auto real = next<int (*)(int, int, struct stat64*)>("__fxstat64");
  return statDescriptor(
      fd, info, +[](int f, struct stat64* i) { return real(1, f, i); });
}

int access(const char* path, int mode) noexcept {
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(path)) return drive->access(path, mode);
  }
  static auto real = next<int (*)(const char*, int)>("access");
  return real(path, mode);
}

// The device's path is resolved by the model, so the answer does not depend on such a node
// existing on the machine.
char* realpath(const char* path, char* resolved) noexcept {
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(path)) return drive->realpath(path, resolved);
  }
  static auto real = next<char* (*)(const char*, char*)>("realpath");
  return real(path, resolved);
}

int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  // The argument is fetched as a pointer whatever the request is, and handed on untouched; only
  // the request tells whether it is an address or a number.
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (!insideEmulation) {
    Inside inside;
    if (DriveModel* drive = driveFor(fd)) return drive->ioctl(fd, request, argument);
  }
  static auto real = next<int (*)(int, unsigned long, ...)>("ioctl");
  return real(fd, request, argument);
}

}  // extern "C"
