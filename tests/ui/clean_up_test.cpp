// The clean-up window, driven through its real widgets: filter rows, the result list,
// deleting exactly the checked items, and filter files saved and loaded byte for byte.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "ui/views/clean_up_window.h"
#include "ui/views/filter_row.h"
#include "ui/views/qt_text.h"
#include "ui/window_fixture.h"

namespace vorlin {
namespace {

using testing::WindowFixture;

// Chooses the row's field, comparison and value as a user would.
void Choose(TFilterForm* row, int field, int comparison, int value = -1) {
    // The field is set first because changing it clears the comparison, as the first test shows; a
    // comparison chosen before the field would be lost.
    row->FieldList()->setCurrentIndex(field);
    row->ComparisonList()->setCurrentIndex(comparison);
    // A value of -1 leaves the value list alone, for fields whose value is typed rather than
    // picked.
    if (value >= 0) {
        row->ValueList()->setCurrentIndex(value);
    }
}

// Collects the result list's texts in display order.
QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int index = 0; index < list->count(); ++index) {
        entries.append(list->item(index)->text());
    }
    return entries;
}

class CleanUpTest : public QObject {
    Q_OBJECT

  private slots:
    void TheFieldChoosesTheRowsListsAndValueControl() {
        WindowFixture data;
        TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
        window.show();
        // A new window starts with one filter row whose field is unset, and that first row never
        // offers a delete button.
        QCOMPARE(window.Filters().size(), std::size_t{1});
        TFilterForm* row = window.Filters().front();
        QVERIFY(row->DeleteButton()->isHidden());
        QCOMPARE(row->FieldList()->currentIndex(), -1);
        // For each field index, the number of comparisons it offers and the value control it
        // shows: field 0 takes text with 4 comparisons, 2 picks from a list with 2, 4 takes a date
        // with 2, and 5 a number with 3.
        const struct {
            int field;
            int comparisons;
            QWidget* (*shown)(TFilterForm*);
        } cases[] = {
            {0, 4, [](TFilterForm* r) -> QWidget* { return r->TextBox(); }},
            {2, 2, [](TFilterForm* r) -> QWidget* { return r->ValueList(); }},
            {4, 2, [](TFilterForm* r) -> QWidget* { return r->DateBox(); }},
            {5, 3, [](TFilterForm* r) -> QWidget* { return r->NumberBox(); }},
        };
        for (const auto& expected : cases) {
            // Choosing a comparison first shows that the field change puts it back to -1.
            row->ComparisonList()->setCurrentIndex(0);
            row->FieldList()->setCurrentIndex(expected.field);
            QCOMPARE(row->ComparisonList()->count(), expected.comparisons);
            QCOMPARE(row->ComparisonList()->currentIndex(), -1);
            // Exactly one of the four value controls may be visible for any field.
            int visible = 0;
            for (QWidget* control :
                 {static_cast<QWidget*>(row->ValueList()), static_cast<QWidget*>(row->NumberBox()),
                  static_cast<QWidget*>(row->DateBox()), static_cast<QWidget*>(row->TextBox())}) {
                visible += control->isVisible() ? 1 : 0;
            }
            QCOMPARE(visible, 1);
            QVERIFY(expected.shown(row)->isVisible());
        }
        // The number box starts at 1 and cannot go lower.
        QCOMPARE(row->NumberBox()->value(), 1);
        QCOMPARE(row->NumberBox()->minimum(), 1);

        row->AddButton()->click();
        row->AddButton()->click();
        QCOMPARE(window.Filters().size(), std::size_t{3});
        // Tags number the rows from 0 in the order they were added.
        QCOMPARE(window.Filters()[2]->Tag(), 2);
        QVERIFY(!window.Filters()[1]->DeleteButton()->isHidden());
        window.Filters()[1]->DeleteButton()->click();
        QCOMPARE(window.Filters().size(), std::size_t{2});
        // DeleteFilterRow ignores the first row, so a window keeps at least one row.
        window.DeleteFilterRow(window.Filters().front());  // the first row stays
        QCOMPARE(window.Filters().size(), std::size_t{2});
    }

