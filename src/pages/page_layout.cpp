// page_layout: see page_layout.h.
#include "pages/page_layout.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace postvane {
namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kGap = 5;
// Rows measured for a column's width: enough for what a page shows at once,
// few enough that a long list costs nothing.
constexpr int kMeasuredRows = 200;
// Room beside a title for the sort arrow and the header's margins.
constexpr int kTitlePadding = 28;
constexpr int kCellPadding = 12;

// 100 pixels or what the caption needs; only what it needs when the row would
// not fit the page otherwise.
std::vector<int> buttonWidths(const std::vector<QWidget*>& buttons, int pageWidth) {
    std::vector<int> widths;
    int row = -kGap;
    for (const QWidget* button : buttons) {
        widths.push_back(std::max(kButtonWidth, button->sizeHint().width()));
        row += widths.back() + kGap;
    }
    if (row > pageWidth)
        for (std::size_t index = 0; index < buttons.size(); ++index)
            widths[index] = std::min(buttons[index]->sizeHint().width(), pageWidth);
    return widths;
}

// The top of button row `row`, 0 being the bottom one.
int rowTop(QSize page, int row) {
    return page.height() - kButtonHeight - row * (kButtonHeight + kGap);
}

struct ButtonRows {
    int count = 1;      // rows used, the bottom one first
    int bottomLeft = 0; // where the bottom row starts
};

// Right to left from the bottom row up, a new row when the next button does
// not fit beside the ones placed.
ButtonRows placeButtons(QSize page, const std::vector<QWidget*>& buttons) {
    const std::vector<int> widths = buttonWidths(buttons, page.width());
    ButtonRows rows;
    rows.bottomLeft = page.width();
    int right = page.width();
    for (std::size_t index = buttons.size(); index-- > 0;) {
        const int width = widths[index];
        if (right - width < 0 && right < page.width()) {
            ++rows.count;
            right = page.width();
        }
        buttons[index]->setGeometry(right - width, rowTop(page, rows.count - 1), width,
                                    kButtonHeight);
        right -= width + kGap;
        if (rows.count == 1)
            rows.bottomLeft = right + kGap;
    }
    return rows;
}

} // namespace

void layoutListPage(QSize page, QWidget* list, std::initializer_list<QWidget*> buttons,
                    QWidget* label) {
    const int w = page.width();
    const ButtonRows rows = placeButtons(page, std::vector<QWidget*>(buttons));
    const int buttonsTop = rowTop(page, rows.count - 1);
    const int beside = std::max(0, rows.bottomLeft - kGap);
    if (rows.count == 1 && label->sizeHint().width() <= beside) {
        list->setGeometry(0, 0, w, std::max(0, buttonsTop - kGap));
        label->setGeometry(0, buttonsTop, beside, kButtonHeight);
    } else { // no room beside the buttons: the label gets a line of its own above them
        list->setGeometry(0, 0, w, std::max(0, buttonsTop - kButtonHeight - kGap));
        label->setGeometry(0, buttonsTop - kButtonHeight, w, kButtonHeight);
    }
}

int neededTitleWidth(const QTableView& list, int column) {
    const QAbstractItemModel* model = list.model();
    if (model == nullptr)
        return 0;
    const QFontMetrics titleMetrics(list.horizontalHeader()->font());
    return titleMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
           kTitlePadding;
}

int neededColumnWidth(const QTableView& list, int column) {
    const QAbstractItemModel* model = list.model();
    if (model == nullptr)
        return 0;
    int needed = neededTitleWidth(list, column);
    const QFontMetrics cellMetrics(list.font());
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row)
        needed = std::max(
            needed, cellMetrics.horizontalAdvance(model->index(row, column).data().toString()) +
                        kCellPadding);
    return needed;
}

} // namespace postvane
