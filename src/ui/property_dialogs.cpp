/*
 * Routes the property list's folder and file choosers to the program's own dialogs; an empty
 * result from either dialog becomes std::nullopt, meaning nothing was chosen.
 */
#include "ui/property_dialogs.h"

#include "proplist/property_choosers.h"
#include "ui/file_dialogs.h"

namespace postvane {
namespace {

class ProgramPropertyChoosers final : public PropertyChoosers {
public:
    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& prompt,
                                            const std::string& start) override {
        std::string folder =
            browseForFolder(owner, prompt.empty() ? kDefaultFolderPrompt : prompt, start);
        return folder.empty() ? std::nullopt : std::optional<std::string>(std::move(folder));
    }

    std::optional<std::string> chooseFile(QWidget* owner, const std::string& filter, bool save,
                                          const std::string& current) override {
        // save selects the save dialog; the current value is passed as the starting path.
        std::string path = save ? saveFileDialog(owner, current, {}, filter)
                                : openFileDialog(owner, current, {}, filter);
        return path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
    }
};

} // namespace

void installPropertyDialogs() {
    // The static instance lives until the program ends, so the pointer given to
    // setPropertyChoosers stays valid, and a repeated call installs the same object.
    static ProgramPropertyChoosers choosers;
    setPropertyChoosers(&choosers);
}

} // namespace postvane
