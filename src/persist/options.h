#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "persist/value_readers.h"
#include "store/app_rules.h"
#include "store/list_handler.h"
#include "text/date_time.h"

namespace vorlin {

struct XmlElement;

// The one record of user settings. Every part reads it live; the options dialogs write
// straight into it. A new record holds the initial values below; reading the options file
// gives an attribute the file lacks a default of its own (see ReadFrom).
class TOptions : public LearningOptions {
  public:
    TOptions();

    bool BeepOnPopup = false;
    std::u16string BeepOnPopupFile;
    bool BeepOnReplace = false;
    std::u16string BeepOnReplaceFile;
    int CompletionMinimumWordLength = 6;
    int MinimumPhraseLength = 10;
    std::int32_t PopupTextSelectedColour = 0;
    std::int32_t PopupBackgroundSelectedColour = 0xC0C0C0;
    std::int32_t PopupTextColour = 0;
    std::int32_t PopupBackgroundColour = 0xFFFFFF;
    std::u16string PopupFont = u"Tahoma";
    int PopupFontSize = 9;
    bool RunAtStartup = false;
    bool ShowSplash = true;
    bool MinimizeToTray = false;
    bool ShowGauges = true;
    TApplicationAction DefaultApplicationBehaviour = aaAllow;
    std::uint8_t UpdateCheck = 0;
    TDateTime LastUpdate = 0;
    int MinDelay = 0;
    int MaxDelay = 0;
    std::u16string BackupPath;
    std::u16string ImportPath;
    int ScreenPosX = 0;
    int ScreenPosY = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    // The password of the automatic archive, a setting where it used to be built in.
    std::u16string ArchivePassword;
    // The update server's address (a host name, or an address with http:// or https://);
    // empty: no update server is set and nothing is ever fetched.
    std::u16string UpdateServer;

    // The "options" record line of the options file.
    std::u16string ToXML() const;
    // Overwrites every field from an "options" record; `now` stands in for a "lastupdate"
    // that does not convert.
    void ReadFrom(const XmlElement& element, FileEncoding encoding, TDateTime now);
};

// The password the automatic archive has always used.
inline constexpr char16_t kDefaultArchivePassword[] = u"tolbery";

// The pause before one synthesised keystroke, in milliseconds: half of a whole number
// drawn from [MinDelay, MaxDelay) (the smaller bound first; that bound when they are equal).
int GetDelay(const TOptions& options, std::mt19937& random);

}  // namespace vorlin