    void ApplyListsWhatTheRowsTakeAndCountsTheChecks() {
        WindowFixture data;
        // Four items: two replacements, one of them blocked, a blocked completion, and a run item
        // that is not blocked.
        data.File(ikReplacement, u"Reply", u"brb");
        data.File(ikReplacement, u"Old greeting", u"og", isBlocked);
        data.File(ikCompletion, u"important", u"important", isBlocked);
        data.File(ikRun, u"Notepad", u"np");
        TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
        window.show();
        Choose(window.Filters()[0], 2, 0, 0);  // Action is "Replace typing"
        window.AddFilterRow();
        Choose(window.Filters()[1], 3, 0, 1);  // Status is "Blocked"
        // Combination index 1 keeps only items that every row accepts; the blocked replacement is
        // the only one that passes both rows.
        window.CombinationList()->setCurrentIndex(1);
        window.ApplyButton()->click();
        QCOMPARE(Entries(window.ResultList()),
                 QStringList{QStringLiteral("Old greeting (og) is a Replacement")});
        // Index 0 keeps items that any row accepts: both replacements by action and the blocked
        // completion by status, leaving out the run item.
        window.CombinationList()->setCurrentIndex(0);
        window.ApplyButton()->click();
        QCOMPARE(window.ResultList()->count(), 3);
        // The label counts all results and splits them by check state.
        QCOMPARE(window.CountLabel()->text(),
                 QStringLiteral("3 items found (0 selected / 3 unselected)"));
        window.ResultList()->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(window.CheckedCount(), 1);
        // Invert flips each check, so one checked out of three becomes two checked and one not.
        window.InvertButton()->click();
        QCOMPARE(window.CountLabel()->text(),
                 QStringLiteral("3 items found (2 selected / 1 unselected)"));
        window.CheckAllButton()->click();
        QCOMPARE(window.CheckedCount(), 3);
        window.CheckNoneButton()->click();
        QCOMPARE(window.CheckedCount(), 0);

        // Name contains "re", case ignored.
        window.Filters()[1]->DeleteButton()->click();
        Choose(window.Filters()[0], 0, 2);
        // keyClicks types the text as key events, so the text box's change handling runs as it
        // would for a user.
        QTest::keyClicks(window.Filters()[0]->TextBox(), QStringLiteral("RE"));
        window.ApplyButton()->click();
        QStringList found = Entries(window.ResultList());
        found.sort();  // replacements come by key
        QCOMPARE(found, QStringList({QStringLiteral("Old greeting (og) is a Replacement"),
                                     QStringLiteral("Reply (brb) is a Replacement")}));
    }

    void CleanUpDeletesExactlyTheCheckedItemsOnce() {
        WindowFixture data;
        for (const char16_t* name : {u"alpha", u"bravo", u"charlie", u"delta", u"echo"}) {
            // Name and mnemonic are the same, so these entries read "name is a Replacement" with
            // no bracketed mnemonic.
            data.File(ikReplacement, name, name);
        }
        // A completion under the same key as a replacement: only the checked one goes.
        data.File(ikCompletion, u"foxtrot", u"foxtrot");
        data.File(ikReplacement, u"foxtrot", u"foxtrot");
        TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
        window.show();
        Choose(window.Filters()[0], 6, 1, -1);  // Length less than 10: all of them
        // Comparison 1 with a value of 10 is the "less than 10" named above.
        window.Filters()[0]->NumberBox()->setValue(10);
        window.ApplyButton()->click();
        QCOMPARE(window.ResultList()->count(), 7);
        QStringList checked;
        for (int index = 0; index < window.ResultList()->count(); ++index) {
            QListWidgetItem* entry = window.ResultList()->item(index);
            // bravo and delta are matched by prefix; the foxtrot completion must be matched by its
            // full text, because the foxtrot replacement's entry differs only in its kind.
            if (entry->text().startsWith(QStringLiteral("bravo")) ||
                entry->text().startsWith(QStringLiteral("delta")) ||
                entry->text() == QStringLiteral("foxtrot is a Completion")) {
                entry->setCheckState(Qt::Checked);
                checked.append(entry->text());
            }
        }
        QCOMPARE(checked.size(), 3);

        // Answers are used one per question; false declines the deletion.
        data.prompts.answers = {false};
        window.CleanUpButton()->click();
        QCOMPARE(data.prompts.questions.back().text,
                 QStringLiteral("You are about to delete 3 items!\r\n\r\nIs this ok?"));
        QCOMPARE(data.prompts.questions.back().icon, UserPrompts::Icon::Warning);
        // Declining deletes nothing.
        QVERIFY(data.registry.IsReplacement(u"bravo") != nullptr);

        data.prompts.answers = {true};
        // CleanUp returns how many items it deleted; only the checked completion goes, not the
        // replacement filed under the same key.
        QCOMPARE(window.CleanUp(), 3);
        for (const char16_t* gone : {u"bravo", u"delta"}) {
            QVERIFY(data.registry.IsReplacement(gone) == nullptr);
        }
        QVERIFY(data.registry.IsCompletion(u"foxtrot") == nullptr);
        for (const char16_t* kept : {u"alpha", u"charlie", u"echo", u"foxtrot"}) {
            QVERIFY(data.registry.IsReplacement(kept) != nullptr);
        }
        // Deleted entries stay in the list and stay checked.
        QCOMPARE(window.ResultList()->count(), 7);  // the entries stay
        QCOMPARE(window.CheckedCount(), 3);

        data.prompts.answers = {true};
        // The checked entries now refer to items already deleted, so a second clean-up asks again
        // but deletes none; three questions have been asked in all.
        QCOMPARE(window.CleanUp(), 0);  // asks again, deletes nothing further
        QCOMPARE(data.prompts.questions.size(), std::size_t{3});
        std::vector<TItem*> replacements;
        data.registry.GetReplacementList(replacements);
        // Of the six replacements filed, bravo and delta are gone, which leaves four.
        QCOMPARE(replacements.size(), std::size_t{4});
        // The window holds the deleted items, marked isDeleted, until they are taken from it.
        const auto deleted = window.TakeDeletedItems();
        QCOMPARE(deleted.size(), std::size_t{3});
        QCOMPARE(deleted.front()->pStatus, isDeleted);
    }

