/*
 * Builds the default-settings page from a general section and two groups, and binds each control
 * both ways to a TOptions held by reference. UpdateForm copies every option into the controls with
 * user_input_ off. Each control's handler writes straight into options_, but only while
 * user_input_ is on, so filling the form never writes back. Colour, font and size changes also
 * refresh the two popup samples. Sound files can be browsed for and, when a TSoundThing was given,
 * played as a test.
 */
#include "ui/views/defaults_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/rules/options_rules.h"
#include "ui/views/colour_box.h"
#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

// The spin box takes its minimum and maximum from the option's range, so typed values stay inside
// it.
QSpinBox* NumberBox(const OptionRange& range, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(range.minimum, range.maximum);
    return box;
}

// "Consider words of" [box] "letters or more for auto-completion".
QHBoxLayout* SentenceRow(const QString& before, QWidget* box, const QString& after,
                         QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(before, parent));
    row->addWidget(box);
    row->addWidget(new QLabel(after, parent));
    row->addStretch(1);
    return row;
}

// Builds a label style sheet from two 0x00BBGGRR colours, converted to #rrggbb names for text and
// background.
QString SampleStyle(std::int32_t text, std::int32_t background) {
    return QStringLiteral("QLabel { color: %1; background-color: %2; padding: 2px 6px; }")
        .arg(FromWindowsColour(text).name(), FromWindowsColour(background).name());
}

}  // namespace

// The caption is chosen at compile time; only its wording differs between platforms.
QString RunAtStartupCaption() {
#ifdef Q_OS_WIN
    return QStringLiteral("Run when Windows starts");
#else
    return QStringLiteral("Run when the session starts");
#endif
}

TDefaultsForm::TDefaultsForm(TOptions& options, TSoundThing* sound, UserPrompts& prompts,
                             QWidget* parent)
    : QWidget(parent), options_(options), sound_(sound), prompts_(prompts) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Change the program's default settings here"), this);
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading->setFont(heading_font);
    layout->addWidget(heading);
    BuildGeneral(layout);
    BuildLook(layout);
    BuildSounds(layout);
    layout->addStretch(1);
    // UpdateForm runs last, once every control exists, and turns user_input_ on for later edits.
    UpdateForm();
}

void TDefaultsForm::BuildGeneral(QVBoxLayout* layout) {
    show_splash_ = new QCheckBox(QStringLiteral("Show Splashscreen at startup"), this);
    run_at_startup_ = new QCheckBox(RunAtStartupCaption(), this);
    minimize_to_tray_ = new QCheckBox(QStringLiteral("Minimize to tray on close"), this);
    for (QCheckBox* box : {show_splash_, run_at_startup_, minimize_to_tray_}) {
        layout->addWidget(box);
    }
    word_length_ = NumberBox(kCompletionMinimumWordLengthRange, this);
    phrase_length_ = NumberBox(kMinimumPhraseLengthRange, this);
    minimum_typing_ = NumberBox(kCompletionMinimumTypingRange, this);
    layout->addLayout(SentenceRow(QStringLiteral("Consider words of"), word_length_,
                                  QStringLiteral("letters or more for auto-completion"), this));
    layout->addLayout(SentenceRow(QStringLiteral("Consider phrases of"), phrase_length_,
                                  QStringLiteral("letters or more for auto-completion"), this));
    layout->addLayout(SentenceRow(QStringLiteral("Trigger completion when"), minimum_typing_,
                                  QStringLiteral("letters or more have been typed"), this));

    // Each handler writes its option at once; the page has no apply step of its own.
    connect(show_splash_, &QCheckBox::toggled, this, [this](bool on) {
        if (user_input_) {
            options_.ShowSplash = on;
        }
    });
    connect(run_at_startup_, &QCheckBox::toggled, this, [this](bool on) {
        if (user_input_) {
            options_.RunAtStartup = on;
        }
    });
    connect(minimize_to_tray_, &QCheckBox::toggled, this, [this](bool on) {
        if (user_input_) {
            options_.MinimizeToTray = on;
        }
    });
    // valueChanged also fires during UpdateForm's setValue calls; the user_input_ check drops
    // those.
    connect(word_length_, &QSpinBox::valueChanged, this, [this](int value) {
        if (user_input_) {
            options_.CompletionMinimumWordLength = value;
        }
    });
    connect(phrase_length_, &QSpinBox::valueChanged, this, [this](int value) {
        if (user_input_) {
            options_.MinimumPhraseLength = value;
        }
    });
    connect(minimum_typing_, &QSpinBox::valueChanged, this, [this](int value) {
        if (user_input_) {
            options_.CompletionMinimumTyping = value;
        }
    });
}

