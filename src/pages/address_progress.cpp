#include "pages/address_progress.h"

#include "lang/program_text.h"
#include "ui/event_hooks.h"

#include <QWidget>

namespace postvane {
namespace {

// Long enough that handling events costs little next to the work, short enough
// that the popup's bar moves smoothly.
constexpr qint64 kEventInterval = 40; // milliseconds

} // namespace

AddressProgressPopup::AddressProgressPopup(QWidget* owner, const std::string& text) {
    BusyPopupRequest request;
    request.owner = owner != nullptr ? owner->window() : nullptr;
    request.title = "PostVane - " + ProgramText("MSG_STATUS");
    request.text = text;
    request.style =
        PopupStyle::Percent | (request.owner != nullptr ? PopupStyle::DisableOwner : 0u);
    m_popup = openBusyPopup(request);
    processPendingEventsOnce(); // the popup shows before the work begins
    m_sinceEvents.start();
}

AddressProgressPopup::~AddressProgressPopup() {
    close();
}

void AddressProgressPopup::setRange(std::int64_t maximum) {
    updateBusyPopup(m_popup, {}, {}, 0, maximum);
}

void AddressProgressPopup::advance(std::int64_t position) {
    updateBusyPopup(m_popup, {}, {}, position, 0);
    handleEventsWhenDue();
}

void AddressProgressPopup::close() {
    closeBusyPopup(m_popup);
    m_popup = nullptr;
}

void AddressProgressPopup::handleEventsWhenDue() {
    if (m_sinceEvents.elapsed() < kEventInterval)
        return;
    processPendingEventsOnce();
    m_sinceEvents.restart();
}

} // namespace postvane
