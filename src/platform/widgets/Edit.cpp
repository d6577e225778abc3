// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Single-line text fields in Shift-JIS.
#include "platform/widgets/Edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

// Keeps a Qt line edit and its code page 932 text in step. What the user types or pastes arrives
// through textEdited, goes as UTF-8 to userEdited and is stored there only if it can be encoded.
// Qt emits textEdited for the user's edits alone, so a setText from the program, or from the
// handler itself, does not come round again. Keys pass through fireKeyPress before the line edit
// sees them.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(Edit* edit) : edit_(edit) {
    QObject::connect(this, &QLineEdit::textEdited, [this](const QString& text) {
      // A pasted line break never gets in: the lines are joined.
      QString oneLine = text;
      oneLine.remove(QRegularExpression(QStringLiteral("[\\r\\n]")));
      if (oneLine != text) setText(oneLine);
      QByteArray utf8 = oneLine.toUtf8();
      edit_->userEdited(std::string(utf8.constData(), size_t(utf8.size())));
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    char key = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      key = 13;
    } else if (event->text().size() == 1 && event->text()[0].unicode() < 0x80) {
      // A character from 0x80 up, or a key without text such as an arrow, leaves key at 0 and goes
      // to the line edit without asking onKeyPress.
      key = char(event->text()[0].unicode());
    }
    if (key != 0 && !edit_->fireKeyPress(key)) return;
    if (key == 13) return;  // one line only
    QLineEdit::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    edit_->fireEnter();
  }

 private:
  Edit* edit_;
};

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  attach(new EditWidget(this));
  setColor(clWindow);
}

void Edit::setText(const std::string& text) {
  // The box may still show a character the user typed that the code page cannot hold; the
  // program's text replaces it too.
  const bool showsAnother = unencodable_ != 0;
  unencodable_ = 0;
  if (text == text_ && !showsAnother) return;
  // With "A" stored and an unencodable character still in the box, setText("A") rewrites the box
  // but fires no onChange, since text() was "A" all along.
  const bool changed = text != text_;
  text_ = text;
  static_cast<QLineEdit*>(widget())->setText(toQString(text_));
  if (changed && onChange) onChange();
}

void Edit::userEdited(const std::string& utf8) {
  text::Encoded encoded = text::fromUtf8(utf8);
  if (!encoded) {
    unencodable_ = encoded.unencodable;
    return;
  }
  unencodable_ = 0;
  // Deleting an unencodable character can bring the box back to the stored text: the mark is
  // cleared, but nothing has changed for the program.
  if (*encoded.bytes == text_) return;
  text_ = std::move(*encoded.bytes);
  Application::runGuarded([&] {
    if (onChange) onChange();
  });
}

bool Edit::fireKeyPress(char& key) {
  Application::runGuarded([&] {
    if (onKeyPress) onKeyPress(key);
  });
  return key != 0;
}

void Edit::setReadOnly(bool readOnly) {
  static_cast<QLineEdit*>(widget())->setReadOnly(readOnly);
}
void Edit::selectAll() {
  static_cast<QLineEdit*>(widget())->selectAll();
}
void Edit::applyLook() {
  applyTextAreaColours(widget(), color(), fontColor());
}

}  // namespace tuvo::widgets
