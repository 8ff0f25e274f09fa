#pragma once
// The options: automatic saving and its interval, where a topic's icons go, and the names of the
// library's icons, renamed in place in the list.
#include "app/AppOptions.h"
#include "platform/ResourceDialog.h"

#include <QLineEdit>

class QTreeWidget;
class QTreeWidgetItem;

// The in-place editor of an icon's name: Enter, Esc and leaving it all keep what was typed.
class IconNameEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxChars = IconNames::kRecordSize - 1;
    explicit IconNameEdit(QWidget* parent);

signals:
    void Finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class CPSToolOptionIcon : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMinInterval = 1;
    static constexpr int32_t kMaxInterval = 100;
    // The icons of the shipped library, listed when the module has no picture strip of them.
    static constexpr int32_t kShippedIconCount = 60;

    explicit CPSToolOptionIcon(QWidget* parent = nullptr);

    void SetOptions(const CAppOptions& options);
    // The names the list shows, and their defaults for the reset.
    void SetIconNames(const IconNames& names) { names_ = names; }
    // The values back into the options; the names only when one was changed or reset.
    void GetOptions(CAppOptions& options, IconNames& names) const;

    // Starts renaming the row's name; the editor is open until it is finished.
    void BeginRename(int row);
    IconNameEdit* NameEditor() const { return editor_; }
    QTreeWidget* IconList() const;

    int32_t autoSave = 0;
    int32_t interval = 1;
    int32_t iconPosition = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableInterval(bool enabled);
    void CommitRename();
    void CopyNames();
    void OnReset();

    IconNames names_;
    std::array<IconNames::Record, IconNames::kCount> nameCopy_ = {};
    bool namesEdited_ = false;
    IconNameEdit* editor_ = nullptr;
    QTreeWidgetItem* editedItem_ = nullptr;
};
