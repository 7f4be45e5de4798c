/*
 * Saves the settings as one "options" record line and reads them back. ToXML writes each field
 * through RecordWriter in a fixed order, while ReadFrom looks up each attribute by name through
 * RecordReader, so attribute order does not matter on reading. GetDelay turns the two delay
 * settings into a random pause.
 */
#include "persist/options.h"

#include <algorithm>

#include "persist/record.h"
#include "text/escaping.h"

namespace vorlin {

// The archive password starts at the built-in default; every other field has its initializer in
// the class.
TOptions::TOptions() : ArchivePassword(kDefaultArchivePassword) {}

std::u16string TOptions::ToXML() const {
    RecordWriter record(u"options");
    record.Flag(u"beeponpopup", BeepOnPopup);
    // Path-like texts pass through AsIsToXML, while the archive password and update server below
    // pass through StringToXML; ReadFrom undoes each with the matching AsIs or XMLToString.
    record.Text(u"beeponpopupfile", AsIsToXML(BeepOnPopupFile));
    record.Flag(u"beeponreplace", BeepOnReplace);
    record.Text(u"beeponreplacefile", AsIsToXML(BeepOnReplaceFile));
    record.Number(u"popuptextcolour", PopupTextColour);
    record.Number(u"popuptextselectedcolour", PopupTextSelectedColour);
    record.Number(u"popupbackgroundcolour", PopupBackgroundColour);
    record.Number(u"popupbackgroundselectedcolour", PopupBackgroundSelectedColour);
    record.Text(u"popupfont", AsIsToXML(PopupFont));
    record.Number(u"popupfontsize", PopupFontSize);
    record.Number(u"completionminimumtyping", CompletionMinimumTyping);
    record.Number(u"completionminimumwordlength", CompletionMinimumWordLength);
    record.Number(u"minimumphraselength", MinimumPhraseLength);
    record.Flag(u"minimizetotray", MinimizeToTray);
    record.Flag(u"runatstartup", RunAtStartup);
    record.Flag(u"showgauges", ShowGauges);
    record.Flag(u"showsplash", ShowSplash);
    record.Number(u"defaultapplicationbehaviour", DefaultApplicationBehaviour);
    // The last update time is written as a date only, and ReadFrom parses it back with ParseDate.
    record.Text(u"lastupdate", FormatDate(LastUpdate));
    record.Number(u"updatecheck", UpdateCheck);
    record.Number(u"fuzzymatching", FuzzyMatching);
    record.Number(u"mindelay", MinDelay);
    record.Number(u"maxdelay", MaxDelay);
    record.Text(u"backuppath", AsIsToXML(BackupPath));
    record.Text(u"importpath", AsIsToXML(ImportPath));
    record.Number(u"screenposx", ScreenPosX);
    record.Number(u"screenposy", ScreenPosY);
    record.Number(u"screenwidth", ScreenWidth);
    record.Number(u"screenheight", ScreenHeight);
    // Not in files of older versions, which ignore attributes they do not know.
    record.Text(u"archivepassword", StringToXML(ArchivePassword));
    record.Text(u"updateserver", StringToXML(UpdateServer));
    return record.Finish();
}

void TOptions::ReadFrom(const XmlElement& element, FileEncoding encoding, TDateTime now) {
    const RecordReader record(element, encoding);
    // Every field is assigned whether or not its attribute is present, so nothing of the previous
    // settings survives a read; each number carries its own bounds and default here.
    BeepOnPopup = record.Flag("beeponpopup");
    BeepOnPopupFile = record.AsIs("beeponpopupfile");
    BeepOnReplace = record.Flag("beeponreplace");
    BeepOnReplaceFile = record.AsIs("beeponreplacefile");
    PopupTextColour = record.Number("popuptextcolour", -16777215, 16777215, 0);
    PopupTextSelectedColour = record.Number("popuptextselectedcolour", -2147483647, 2147483647, 0);
    PopupBackgroundColour = record.Number("popupbackgroundcolour", -16777215, 16777215, 16777215);
    PopupBackgroundSelectedColour =
        record.Number("popupbackgroundselectedcolour", -16777215, 16777215, 15790320);
    PopupFont = record.AsIs("popupfont");
    PopupFontSize = record.Number("popupfontsize", 8, 42, 9);
    CompletionMinimumTyping = record.Number("completionminimumtyping", 3, 999, 3);
    CompletionMinimumWordLength = record.Number("completionminimumwordlength", 6, 999, 6);
    MinimumPhraseLength = record.Number("minimumphraselength", 16, 250, 16);
    MinimizeToTray = record.Flag("minimizetotray");
    RunAtStartup = record.Flag("runatstartup");
    ShowGauges = record.Flag("showgauges");
    ShowSplash = record.Flag("showsplash");
    DefaultApplicationBehaviour =
        static_cast<TApplicationAction>(record.Number("defaultapplicationbehaviour", 0, 2, 0));
    LastUpdate = ParseDate(record.Text("lastupdate")).value_or(now);
    UpdateCheck = static_cast<std::uint8_t>(record.Number("updatecheck", 0, 9, 2));
    FuzzyMatching = record.Number("fuzzymatching", 0, 9, 0);
    MinDelay = record.Number("mindelay", 0, 1000, 0);
    MaxDelay = record.Number("maxdelay", 0, 1000, 0);
    BackupPath = record.AsIs("backuppath");
    ImportPath = record.AsIs("importpath");
    ScreenPosX = record.Number("screenposx", -99999, 99999, 0);
    ScreenPosY = record.Number("screenposy", -99999, 99999, 0);
    ScreenWidth = record.Number("screenwidth", 320, 99999, 700);
    ScreenHeight = record.Number("screenheight", 240, 99999, 700);
    // Presence is checked separately because a present but empty attribute must give an empty
    // password, while a missing one, as in files of older versions, gives the default.
    ArchivePassword = element.Attribute("archivepassword")
                          ? XMLToString(record.Text("archivepassword"))
                          : std::u16string(kDefaultArchivePassword);
    // A missing update server reads as empty text, which leaves no server set.
    UpdateServer = XMLToString(record.Text("updateserver"));
}

int GetDelay(const TOptions& options, std::mt19937& random) {
    // The bounds are sorted first, so the two settings work in either order.
    const int low = std::min(options.MinDelay, options.MaxDelay);
    const int high = std::max(options.MinDelay, options.MaxDelay);
    // Example: MinDelay 40 and MaxDelay 10 give low 10 and high 40. The distribution is inclusive
    // at both ends, so it draws 10 to 39 and the result is 5 to 19. When the bounds are equal the
    // draw is skipped, since the range low to low-1 would be empty.
    const int drawn = low == high ? low : std::uniform_int_distribution<int>(low, high - 1)(random);
    return drawn / 2;
}

}  // namespace vorlin
