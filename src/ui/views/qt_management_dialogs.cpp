/*
 * Implements the management dialogs with QMessageBox and QFileDialog, each parented to the widget
 * given at construction. The folder and file choosers turn a cancelled or empty choice into an
 * empty optional, and message texts have CR LF line ends reduced to line feeds before display.
 */
#include "ui/views/qt_management_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

const QString kTitle = QStringLiteral("Vorlin");

// The final return covers values outside the listed enumerators.
QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Question:
            return QMessageBox::Question;
        case MessageKind::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString Filter(std::u16string_view name, std::u16string_view pattern) {
    // Builds a Qt filter string: name Text files and pattern *.txt give Text files (*.txt).
    return ToQString(name) + QStringLiteral(" (") + ToQString(pattern) + QLatin1Char(')');
}

// Messages separate their lines with CR LF; a label wants line feeds only.
QString MessageText(std::u16string_view text) {
    return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::optional<std::filesystem::path> PathOf(const QString& chosen) {
    // Qt's file dialogs return an empty string when the user cancels.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(FromQString(chosen));
}

}  // namespace

std::optional<std::filesystem::path> QtManagementDialogs::ChooseFolder(
    const std::filesystem::path& start) {
    return PathOf(
        QFileDialog::getExistingDirectory(&parent_, QString(), ToQString(start.u16string())));
}

std::optional<std::filesystem::path> QtManagementDialogs::ChooseFileToOpen(
    std::u16string_view title, std::u16string_view filter_name, std::u16string_view pattern) {
    return PathOf(QFileDialog::getOpenFileName(&parent_, ToQString(title), QString(),
                                               Filter(filter_name, pattern)));
}

std::optional<std::filesystem::path> QtManagementDialogs::ChooseFileToSave(
    std::u16string_view title, std::u16string_view filter_name, std::u16string_view pattern,
    std::u16string_view suffix) {
    // A dialog object instead of the static helper so a default suffix can be set, which Qt
    // appends when the typed name has none.
    QFileDialog dialog(&parent_, ToQString(title), QString(), Filter(filter_name, pattern));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQString(suffix));
    // Cancel, or an accepted dialog with no selection, yields no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return PathOf(dialog.selectedFiles().front());
}

void QtManagementDialogs::Tell(MessageKind kind, std::u16string_view text) {
    QMessageBox box(IconOf(kind), kTitle, MessageText(text), QMessageBox::Ok, &parent_);
    box.exec();
}

bool QtManagementDialogs::Ask(MessageKind kind, std::u16string_view title,
                              std::u16string_view text) {
    // An empty title falls back to the program title.
    QMessageBox box(IconOf(kind), title.empty() ? kTitle : ToQString(title), MessageText(text),
                    QMessageBox::Yes | QMessageBox::No, &parent_);
    // Only Yes counts; No or closing the box returns false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace vorlin
