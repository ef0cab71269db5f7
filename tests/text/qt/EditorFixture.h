// A shown editor control in a window of its own, recording the events it raises.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "text/qt/TextEditor.h"

namespace nudax::test_support {

class EditorFixture : public ::testing::Test {
 protected:
  std::unique_ptr<QWidget> top;
  TextEditor* ed = nullptr;
  std::vector<std::string> events;  // "MouseUp", "Click@<SelStart>", "DblClick", "Save:<0|1>"
  std::vector<std::string> statuses;
  int changes = 0;

  void SetUp() override {
    top = std::make_unique<QWidget>();
    top->resize(480, 320);
    ed = new TextEditor(top.get());
    ed->setGeometry(0, 0, 480, 320);
    QObject::connect(ed, &TextEditor::mouseUp, [this] { events.push_back("MouseUp"); });
    QObject::connect(ed, &TextEditor::clicked, [this] { events.push_back("Click@" + std::to_string(ed->SelStart())); });
    QObject::connect(ed, &TextEditor::doubleClicked, [this] { events.push_back("DblClick"); });
    QObject::connect(ed, &TextEditor::savePoint, [this](bool at) { events.push_back(at ? "Save:1" : "Save:0"); });
    QObject::connect(ed, &TextEditor::status, [this](const std::string& s) { statuses.push_back(s); });
    QObject::connect(ed, &TextEditor::changed, [this] { ++changes; });
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
    top->activateWindow();
    ed->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ed->hasFocus(); }, 1000));
  }

  // Wraps the text at exactly that many cells.
  void WrapAt(int cells) { ed->SetRightMargin(static_cast<int>(std::ceil(cells * ed->CellSize().width()))); }

  // The middle of a cell of a row shown in the viewport, or a place that far into the cell.
  QPoint At(Pos row, double cell) const {
    const QSizeF c = ed->CellSize();
    return QPoint(static_cast<int>(cell * c.width()), static_cast<int>((row - ed->TopRow() + 0.5) * c.height()));
  }
  QPoint Cell(Pos row, int cell) const { return At(row, cell + 0.5); }

  // Types text as a keyboard does, one key a character; any character, not only ASCII.
  void Type(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(ed, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(ed, &release);
    }
  }

  // Mouse events sent straight to the control's surface, so that no two tests' clicks are ever
  // taken for a double click by their timing.
  void MouseEvent(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, at, ed->viewport()->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(ed->viewport(), &e);
  }
  void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    MouseEvent(QEvent::MouseButtonPress, at, b, b, mods);
  }
  void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    MouseEvent(QEvent::MouseButtonRelease, at, b, Qt::NoButton, mods);
  }
  void Click(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    Press(at, b, mods);
    Release(at, b, mods);
  }
  void DoubleClick(QPoint at) {
    Click(at);
    MouseEvent(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Release(at);
  }
  // A move with the left button held, as a drag sends it.
  void DragTo(QPoint at) { MouseEvent(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }

  void Load(std::string_view text) { ed->LoadText(text); }
  std::string Text() const { return std::string(ed->Text()); }
  void Select(Pos anchor, Pos caret) { ed->SetSelection(anchor, caret); }
};

}  // namespace nudax::test_support
