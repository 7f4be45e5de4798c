#pragma once

#include <QStringList>

#include <deque>
#include <optional>

#include "ui/views/user_prompts.h"

namespace vorlin::testing {

// Answers the windows' questions and file dialogs from a script and notes every message, so
// the real widgets can be driven without a modal box waiting for a person.
class ScriptedPrompts final : public UserPrompts {
  public:
    struct Message {
        Icon icon;
        QString text;
    };

    bool AskYesNo(QWidget*, Icon icon, const QString& text) override {
        questions.push_back({icon, text});
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(QWidget*, Icon icon, const QString& text) override { told.push_back({icon, text}); }
    QString OpenFileName(QWidget*, const QString&, const QString& folder,
                         const QString& filter) override {
        opened_in.push_back(folder);
        filters.push_back(filter);
        return Next();
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString& filter,
                         const QString&) override {
        filters.push_back(filter);
        return Next();
    }
    std::optional<QColor> PickColour(QWidget*, const QColor&) override { return colour; }
    QString ChooseProgram(QWidget*, const QStringList& running) override {
        offered_programs = running;
        return Next();
    }

    // The messages told, as texts.
    QStringList Told() const {
        QStringList texts;
        for (const Message& message : told) {
            texts.append(message.text);
        }
        return texts;
    }

    std::deque<bool> answers;   // Yes or No, in order
    std::deque<QString> files;  // file dialogs' and the program chooser's answers
    std::optional<QColor> colour;
    std::vector<Message> questions;
    std::vector<Message> told;
    QStringList opened_in;
    QStringList filters;
    QStringList offered_programs;

  private:
    QString Next() {
        if (files.empty()) {
            return {};
        }
        QString file = files.front();
        files.pop_front();
        return file;
    }
};

}  // namespace vorlin::testing
