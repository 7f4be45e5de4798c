/*
 * Implements the prompt interface with Qt's standard dialogs. Message boxes are titled "Vorlin",
 * and CR LF breaks in their text are reduced to LF. The file, colour and program choices use the
 * file dialogs, the colour dialog and a ProgramChooser dialog. Each choice runs modally, and a
 * cancel becomes an empty string or no value.
 */
#include "ui/views/user_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/views/program_chooser.h"

namespace vorlin {

namespace {

QMessageBox::Icon BoxIcon(UserPrompts::Icon icon) {
    switch (icon) {
        case UserPrompts::Icon::Information:
            return QMessageBox::Information;
        case UserPrompts::Icon::Warning:
            return QMessageBox::Warning;
        case UserPrompts::Icon::Question:
            return QMessageBox::Question;
        case UserPrompts::Icon::Error:
            return QMessageBox::Critical;
    }
    // This line is reached only for a value outside the four enumerators, such as one cast from an
    // integer; the box then shows no icon.
    return QMessageBox::NoIcon;
}

// Qt breaks lines at LF; a CR before it would show as a stray character on some styles.
QString PlainLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

bool StandardPrompts::AskYesNo(QWidget* parent, Icon icon, const QString& text) {
    QMessageBox box(BoxIcon(icon), QStringLiteral("Vorlin"), PlainLines(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default button, so pressing Enter without choosing answers no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void StandardPrompts::Tell(QWidget* parent, Icon icon, const QString& text) {
    QMessageBox box(BoxIcon(icon), QStringLiteral("Vorlin"), PlainLines(text), QMessageBox::Ok,
                    parent);
    box.exec();
}

QString StandardPrompts::OpenFileName(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString StandardPrompts::SaveFileName(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter,
                                      const QString& default_suffix) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(default_suffix);
    // An accepted dialog is also checked for a selection, so an empty selection gives an empty
    // name instead of reading first() of an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

std::optional<QColor> StandardPrompts::PickColour(QWidget* parent, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    // The colour dialog gives an invalid colour when the user cancels, and that is turned into no
    // value here.
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

QString StandardPrompts::ChooseProgram(QWidget* parent, const QStringList& running) {
    // The chooser is given this object as its prompts, so its own questions and file choices go
    // through these same dialogs.
    ProgramChooser chooser(running, *this, parent);
    if (chooser.exec() != QDialog::Accepted) {
        return {};
    }
    return chooser.ChosenProgram();
}

}  // namespace vorlin
