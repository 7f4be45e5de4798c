/*
 * Answers the management dialogs from queues that a test fills before the code runs, and logs
 * every call in public vectors for the test to check afterwards. The folder, open and save dialogs
 * all draw from the one `paths` queue, so a test must queue their answers in the order the code
 * will open them. Questions draw from `answers` in the same way. An exhausted queue ends a dialog
 * as cancelled, because `Next` then returns an empty optional. Open and save dialogs are logged as
 * a single "title|filter|pattern" string, so one string comparison checks all three arguments.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/rules/data_commands.h"

namespace vorlin::testing {

// Dialogs answered from a script: the folders and files to choose (nothing: cancel) and the
// answers to questions, in order; everything shown is recorded. A question the script has
// no answer for is answered No.
class ScriptedDialogs final : public ManagementDialogs {
  public:
    // The start folder is logged before the answer is taken, so it is recorded even when the
    // dialog is cancelled.
    std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path& start) override {
        offered_folders.push_back(start);
        return Next(paths);
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(std::u16string_view title,
                                                          std::u16string_view filter_name,
                                                          std::u16string_view pattern) override {
        // The three texts are joined with '|' into one entry, so a test checks a whole dialog with
        // one comparison.
        file_dialogs.push_back(std::u16string(title) + u"|" + std::u16string(filter_name) + u"|" +
                               std::u16string(pattern));
        return Next(paths);
    }
    std::optional<std::filesystem::path> ChooseFileToSave(std::u16string_view title,
                                                          std::u16string_view filter_name,
                                                          std::u16string_view pattern,
                                                          std::u16string_view) override {
        // The unnamed fourth argument of the save dialog is not logged; only title, filter name
        // and pattern end up in `file_dialogs`.
        file_dialogs.push_back(std::u16string(title) + u"|" + std::u16string(filter_name) + u"|" +
                               std::u16string(pattern));
        return Next(paths);
    }
    void Tell(MessageKind kind, std::u16string_view text) override {
        told.push_back({kind, std::u16string(text)});
    }
    bool Ask(MessageKind kind, std::u16string_view title, std::u16string_view text) override {
        // Title and text are joined with '|' like the file dialogs, and the question is logged
        // before any answer is taken.
        asked.push_back({kind, std::u16string(title) + u"|" + std::u16string(text)});
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    struct Message {
        MessageKind kind;
        std::u16string text;
    };
    // A queued std::nullopt cancels one dialog at that point in the script; an empty queue cancels
    // every dialog after it.
    std::deque<std::optional<std::filesystem::path>> paths;
    std::deque<bool> answers;
    std::vector<std::filesystem::path> offered_folders;
    std::vector<std::u16string> file_dialogs;
    std::vector<Message> told;
    std::vector<Message> asked;

  private:
    // On an empty queue this returns a value-initialised T, which is an empty optional for
    // `paths`. Otherwise it pops and returns the front entry, so each answer is used only once.
    template <typename T>
    static T Next(std::deque<T>& queue) {
        if (queue.empty()) {
            return T();
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace vorlin::testing
