/*
 * Lets the user pick the program file for a new rule: choosing a running program copies its text
 * into the path box, Browse fills the box from a file dialog, and OK is enabled only while the box
 * holds non-blank text. ChosenProgram returns the box's text trimmed.
 */
#include "ui/views/program_chooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/views/user_prompts.h"

namespace vorlin {

// On Windows executables are offered first; other platforms get a single all-files filter.
QString ProgramFileFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("Executable Files (*.exe);;All Files (*.*)");
#else
    return QStringLiteral("All Files (*)");
#endif
}

ProgramChooser::ProgramChooser(const QStringList& running, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Add a Program"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Programs running now:"), this));
    running_list_ = new QListWidget(this);
    running_list_->addItems(running);
    layout->addWidget(running_list_, 1);

    auto* path_row = new QHBoxLayout;
    path_row->addWidget(new QLabel(QStringLiteral("Program:"), this));
    path_box_ = new QLineEdit(this);
    path_row->addWidget(path_box_, 1);
    auto* browse = new QPushButton(QStringLiteral("Browse ..."), this);
    path_row->addWidget(browse);
    layout->addLayout(path_row);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons_);
    // OK starts disabled because the path box starts empty; the textChanged handler enables it.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);

    connect(running_list_, &QListWidget::currentTextChanged, path_box_, &QLineEdit::setText);
    // A double click accepts with whatever the path box holds at that moment.
    connect(running_list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(path_box_, &QLineEdit::textChanged, this, [this](const QString& text) {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    });
    connect(browse, &QPushButton::clicked, this, &ProgramChooser::Browse);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 420);
}

QString ProgramChooser::ChosenProgram() const {
    return path_box_->text().trimmed();
}

void ProgramChooser::Browse() {
    const QString file =
        prompts_.OpenFileName(this, QStringLiteral("Add ..."), QString(), ProgramFileFilter());
    // A cancelled file dialog gives an empty name, which leaves the box as it was.
    if (!file.isEmpty()) {
        path_box_->setText(file);
    }
}

}  // namespace vorlin
