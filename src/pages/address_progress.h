// address_progress: the progress popup of the address page's long operations
// (loading a big list, paste, import, export), following the core's
// AddressProgress reports.
//
//   AddressProgressPopup(owner, text)
//        opens the popup titled "PostVane - " and the "MSG_STATUS" text, showing
//        `text`, with a percentage bar; the owner's window is disabled while it is
//        open. It closes when the object is destroyed (or by close()).
//   setRange / advance   the bar's maximum and position; every report moves the bar,
//        and pending events are handled at most every few milliseconds so the popup
//        paints and the windows stay drawn while the work goes on
//   popup()              the popup widget (null once closed)
// GUI thread only.
#pragma once

#include "data/address_transfer.h"
#include "ui/busy_popup.h"

#include <QElapsedTimer>

#include <string>

namespace postvane {

class AddressProgressPopup : public AddressProgress {
public:
    AddressProgressPopup(QWidget* owner, const std::string& text);
    ~AddressProgressPopup() override;
    AddressProgressPopup(const AddressProgressPopup&) = delete;
    AddressProgressPopup& operator=(const AddressProgressPopup&) = delete;

    void setRange(std::int64_t maximum) override;
    void advance(std::int64_t position) override;
    void close();
    BusyPopup* popup() const { return m_popup.data(); }

private:
    void handleEventsWhenDue();

    BusyPopupHandle m_popup;
    QElapsedTimer m_sinceEvents;
};

} // namespace postvane
