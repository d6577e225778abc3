// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application: its message loop, its error boundary and its translations.
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QFont>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QSessionManager>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/widgets/AccessibleControls.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/TerminationWatch.h"
#include "platform/widgets/WindowSystem.h"

namespace tuvo::widgets {
namespace {

Application* current = nullptr;
// Where the held messages go: the reporter of the application being made (Qt's message handler
// is a plain function).
diagnostics::Reporter* startupReporter = nullptr;

diagnostics::Severity severityOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
      return diagnostics::Severity::Note;
    case QtWarningMsg:
      return diagnostics::Severity::Warning;
    case QtCriticalMsg:
    case QtFatalMsg:
      break;
  }
  return diagnostics::Severity::Error;
}

// While Qt opens the window system, its messages are held back: when it cannot open one, Qt
// would abort with a core dump after several lines; the user gets one line and a plain failure.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The first thing Qt said is why (no display, no connection); the rest follows from it.
    QString why =
        heldMessages.empty() ? text.section(QLatin1Char('\n'), 0, 0) : heldMessages.front().text;
    startupReporter->error("",
                           std::string("cannot open the window: ") + why.toLocal8Bit().constData());
    std::_Exit(1);
  }
  heldMessages.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

// Said as problems of the toolkit's, about their category ("qt.qpa.xcb"; none for Qt's
// default one).
void releaseStartupMessages() {
  qInstallMessageHandler(nullptr);
  for (const HeldMessage& message : heldMessages) {
    const std::string category = message.category.toStdString();
    startupReporter->report({severityOf(message.type), category == "default" ? "" : category,
                             message.text.toLocal8Bit().toStdString()});
  }
  heldMessages.clear();
  startupReporter = nullptr;
}

QPalette classicPalette() {
  QPalette palette;
  QColor face = toQColor(clBtnFace);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::WindowText, toQColor(clWindowText));
  palette.setColor(QPalette::ButtonText, toQColor(clBtnText));
  palette.setColor(QPalette::Base, toQColor(clWindow));
  palette.setColor(QPalette::Text, toQColor(clWindowText));
  palette.setColor(QPalette::Light, toQColor(clBtnHighlight));
  palette.setColor(QPalette::Dark, toQColor(clBtnShadow));
  palette.setColor(QPalette::Mid, toQColor(clBtnShadow));
  palette.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  // The classic selection: navy with white text, in lists and edits alike.
  palette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
  palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, toQColor(clBtnShadow));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(clBtnShadow));
  palette.setColor(QPalette::Disabled, QPalette::Text, toQColor(clBtnShadow));
  return palette;
}

}  // namespace

Application::Application(int& argc, char** argv, diagnostics::Reporter& reporter)
    : reporter_(reporter) {
  startupReporter = &reporter;
  qInstallMessageHandler(holdStartupMessage);
  qt_ = std::make_unique<QApplication>(argc, argv);
  releaseStartupMessages();
  current = this;
  // The desktop finds our menu entry and icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tuvo32"));
  QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
    QApplication::setStyle(style);
  QApplication::setPalette(classicPalette());
  Font defaultFont;
  QApplication::setFont(toQFont(defaultFont));
  // The texts for screen readers in the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES,
  // LANG); English is what the program says without a translation.
  translator_ = std::make_unique<QTranslator>();
  if (translator_->load(QLocale(), QStringLiteral("tuvo32"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
    QCoreApplication::installTranslator(translator_.get());
  installAccessibleControls();
}

Application::~Application() {
  terminationWatch_.reset();
  if (current == this) current = nullptr;
}

void Application::onTerminationRequest(std::function<void()> handler) {
  auto guarded = [handler] { runGuarded(handler); };
  terminationWatch_ = std::make_unique<TerminationWatch>(guarded);
  QObject::connect(qt_.get(), &QGuiApplication::commitDataRequest, qt_.get(),
                   [guarded](QSessionManager&) { guarded(); });
}

std::string Application::toolkitVersion() {
  return std::string("Qt ") + qVersion();
}

Application& Application::instance() {
  return *current;
}

void Application::setTitle(const std::string& title) {
  title_ = title;
  // The application's name, not its display name: Qt would append a display name to every
  // window caption.
  QCoreApplication::setApplicationName(toQString(title));
}

int Application::run() {
  return QApplication::exec();
}

void Application::quit() {
  QCoreApplication::quit();
}

ScreenSize Application::screenSize() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect area = screen->geometry();
  return {area.width(), area.height()};
}

void Application::showError(const std::string& text) {
  showBox(text, true);
}

void Application::showMessage(const std::string& text) {
  showBox(text, false);
}

void Application::showBox(const std::string& text, bool error) {
  if (recordMessages_) {
    recorded_.push_back(text);
    return;
  }
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, toQString(title_),
                  toQString(text), QMessageBox::Ok);
  box.exec();
}

std::optional<int> Application::chooseItem(const std::string& prompt,
                                           const std::vector<std::string>& items) {
  if (recordMessages_) {
    recorded_.push_back(prompt);
    return recordedChoice_;
  }
  QStringList labels;
  for (const std::string& item : items) labels << toQString(item);
  bool chosen = false;
  QString picked = QInputDialog::getItem(nullptr, toQString(title_), toQString(prompt), labels, 0,
                                         false, &chosen);
  if (!chosen) return std::nullopt;
  return int(labels.indexOf(picked));
}

bool Application::ask(const std::string& question) {
  if (recordMessages_) {
    recorded_.push_back(question);
    return recordedYes_;
  }
  return QMessageBox::question(nullptr, toQString(title_), toQString(question)) == QMessageBox::Yes;
}

void Application::runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    if (current) current->showError(error.what());
  } catch (...) {
    if (current) current->showError("unknown error");
  }
}

}  // namespace tuvo::widgets
