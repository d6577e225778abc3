// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/http/ModuleHttpClient.h"

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/libraries/LoadedLibrary.h"

#ifndef TUVO_HTTP_MODULE_FROM_PROGRAM
#define TUVO_HTTP_MODULE_FROM_PROGRAM "../lib/tuvo32/tuvo32-http.so"
#endif
#ifndef TUVO_HTTP_MODULE_INSTALLED
#define TUVO_HTTP_MODULE_INSTALLED "/usr/lib/tuvo32/tuvo32-http.so"
#endif

namespace tuvo::http {
namespace {

constexpr const char* kModuleName = "tuvo32-http.so";

// Requests go to the module's client, loaded at the first; tasks for later wait on the event
// loop here, so that a lookup that asks nothing over the network never loads it.
class ModuleHttpClient final : public HttpClient {
 public:
  ModuleHttpClient(std::string userAgent, diagnostics::Reporter& reporter,
                   std::vector<std::string> places)
      : userAgent_(std::move(userAgent)), reporter_(reporter), places_(std::move(places)) {}
  void get(const std::string& url, std::chrono::steady_clock::time_point deadline,
           std::size_t maxBytes, std::function<void(const HttpAnswer&)> done) override {
    if (!client_ && whyNot_.empty()) load();
    if (client_) {
      client_->get(url, deadline, maxBytes, std::move(done));
      return;
    }
    later([done = std::move(done), whyNot = "no HTTP client: " + whyNot_] {
      done(HttpAnswer{0, {}, whyNot, -1});
    });
  }
  void cancelAll() override {
    waiting_ = std::make_unique<QObject>();
    if (client_) client_->cancelAll();
  }
  void later(std::function<void()> task, std::chrono::milliseconds delay = {}) override {
    QTimer::singleShot(int(delay.count()), waiting_.get(), std::move(task));
  }

 private:
  // The module stays loaded for the rest of the session. Without it, every request is
  // answered with the reason, said once.
  void load() {
    whyNot_ = "no " + std::string(kModuleName);
    for (const std::string& place : places_) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(place, error)) continue;
      auto module = libraries::LoadedLibrary::load(place);
      if (!module) {
        whyNot_ = module.problem().what;
        continue;
      }
      decltype(&tuvo32_make_http_client) make = nullptr;
      if (module->bind("tuvo32_make_http_client", make)) {
        client_.reset(make(userAgent_.c_str()));
        whyNot_.clear();
        return;
      }
      whyNot_ = place + " is not the program's HTTP module";
    }
    reporter_.warn("", "nothing can be looked up over the network (" + whyNot_ + ")");
  }

  std::string userAgent_;
  diagnostics::Reporter& reporter_;
  std::vector<std::string> places_;
  std::unique_ptr<HttpClient> client_;
  std::string whyNot_;  // why there is no client, once the module was looked for
  std::unique_ptr<QObject> waiting_ = std::make_unique<QObject>();  // what later() holds
};

}  // namespace

std::vector<std::string> httpModulePlaces() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  // Beside the program, where the package puts it from the program's folder, and, for a
  // program copied into a folder of its own, where the package put it on this machine.
  std::vector<std::string> places{
      (folder / kModuleName).string(),
      (folder / TUVO_HTTP_MODULE_FROM_PROGRAM).lexically_normal().string()};
  if (places.back() != TUVO_HTTP_MODULE_INSTALLED) places.emplace_back(TUVO_HTTP_MODULE_INSTALLED);
  return places;
}

std::unique_ptr<HttpClient> loadHttpClient(std::string userAgent, diagnostics::Reporter& reporter,
                                           std::vector<std::string> modulePlaces) {
  return std::make_unique<ModuleHttpClient>(std::move(userAgent), reporter,
                                            std::move(modulePlaces));
}

}  // namespace tuvo::http
