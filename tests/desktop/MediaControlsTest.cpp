// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's media controls on a private session bus of the test's own: a client on the bus
// presses the deck's buttons, reads what the panel shows and hears every change announced.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "desktop/MediaControls.h"
#include "desktop/PlayerMediaTarget.h"
#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"
#include "support/RequiredServer.h"
#include "support/ScopedEnvironment.h"
#include "support/SessionBus.h"
#include "support/TempFolder.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {

// What the client hears on the bus.
class BusListener : public QObject {
  Q_OBJECT
 public:
  QList<QVariantMap> changes;
  QList<qlonglong> seeks;
 public slots:
  void propertiesChanged(const QString&, const QVariantMap& changed, const QStringList&) {
    changes.append(changed);
  }
  void seeked(qlonglong position) { seeks.append(position); }
};

namespace {

const QString kService = "org.mpris.MediaPlayer2.tuvo32";
const QString kPath = "/org/mpris/MediaPlayer2";
const QString kPlayer = "org.mpris.MediaPlayer2.Player";

class MediaControlsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    TUVO_REQUIRE_SERVER(bus_.running(), "no dbus-daemon");
    address_ = QString::fromStdString(bus_.address());
    server_ =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, "tuvo-deck"));
    client_ =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, "tuvo-client"));
    ASSERT_TRUE(server_->isConnected());
    insertDiscOfSeconds({60, 70, 80});
    start();
    advance(1500);
    deck_ = std::make_unique<desktop::PlayerMediaTarget>(
        *deck, [] {}, [] {});
    auto published = desktop::MediaControls::publish(*deck_, *server_);
    ASSERT_TRUE(published) << published.problem().what;
    controls_ = std::move(published).value();
    deck_->onChanged = [this] { controls_->refresh(); };
    client_->connect(kService, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                     &listener_, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    client_->connect(kService, kPath, kPlayer, "Seeked", &listener_, SLOT(seeked(qlonglong)));
  }
  void TearDown() override {
    controls_.reset();
    deck_.reset();
    if (client_) QDBusConnection::disconnectFromBus("tuvo-client");
    if (server_) QDBusConnection::disconnectFromBus("tuvo-deck");
  }
  QDBusMessage call(const QString& interface, const QString& method,
                    const QList<QVariant>& args = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(args);
    QDBusMessage reply = answerTo(message);
    settle();
    return reply;
  }
  // Sends a call and runs the deck's events until its answer is in, for at most 20 s. Not
  // QDBus::BlockWithGui: an answer that comes back at once (as the bus library's own to a ping
  // does) can slip past the nested loop it starts, which then waits for ever, its time limit
  // included.
  QDBusMessage answerTo(const QDBusMessage& message) {
    QDBusPendingCallWatcher watcher(client_->asyncCall(message, 20000));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(25000, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    EXPECT_TRUE(watcher.isFinished()) << message.member().toStdString() << " was not answered";
    return watcher.reply();
  }
  QVariant property(const QString& name) {
    QDBusMessage reply = call("org.freedesktop.DBus.Properties", "Get", {kPlayer, name});
    return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant();
  }
  // Lets the bus deliver everything the deck has sent so far: the bus keeps each sender's
  // messages in order, so the deck's answer to a ping comes after every signal it sent before,
  // and those are then waiting in the event queue. No waiting on the clock.
  void settle() {
    QDBusMessage ping =
        QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Peer", "Ping");
    QDBusMessage pong = answerTo(ping);
    EXPECT_EQ(pong.type(), QDBusMessage::ReplyMessage) << pong.errorMessage().toStdString();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  // The properties announced since the last look, merged.
  QVariantMap announced() {
    settle();
    QVariantMap all;
    for (const QVariantMap& change : listener_.changes) {
      for (auto it = change.cbegin(); it != change.cend(); ++it) all[it.key()] = it.value();
    }
    listener_.changes.clear();
    return all;
  }
  std::size_t commandCount() { return commands().size(); }

  SessionBus bus_;
  QString address_;
  std::unique_ptr<QDBusConnection> server_, client_;
  std::unique_ptr<desktop::PlayerMediaTarget> deck_;
  std::unique_ptr<desktop::MediaControls> controls_;
  BusListener listener_;
};

TEST_F(MediaControlsTest, MethodsPressTheDecksButtons) {
  EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
  call(kPlayer, "Play");
  EXPECT_EQ(property("PlaybackStatus").toString(), "Playing");
  EXPECT_EQ(panel->modeText.caption(), "Play");
  call(kPlayer, "Pause");
  EXPECT_EQ(property("PlaybackStatus").toString(), "Paused");
  call(kPlayer, "Pause");  // pausing a paused deck leaves it paused
  EXPECT_EQ(property("PlaybackStatus").toString(), "Paused");
  call(kPlayer, "PlayPause");
  EXPECT_EQ(property("PlaybackStatus").toString(), "Playing");
  call(kPlayer, "Next");
  EXPECT_EQ(deck->selectedTrack(), 2);
  call(kPlayer, "Previous");
  EXPECT_EQ(deck->selectedTrack(), 1);
  advance(3000);
  call(kPlayer, "SetPosition",
       {QVariant::fromValue(QDBusObjectPath("/org/tuvo32/track/1")), qlonglong(30000000)});
  EXPECT_NEAR(double(deck_->positionUs()), 30e6, 1e6);
  call(kPlayer, "SetPosition",  // another track's id: nothing happens
       {QVariant::fromValue(QDBusObjectPath("/org/tuvo32/track/2")), qlonglong(5000000)});
  EXPECT_NEAR(double(deck_->positionUs()), 30e6, 1e6);
  call(kPlayer, "Seek", {qlonglong(-20000000)});
  EXPECT_NEAR(double(deck_->positionUs()), 10e6, 1e6);
  ASSERT_GE(listener_.seeks.size(), 2);
  call(kPlayer, "Stop");
  EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
  QDBusMessage refused = call(kPlayer, "OpenUri", {QString("file:///music/x.flac")});
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
}

TEST_F(MediaControlsTest, PropertiesFollowThePanelAndEveryChangeIsAnnounced) {
  announced();
  click(panel->repeatTrackSwitch);
  EXPECT_EQ(announced().value("LoopStatus").toString(), "Track");
  click(panel->repeatTrackSwitch);
  click(panel->repeatAllSwitch);
  EXPECT_EQ(announced().value("LoopStatus").toString(), "Playlist");
  click(panel->shuffleSwitch);
  EXPECT_TRUE(announced().value("Shuffle").toBool());
  click(panel->playButton);
  QVariantMap played = announced();
  EXPECT_EQ(played.value("PlaybackStatus").toString(), "Playing");
  // Set from the bus, switched on the panel alike.
  call("org.freedesktop.DBus.Properties", "Set",
       {kPlayer, "LoopStatus", QVariant::fromValue(QDBusVariant("None"))});
  EXPECT_EQ(panel->repeatAllLamp.color(), widgets::clBlack);
  EXPECT_EQ(panel->repeatTrackLamp.color(), widgets::clBlack);
  call("org.freedesktop.DBus.Properties", "Set",
       {kPlayer, "Shuffle", QVariant::fromValue(QDBusVariant(false))});
  EXPECT_EQ(panel->shuffleLamp.color(), widgets::clBlack);
  // The volume is the desktop mixer's: a Set is refused, not taken and ignored.
  QDBusMessage volume = call("org.freedesktop.DBus.Properties", "Set",
                             {kPlayer, "Volume", QVariant::fromValue(QDBusVariant(0.5))});
  EXPECT_EQ(volume.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(volume.errorName().toStdString(), "org.freedesktop.DBus.Error.PropertyReadOnly");
  EXPECT_EQ(property("Volume").toDouble(), 1.0);
}

TEST_F(MediaControlsTest, MetadataCarriesTheStoredTitlesInUtf8AndLeavesOutTheAbsentOnes) {
  click(panel->playButton);
  auto metadata = [&] { return qdbus_cast<QVariantMap>(property("Metadata")); };
  QVariantMap untitled = metadata();
  EXPECT_EQ(qdbus_cast<QDBusObjectPath>(untitled.value("mpris:trackid")).path(),
            "/org/tuvo32/track/1");
  EXPECT_EQ(untitled.value("mpris:length").toLongLong(), 60000000);
  EXPECT_EQ(untitled.value("xesam:trackNumber").toInt(), 1);
  EXPECT_FALSE(untitled.contains("xesam:title"));
  // A title stored in the dialog is announced.
  announced();
  click(panel->optionsButton);
  clickTab(options->pages, 1);
  clickLine(options->trackList, 0);
  typeInto(options->titleEdit, "朝の光");
  click(options->storeTitleButton);
  QVariantMap changed = announced();
  EXPECT_EQ(qdbus_cast<QVariantMap>(changed.value("Metadata")).value("xesam:title").toString(),
            QString::fromUtf8("朝の光"));
}

// The disc's picture, where one is kept for it (as the Cover Art Archive's is once the disc was
// looked up), is the metadata's mpris:artUrl, announced as the disc comes; a disc without one
// has none.
TEST_F(MediaControlsTest, TheDiscsPictureIsItsArtUrl) {
  auto metadata = [&] { return qdbus_cast<QVariantMap>(property("Metadata")); };
  EXPECT_FALSE(metadata().contains("mpris:artUrl"));
  TempFolder cache;
  ScopedEnvironment environment;
  environment.set("XDG_CACHE_HOME", cache.path());
  const std::vector<long> sectors{50 * 75, 90 * 75};
  changeDisc(sectors);
  EXPECT_FALSE(metadata().contains("mpris:artUrl"));
  const std::string picture = cache.path() + "/tuvo32/covers/" + deck->discKey() + ".jpg";
  std::filesystem::create_directories(cache.path() + "/tuvo32/covers");
  writeFile(picture, std::string("\xFF\xD8\xFF\xE0", 4) + "a picture");
  announced();
  changeDisc(sectors);
  const QVariantMap changed = qdbus_cast<QVariantMap>(announced().value("Metadata"));
  EXPECT_EQ(changed.value("mpris:artUrl").toString().toStdString(), "file://" + picture);
  EXPECT_EQ(metadata().value("mpris:artUrl").toString().toStdString(), "file://" + picture);
}

// The last track is one sector short of 80 s: its length is the time table's whole seconds,
// stopped or playing, never one value and then another.
TEST_F(MediaControlsTest, ATrackHasOneLengthPlayingOrNot) {
  auto length = [&] {
    return qdbus_cast<QVariantMap>(property("Metadata")).value("mpris:length").toLongLong();
  };
  click(panel->nextButton);
  click(panel->nextButton);
  ASSERT_EQ(qdbus_cast<QDBusObjectPath>(
                qdbus_cast<QVariantMap>(property("Metadata")).value("mpris:trackid"))
                .path(),
            "/org/tuvo32/track/3");
  const qlonglong stopped = length();
  EXPECT_EQ(stopped % 1000000, 0);
  click(panel->playButton);
  EXPECT_EQ(length(), stopped);
}

TEST_F(MediaControlsTest, WithThePowerOffNothingCanBeDoneAndNothingIsDone) {
  click(panel->powerButton);
  EXPECT_FALSE(property("CanPlay").toBool());
  EXPECT_FALSE(property("CanGoNext").toBool());
  std::size_t before = commandCount();
  call(kPlayer, "Play");
  call(kPlayer, "Next");
  EXPECT_EQ(commandCount(), before);
  EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
}

TEST_F(MediaControlsTest, ASecondPlayerTakesAnInstanceName) {
  EXPECT_EQ(controls_->busName(), kService);
  {
    desktop::PlayerMediaTarget other(
        *deck, [] {}, [] {});
    QDBusConnection second = QDBusConnection::connectToBus(address_, "tuvo-second");
    auto secondControls = desktop::MediaControls::publish(other, second);
    ASSERT_TRUE(secondControls) << secondControls.problem().what;
    EXPECT_EQ((*secondControls)->busName(), kService + QString(".instance%1").arg(getpid()));
  }
  QDBusConnection::disconnectFromBus("tuvo-second");
}

}  // namespace
}  // namespace tuvo::testing

#include "MediaControlsTest.moc"
