/*
 * Builds the editor form: a column of labelled controls over a stack of kind panels, with captions
 * set later through ApplyCaptions. User changes leave the pane only as signals, one per control.
 * While the flag filling_ is set, every one of those signals is held back. That is how Show,
 * RestoreName and RestoreMnemonic write into the controls without echoing their own values back.
 * Leaving the Name or Mnemonic box is caught by an event filter on those two boxes rather than by
 * a signal of the box.
 */
#include "ui/views/item_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/views/check_list_box.h"
#include "ui/views/item_images.h"
#include "ui/views/kind_panels.h"
#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// Slots of labels_, one per captioned row; kLabelCount equals the six slots that array holds.
enum Label { kName, kMnemonic, kTriggeredBy, kIcon, kAction, kStatus, kLabelCount };

// Makes the display strings of a caption table. For a table of TriggerEntry it takes each entry's
// caption; for any other table each entry itself must convert through ToQString.
QStringList Captions(const auto& entries) {
    QStringList captions;
    for (const auto& entry : entries) {
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, TriggerEntry>) {
            captions << ToQString(entry.caption);
        } else {
            captions << ToQString(entry);
        }
    }
    return captions;
}

}  // namespace

ItemEditorPane::ItemEditorPane(const ItemImageList& images, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ItemEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QFormLayout();
    layout->addLayout(fields);

    // Makes a row label and keeps it in labels_ under its slot, so ApplyCaptions can give it text
    // later.
    const auto label = [this](Label which) {
        labels_[which] = new QLabel(this);
        return labels_[which];
    };
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("NameBox"));
    name_->setToolTip(QStringLiteral("Enter a Name that will remind you of its function"));
    fields->addRow(label(kName), name_);
    mnemonic_ = new QLineEdit(this);
    mnemonic_->setObjectName(QStringLiteral("MnemonicBox"));
    mnemonic_->setToolTip(QStringLiteral("Enter something short and easy to remember"));
    fields->addRow(label(kMnemonic), mnemonic_);

    auto* checks = new QHBoxLayout();
    regex_ = new QCheckBox(this);
    case_sensitive_ = new QCheckBox(this);
    checks->addWidget(regex_);
    checks->addWidget(case_sensitive_);
    checks->addStretch();
    // The two check boxes share one row with no label; their own captions come from ApplyCaptions.
    fields->addRow(QString(), checks);

    // The trigger list starts with one line per entry of kTriggerEntries, in table order.
    triggers_ = new CheckListBox(Captions(kTriggerEntries), this);
    triggers_->setObjectName(QStringLiteral("TriggerList"));
    fields->addRow(label(kTriggeredBy), triggers_);
    erase_trigger_ = new QCheckBox(this);
    fields->addRow(QString(), erase_trigger_);

    icon_ = new QComboBox(this);
    icon_->setObjectName(QStringLiteral("IconList"));
    for (int index = 0; index < images.Count(); ++index) {
        // Every image is added in order, so a combo index equals the image index, which IconChosen
        // reports and Show sets.
        icon_->addItem(images.Image(index), QString());  // one entry per image, no caption
    }
    icon_->setMaxVisibleItems(16);
    fields->addRow(label(kIcon), icon_);
    action_ = new QComboBox(this);
    action_->setObjectName(QStringLiteral("ActionList"));
    action_->addItems(Captions(kActionEntries));
    fields->addRow(label(kAction), action_);
    status_ = new QComboBox(this);
    status_->setObjectName(QStringLiteral("StatusList"));
    status_->addItems(Captions(kStatusEntries));
    fields->addRow(label(kStatus), status_);

    kind_panels_ = new QStackedWidget(this);
    kind_panels_->setObjectName(QStringLiteral("KindPanels"));
    replacement_panel_ = new TReplacementForm(kind_panels_);
    completion_panel_ = new TCompletionForm(kind_panels_);
    run_panel_ = new TRunForm(kind_panels_);
    kind_panels_->addWidget(replacement_panel_);
    kind_panels_->addWidget(completion_panel_);
    kind_panels_->addWidget(run_panel_);
    // Hidden until ShowPanel picks a kind that has a panel.
    kind_panels_->setVisible(false);
    layout->addWidget(kind_panels_, 1);

    // The pane watches focus-out on these two boxes in eventFilter to report NameLeft and
    // MnemonicLeft.
    name_->installEventFilter(this);
    mnemonic_->installEventFilter(this);
    // Wraps a reporting lambda in one that takes any arguments and passes them on only when
    // filling_ is clear. Without it, setCurrentIndex and SetChecked in Show would raise
    // IconChosen, ActionChosen, StatusChosen or TriggersChanged for values the rules themselves
    // supplied.
    const auto when_user = [this](auto report) {
        return [this, report](auto... values) {
            if (!filling_) {
                report(values...);
            }
        };
    };
    connect(name_, &QLineEdit::textEdited, this,
            when_user([this](const QString&) { emit NameTyped(); }));
    connect(mnemonic_, &QLineEdit::textEdited, this,
            when_user([this](const QString&) { emit MnemonicTyped(); }));
    connect(regex_, &QCheckBox::clicked, this,
            when_user([this](bool checked) { emit RegExClicked(checked); }));
    connect(case_sensitive_, &QCheckBox::clicked, this,
            when_user([this](bool checked) { emit CaseSensitiveClicked(checked); }));
    connect(erase_trigger_, &QCheckBox::clicked, this,
            when_user([this](bool checked) { emit EraseTriggerClicked(checked); }));
    connect(triggers_, &CheckListBox::CheckedChanged, this, when_user([this] {
                // The check states are copied into a fixed array the size of the trigger table,
                // and its other places stay false. The set made from that array also refreshes the
                // list's own summary text before it is reported.
                std::array<bool, kTriggerEntries.size()> checked{};
                const std::vector<bool> entries = triggers_->Checked();
                std::copy(entries.begin(), entries.end(), checked.begin());
                const TTriggerSet set = TriggersOfEntries(checked);
                triggers_->SetSummary(ToQString(TriggerListText(set)));
                emit TriggersChanged(set);
            }));
    connect(icon_, &QComboBox::currentIndexChanged, this,
            when_user([this](int icon) { emit IconChosen(icon); }));
    connect(action_, &QComboBox::currentIndexChanged, this,
            when_user([this](int entry) { emit ActionChosen(entry); }));
    connect(status_, &QComboBox::currentIndexChanged, this,
            when_user([this](int entry) { emit StatusChosen(entry); }));
    connect(replacement_panel_, &TReplacementForm::ReplacementEdited, this,
            when_user([this] { emit ReplacementEdited(replacement_panel_->Replacement()); }));
    connect(replacement_panel_, &TReplacementForm::CursorPositionEdited, this,
            when_user([this](int position) { emit CursorPositionEdited(position); }));
    connect(run_panel_, &TRunForm::ProgramEdited, this,
            when_user([this](const QString& text) { emit RunEdited(text); }));
    connect(run_panel_, &TRunForm::ParametersEdited, this,
            when_user([this](const QString& text) { emit RunParametersEdited(text); }));

    // Every control starts disabled until Show receives an item.
    DisableAll();
}

