// page_layout: see page_layout.h.
#include "pages/page_layout.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace postvane {
namespace {

constexpr int kButtonWidth = 100;
// Rows measured for a column's width: enough for what a page shows at once,
// few enough that a long list costs nothing.
constexpr int kMeasuredRows = 200;
// Room beside a title for the sort arrow and the header's margins.
constexpr int kTitlePadding = 28;
constexpr int kCellPadding = 12;

int buttonWidth(const QWidget* button) {
    return std::max(kButtonWidth, button->sizeHint().width());
}

} // namespace

void layoutListPage(QSize page, QWidget* list, QWidget* firstButton, QWidget* secondButton,
                    QWidget* label) {
    const int w = page.width();
    const int h = page.height();
    const int first = buttonWidth(firstButton);
    const int second = buttonWidth(secondButton);
    firstButton->setGeometry(w - second - first - 5, h - 25, first, 25);
    secondButton->setGeometry(w - second, h - 25, second, 25);
    const int beside = std::max(0, w - second - first - 10);
    if (label->sizeHint().width() <= beside) {
        list->setGeometry(0, 0, w, h - 30);
        label->setGeometry(0, h - 25, beside, 25);
    } else { // too narrow beside the buttons: the label gets a line of its own above them
        list->setGeometry(0, 0, w, h - 55);
        label->setGeometry(0, h - 50, w, 25);
    }
}

int neededColumnWidth(const QTableView& list, int column) {
    const QAbstractItemModel* model = list.model();
    if (model == nullptr)
        return 0;
    const QFontMetrics titleMetrics(list.horizontalHeader()->font());
    int needed =
        titleMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
        kTitlePadding;
    const QFontMetrics cellMetrics(list.font());
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row)
        needed = std::max(
            needed, cellMetrics.horizontalAdvance(model->index(row, column).data().toString()) +
                        kCellPadding);
    return needed;
}

} // namespace postvane
