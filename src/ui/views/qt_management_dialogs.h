/*
 * Declares the Qt implementation of ManagementDialogs, which keeps a reference to one widget and
 * uses it as the parent of every message box and file dialog it opens.
 */
#pragma once

#include "ui/rules/data_commands.h"

class QWidget;

namespace vorlin {

// The management window's dialogs as the system's message boxes and file dialogs, over the
// window given.
class QtManagementDialogs final : public ManagementDialogs {
  public:
    // Only a reference is kept, so the widget must outlive this object.
    explicit QtManagementDialogs(QWidget& parent) : parent_(parent) {}

    // Each chooser returns an empty optional when nothing was chosen.
    std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path& start) override;
    std::optional<std::filesystem::path> ChooseFileToOpen(std::u16string_view title,
                                                          std::u16string_view filter_name,
                                                          std::u16string_view pattern) override;
    std::optional<std::filesystem::path> ChooseFileToSave(std::u16string_view title,
                                                          std::u16string_view filter_name,
                                                          std::u16string_view pattern,
                                                          std::u16string_view suffix) override;
    void Tell(MessageKind kind, std::u16string_view text) override;
    bool Ask(MessageKind kind, std::u16string_view title, std::u16string_view text) override;

  private:
    QWidget& parent_;
};

}  // namespace vorlin
