/*
 * Converts a window's normal rectangle and show command to and from the five-integer text kept
 * under the Position section. restoreWindowPlacement reads the key with a sentinel default, so
 * that a missing key can be told apart from a stored text. choosePlacement then picks the stored
 * placement, the default text or a shrunk virtual screen. saveWindowPlacement sets the show
 * command of a hidden window to zero before writing.
 */
#include "data/window_placement.h"

#include "data/settings_access.h"

#include <charconv>
#include <cstdint>

namespace postvane {
namespace {

// Reads the next blank-separated decimal integer; false when there is none.
bool nextInteger(std::string_view& text, int& value) {
    // Leading blanks and tabs are skipped; an empty or all-blank rest means there is no integer.
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    const char* first = text.data();
    // from_chars accepts no plus sign, so one leading '+' is stepped over: "+7" reads as 7.
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // end == first catches a field with no digits; a value outside int's range sets an error code
    // and also fails.
    if (error != std::errc() || end == first)
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    // The integer must end at a blank or at the end of the text, so "12x" is refused rather than
    // read as 12.
    return text.empty() || text.front() == ' ' || text.front() == '\t';
}

bool usable(const WindowPlacement& placement, const ScreenRect& screen) {
    const ScreenRect& r = placement.normal;
    // Example: a screen of 0,0,1920,1080 and a rectangle of 1900,100,2400,600 give a top-left
    // corner (1900,100) inside, so the rectangle is usable though mostly off-screen. contains
    // excludes the right and bottom edges.
    return !r.isEmpty() && (screen.contains(r.left, r.top) || screen.contains(r.right, r.bottom));
}

} // namespace

std::optional<WindowPlacement> parsePlacement(std::string_view text) {
    WindowPlacement placement;
    ScreenRect& r = placement.normal;
    if (!nextInteger(text, r.left) || !nextInteger(text, r.top) || !nextInteger(text, r.right) ||
        !nextInteger(text, r.bottom))
        return std::nullopt;
    // Only four integers are required; a missing or malformed fifth gives 0, and any text after
    // the fifth is ignored.
    if (!nextInteger(text, placement.showCommand))
        placement.showCommand = 0;
    return placement;
}

std::string formatPlacement(const WindowPlacement& placement) {
    const ScreenRect& r = placement.normal;
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom) + " " + std::to_string(placement.showCommand);
}

WindowPlacement choosePlacement(const std::optional<std::string>& stored,
                                std::string_view defaultText, const ScreenRect& virtualScreen) {
    // A key that was never stored is judged by the default text, so a default lying off every
    // monitor falls through to the next steps.
    const auto placement = parsePlacement(stored ? std::string_view(*stored) : defaultText);
    if (placement && usable(*placement, virtualScreen))
        return *placement;
    // The default is taken here without the on-screen test, only for giving a non-empty rectangle.
    if (const auto fallback = parsePlacement(defaultText); fallback && !fallback->normal.isEmpty())
        return *fallback;
    // 64-bit arithmetic: a huge virtual screen must not overflow the shrink.
    const auto shrink = [](int value, int by) { return int(std::int64_t(value) + by); };
    // Example: a virtual screen of 0,0,1920,1080 gives 50,50,1870,1030 with show command 9.
    return {{shrink(virtualScreen.left, 50), shrink(virtualScreen.top, 50),
             shrink(virtualScreen.right, -50), shrink(virtualScreen.bottom, -50)},
            kShowRestore};
}

bool saveWindowPlacement(const std::string& settingsFile, std::string_view key,
                         WindowPlacement placement, bool visible) {
    if (settingsFile.empty() || key.empty())
        return false;
    // choosePlacement passes a stored show command of 0 through unchanged, so the caller sees that
    // the window was hidden.
    if (!visible)
        placement.showCommand = 0;
    return writeSetting(settingsFile, kPositionSection, key, formatPlacement(placement));
}

std::optional<WindowPlacement> restoreWindowPlacement(const std::string& settingsFile,
                                                      std::string_view key,
                                                      std::string_view defaultText,
                                                      const ScreenRect& virtualScreen) {
    if (settingsFile.empty() || key.empty())
        return std::nullopt;
    // The sentinel is compared after the read; equality means the key was absent, and the stored
    // text is then not used.
    constexpr std::string_view kMissing = "\x01";
    std::string stored = readSetting(settingsFile, kPositionSection, key, kMissing);
    const bool missing = stored == kMissing;
    return choosePlacement(missing ? std::nullopt : std::optional<std::string>(std::move(stored)),
                           defaultText, virtualScreen);
}

} // namespace postvane
