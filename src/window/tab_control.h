// tab_control: the main window's tab control (102). It tells its owner through
// laidOut when it has placed its tab bar (after every size change and when it is
// shown), so the pages, which lie over it, are laid out again.
// GUI thread only.
#pragma once

#include <QTabWidget>

#include <functional>

namespace postvane {

class TabControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    std::function<void()> laidOut;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTabWidget::resizeEvent(event);
        if (laidOut)
            laidOut();
    }
    void showEvent(QShowEvent* event) override {
        QTabWidget::showEvent(event);
        if (laidOut)
            laidOut();
    }
};

} // namespace postvane
