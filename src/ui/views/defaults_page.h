#pragma once

#include <QWidget>

#include "engine/sound_thing.h"
#include "persist/options.h"

class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vorlin {

class ColourBox;
class UserPrompts;

// "Program Defaults": the general settings and the completion popup's look, with two
// sample lines that show an entry as the popup will draw it. Every control writes its
// option as soon as it changes (not while UpdateForm fills the controls).
class TDefaultsForm final : public QWidget {
    Q_OBJECT

  public:
    // `sound`: where "Test" plays; none when the desktop has no sound output.
    TDefaultsForm(TOptions& options, TSoundThing* sound, UserPrompts& prompts,
                  QWidget* parent = nullptr);

    void UpdateForm();

    QCheckBox* ShowSplashBox() const { return show_splash_; }
    QCheckBox* RunAtStartupBox() const { return run_at_startup_; }
    QCheckBox* MinimizeToTrayBox() const { return minimize_to_tray_; }
    QSpinBox* WordLengthBox() const { return word_length_; }
    QSpinBox* PhraseLengthBox() const { return phrase_length_; }
    QSpinBox* MinimumTypingBox() const { return minimum_typing_; }
    ColourBox* SelectedTextColourBox() const { return selected_text_colour_; }
    ColourBox* TextColourBox() const { return text_colour_; }
    ColourBox* SelectedBackgroundColourBox() const { return selected_background_colour_; }
    ColourBox* BackgroundColourBox() const { return background_colour_; }
    QFontComboBox* FontBox() const { return font_; }
    QSpinBox* FontSizeBox() const { return font_size_; }
    QCheckBox* PopupSoundBox() const { return popup_sound_; }
    QLineEdit* PopupSoundFileBox() const { return popup_sound_file_; }
    QPushButton* PopupSoundBrowseButton() const { return popup_sound_browse_; }
    QPushButton* PopupSoundTestButton() const { return popup_sound_test_; }
    QCheckBox* ReplaceSoundBox() const { return replace_sound_; }
    QLineEdit* ReplaceSoundFileBox() const { return replace_sound_file_; }
    QPushButton* ReplaceSoundBrowseButton() const { return replace_sound_browse_; }
    QPushButton* ReplaceSoundTestButton() const { return replace_sound_test_; }
    QLabel* SelectedSample() const { return selected_sample_; }
    QLabel* UnselectedSample() const { return unselected_sample_; }

  private:
    void BuildGeneral(QVBoxLayout* layout);
    void BuildLook(QVBoxLayout* layout);
    void BuildSounds(QVBoxLayout* layout);
    void ShowSamples();
    // The browse button of a sound: a wave file chosen, stored and loaded at once.
    void BrowseSound(TSoundType type);
    void TestSound(TSoundType type);

    TOptions& options_;
    TSoundThing* sound_;
    UserPrompts& prompts_;
    bool user_input_ = false;

    QCheckBox* show_splash_ = nullptr;
    QCheckBox* run_at_startup_ = nullptr;
    QCheckBox* minimize_to_tray_ = nullptr;
    QSpinBox* word_length_ = nullptr;
    QSpinBox* phrase_length_ = nullptr;
    QSpinBox* minimum_typing_ = nullptr;
    ColourBox* selected_text_colour_ = nullptr;
    ColourBox* text_colour_ = nullptr;
    ColourBox* selected_background_colour_ = nullptr;
    ColourBox* background_colour_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QSpinBox* font_size_ = nullptr;
    QCheckBox* popup_sound_ = nullptr;
    QLineEdit* popup_sound_file_ = nullptr;
    QPushButton* popup_sound_browse_ = nullptr;
    QPushButton* popup_sound_test_ = nullptr;
    QCheckBox* replace_sound_ = nullptr;
    QLineEdit* replace_sound_file_ = nullptr;
    QPushButton* replace_sound_browse_ = nullptr;
    QPushButton* replace_sound_test_ = nullptr;
    QLabel* selected_sample_ = nullptr;
    QLabel* unselected_sample_ = nullptr;
};

// The caption of the start-with-the-session box on this platform.
QString RunAtStartupCaption();

}  // namespace vorlin
