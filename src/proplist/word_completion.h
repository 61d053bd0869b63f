// word_completion: completing the word at the caret of an edit box from a word
// list (the T and M editors of the property list).
//
//   completeWord(text, caret, words)
//       the word at the caret runs from just after the last word-break character
//       before the caret to just before the next one (or the end). Its first 64
//       characters are the fragment; the first list word longer than the fragment
//       that starts with it (ignoring case) replaces it. Returns the new text and
//       the range to select (the added characters), or nullopt when nothing fits.
//   isWordBreak(character)   CR, LF, space, " , . ; : ( ) [ ] { } / \ < > + - =
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace postvane {

struct WordCompletion {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
};

bool isWordBreak(QChar character);
std::optional<WordCompletion> completeWord(const QString& text, int caret,
                                           const QStringList& words);

} // namespace postvane