    void FilterFilesRoundTripByteForByte() {
        WindowFixture data;
        const auto first = data.folder / "first.xml";
        const auto second = data.folder / "second.xml";
        {
            TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
            window.show();
            Choose(window.Filters()[0], 0, 3);
            QTest::keyClicks(window.Filters()[0]->TextBox(),
                             QStringLiteral("a \"quoted\" & <text>"));
            window.AddFilterRow();
            Choose(window.Filters()[1], 4, 0);
            window.Filters()[1]->DateBox()->setDate(QDate(2012, 5, 4));
            window.AddFilterRow();
            Choose(window.Filters()[2], 5, 2);
            window.Filters()[2]->NumberBox()->setValue(42);
            // files is a queue of answers to file dialogs; the save dialog takes first.xml from
            // it.
            data.prompts.files.push_back(ToQString(first.u16string()));
            window.SaveButton()->click();
            // The save dialog is offered XML files only.
            QCOMPARE(data.prompts.filters.back(), QStringLiteral("XML files (*.xml)"));
        }
        const std::string saved = testing::ReadBytes(first);
        // Each row is written as one filter element: tag, field (ii1), comparison (ii2), value
        // list index (ii3, -1 when unused), number (se1), date (dt1, with two decimals) and text
        // (e1). The text row still writes the number box's starting value of 1.
        QVERIFY(
            saved.starts_with("<vorlin>\r\n<filters>\r\n<filter tag=\"0\" ii1=\"0\" ii2=\"3\" "
                              "ii3=\"-1\" se1=\"1\" dt1=\"41033.00\" e1=\""));
        QVERIFY(saved.find("<filter tag=\"1\" ii1=\"4\" ii2=\"0\" ii3=\"-1\" se1=\"1\" "
                           "dt1=\"41033.00\"") != std::string::npos);
        QVERIFY(saved.find("<filter tag=\"2\" ii1=\"5\" ii2=\"2\" ii3=\"-1\" se1=\"42\"") !=
                std::string::npos);

        // A file with a time of day in its date, as older versions wrote, keeps it too.
        const auto older = data.folder / "older.xml";
        testing::WriteBytes(older,
                            "<vorlin>\r\n<filters>\r\n<filter tag=\"0\" ii1=\"2\" ii2=\"1\" "
                            "ii3=\"4\" se1=\"7\" dt1=\"41033.54\" e1=\"x\" />\r\n</filters>\r\n"
                            "</vorlin>\r\n");
        // Each source is loaded into a window that already has two rows and is then saved again.
        // The copy must match the source byte for byte, so the loaded values, including
        // older.xml's fractional date, pass through unchanged.
        for (const auto& [source, copy] : {std::pair{first, second}, std::pair{older, second}}) {
            TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
            window.show();
            // The extra row would show up in the saved copy if loading added rows instead of
            // replacing them.
            window.AddFilterRow();
            data.prompts.answers = {true};
            data.prompts.files = {ToQString(source.u16string())};
            window.LoadButton()->click();
            // Loading asks first, because the current rows will be replaced.
            QCOMPARE(data.prompts.questions.back().text,
                     QStringLiteral("This will replace the existing filter(s) you are using."
                                    "\r\n\r\nIs this ok?"));
            // After a load, only the first row lacks a delete button.
            QVERIFY(window.Filters().front()->DeleteButton()->isHidden());
            for (std::size_t index = 1; index < window.Filters().size(); ++index) {
                QVERIFY(!window.Filters()[index]->DeleteButton()->isHidden());
            }
            data.prompts.files = {ToQString(copy.u16string())};
            window.SaveButton()->click();
            QCOMPARE(testing::ReadBytes(copy), testing::ReadBytes(source));
        }

        // Declining the question, or the file dialog, loads nothing.
        TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
        // The file is queued, but the answer is no, so the single starting row remains.
        data.prompts.answers = {false};
        data.prompts.files = {ToQString(first.u16string())};
        window.LoadButton()->click();
        QCOMPARE(window.Filters().size(), std::size_t{1});
        // A missing file is said so, and the rows stay.
        window.AddFilterRow();
        window.LoadFilter(ToQString((data.folder / "missing.xml").u16string()));
        QCOMPARE(window.Filters().size(), std::size_t{2});
        // told records messages that need no answer; this one carries the error icon.
        QCOMPARE(data.prompts.told.back().icon, UserPrompts::Icon::Error);
    }
};

}  // namespace
}  // namespace vorlin

// Runs each private slot of CleanUpTest as a test from the program's main; the moc include
// supplies the code behind Q_OBJECT.
QTEST_MAIN(vorlin::CleanUpTest)
#include "clean_up_test.moc"
