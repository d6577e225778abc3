// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's media controls: MPRIS2 on the session bus, so media keys, the desktop's panel,
// Bluetooth headsets and playerctl drive the deck. Methods press the deck's buttons; properties
// follow what the deck shows, and every change is announced.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "desktop/MediaTarget.h"
#include "platform/diagnostics/Result.h"

namespace tuvo::desktop {

class MediaControls : public QDBusVirtualObject {
 public:
  // Registers on the bus as org.mpris.MediaPlayer2.tuvo32, or with ".instance<pid>" when another
  // player holds that name; the problem when the bus refuses.
  static diagnostics::Result<std::unique_ptr<MediaControls>> publish(MediaTarget& deck,
                                                                     QDBusConnection bus);
  static diagnostics::Result<std::unique_ptr<MediaControls>> publishOnSessionBus(
      MediaTarget& deck) {
    return publish(deck, QDBusConnection::sessionBus());
  }
  ~MediaControls() override;

  const QString& busName() const { return busName_; }
  // Compares what the deck shows with what was announced, and announces the difference.
  void refresh();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  MediaControls(MediaTarget& deck, QDBusConnection bus);
  QVariantMap rootProperties() const;
  QVariantMap playerProperties(const MediaTargetView& view) const;
  QVariant property(const QString& interface, const QString& name);
  bool setProperty(const QString& interface, const QString& name, const QVariant& value);
  void callPlayerMethod(const QString& member, const QDBusMessage& message);
  void announceSeek();

  MediaTarget& deck_;
  QDBusConnection bus_;
  QString busName_;
  std::optional<QVariantMap> announced_;
  std::optional<MediaTargetView> announcedView_;  // what announced_ was made from
};

}  // namespace tuvo::desktop
