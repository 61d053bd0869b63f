// Typing any text into a widget as key presses. QTest::keyClicks handles only
// Latin-1 characters; a person with another keyboard layout (or an input
// method) sends key events whose text is the character itself, as here.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace postvane::test {

inline void typeText(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, char(character.unicode()));
            continue;
        }
        // A character outside the basic plane is one key press of two units.
        const qsizetype length = character.isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, length),
                            Qt::NoModifier);
        at += length - 1;
    }
}

} // namespace postvane::test