void TDefaultsForm::BuildLook(QVBoxLayout* layout) {
    auto* group = new QGroupBox(QStringLiteral("Popup"), this);
    auto* grid = new QGridLayout(group);
    selected_text_colour_ = new ColourBox(prompts_, group);
    text_colour_ = new ColourBox(prompts_, group);
    selected_background_colour_ = new ColourBox(prompts_, group);
    background_colour_ = new ColourBox(prompts_, group);
    font_ = new QFontComboBox(group);
    font_size_ = NumberBox(kPopupFontSizeRange, group);
    selected_sample_ = new QLabel(QStringLiteral("Selected"), group);
    unselected_sample_ = new QLabel(QStringLiteral("Unselected"), group);
    for (QLabel* sample : {selected_sample_, unselected_sample_}) {
        sample->setFrameShape(QFrame::Box);
        sample->setMinimumWidth(120);
    }
    grid->addWidget(new QLabel(QStringLiteral("Popup Text Colour"), group), 0, 0);
    grid->addWidget(selected_text_colour_, 0, 1);
    grid->addWidget(text_colour_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Popup Background Colour"), group), 1, 0);
    grid->addWidget(selected_background_colour_, 1, 1);
    grid->addWidget(background_colour_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Popup Font"), group), 2, 0);
    auto* font_row = new QHBoxLayout;
    font_row->addWidget(font_, 1);
    font_row->addWidget(font_size_);
    grid->addLayout(font_row, 2, 1, 1, 2);
    grid->addWidget(selected_sample_, 3, 1);
    grid->addWidget(unselected_sample_, 3, 2);
    layout->addWidget(group);

    // A pointer to member selects which of the four colour options a box writes, so one connection
    // pattern serves all four boxes.
    const auto colour_writer = [this](ColourBox* box, std::int32_t TOptions::*field) {
        connect(box, &ColourBox::ColourChosen, this, [this, field](std::int32_t colour) {
            if (user_input_) {
                options_.*field = colour;
                // The samples are drawn from options_, so they show the value just written.
                ShowSamples();
            }
        });
    };
    colour_writer(selected_text_colour_, &TOptions::PopupTextSelectedColour);
    colour_writer(text_colour_, &TOptions::PopupTextColour);
    colour_writer(selected_background_colour_, &TOptions::PopupBackgroundSelectedColour);
    colour_writer(background_colour_, &TOptions::PopupBackgroundColour);
    connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (user_input_) {
            // Only the family name is stored; the size comes from its own box.
            options_.PopupFont = FromQString(font.family());
            ShowSamples();
        }
    });
    connect(font_size_, &QSpinBox::valueChanged, this, [this](int size) {
        if (user_input_) {
            options_.PopupFontSize = size;
            ShowSamples();
        }
    });
}

void TDefaultsForm::BuildSounds(QVBoxLayout* layout) {
    auto* group = new QGroupBox(QStringLiteral("Sounds"), this);
    auto* grid = new QGridLayout(group);
    popup_sound_ = new QCheckBox(QStringLiteral("Play a sound on Popup"), group);
    popup_sound_file_ = new QLineEdit(group);
    popup_sound_browse_ = new QPushButton(QStringLiteral("..."), group);
    popup_sound_test_ = new QPushButton(QStringLiteral("Test"), group);
    replace_sound_ = new QCheckBox(QStringLiteral("Play a sound on text replace"), group);
    replace_sound_file_ = new QLineEdit(group);
    replace_sound_browse_ = new QPushButton(QStringLiteral("..."), group);
    replace_sound_test_ = new QPushButton(QStringLiteral("Test"), group);
    grid->addWidget(popup_sound_, 0, 0, 1, 3);
    grid->addWidget(popup_sound_file_, 1, 0);
    grid->addWidget(popup_sound_browse_, 1, 1);
    grid->addWidget(popup_sound_test_, 1, 2);
    grid->addWidget(replace_sound_, 2, 0, 1, 3);
    grid->addWidget(replace_sound_file_, 3, 0);
    grid->addWidget(replace_sound_browse_, 3, 1);
    grid->addWidget(replace_sound_test_, 3, 2);
    grid->setColumnStretch(0, 1);
    layout->addWidget(group);
    for (QPushButton* browse : {popup_sound_browse_, replace_sound_browse_}) {
        browse->setMaximumWidth(32);
    }
    for (QPushButton* test : {popup_sound_test_, replace_sound_test_}) {
        // Without a TSoundThing the Test buttons stay disabled, and TestSound also returns early.
        test->setEnabled(sound_ != nullptr);
        if (sound_ == nullptr) {
            test->setToolTip(QStringLiteral("There is no sound output on this desktop"));
        }
    }

    connect(popup_sound_, &QCheckBox::toggled, this, [this](bool on) {
        if (user_input_) {
            options_.BeepOnPopup = on;
        }
    });
    connect(replace_sound_, &QCheckBox::toggled, this, [this](bool on) {
        if (user_input_) {
            options_.BeepOnReplace = on;
        }
    });
    // Unlike textChanged, textEdited is not emitted by setText, so UpdateForm and BrowseSound
    // don't reach this handler.
    connect(popup_sound_file_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (user_input_) {
            options_.BeepOnPopupFile = FromQString(text);
        }
    });
    connect(replace_sound_file_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (user_input_) {
            options_.BeepOnReplaceFile = FromQString(text);
        }
    });
    connect(popup_sound_browse_, &QPushButton::clicked, this, [this] { BrowseSound(tstPopup); });
    connect(replace_sound_browse_, &QPushButton::clicked, this,
            [this] { BrowseSound(tstReplace); });
    connect(popup_sound_test_, &QPushButton::clicked, this, [this] { TestSound(tstPopup); });
    connect(replace_sound_test_, &QPushButton::clicked, this, [this] { TestSound(tstReplace); });
}

