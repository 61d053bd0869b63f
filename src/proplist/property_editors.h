// property_editors: the child editors of a property list and what they do with
// keys. One set per control, created hidden:
//   text (T, password echo), memo (M), path (P/N, file-system completion),
//   choice list (L, B, non-spin I), up-down (spin I) and the "..." button
//   (U, F, C, and beside the path box).
//
//   open(item, geometry, style)   fills and places the editor of the item's type and
//                                 gives it the focus; returns whether only the
//                                 button or the up-down shows (the value text stays
//                                 visible beside it)
//   takeValue(item)               stores the editor's value into the item (T/M text,
//                                 L/B/I choice, P/N path without a trailing separator;
//                                 U, F, C and spin I keep theirs)
//   close()                       closes a drop-down, empties and hides every editor
//   owns(widget)                  true for the editors and their pop-ups
//
// Keys inside an editor go to the host (EditorHost): Enter accepts (the button
// presses itself), Escape cancels - also while a drop-down list is open, where
// Enter takes the highlighted entry -, Up/Down move to the row above/below where the
// editor has nowhere to go, Tab moves on. T and M editors complete words from the
// item's word list on each key release (Backspace and Delete suppress it once).
// The M editor does not wrap (it scrolls sideways) and holds at most the item's
// maximum length (counted as stored: code-page bytes, a line break as CR LF):
// typed or pasted text beyond it is not taken, with a beep.
#pragma once

#include "proplist/property_item.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace postvane {

class UpDownControl;

class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual void editorAccept() = 0;
    virtual void editorCancel() = 0;
    virtual void editorMove(int delta) = 0;              // -1 row above, +1 row below
    virtual void editorButton() = 0;                     // the "..." button was pressed
    virtual void editorSpin(int delta, bool notify) = 0; // spin I value step
    virtual void editorTab(bool backward) = 0;
    virtual QStringList editorWords(int list) const = 0;
};

struct EditorGeometry {
    int x0 = 0;        // left of the value cell
    int width = 0;     // value cell width
    int top = 0;       // row top
    int height = 0;    // row height
    int gridRight = 0; // right edge of the grid
};

class PropertyEditors : public QObject {
    Q_OBJECT

public:
    PropertyEditors(QWidget* control, EditorHost& host);

    bool open(const StoredItem& item, const EditorGeometry& geometry, std::uint8_t style,
              const QFont& font, const QColor& text, const QColor& background);
    void takeValue(StoredItem& item) const;
    void close();
    bool owns(const QWidget* widget) const;
    void setSpinValue(int value);
    void focusPath();
    QString pathText() const;
    void setPathText(const QString& text);

    QLineEdit* textEditor() const { return m_text; }
    QPlainTextEdit* memoEditor() const { return m_memo; }
    QLineEdit* pathEditor() const { return m_path; }
    QComboBox* choiceEditor() const { return m_choice; }
    QPushButton* button() const { return m_button; }
    QWidget* upDown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers);
    bool handlePopupKey(QEvent* event);
    bool memoFits(const QString& text) const;
    void limitMemoText(int position, int added);
    bool atFirstOrLast(QWidget* editor, bool first) const;
    void completeWords(QWidget* editor);
    void styleEditor(QWidget* editor, const QFont& font, const QColor& text,
                     const QColor& background) const;

    QWidget* m_control;
    EditorHost& m_host;
    QLineEdit* m_text;
    QPlainTextEdit* m_memo;
    QLineEdit* m_path;
    QComboBox* m_choice;
    QAbstractItemView* m_choiceView; // the drop-down's list
    QPushButton* m_button;
    UpDownControl* m_upDown;
    std::uint8_t m_type = 0;
    std::uint32_t m_memoLimit = 0; // stored bytes an M item may hold; 0: any
    std::int32_t m_minimum = 0;
    int m_wordList = 0;
    QString m_savedText;
    bool m_hasSavedText = false;
    bool m_suppressCompletion = false;
};

} // namespace postvane