void ItemEditorPane::ApplyCaptions(const QString& name, const QString& mnemonic,
                                   const QString& regex, const QString& case_sensitive,
                                   const QString& triggered_by, const QString& erase_trigger,
                                   const QString& icon, const QString& action,
                                   const QString& status) {
    labels_[kName]->setText(name);
    labels_[kMnemonic]->setText(mnemonic);
    regex_->setText(regex);
    case_sensitive_->setText(case_sensitive);
    labels_[kTriggeredBy]->setText(triggered_by);
    erase_trigger_->setText(erase_trigger);
    labels_[kIcon]->setText(icon);
    labels_[kAction]->setText(action);
    labels_[kStatus]->setText(status);
}

// Only the two watched boxes can produce a report; focus-outs during filling are ignored, so
// restoring one box cannot report the other as left.
bool ItemEditorPane::eventFilter(QObject* watched, QEvent* event) {
    // A box is left when the focus moves to another control of the window, not when the
    // window itself loses it (to a message box, a menu or another program).
    const auto leaving = [event] {
        if (event->type() != QEvent::FocusOut) {
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    if (!filling_ && leaving()) {
        if (watched == name_) {
            emit NameLeft(name_->text());
        } else if (watched == mnemonic_) {
            emit MnemonicLeft(mnemonic_->text());
        }
    }
    // The event is never consumed, so the boxes still get their own focus handling.
    return QWidget::eventFilter(watched, event);
}

// The Icon list is never touched here, so it keeps whatever state it had. The kind panels follow
// has_item alone.
void ItemEditorPane::SetEnabled(const EditorContents& contents) {
    name_->setEnabled(contents.name_enabled);
    mnemonic_->setEnabled(contents.mnemonic_enabled);
    regex_->setEnabled(contents.checks_enabled);
    case_sensitive_->setEnabled(contents.checks_enabled);
    triggers_->setEnabled(contents.triggers_enabled);
    erase_trigger_->setEnabled(contents.erase_trigger_enabled);
    action_->setEnabled(contents.lists_enabled);
    status_->setEnabled(contents.lists_enabled);
    kind_panels_->setEnabled(contents.has_item);
}

void ItemEditorPane::DisableAll() {
    // A default EditorContents sets every flag that SetEnabled reads to its default value.
    SetEnabled(EditorContents{});
}

// For None the current page stays as it was and only the stack is hidden.
void ItemEditorPane::ShowPanel(KindPanel panel) {
    switch (panel) {
        case KindPanel::Replacement:
            kind_panels_->setCurrentWidget(replacement_panel_);
            break;
        case KindPanel::Completion:
            kind_panels_->setCurrentWidget(completion_panel_);
            break;
        case KindPanel::Run:
            kind_panels_->setCurrentWidget(run_panel_);
            break;
        case KindPanel::None:
            break;
    }
    kind_panels_->setVisible(panel != KindPanel::None);
}

void ItemEditorPane::Show(const EditorContents& contents) {
    // Raised before any control is written, so no value set below is reported as a user change.
    filling_ = true;
    // With no item, only the two text boxes are cleared; the other controls keep their last values
    // but are disabled. filling_ must be cleared before this early return.
    if (!contents.has_item) {
        name_->clear();
        mnemonic_->clear();
        DisableAll();
        filling_ = false;
        return;
    }
    SetEnabled(contents);
    name_->setText(ToQString(contents.name));
    mnemonic_->setText(ToQString(contents.mnemonic));
    triggers_->SetChecked(std::vector<bool>(contents.triggers.begin(), contents.triggers.end()));
    triggers_->SetSummary(ToQString(contents.trigger_text));
    erase_trigger_->setChecked(contents.erase_trigger);
    regex_->setChecked(contents.regex);
    case_sensitive_->setChecked(contents.case_sensitive);
    // An icon index the list does not hold selects nothing. With 64 images, icon 70 gives -1,
    // while icon 63 selects the last image.
    icon_->setCurrentIndex(contents.icon < icon_->count() ? contents.icon : -1);
    action_->setCurrentIndex(contents.action_entry);
    status_->setCurrentIndex(contents.status_entry);
    replacement_panel_->Show(contents.replacement, contents.cursor_position);
    completion_panel_->Show(contents.purge);
    run_panel_->Show(contents.run, contents.run_parameters);
    // The panel is chosen after all three panels have been filled, so hidden panels still hold the
    // item's values.
    ShowPanel(contents.panel);
    filling_ = false;
}

void ItemEditorPane::RestoreName(const QString& text) {
    // Moving the focus into this box can take it away from the Mnemonic box. filling_ keeps
    // eventFilter from reporting that box as left while the text is put back.
    filling_ = true;
    name_->setText(text);
    name_->setFocus();
    filling_ = false;
}

void ItemEditorPane::RestoreMnemonic(const QString& text) {
    filling_ = true;
    mnemonic_->setText(text);
    mnemonic_->setFocus();
    filling_ = false;
}

void ItemEditorPane::FocusName() {
    name_->setFocus();
    // The whole name is selected, so typing replaces it.
    name_->selectAll();
}

}  // namespace vorlin
