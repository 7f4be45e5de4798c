#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "store/item.h"
#include "text/clock.h"
#include "ui/rules/log_info.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

class ProgramShell;

// The main window's commands that import, clean up and set options: "Import External
// Text", "Import Replacement list", "Clean Up ...", "Usage Statistics" and "Options". After
// a change to the items the tree is rebuilt, and every change is saved soon after. When the
// options window closes with OK, the popup and the sounds take the new options and the
// start-with-the-session entry follows its box.
class OptionCommands final : public QObject {
    Q_OBJECT

  public:
    explicit OptionCommands(ProgramShell& shell);
    ~OptionCommands() override;

    void ImportText();
    void ImportReplacementList();
    void CleanUp();
    // `page`: 0 for "Program Defaults", 3 for "Statistics".
    void ShowOptions(int page);

  private:
    LogFacts GatherLogFacts() const;
    void FollowRunAtStartup();

    ProgramShell& shell_;
    StandardPrompts prompts_;
    SystemClock clock_;
    // Items the clean-up took out: the editor may still hold one, so they live on until
    // the program ends.
    std::vector<std::unique_ptr<TItem>> retired_items_;
};

}  // namespace vorlin
