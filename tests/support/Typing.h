#pragma once

#include <QLineEdit>
#include <QTest>

// Replaces the box's text as an operator would: select all, then type.
inline void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}
