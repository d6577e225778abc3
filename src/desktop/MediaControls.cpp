// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's media controls (MPRIS over D-Bus) over the deck.
#include "desktop/MediaControls.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>

namespace tuvo::desktop {
namespace {

// Shows the deck to the desktop as an MPRIS player and carries the desktop's commands back to it.
// publish registers one object for both MPRIS interfaces, takes a bus name and records the state
// that counts as already announced. handleMessage answers property reads and writes and the
// player's methods from a fresh view of the deck, then calls refresh. refresh compares the deck
// with what was last announced and signals only the differences, so a change made on the deck
// itself reaches listeners only once refresh runs. Jumps within a track go out separately, through
// announceSeek.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.tuvo32");

// Written by hand and not derived from the code: a property or method added here also needs its
// answer in rootProperties, playerProperties, setProperty or callPlayerMethod, and the access
// given here has to match what setProperty accepts.
const char* kInterfaces = R"(<interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/>
  <method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/>
  <property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/>
  <property name="Identity" type="s" access="read"/>
  <property name="DesktopEntry" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
</interface>
<interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/>
  <method name="Previous"/>
  <method name="Pause"/>
  <method name="PlayPause"/>
  <method name="Stop"/>
  <method name="Play"/>
  <method name="Seek"><arg direction="in" type="x" name="Offset"/></method>
  <method name="SetPosition"><arg direction="in" type="o" name="TrackId"/><arg direction="in" type="x" name="Position"/></method>
  <method name="OpenUri"><arg direction="in" type="s" name="Uri"/></method>
  <signal name="Seeked"><arg type="x" name="Position"/></signal>
  <property name="PlaybackStatus" type="s" access="read"/>
  <property name="LoopStatus" type="s" access="readwrite"/>
  <property name="Rate" type="d" access="readwrite"/>
  <property name="Shuffle" type="b" access="readwrite"/>
  <property name="Metadata" type="a{sv}" access="read"/>
  <property name="Volume" type="d" access="read"/>
  <property name="Position" type="x" access="read"/>
  <property name="MinimumRate" type="d" access="read"/>
  <property name="MaximumRate" type="d" access="read"/>
  <property name="CanGoNext" type="b" access="read"/>
  <property name="CanGoPrevious" type="b" access="read"/>
  <property name="CanPlay" type="b" access="read"/>
  <property name="CanPause" type="b" access="read"/>
  <property name="CanSeek" type="b" access="read"/>
  <property name="CanControl" type="b" access="read"/>
</interface>
)";

// Stopped leaves the switch instead of returning, so the last line also covers a value outside the
// enumeration.
QString playbackName(Playback playback) {
  switch (playback) {
    case Playback::Playing:
      return QStringLiteral("Playing");
    case Playback::Paused:
      return QStringLiteral("Paused");
    case Playback::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

// Track 3 becomes "/org/tuvo32/track/3". The metadata and the check in SetPosition both build the
// id here, so the two always compare alike.
QDBusObjectPath trackId(int track) {
  return QDBusObjectPath(QStringLiteral("/org/tuvo32/track/%1").arg(track));
}

}  // namespace

// The deck is held by reference and has to outlive this object.
MediaControls::MediaControls(MediaTarget& deck, QDBusConnection bus)
    : deck_(deck), bus_(std::move(bus)) {}

// Also runs when publish gives up halfway. busName_ stays empty until a name is held, so only a
// name that was really taken is given back.
MediaControls::~MediaControls() {
  bus_.unregisterObject(kPath);
  if (!busName_.isEmpty()) bus_.unregisterService(busName_);
}

diagnostics::Result<std::unique_ptr<MediaControls>> MediaControls::publish(MediaTarget& deck,
                                                                           QDBusConnection bus) {
  if (!bus.isConnected()) return diagnostics::problemWith("", "no session bus");
  std::unique_ptr<MediaControls> controls(new MediaControls(deck, bus));
  // The object is registered before the name, so a client that notices the name finds the player
  // already answering.
  if (!bus.registerVirtualObject(kPath, controls.get())) {
    return diagnostics::problemWith("", "the bus refused " + kPath.toStdString());
  }
  // A second running player goes by an instance name of its own.
  QString name = kName;
  if (!bus.registerService(name)) {
    // With process id 4242 the name becomes "org.mpris.MediaPlayer2.tuvo32.instance4242", which
    // keeps the MPRIS prefix by which desktops find players.
    name = kName + QStringLiteral(".instance%1").arg(::getpid());
    if (!bus.registerService(name)) {
      // Returning destroys controls, and its destructor takes the object off the bus again.
      return diagnostics::problemWith("", "the bus refused " + name.toStdString());
    }
  }
  controls->busName_ = name;
  // Hooked up only once a name is held, so a failed publish leaves the deck's callback as it was.
  deck.onSeeked = [raw = controls.get()] { raw->announceSeek(); };
  // The starting point for refresh: its first signal carries what changed since publishing, not
  // the whole state. Clients fetch the rest with GetAll.
  controls->announcedView_ = deck.view();
  controls->announced_ = controls->playerProperties(*controls->announcedView_);
  return controls;
}

QString MediaControls::introspect(const QString&) const {
  return QString::fromUtf8(kInterfaces);
}

// These values are constant, so refresh has no need to compare or announce them.
QVariantMap MediaControls::rootProperties() const {
  return {{"CanQuit", true},
          {"CanRaise", true},
          {"HasTrackList", false},
          {"Identity", QStringLiteral("Tuvo32")},
          {"DesktopEntry", QStringLiteral("io.github.tuvo32")},
          {"SupportedUriSchemes", QStringList()},
          {"SupportedMimeTypes", QStringList()}};
}

// Position is left out on purpose: this map is what refresh compares and announces, and the
// position moves all the time. property and GetAll supply it on request.
QVariantMap MediaControls::playerProperties(const MediaTargetView& view) const {
  QVariantMap metadata;
  // Without a usable disc or a current track the metadata is an empty map, which tells clients
  // that nothing is loaded.
  if (view.usable && view.track >= 1) {
    metadata["mpris:trackid"] = QVariant::fromValue(trackId(view.track));
    // The D-Bus type follows the C++ type: qlonglong goes out as "x", the 64-bit integer MPRIS
    // requires for times in microseconds.
    metadata["mpris:length"] = qlonglong(view.trackLengthUs);
    metadata["xesam:trackNumber"] = view.track;
    // A title that is not stored is left out.
    if (!view.trackTitle.empty()) metadata["xesam:title"] = QString::fromStdString(view.trackTitle);
    if (!view.album.empty()) metadata["xesam:album"] = QString::fromStdString(view.album);
    if (!view.artist.empty()) {
      // MPRIS defines the artist as a list of strings, so the single name is wrapped in one.
      metadata["xesam:artist"] = QStringList{QString::fromStdString(view.artist)};
    }
    if (!view.artUrl.empty()) metadata["mpris:artUrl"] = QString::fromStdString(view.artUrl);
  }
  const bool usable = view.usable;
  // Repeating the track wins if both flags are set, as LoopStatus can name only one mode.
  QString loop = view.repeatTrack ? QStringLiteral("Track")
                 : view.repeatAll ? QStringLiteral("Playlist")
                                  : QStringLiteral("None");
  // Equal minimum and maximum rates tell clients that the speed cannot be changed. CanSeek follows
  // playback, so pausing changes it together with PlaybackStatus.
  return {{"PlaybackStatus", playbackName(view.playback)},
          {"LoopStatus", loop},
          {"Rate", 1.0},
          {"Shuffle", view.shuffle},
          {"Metadata", metadata},
          {"Volume", 1.0},
          {"MinimumRate", 1.0},
          {"MaximumRate", 1.0},
          {"CanGoNext", usable},
          {"CanGoPrevious", usable},
          {"CanPlay", usable},
          {"CanPause", usable},
          {"CanSeek", usable && view.playback == Playback::Playing},
          {"CanControl", true}};
}

QVariant MediaControls::property(const QString& interface, const QString& name) {
  if (interface == kRoot) return rootProperties().value(name);
  // Read from the deck at each request, as no stored copy would stay right while it plays; 0
  // without a usable disc.
  if (name == "Position") return qlonglong(deck_.view().usable ? deck_.positionUs() : 0);
  return playerProperties(deck_.view()).value(name);
}

// The result says whether the value was accepted; handleMessage turns false into an error reply.
bool MediaControls::setProperty(const QString& interface, const QString& name,
                                const QVariant& value) {
  if (interface != kPlayer) return false;
  MediaTargetView view = deck_.view();
  if (name == "LoopStatus") {
    QString loop = value.toString();
    // Checked before the deck is touched, because any other text would make both flags below false
    // and so switch repeating off.
    if (loop != "None" && loop != "Track" && loop != "Playlist") return false;
    // "Track" gives true and false, "Playlist" false and true, "None" false twice, so the deck is
    // never asked for both kinds of repeat.
    if (view.usable) deck_.setRepeat(loop == "Track", loop == "Playlist");
    return true;
  }
  if (name == "Shuffle") {
    if (view.usable) deck_.setShuffle(value.toBool());
    return true;
  }
  // The rate is fixed at 1.0, its only value. The volume is not the deck's to set: a CD deck
  // has no volume of its own, and the stream's volume is the desktop's mixer's, whose setting
  // the sound server keeps for the deck's next session; a Set is refused, never taken and
  // ignored.
  return name == "Rate" && value.toDouble() == 1.0;
}

void MediaControls::callPlayerMethod(const QString& member, const QDBusMessage& message) {
  const MediaTargetView view = deck_.view();
  if (!view.usable) return;  // power off or no disc: the buttons do nothing either
  if (member == "Play") {
    // play() serves both a paused and a stopped deck; Play on one that is already playing does
    // nothing.
    if (view.playback != Playback::Playing) deck_.play();
  } else if (member == "Pause") {
    // A Pause while paused or stopped is ignored; only PlayPause toggles.
    if (view.playback == Playback::Playing) deck_.pause();
  } else if (member == "PlayPause") {
    if (view.playback == Playback::Playing) {
      deck_.pause();
    } else {
      deck_.play();
    }
  } else if (member == "Stop") {
    deck_.stop();
  } else if (member == "Next") {
    deck_.next();
  } else if (member == "Previous") {
    deck_.previous();
  } else if (member == "Seek") {
    // Seek's argument is an offset in microseconds and may be negative. At 5,000,000 an offset of
    // -8,000,000 gives -3,000,000, which is held at 0; a target past the end is held at the
    // track's length.
    std::int64_t target = deck_.positionUs() + message.arguments().value(0).toLongLong();
    deck_.seekTo(std::clamp<std::int64_t>(target, 0, view.trackLengthUs));
  } else if (member == "SetPosition") {
    // The client sends the id of the track it believes is playing. If the deck has moved from
    // track 3 to 4 meanwhile, the ids differ and the late request is dropped instead of moving
    // within the wrong track.
    auto id = qdbus_cast<QDBusObjectPath>(message.arguments().value(0));
    std::int64_t position = message.arguments().value(1).toLongLong();
    // Only for the track playing now, and within it.
    if (id == trackId(view.track) && position >= 0 && position <= view.trackLengthUs) {
      deck_.seekTo(position);
    }
  }
}

// Gives false for an interface or member not handled here, before anything is sent, which leaves
// the message to Qt. Otherwise exactly one reply is filled in, then sent at the end.
bool MediaControls::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString interface = message.interface(), member = message.member();
  QDBusMessage reply;
  if (interface == kProperties) {
    const QList<QVariant> args = message.arguments();
    const QString target = args.value(0).toString();
    if (member == "Get") {
      // Get is defined to return a variant, hence the QDBusVariant around the value; GetAll's map
      // wraps its values by itself.
      reply = message.createReply(
          QVariant::fromValue(QDBusVariant(property(target, args.value(1).toString()))));
    } else if (member == "GetAll") {
      QVariantMap all = target == kRoot ? rootProperties() : playerProperties(deck_.view());
      if (target == kPlayer) all["Position"] = property(kPlayer, "Position");
      reply = message.createReply(all);
    } else if (member == "Set") {
      // Set carries its value inside a variant, which is opened here so that setProperty sees the
      // plain value.
      QVariant value = qdbus_cast<QDBusVariant>(args.value(2)).variant();
      reply = setProperty(target, args.value(1).toString(), value)
                  ? message.createReply()
                  : message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                        QStringLiteral("cannot set ") + args.value(1).toString());
    } else {
      return false;
    }
  } else if (interface == kRoot) {
    // Both calls finish before the reply is made, so the caller waits for as long as they take.
    if (member == "Raise") {
      deck_.raise();
    } else if (member == "Quit") {
      deck_.quit();
    } else {
      return false;
    }
    reply = message.createReply();
  } else if (interface == kPlayer) {
    if (member == "OpenUri") {
      // Refused with an error in keeping with the empty SupportedUriSchemes.
      reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                       QStringLiteral("Tuvo32 plays the disc in its drive"));
    } else {
      callPlayerMethod(member, message);
      reply = message.createReply();
    }
  } else {
    return false;
  }
  // The reply goes out before refresh, so the caller has its answer before the PropertiesChanged
  // signal that its own command causes.
  connection.send(reply);
  refresh();
  return true;
}

