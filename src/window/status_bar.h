// status_bar: the main window's status bar (124) - part 0 shows a text without
// borders; part 1, shown while a mailout runs, is a percentage painted as a bar
// (the part filled with the button-shadow colour, a highlight-coloured bar of
// percent / 100 of its width from the left, "n%" centred in the highlight-text
// colour, a sunken edge around it), 150 pixels wide at the right.
//
//   setText(text)          part 0; cut to 255 characters, "" shows TIP_DEFAULT
//   text()                 what part 0 shows
//   refreshHint()          shows TIP_DEFAULT again in the current language when
//                          part 0 shows the hint (after a change of language)
//   setParts(parts)        1: part 0 alone; 2: part 0 and the progress part
//   parts()
//   setProgress(percent)   part 1's number, clamped to 0..100
//   progress()
//   progressPart()         the progress part's widget (for tests and pictures)
// GUI thread only.
#pragma once

#include <QStatusBar>

class QLabel;

namespace postvane {

inline constexpr int kProgressPartWidth = 150;

class ProgressPart : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPart(QWidget* parent = nullptr);
    void setPercent(int percent);
    int percent() const { return m_percent; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};

class WindowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit WindowStatusBar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void refreshHint();
    void setParts(int parts);
    int parts() const { return m_parts; }
    void setProgress(int percent);
    int progress() const;
    ProgressPart* progressPart() const { return m_progress; }

private:
    QLabel* m_text = nullptr;
    ProgressPart* m_progress = nullptr;
    int m_parts = 1;
    bool m_showsHint = true;
};

} // namespace postvane
