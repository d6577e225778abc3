// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The deck's freedesktop application object on the session bus.
#include "desktop/DeckService.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QStringList>
#include <QVariantMap>

namespace tuvo::desktop {
namespace {

// Puts the running deck on the session bus and turns the calls it receives there into launches.
// serve registers the object and then claims the drive's name, and hands back a service only when
// both succeeded. From then on handleMessage unpacks each application call into a Launch, answers
// the caller and passes the launch to the callback given to serve. The destructor withdraws the
// name and the object again.
const QString kApplication = QStringLiteral("org.freedesktop.Application");

const char* kInterface = R"(<interface name="org.freedesktop.Application">
  <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
  <method name="Open"><arg type="as" name="uris" direction="in"/><arg type="a{sv}" name="platform_data" direction="in"/></method>
  <method name="ActivateAction"><arg type="s" name="action_name" direction="in"/><arg type="av" name="parameter" direction="in"/><arg type="a{sv}" name="platform_data" direction="in"/></method>
</interface>
)";

// A nested a{sv} arrives from Qt's D-Bus as a QDBusArgument still to be unpacked, which toMap
// alone would not do. A missing argument ends as an empty map.
QVariantMap platformData(const QVariant& argument) {
  if (argument.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(argument);
  return argument.toMap();
}

}  // namespace

DeckService::DeckService(QDBusConnection bus, QString busName,
                         std::function<void(const Launch&)> onLaunch)
    : bus_(std::move(bus)), busName_(std::move(busName)), onLaunch_(std::move(onLaunch)) {}

DeckService::~DeckService() {
  // Without the name there is nothing to withdraw here: serve takes the object back itself when
  // the name is refused.
  if (!registered_) return;
  // The name goes before the object, the reverse of serve, so the name never stands without an
  // object behind it.
  bus_.unregisterService(busName_);
  bus_.unregisterObject(QString::fromLatin1(kDeckObjectPath));
}

std::unique_ptr<DeckService> DeckService::serve(QDBusConnection bus, const std::string& busName,
                                                std::function<void(const Launch&)> onLaunch,
                                                Outcome& outcome) {
  // Set first, so that each early return below reports Refused unless it says otherwise.
  outcome = Outcome::Refused;
  if (!bus.isConnected() || !bus.interface()) return nullptr;
  std::unique_ptr<DeckService> service(
      new DeckService(bus, QString::fromStdString(busName), std::move(onLaunch)));
  // The object first: a launch that sees the name can always reach it.
  if (!bus.registerVirtualObject(QString::fromLatin1(kDeckObjectPath), service.get()))
    return nullptr;
  auto reply = bus.interface()->registerService(service->busName_,
                                                QDBusConnectionInterface::DontQueueService,
                                                QDBusConnectionInterface::DontAllowReplacement);
  // An invalid reply means the call to the bus failed and stays Refused; a valid one other than
  // ServiceRegistered means another holder has the name.
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    bus.unregisterObject(QString::fromLatin1(kDeckObjectPath));
    if (reply.isValid()) outcome = Outcome::NameTaken;
    return nullptr;
  }
  service->registered_ = true;
  outcome = Outcome::Serving;
  return service;
}

QString DeckService::introspect(const QString&) const {
  return QString::fromUtf8(kInterface);
}

bool DeckService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != kApplication) return false;
  const QList<QVariant> args = message.arguments();
  const QString member = message.member();
  Launch launch;
  QVariantMap data;
  if (member == QLatin1String("Activate")) {
    data = platformData(args.value(0));
  } else if (member == QLatin1String("Open")) {
    for (const QString& uri : args.value(0).toStringList()) launch.arguments.push_back(uri.toStdString());
    data = platformData(args.value(1));
  } else if (member == QLatin1String("ActivateAction")) {
    // The platform data is the third argument here; the action's name and parameter are not passed
    // on.
    data = platformData(args.value(2));
  } else {
    return false;
  }
  // launchCall leaves out an empty id or token, and a missing key reads as an empty string here,
  // so both sides agree.
  launch.startupId = data.value(QStringLiteral("desktop-startup-id")).toString().toStdString();
  launch.activationToken = data.value(QStringLiteral("activation-token")).toString().toStdString();
  // Answered first: the launch that waits for it ends at once, whatever the deck does then.
  connection.send(message.createReply());
  if (onLaunch_) onLaunch_(launch);
  return true;
}

}  // namespace tuvo::desktop
