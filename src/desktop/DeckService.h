// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running deck's side of one deck per drive: it holds its drive's name on the session bus
// and takes the launches handed to it there, as a freedesktop application (Activate, Open and
// ActivateAction of org.freedesktop.Application, the platform data carrying the launch's
// startup id and activation token).

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <functional>
#include <memory>
#include <string>

#include "desktop/DeckHandover.h"

namespace tuvo::desktop {

class DeckService : public QDBusVirtualObject {
 public:
  enum class Outcome { Serving, NameTaken, Refused };
  // Takes busName on bus; onLaunch hears every launch handed over. Nothing when the name is held
  // already (outcome NameTaken: another deck took the drive first) or the bus refuses.
  static std::unique_ptr<DeckService> serve(QDBusConnection bus, const std::string& busName,
                                            std::function<void(const Launch&)> onLaunch,
                                            Outcome& outcome);
  ~DeckService() override;

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  DeckService(QDBusConnection bus, QString busName, std::function<void(const Launch&)> onLaunch);

  QDBusConnection bus_;
  QString busName_;
  std::function<void(const Launch&)> onLaunch_;
  bool registered_ = false;
};

}  // namespace tuvo::desktop
