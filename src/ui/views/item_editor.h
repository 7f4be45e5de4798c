#pragma once

#include <QWidget>

#include "ui/rules/editor_contents.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace vorlin {

class CheckListBox;
class ItemImageList;
class TCompletionForm;
class TReplacementForm;
class TRunForm;

// The editor pane: the item's name, trigger text, trigger options, icon, kind and status,
// and under them the panel of its kind. It shows what the rules say and reports every
// change; all controls start disabled.
class ItemEditorPane final : public QWidget {
    Q_OBJECT

  public:
    ItemEditorPane(const ItemImageList& images, QWidget* parent = nullptr);

    // Fills the controls, reporting nothing meanwhile.
    void Show(const EditorContents& contents);
    // Disables the controls and leaves their values (a folder was clicked); the Icon list
    // stays enabled.
    void DisableAll();
    // Puts the previous text back into the Name or Mnemonic box and the focus into it.
    void RestoreName(const QString& text);
    void RestoreMnemonic(const QString& text);
    void FocusName();

    QLineEdit* NameBox() const { return name_; }
    QLineEdit* MnemonicBox() const { return mnemonic_; }
    QCheckBox* RegExCheck() const { return regex_; }
    QCheckBox* CaseSensitiveCheck() const { return case_sensitive_; }
    CheckListBox* TriggerList() const { return triggers_; }
    QCheckBox* EraseTriggerCheck() const { return erase_trigger_; }
    QComboBox* IconList() const { return icon_; }
    QComboBox* ActionList() const { return action_; }
    QComboBox* StatusList() const { return status_; }
    TReplacementForm* ReplacementPanel() const { return replacement_panel_; }
    TCompletionForm* CompletionPanel() const { return completion_panel_; }
    TRunForm* RunPanel() const { return run_panel_; }
    // The sub-panel the kind panels go into; hidden for kinds without one.
    QStackedWidget* KindPanelHolder() const { return kind_panels_; }

    // Sets the captions of the labels and check boxes from the caption table.
    void ApplyCaptions(const QString& name, const QString& mnemonic, const QString& regex,
                       const QString& case_sensitive, const QString& triggered_by,
                       const QString& erase_trigger, const QString& icon, const QString& action,
                       const QString& status);

  signals:
    void NameTyped();
    void NameLeft(const QString& text);
    void MnemonicTyped();
    void MnemonicLeft(const QString& text);
    void RegExClicked(bool checked);
    void CaseSensitiveClicked(bool checked);
    void TriggersChanged(const TTriggerSet& triggers);
    void EraseTriggerClicked(bool checked);
    void IconChosen(int icon);
    void ActionChosen(int entry);
    void StatusChosen(int entry);
    void ReplacementEdited(const std::u16string& text);
    void CursorPositionEdited(int position);
    void RunEdited(const QString& text);
    void RunParametersEdited(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPanel(KindPanel panel);
    void SetEnabled(const EditorContents& contents);

    QLineEdit* name_ = nullptr;
    QLineEdit* mnemonic_ = nullptr;
    QCheckBox* regex_ = nullptr;
    QCheckBox* case_sensitive_ = nullptr;
    CheckListBox* triggers_ = nullptr;
    QCheckBox* erase_trigger_ = nullptr;
    QComboBox* icon_ = nullptr;
    QComboBox* action_ = nullptr;
    QComboBox* status_ = nullptr;
    QStackedWidget* kind_panels_ = nullptr;
    TReplacementForm* replacement_panel_ = nullptr;
    TCompletionForm* completion_panel_ = nullptr;
    TRunForm* run_panel_ = nullptr;
    QLabel* labels_[6] = {};
    bool filling_ = false;
};

}  // namespace vorlin