void MediaControls::refresh() {
  // Most changes of the deck's (its running time, once a second) change nothing announced.
  MediaTargetView view = deck_.view();
  if (announcedView_ == view) return;
  // Built before the view is moved into announcedView_ on the next line, after which view may no
  // longer be read.
  QVariantMap now = playerProperties(view);
  announcedView_ = std::move(view);
  QVariantMap changed;
  // Pausing sends just PlaybackStatus and CanSeek. Metadata counts as one value, so a new title
  // sends the whole metadata map again.
  for (auto it = now.cbegin(); it != now.cend(); ++it) {
    if (!announced_ || announced_->value(it.key()) != it.value()) changed[it.key()] = it.value();
  }
  announced_ = now;
  // A view can differ without any property differing, for instance in a title while the deck is
  // not usable; no signal is sent then.
  if (changed.isEmpty()) return;
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, "PropertiesChanged");
  // The signal's three parts are the interface, the changed values and the names of properties to
  // be read again. The last is empty because the new values are sent along.
  signal << kPlayer << changed << QStringList();
  bus_.send(signal);
}

// Clients work out the running position themselves from the rate, so they need to be told of a
// jump. The position is read here, so the deck must already have moved when it calls onSeeked.
void MediaControls::announceSeek() {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayer, "Seeked");
  signal << qlonglong(deck_.positionUs());
  bus_.send(signal);
}

}  // namespace tuvo::desktop
