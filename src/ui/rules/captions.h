#pragma once

#include <array>
#include <string>

namespace vorlin {

// The captions of the main window's menus, tool bar and editor labels.
enum TTextEnum : int {
    asiAbout,
    asiAction,
    asiBackup,
    asiCaseSensitive,
    asiCleanUp,
    asiDelete,
    asiEraseTrigger,
    asiExit,
    asiExportToCSV,
    asiExportToxML,
    asiFile,
    asiGauges,
    asiHelp,
    asiIcon,
    asiImportExternalText,
    asiMnemonic,
    asiName,
    asiNew,
    asiNewFromWizard,
    asiOptions,
    asiOrganise,
    asiRegEx,
    asiRestore,
    asiStatus,
    asiTools,
    asiTriggeredBy,
    asiUsageStatistics,
    asiView,
};

inline constexpr std::size_t kTextCount = asiView + 1;

// The caption table. In test mode every caption is "xxx", so that a caption that is not
// taken from the table shows up.
class TTexts {
  public:
    explicit TTexts(bool test_mode = false);

    const std::u16string& Text(TTextEnum text) const { return Texts[text]; }

    std::array<std::u16string, kTextCount> Texts;
};

}  // namespace vorlin
