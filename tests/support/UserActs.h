#pragma once

#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Where a click lands on the text of a field: on the character at `index`,
// or past the end of the text for -1. Found without changing the field's
// caret or selection.
inline QPoint pointOnCharacter(QLineEdit* f, int index)
{
    if (index < 0)
        return {f->width() - 5, f->height() / 2};
    const int caret = f->cursorPosition();
    const int start = f->selectionStart();
    const int length = f->selectionLength();
    f->setCursorPosition(index);
    const QPoint at = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(3, 0);
    if (length > 0)
        f->setSelection(start, length);
    else
        f->setCursorPosition(caret);
    return at;
}

// Another window, ours or another program's, takes the activation and hands
// it back, as a message box or a switch to another program does.
inline void activateAnotherWindowAndComeBack(QWidget* back)
{
    QWidget other;
    other.setGeometry(40, 40, 200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other, kGenerousWaitMs));
    other.hide();
    QApplication::setActiveWindow(back);
    EXPECT_TRUE(QTest::qWaitForWindowActive(back, kGenerousWaitMs));
}

} // namespace testsupport
