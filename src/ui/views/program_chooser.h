#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

namespace vorlin {

class UserPrompts;

// Picks the program of a new per-application rule: one of the programs running now, by the
// path of its program file, or any program file chosen with "Browse ...".
class ProgramChooser final : public QDialog {
    Q_OBJECT

  public:
    ProgramChooser(const QStringList& running, UserPrompts& prompts, QWidget* parent = nullptr);

    QString ChosenProgram() const;
    QListWidget* RunningList() const { return running_list_; }
    QLineEdit* PathBox() const { return path_box_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

  private:
    void Browse();

    UserPrompts& prompts_;
    QListWidget* running_list_ = nullptr;
    QLineEdit* path_box_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// The file dialog's filter for program files on this platform.
QString ProgramFileFilter();

}  // namespace vorlin