void TDefaultsForm::UpdateForm() {
    // user_input_ stays off until every control holds its option. Otherwise each setter's signal
    // would write a value back over options not yet shown.
    user_input_ = false;
    show_splash_->setChecked(options_.ShowSplash);
    run_at_startup_->setChecked(options_.RunAtStartup);
    minimize_to_tray_->setChecked(options_.MinimizeToTray);
    word_length_->setValue(options_.CompletionMinimumWordLength);
    phrase_length_->setValue(options_.MinimumPhraseLength);
    minimum_typing_->setValue(options_.CompletionMinimumTyping);
    // SetColour blocks its own signals; an unlisted colour gets a new entry in that box.
    selected_text_colour_->SetColour(options_.PopupTextSelectedColour);
    text_colour_->SetColour(options_.PopupTextColour);
    selected_background_colour_->SetColour(options_.PopupBackgroundSelectedColour);
    background_colour_->SetColour(options_.PopupBackgroundColour);
    font_->setCurrentFont(QFont(ToQString(options_.PopupFont)));
    font_size_->setValue(options_.PopupFontSize);
    popup_sound_->setChecked(options_.BeepOnPopup);
    popup_sound_file_->setText(ToQString(options_.BeepOnPopupFile));
    replace_sound_->setChecked(options_.BeepOnReplace);
    replace_sound_file_->setText(ToQString(options_.BeepOnReplaceFile));
    // ShowSamples runs while user_input_ is still off; it reads options_, not the controls.
    ShowSamples();
    user_input_ = true;
}

void TDefaultsForm::ShowSamples() {
    QFont font(ToQString(options_.PopupFont));
    // The stored size is clamped to the allowed range first, so an out-of-range value in options_
    // never reaches setPointSize.
    font.setPointSize(kPopupFontSizeRange.Clamp(options_.PopupFontSize));
    selected_sample_->setFont(font);
    unselected_sample_->setFont(font);
    selected_sample_->setStyleSheet(
        SampleStyle(options_.PopupTextSelectedColour, options_.PopupBackgroundSelectedColour));
    unselected_sample_->setStyleSheet(
        SampleStyle(options_.PopupTextColour, options_.PopupBackgroundColour));
}

void TDefaultsForm::BrowseSound(TSoundType type) {
    QLineEdit* box = type == tstPopup ? popup_sound_file_ : replace_sound_file_;
    // The folder of the current path is used only when the box has text; an empty box passes an
    // empty start folder to the dialog.
    const QString folder = QFileInfo(box->text()).absolutePath();
    const QString file = prompts_.OpenFileName(this, QStringLiteral("Open "),
                                               box->text().isEmpty() ? QString() : folder,
                                               QStringLiteral("Wave files (*.wav);;All Files (*)"));
    // Without a file name nothing changes.
    if (file.isEmpty()) {
        return;
    }
    // setText doesn't emit textEdited, so the option is assigned directly in the next statement.
    box->setText(file);
    (type == tstPopup ? options_.BeepOnPopupFile : options_.BeepOnReplaceFile) = FromQString(file);
}

void TDefaultsForm::TestSound(TSoundType type) {
    if (sound_ == nullptr) {
        return;
    }
    // The file is loaded from the box's text before each play, so a path just typed is the one
    // tested.
    const QString file = (type == tstPopup ? popup_sound_file_ : replace_sound_file_)->text();
    sound_->LoadSound(std::filesystem::path(FromQString(file)), type);
    sound_->MakeSound(type);
}

}  // namespace vorlin
