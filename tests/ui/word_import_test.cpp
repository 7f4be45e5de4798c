// The word import window, driven through its real widgets: scanning, the minimums, adding
// completions, reading files in both encodings, and a large file that never freezes it.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "ui/views/qt_text.h"
#include "ui/views/word_import_window.h"
#include "ui/window_fixture.h"

namespace vorlin {
namespace {

using testing::WindowFixture;

// With a minimum length of 7 and a minimum count of 3, only "important" (four times) and "because"
// (three times) qualify. "reasons" occurs once, and "matter" is too short.
constexpr char kSample[] =
    "The important thing is that important words come back, because important ideas are "
    "important, because they matter, and because reasons matter.";

// Copies the list's texts in their shown order.
QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int index = 0; index < list->count(); ++index) {
        entries.append(list->item(index)->text());
    }
    return entries;
}

// Waits for the window's work, counting how often a 20 ms timer of the same thread fired
// meanwhile: a window that froze would let none through.
int WaitCountingTicks(TImportForm& window) {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // qWait runs the event loop, so the ticker fires only while the window returns control to the
    // loop between pieces of its work.
    ticker.start(20);
    QElapsedTimer waited;
    waited.start();
    // The wait gives up after two minutes, so a hung scan makes the later checks fail instead of
    // blocking the run.
    while (window.Busy() && waited.elapsed() < 120000) {
        QTest::qWait(10);
    }
    return ticks;
}

class WordImportTest : public QObject {
    Q_OBJECT

  private slots:
    // The window opens with minimums of 7 and 3. Each case sets both boxes, rescans and expects
    // the listed words in order, with a status line that starts with their count. After the last
    // case, which finds no word, the status still reports 4 candidates.
    void TheMinimumsChooseTheWords() {
        WindowFixture data;
        TImportForm window(data.registry, data.options, data.clock, data.prompts);
        window.show();
        QCOMPARE(window.WordLengthBox()->value(), 7);
        QCOMPARE(window.WordFrequencyBox()->value(), 3);
        window.TextArea()->setPlainText(QString::fromLatin1(kSample));
        const struct {
            int length;
            int frequency;
            QStringList words;
        } cases[] = {
            {7, 3, {QStringLiteral("because"), QStringLiteral("important")}},
            {7, 4, {QStringLiteral("important")}},
            {8, 3, {QStringLiteral("important")}},
            {7, 5, {}},
        };
        for (const auto& expected : cases) {
            window.WordLengthBox()->setValue(expected.length);
            window.WordFrequencyBox()->setValue(expected.frequency);
            window.BeginButton()->click();
            WaitCountingTicks(window);
            QCOMPARE(Entries(window.ResultList()), expected.words);
            QVERIFY(window.StatusLine()->text().startsWith(
                QStringLiteral("%1 words (from ").arg(expected.words.size())));
        }
        QVERIFY(window.StatusLine()->text().contains(QStringLiteral("(from 4 candidates)")));
    }

    // With "because" unchecked, only "important" is filed: it gets the typed prefix x and goes
    // into the Imported folder, case-sensitive. The user is told once, and WordsImported fires
    // once.
    void AddToVorlinFilesTheCheckedWordsAsCompletions() {
        WindowFixture data;
        TImportForm window(data.registry, data.options, data.clock, data.prompts);
        QSignalSpy imported(&window, &TImportForm::WordsImported);
        window.show();
        window.TextArea()->setPlainText(QString::fromLatin1(kSample));
        window.BeginButton()->click();
        WaitCountingTicks(window);
        QCOMPARE(window.ResultList()->count(), 2);
        window.ResultList()->item(0)->setCheckState(Qt::Unchecked);  // "because"
        QTest::keyClicks(window.PrependBox(), QStringLiteral("x"));
        window.CaseSensitiveBox()->click();
        window.AddButton()->click();

        const TItem* word = data.registry.IsCompletion(u"ximportant");
        QVERIFY(word != nullptr);
        QVERIFY(word->pFolder == u"Imported");
        QVERIFY(word->pCaseSensitive);
        // The key is taken from the prefixed text, not from the scanned word.
        QCOMPARE(word->pKey, TextKey(u"ximportant"));
        QVERIFY(data.registry.IsCompletion(u"xbecause") == nullptr);
        QCOMPARE(data.prompts.Told(), QStringList{QStringLiteral("1 words and phrases imported")});
        QCOMPARE(imported.count(), 1);

        // Nothing checked: nothing filed, nothing said.
        window.ResultList()->item(1)->setCheckState(Qt::Unchecked);
        window.AddButton()->click();
        QCOMPARE(imported.count(), 1);
    }

