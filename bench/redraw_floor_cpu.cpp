// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least a window showing a running clock can cost: a Qt window of the deck's size whose one
// label, the size of the deck's time display, shows a new text each second, and nothing else.
// scripts/bench-player measures it beside the player, the same way, as the floor that the
// player's main thread stands on.
//
//   redraw_floor_cpu   (runs until it is killed)
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(337, 140);
  QLabel clock(&window);
  clock.setGeometry(179, 19, 61, 27);
  clock.setAutoFillBackground(true);
  QPalette colours = clock.palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::green);
  clock.setPalette(colours);
  QFont figures = clock.font();
  figures.setPixelSize(27);
  clock.setFont(figures);
  window.show();
  int seconds = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++seconds;
    clock.setText(QString::asprintf("%02d:%02d", seconds / 60 % 60, seconds % 60));
  });
  tick.start(1000);
  return application.exec();
}
