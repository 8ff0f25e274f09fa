#pragma once
// The dialog layer: dialogs and property pages built from the resource module's layouts, with value
// exchange between members and controls, the field states of the format dialogs, the help button and
// F1, and modeless use. A dialog class derives from ResourceDialog (or PropertyPage), names its
// layout's id, fills OnInitDialog and DoDataExchange, and reacts to its controls by id.
#include "platform/DesktopServices.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QTabWidget;

namespace tw {

// The state of one editable field of a format dialog.
enum FieldState : int32_t {
    FIELD_APPLY = 1, // written on OK: the user changed it
    FIELD_NONE = 2,  // no selected object has the property: disabled, neither loaded nor written
    FIELD_MIXED = 4, // the selection has it: enabled, written only once the user changes it
};
// Whether a field in that state is loaded from the selection, and whether it is written back.
constexpr bool IsFieldLoaded(int32_t state)
{
    return (state & FIELD_NONE) == 0;
}
constexpr bool IsFieldWritten(int32_t state)
{
    return state == FIELD_APPLY;
}
// Shows a field's state on its control: mixed empties an edit or a combo box and clears a list's
// selection; the control is enabled unless no selected object has the property. Null does nothing.
void SetControlState(QWidget* control, int32_t state);

// The control ids every dialog shares.
inline constexpr uint32_t kHelpButton = 1035;
inline constexpr uint32_t kHelpBitmap = 192;
inline constexpr uint32_t kProductNameString = 61603;

// A message box owned by the dialog, with the product's name as its caption: the answer.
int32_t DialogMessageBox(QWidget* owner, const QString& text, uint32_t style);

// Shows the icon of that id from the resources in use in a static control, at the control's size.
void ShowIcon(QWidget* control, uint32_t iconId);

// The installation's help file; its pages lie in the folder of the file's name without extension.
void SetHelpFile(const QString& path);
// The page of a help topic (a path relative to the help file, as the topic strings give it).
QString HelpPagePath(const QString& topic);
// Opens the page of the topic string through the desktop opener; a page the installation does not hold
// is reported to the user. False when nothing was opened.
bool OpenHelpTopic(QWidget* owner, uint32_t topicString);

// Moves values between a host's controls and the variables of its owner: from the variables into the
// controls when loading, back when saving. Saving stops at the first value the user must correct: the
// user is told, that control takes the focus, and Failed() answers true.
class DataExchange {
public:
    DataExchange(QWidget& host, bool saving) : host_(host), saving_(saving) {}
    bool Saving() const { return saving_; }
    bool Failed() const { return failed_; }

    void Text(uint32_t id, QString& value);
    void Check(uint32_t id, int32_t& value);
    // The index of the checked button among ids; -1 when none is checked.
    void Radio(std::initializer_list<uint32_t> ids, int32_t& value);
    // The index of the chosen item of a combo box; -1 for none.
    void ComboIndex(uint32_t id, int32_t& value);
    // A whole number in an edit, required to lie between lower and upper when saving.
    void Int(uint32_t id, int32_t& value, int32_t lower, int32_t upper);

private:
    QWidget* Control(uint32_t id) const;
    void Fail(QWidget* control, const QString& message);

    QWidget& host_;
    bool saving_;
    bool failed_ = false;
};

// What a dialog and a property page share: building from the layout, value exchange, reacting to
// controls by id and the help topic.
class ResourceHost {
public:
    explicit ResourceHost(uint32_t layoutId) : layoutId_(layoutId) {}
    virtual ~ResourceHost() = default;

    uint32_t LayoutId() const { return layoutId_; }
    bool IsCreated() const { return created_; }
    QWidget* Control(uint32_t id) const;
    template <class T>
    T* ControlAs(uint32_t id) const
    {
        return qobject_cast<T*>(Control(id));
    }
    // Loads the members into the controls (false) or reads them back (true); false when a value the
    // user typed was refused.
    bool UpdateData(bool save);
    // The help topic string that the help button and F1 open; 0 for none.
    void SetHelpTopic(uint32_t topicString) { helpTopic_ = topicString; }
    uint32_t HelpTopic() const { return helpTopic_; }
    void OnHelp();

protected:
    // Called once the controls exist; the default loads the members into them.
    virtual bool OnInitDialog() { return UpdateData(false); }
    virtual void DoDataExchange(DataExchange&) {}
    // Runs the handler when the button (or check box, radio) of that id is clicked.
    void OnClicked(uint32_t id, std::function<void()> handler);
    // Builds the controls on the widget and runs OnInitDialog; false when the layout is missing.
    bool CreateOn(QWidget& widget);

private:
    QWidget* widget_ = nullptr;
    uint32_t layoutId_;
    uint32_t helpTopic_ = 0;
    bool created_ = false;
};

class ResourceDialog : public QDialog, public ResourceHost {
    Q_OBJECT
public:
    explicit ResourceDialog(uint32_t layoutId, QWidget* parent = nullptr);

    // Builds the window without running it, as a modeless dialog is; false when the layout is missing.
    bool Create();
    // Builds the window when needed and runs it modally: IDOK or IDCANCEL.
    int32_t DoModal();
    // Shows a created modeless dialog and brings it to the front.
    void ShowModeless();

    // OK and Esc come here: OnOK reads the controls and ends with OK when they hold good values.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    virtual void OnOK();
    virtual void OnCancel() { QDialog::reject(); }
    void keyPressEvent(QKeyEvent* event) override;
};

// One page of a property sheet: built from its layout when it is first shown, so a page never shown
// has no controls and writes nothing.
class PropertyPage : public QWidget, public ResourceHost {
    Q_OBJECT
public:
    explicit PropertyPage(uint32_t layoutId, QWidget* parent = nullptr);
    // The layout's caption, the page's tab.
    QString Title() const;
    bool Create() { return IsCreated() || CreateOn(*this); }
    // After the sheet's OK, for created pages, once every page's values were read.
    virtual void OnOK() {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Pages in tabs with OK, Cancel and help. OK reads every created page and ends only when all hold
// good values.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr);
    // The sheet owns the page from now on.
    void AddPage(PropertyPage* page);
    // Shows the page and builds it when it is shown for the first time.
    void SetActivePage(int index);
    PropertyPage* ActivePage() const;
    int32_t DoModal();

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTabWidget* tabs_;
    std::vector<PropertyPage*> pages_;
};

} // namespace tw
