// An edit made through the main window is on disk a few seconds later: the program is killed
// (no chance to save at its end) and the item file must hold the edit.
//
// The test starts itself as the program: `--edit-then-wait FOLDER` makes a new item through
// the window and waits to be killed; `--type-on FOLDER` types into an item's replacement
// text without pause, reporting each character, until it is killed.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>

#include <cstdio>

#include "shell/program_fixture.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/kind_panels.h"

namespace vorlin {
namespace {

using testing::ReadBytes;
using testing::TemporaryFolder;

constexpr int kTypingInterval = 250;  // milliseconds between characters
const QString kTyped =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

void Report(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Makes the item "Survivor" with the trigger svv through the window's widgets.
void MakeItem(testing::RunningProgram& program) {
    QTest::mouseClick(program.ButtonOf(program.Window().NewAction()), Qt::LeftButton);
    ItemEditorPane& editor = program.Window().Manager().Editor();
    QTest::keyClicks(editor.NameBox(), QStringLiteral("Survivor"));
    QTest::keyClick(editor.NameBox(), Qt::Key_Tab);
    editor.MnemonicBox()->selectAll();
    QTest::keyClicks(editor.MnemonicBox(), QStringLiteral("svv"));
    QTest::keyClick(editor.MnemonicBox(), Qt::Key_Tab);
}

int EditThenWait(const std::filesystem::path& folder) {
    testing::RunningProgram program(folder);
    MakeItem(program);
    Report("edited");
    return QApplication::exec();
}

int TypeOn(const std::filesystem::path& folder) {
    testing::RunningProgram program(folder);
    MakeItem(program);
    QPlainTextEdit* text = program.Window().Manager().Editor().ReplacementPanel()->TextBox();
    text->setFocus();
    for (int count = 1; count <= kTyped.size(); ++count) {
        QTest::keyClick(text, kTyped[count - 1].toLatin1());
        Report(("typed " + std::to_string(count)).c_str());
        QTest::qWait(kTypingInterval);
    }
    return QApplication::exec();
}

// The replacement text the item file holds for the trigger svv; empty when none.
std::string SavedReplacement(const std::filesystem::path& folder) {
    const std::string file = ReadBytes(folder / "Vorlin.xml");
    const std::size_t item = file.find("mnemonic=\"svv\"");
    if (item == std::string::npos) {
        return {};
    }
    const std::size_t start = file.find("replacement=\"", item) + 13;
    return file.substr(start, file.find('"', start) - start);
}

class EditSurvivesKillTest : public QObject {
    Q_OBJECT

  private:
    // Starts this program in the given mode on the folder.
    static void Start(QProcess& child, const char* mode, const TemporaryFolder& folder) {
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(mode), QString::fromStdString(folder.Path().string())});
        QVERIFY(child.waitForStarted());
    }

    // Waits for the child's line starting with `prefix`; returns the rest of it.
    static QByteArray WaitForLine(QProcess& child, const QByteArray& prefix) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (!child.canReadLine() && !child.waitForReadyRead(1000)) {
                continue;
            }
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (line.startsWith(prefix)) {
                    return line.mid(prefix.size());
                }
            }
        }
        return "never";
    }

  private slots:
    void AnEditIsOnDiskAFewSecondsLater() {
        TemporaryFolder folder;
        QProcess child;
        Start(child, "--edit-then-wait", folder);
        QCOMPARE(WaitForLine(child, "edited"), QByteArray());
        QTest::qWait(4000);
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(ReadBytes(folder / "Vorlin.xml").find("name=\"Survivor\" mnemonic=\"svv\"") !=
                std::string::npos);
    }

    // Typing without a pause never lets the changes settle: what was typed more than six
    // seconds before the kill must be on disk all the same.
    void TypingWithoutAPauseIsSavedAllTheSame() {
        TemporaryFolder folder;
        QProcess child;
        Start(child, "--type-on", folder);
        constexpr int kTypedBeforeKill = 40;
        QCOMPARE(WaitForLine(child, "typed " + QByteArray::number(kTypedBeforeKill)), QByteArray());
        child.kill();
        QVERIFY(child.waitForFinished());
        const std::string saved = SavedReplacement(folder.Path());
        const int surely_saved = kTypedBeforeKill - 6000 / kTypingInterval;
        QVERIFY2(static_cast<int>(saved.size()) >= surely_saved, saved.c_str());
        QCOMPARE(QString::fromStdString(saved), kTyped.left(static_cast<int>(saved.size())));
    }
};

}  // namespace
}  // namespace vorlin

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--edit-then-wait") {
        return vorlin::EditThenWait(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--type-on") {
        return vorlin::TypeOn(argv[2]);
    }
    vorlin::EditSurvivesKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "edit_survives_kill_test.moc"
