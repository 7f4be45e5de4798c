// Screenshots of the main window with sample items, the new-item wizard and the about window,
// saved into the folder given as the only argument.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "store/keys.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/views/about_form.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_model.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/kind_panels.h"
#include "ui/views/main_window.h"
#include "ui/views/wizard_form.h"

namespace {

using namespace vorlin;

// Shows the widget, waits until it is really on screen, then gives it 150 ms more to paint before
// grabbing it as an image. It returns false if the window is never exposed or the file cannot be
// written, and main folds that into its exit code.
bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        return false;
    }
    QTest::qWait(150);
    return widget.grab().save(folder + QLatin1Char('/') + name);
}

// One sample item. kind picks which registry list Fill puts it into, and icon becomes the item's
// pIconIndex.
struct Sample {
    TItemKind kind;
    const char16_t* name;
    const char16_t* trigger;
    const char16_t* folder;
    const char16_t* text;
    int icon;
};

// Fifteen samples covering every kind Fill sorts. The calculator and find entries have no folder
// and no text.
const Sample kSamples[] = {
    {ikReplacement, u"Be right back", u"brb", u"Chat", u"be right back", 6},
    {ikReplacement, u"On my way", u"omw", u"Chat", u"on my way", 6},
    {ikReplacement, u"Talk to you later", u"ttyl", u"Chat", u"talk to you later", 6},
    {ikReplacement, u"Signature", u"sig", u"Mail\\Signatures",
     u"Best regards,\r\nAnn Example\r\nExample Ltd.", 6},
    {ikReplacement, u"Address", u"addr", u"Mail", u"221B Baker Street\r\nLondon", 12},
    {ikReplacement, u"Date stamp", u"ds", u"Mail", u"%date% %time%", 6},
    {ikFastReplace, u"teh", u"teh", u"Typos", u"the", 6},
    {ikFastReplace, u"recieve", u"recieve", u"Typos", u"receive", 6},
    {ikRun, u"Text editor", u"ed", u"Programs", u"", 6},
    {ikRun, u"Project folder", u"proj", u"Programs", u"", 20},
    {ikCalculator, u"Calculator", u"calc", u"", u"", 6},
    {ikFind, u"Find", u"ff", u"", u"", 6},
    {ikCompletion, u"wonderful", u"wonderful", u"AutoCompletions", u"", 6},
    {ikCompletion, u"wondering", u"wondering", u"AutoCompletions", u"", 6},
    {ikCompletion, u"with kind regards", u"with kind regards", u"AutoCompletions", u"", 6},
};

void Fill(TListHandler& registry, const Clock& clock) {
    // Counts run from 3 up to 17 over the fifteen samples, one higher for each. Those ends match
    // the 3 and 17 that main passes to UpdateLeastMostLast.
    int usage = 3;
    for (const Sample& sample : kSamples) {
        auto item = std::make_unique<TItem>(clock.Now(), sample.name, sample.text);
        item->pKind = sample.kind;
        item->pMnemonic = sample.trigger;
        // The key is computed from the trigger, which lets main find items again with
        // IsReplacement(u"sig") and IsRun(u"ed").
        item->pKey = TextKey(sample.trigger);
        item->pFolder = sample.folder;
        item->pIconIndex = sample.icon;
        item->pCount = usage++;
        item->pEraseInput = true;
        item->pTrigger = {9, 13, 32};
        if (sample.kind == ikRun) {
            // Both run samples get the same program path. Only the name, trigger and icon tell
            // them apart.
            item->pRun = u"/usr/bin/gedit";
        }
        // Calculator and find items share the special list. Fast replacements fall through to the
        // default case and are filed with the ordinary replacements.
        switch (sample.kind) {
            case ikCompletion:
                registry.AddCompletion(std::move(item));
                break;
            case ikRun:
                registry.AddRun(std::move(item));
                break;
            case ikCalculator:
            case ikFind:
                registry.AddSpecial(std::move(item));
                break;
            default:
                registry.AddReplacement(std::move(item));
                break;
        }
    }
}

// Shows an item as a click on its node does.
void Click(TMainForm& window, const TItem* item) {
    ItemTreeView& view = window.Manager().TreeView();
    const TreeNode* node = window.Manager().Tree().NodeOf(item);
    auto* model = static_cast<ItemTreeModel*>(view.model());
    // The node is scrolled into view first. The rectangle is then computed afresh from the
    // scrolled view, so the click lands on the row's centre as it is now shown.
    view.scrollTo(model->IndexOf(node));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(model->IndexOf(node)).center());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A wrong argument count exits with 2, kept apart from the 1 that means a screenshot was not
    // saved.
    if (argc != 2) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool saved = true;

    // A fixed clock gives every item and statistic the same date on each run, so repeated
    // screenshots match.
    ManualClock clock(EncodeDateTime(2012, 5, 4, 13, 20, 7));
    TOptions options;
    TStats stats(clock);
    stats.Update(5230, 1210, 142);
    stats.UpdateLeastMostLast(3);
    stats.UpdateLeastMostLast(17);
    TListHandler registry(options, clock);
    Fill(registry, clock);

    // This constructor also takes the registry and the clock. The tree is built from the registry
    // by ReDoTree below, before anything is expanded.
    TMainForm window(options, stats, LocaleSettings{}, registry, clock);
    window.ApplyCaptions(TTexts());
    window.ReDoTree();
    window.resize(1000, 700);
    window.show();
    saved &= QTest::qWaitForWindowExposed(&window);
    ItemTreeView& view = window.Manager().TreeView();
    view.expandAll();
    // After expanding everything, row 0 is folded up again. The trailing note names it as
    // AutoCompletions.
    view.collapse(view.model()->index(0, 0));  // AutoCompletions
    window.RefreshStatus(window.NodeCount());
    // IsReplacement returns the item filed under that trigger, and Click uses it to find the
    // item's node.
    Click(window, registry.IsReplacement(u"sig"));
    saved &= Save(window, folder, QStringLiteral("main-window.png"));

    Click(window, registry.IsReplacement(u"addr"));
    // The character map box is ticked only for this one screenshot and unticked again, so the
    // run-item shot does not show it.
    window.Manager().Editor().ReplacementPanel()->CharacterMapCheck()->setChecked(true);
    saved &= Save(window, folder, QStringLiteral("main-window-character-map.png"));
    window.Manager().Editor().ReplacementPanel()->CharacterMapCheck()->setChecked(false);

    Click(window, registry.IsRun(u"ed"));
    saved &= Save(window, folder, QStringLiteral("main-window-run-item.png"));

    TWizardForm wizard(&window);
    wizard.WordBox()->setText(QStringLiteral("sig"));
    wizard.TextBox()->setPlainText(QStringLiteral("Best regards,\nAnn Example"));
    saved &= Save(wizard, folder, QStringLiteral("wizard.png"));
    // Row 1 of the kind list switches the wizard to a kind that uses the phrase box, which is then
    // filled for the second wizard shot.
    wizard.KindList()->setCurrentRow(1);
    wizard.PhraseBox()->setText(QStringLiteral("with kind regards"));
    saved &= Save(wizard, folder, QStringLiteral("wizard-completion.png"));
    // The wizard is hidden before the about window is captured.
    wizard.hide();

    TAboutForm about(QStringLiteral("Vorlin 0.1.0.0"), QUrl(), &window);
    saved &= Save(about, folder, QStringLiteral("about.png"));
    // Exits with 0 only if every exposure wait and every save above succeeded.
    return saved ? 0 : 1;
}
