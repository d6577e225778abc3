// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's HTTP client from its module: loaded at the first request and not before (a task
// for later loads nothing), the request then answered over the network; without the module every
// request is answered with an error from the event loop, and the problem is said once.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/http/ModuleHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;

bool moduleLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/tuvo32-http.so") != std::string::npos;
}

// Runs the event loop until `count` answers are in, for at most ten seconds.
void awaitAnswers(const std::vector<http::HttpAnswer>& answers, std::size_t count) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (answers.size() >= count) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(ModuleHttpClient, TheModuleIsLoadedAtTheFirstRequestAndAnswersIt) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, "hello"}; });
  auto http = http::loadHttpClient("Tuvo32-test", diagnostics::standardError(),
                                   {"/nowhere/tuvo32-http.so", TUVO_HTTP_MODULE});
  // A task for later, as a lookup with nothing to ask over the network sets, loads nothing.
  std::vector<http::HttpAnswer> answers;
  http->later([&] { answers.push_back({}); });
  awaitAnswers(answers, 1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(moduleLoaded());
  answers.clear();
  http->get(server.url("/greeting"), std::chrono::steady_clock::now() + 5s, 1000,
            [&](const http::HttpAnswer& answer) { answers.push_back(answer); });
  EXPECT_TRUE(moduleLoaded());
  awaitAnswers(answers, 1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 200) << answers[0].error;
  EXPECT_EQ(answers[0].body, "hello");
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/greeting"});
}

TEST(ModuleHttpClient, WithoutItsModuleEveryRequestIsAnsweredWithAnErrorAndSaidOnce) {
  TempFolder folder;
  writeFile(folder.path() + "/tuvo32-http.so", "not a module");
  diagnostics::Collected said;
  auto http = http::loadHttpClient("Tuvo32-test", said, {folder.path() + "/tuvo32-http.so"});
  std::vector<http::HttpAnswer> answers;
  for (int request = 0; request < 2; ++request) {
    http->get("http://127.0.0.1:9/", std::chrono::steady_clock::now() + 5s, 1000,
              [&](const http::HttpAnswer& answer) { answers.push_back(answer); });
  }
  EXPECT_TRUE(answers.empty()) << "answered before the event loop ran";
  awaitAnswers(answers, 2);
  ASSERT_EQ(answers.size(), 2u);
  for (const http::HttpAnswer& answer : answers) {
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("no HTTP client"), std::string::npos) << answer.error;
  }
  ASSERT_EQ(said.problems().size(), 1u) << said.text();
  EXPECT_NE(said.text().find("nothing can be looked up over the network"), std::string::npos)
      << said.text();
}

}  // namespace
}  // namespace tuvo::testing
