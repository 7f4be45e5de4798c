#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vorlin {

// The questions, messages and file choices of the management windows, in one place: the
// standard prompts ask through message boxes and the desktop's file dialogs, a test answers
// in their place. Texts may hold CR LF line breaks, as the program's messages always did.
class UserPrompts {
  public:
    enum class Icon { Information, Warning, Question, Error };

    virtual ~UserPrompts() = default;

    // Yes (true) or No.
    virtual bool AskYesNo(QWidget* parent, Icon icon, const QString& text) = 0;
    // A message with an OK button.
    virtual void Tell(QWidget* parent, Icon icon, const QString& text) = 0;
    // The chosen file, or empty when the user cancelled. `filter` as Qt writes it:
    // "Text files (*.txt)".
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // `default_suffix` is added to a name given without one.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter, const QString& default_suffix) = 0;
    virtual std::optional<QColor> PickColour(QWidget* parent, const QColor& initial) = 0;
    // A program for a per-application rule, chosen among the running ones or from a file;
    // empty when the user cancelled.
    virtual QString ChooseProgram(QWidget* parent, const QStringList& running) = 0;
};

class StandardPrompts final : public UserPrompts {
  public:
    bool AskYesNo(QWidget* parent, Icon icon, const QString& text) override;
    void Tell(QWidget* parent, Icon icon, const QString& text) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter, const QString& default_suffix) override;
    std::optional<QColor> PickColour(QWidget* parent, const QColor& initial) override;
    QString ChooseProgram(QWidget* parent, const QStringList& running) override;
};

}  // namespace vorlin