    // Both files hold the same text, one as UTF-8 with a byte-order mark and one as single-byte
    // Windows-1252 bytes, and each must show identically. The open dialog starts at the stored
    // ImportPath. After a file is opened, ImportPath becomes that file's folder.
    void OpensUtf8AndWindows1252FilesAlike() {
        WindowFixture data;
        const auto utf8 = data.folder / "utf8.txt";
        const auto ansi = data.folder / "ansi.txt";
        testing::WriteBytes(utf8,
                            "\xEF\xBB\xBF"
                            "Gr\xC3\xB6\xC3\x9F"
                            "e matters: mattering matters");
        testing::WriteBytes(ansi,
                            "Gr\xF6\xDF"
                            "e matters: mattering matters");
        data.options.ImportPath = u"/somewhere";
        TImportForm window(data.registry, data.options, data.clock, data.prompts);
        window.show();
        for (const auto& file : {utf8, ansi}) {
            // The scripted prompts answer the next open dialog with this path.
            data.prompts.files.push_back(ToQString(file.u16string()));
            window.OpenButton()->click();
            WaitCountingTicks(window);
            QCOMPARE(window.TextArea()->toPlainText(),
                     QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                       "e matters: mattering matters"));
        }
        QCOMPARE(data.prompts.opened_in.front(), QStringLiteral("/somewhere"));
        QVERIFY(data.options.ImportPath == data.folder.Path().u16string());

        // A file that cannot be read is said so, and the text stays.
        window.OpenFile(ToQString((data.folder / "missing.txt").u16string()));
        WaitCountingTicks(window);
        QCOMPARE(data.prompts.told.back().icon, UserPrompts::Icon::Error);
        QVERIFY(window.TextArea()->toPlainText().startsWith(QStringLiteral("Gr")));
    }

    // A file of over 30 MiB must load with the event loop still running. While it loads, the
    // window is busy, Cancel shows, Begin is disabled and the ticker fires at least once. Only
    // kShownCharacters characters are shown, yet Begin scans the whole file.
    void ALargeFileIsReadAndScannedWithoutFreezingTheWindow() {
        WindowFixture data;
        const auto large = data.folder / "large.txt";
        std::string text;
        const std::string paragraph =
            "Scanning tremendous volumes of prose should never freeze anything; "
            "tremendous patience is not required of anybody waiting. ";
        while (text.size() < 30u * 1024 * 1024) {
            text += paragraph;
        }
        text += "lastwordonly";
        testing::WriteBytes(large, text);
        TImportForm window(data.registry, data.options, data.clock, data.prompts);
        window.show();
        window.OpenFile(ToQString(large.u16string()));
        QVERIFY(window.Busy());
        QVERIFY(window.CancelButton()->isVisible());
        QVERIFY(!window.BeginButton()->isEnabled());
        QVERIFY(WaitCountingTicks(window) > 0);
        QCOMPARE(window.TextArea()->toPlainText().size(), TImportForm::kShownCharacters);
        QVERIFY(window.StatusLine()->text().contains(QStringLiteral("Begin scans them all")));

        QSignalSpy progress(window.ProgressBar(), &QProgressBar::valueChanged);
        window.BeginButton()->click();
        const int ticks = WaitCountingTicks(window);
        // The scan must let the ticker fire more than five times and must move the progress bar
        // more than once.
        QVERIFY2(ticks > 5, qPrintable(QString::number(ticks)));
        QVERIFY(progress.count() > 1);
        const QStringList words = Entries(window.ResultList());
        QVERIFY(words.contains(QStringLiteral("tremendous")));
        // "lastwordonly" occurs just once, at the very end, so it appears only with a minimum
        // count of 1, which shows that the part beyond the text area was scanned.
        QVERIFY(!words.contains(QStringLiteral("lastwordonly")));  // seen once
        // The whole file was scanned, not only what the text area shows.
        window.WordFrequencyBox()->setValue(1);
        window.BeginButton()->click();
        WaitCountingTicks(window);
        QVERIFY(Entries(window.ResultList()).contains(QStringLiteral("lastwordonly")));

        // Cancel stops the scan: no result, and the window is ready again.
        window.BeginButton()->click();
        QVERIFY(window.Busy());
        window.CancelButton()->click();
        WaitCountingTicks(window);
        QCOMPARE(window.ResultList()->count(), 0);
        QCOMPARE(window.StatusLine()->text(), QStringLiteral("The scan was cancelled"));
        QVERIFY(window.BeginButton()->isEnabled());

        // Typing into the text area makes it the text to scan.
        window.TextArea()->setPlainText(QString::fromLatin1(kSample));
        window.WordFrequencyBox()->setValue(3);
        window.BeginButton()->click();
        WaitCountingTicks(window);
        QCOMPARE(Entries(window.ResultList()),
                 QStringList({QStringLiteral("because"), QStringLiteral("important")}));
    }

    // The window is rejected mid-scan over 200000 lines and then destroyed. Destruction must
    // finish within five seconds, so it must not wait for the whole scan.
    void ClosingWhileScanningStopsTheWork() {
        WindowFixture data;
        auto window =
            std::make_unique<TImportForm>(data.registry, data.options, data.clock, data.prompts);
        window->show();
        window->TextArea()->setPlainText(QStringLiteral("wonderful scanning\n").repeated(200000));
        window->BeginButton()->click();
        window->reject();
        QElapsedTimer closing;
        closing.start();
        window.reset();
        QVERIFY(closing.elapsed() < 5000);
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN supplies main with a QApplication. The .moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_MAIN(vorlin::WordImportTest)
#include "word_import_test.moc"
