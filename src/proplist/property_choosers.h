// property_choosers: the dialogs behind the "..." button of P, N, F and C items.
// The control asks through this interface so that a program can supply its own
// dialogs (and tests can answer without a window). The default set uses Qt's
// file, font and colour dialogs; the colour dialog keeps its 16 custom colours
// for the whole process.
//
//   chooseFolder(owner, prompt, start)        the chosen folder, nullopt on cancel
//   chooseFile(owner, filter, save, current)  the chosen path; the filter is the
//                                             item's "desc|pattern|..." text, to
//                                             which "All Files (*.*)|*.*" is added
//   chooseFont(owner, current, fixedPitch, dpi)   the chosen font
//   chooseColor(owner, current)               the chosen 0x00BBGGRR colour
//   setPropertyChoosers(choosers)             installs a set (null: the default);
//                                             not owned
//   propertyChoosers()                        the set in use
// Texts are code-page texts. GUI thread only.
#pragma once

#include "proplist/property_types.h"

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace postvane {

class PropertyChoosers {
public:
    virtual ~PropertyChoosers() = default;
    virtual std::optional<std::string> chooseFolder(QWidget* owner, const std::string& prompt,
                                                    const std::string& start);
    virtual std::optional<std::string> chooseFile(QWidget* owner, const std::string& filter,
                                                  bool save, const std::string& current);
    virtual std::optional<FontDescription> chooseFont(QWidget* owner,
                                                      const std::optional<FontDescription>& current,
                                                      bool fixedPitch, int dpi);
    virtual std::optional<std::uint32_t> chooseColor(QWidget* owner, std::uint32_t current);
};

void setPropertyChoosers(PropertyChoosers* choosers);
PropertyChoosers& propertyChoosers();

inline constexpr const char* kDefaultFolderPrompt =
    "Select a folder location, or press cancel to exit.";

} // namespace postvane
