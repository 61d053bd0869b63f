/*
 * Finds the word around the caret by scanning both ways to break characters. It then replaces that
 * word with the first list word that extends it, ignoring case, and selects the added part.
 */
#include "proplist/word_completion.h"

namespace postvane {

namespace {
constexpr int kFragmentLimit = 64;
}

bool isWordBreak(QChar character) {
    static const QString breaks = QStringLiteral("\r\n \",.;:()[]{}/\\<>+-=");
    return breaks.contains(character);
}

std::optional<WordCompletion> completeWord(const QString& text, int caret,
                                           const QStringList& words) {
    if (caret < 0 || caret > text.size())
        return std::nullopt;
    // Example: text "send ma" with caret 7 and words {"mail"} gives start 5, end 7 and fragment
    // "ma", so the new text is "send mail" and the selection runs from 7 to 9.
    int start = caret;
    while (start > 0 && !isWordBreak(text[start - 1]))
        --start;
    int end = caret;
    while (end < text.size() && !isWordBreak(text[end]))
        ++end;
    const QString fragment = text.mid(start, std::min(end - start, kFragmentLimit));
    if (fragment.isEmpty())
        return std::nullopt;
    for (const QString& word : words) {
        const QString candidate = word.left(kFragmentLimit);
        // A list word no longer than the fragment is skipped, so a word equal to it does not stop
        // the search for longer ones.
        if (candidate.size() > fragment.size() &&
            candidate.startsWith(fragment, Qt::CaseInsensitive)) {
            WordCompletion completion;
            // The inserted word keeps the list's spelling, so the case of the typed characters is
            // replaced too.
            completion.text = text.left(start) + word + text.mid(start + fragment.size());
            completion.selectionStart = start + fragment.size();
            completion.selectionEnd = start + static_cast<int>(word.size());
            return completion;
        }
    }
    return std::nullopt;
}

} // namespace postvane
