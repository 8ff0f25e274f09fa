/*
 * Runs the options box of a presentation export as a two-way copy between public members and
 * controls. OnInitDialog writes the members out with UpdateData(false), and DoDataExchange pairs
 * the check boxes and the path edit with their members. Both click handlers first read the
 * controls back with UpdateData(true), so they act on what the user currently sees. The path edit
 * is display only: OnBrowseTemplate supplies its text, and the event filter passes its focus to
 * the browse button.
 */
#include "dialogs/SendToPowerPointDlg.h"

#include "platform/ResourceStrings.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>

namespace {

constexpr uint32_t kSendToPowerPointDialog = 30735;
constexpr uint32_t kTemplateEdit = 1033;
constexpr uint32_t kBrowseButton = 1329;
constexpr uint32_t kUseTemplateCheck = 1031;
constexpr uint32_t kIncludeNotesCheck = 1008;
constexpr uint32_t kAutoNumberingCheck = 1011;
constexpr uint32_t kIncludePicturesCheck = 1009;
constexpr uint32_t kIncludeLinksCheck = 1010;
constexpr uint32_t kRunWhenDoneCheck = 1030;
constexpr uint32_t kTemplateFilterString = 62184;

} // namespace

CSendToPowerPointDlg::CSendToPowerPointDlg(QWidget* parent) : ResourceDialog(kSendToPowerPointDialog, parent) {}

bool CSendToPowerPointDlg::OnInitDialog()
{
    if (!UpdateData(false))
        return false;
    if (auto* edit = ControlAs<QLineEdit>(kTemplateEdit)) {
        edit->setReadOnly(true);
        edit->installEventFilter(this);
    }
    // The layout table has no disabled style: the box is disabled here, as it is created.
    if (QWidget* numbering = Control(kAutoNumberingCheck))
        numbering->setEnabled(false);
    KeepPathOutOfTabOrder();
    OnClicked(kUseTemplateCheck, [this] { OnUseTemplate(); });
    OnClicked(kBrowseButton, [this] { OnBrowseTemplate(); });
    return true;
}

void CSendToPowerPointDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kUseTemplateCheck, useTemplate);
    dx.Check(kIncludeNotesCheck, includeNotes);
    dx.Check(kAutoNumberingCheck, autoNumbering);
    dx.Check(kIncludePicturesCheck, includePictures);
    dx.Check(kIncludeLinksCheck, includeLinks);
    dx.Check(kRunWhenDoneCheck, runWhenDone);
    dx.Text(kTemplateEdit, templatePath);
}

bool CSendToPowerPointDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == Control(kTemplateEdit))
        OnTemplateEditFocus();
    return ResourceDialog::eventFilter(watched, event);
}

void CSendToPowerPointDlg::OnTemplateEditFocus()
{
    if (QWidget* browse = Control(kBrowseButton))
        browse->setFocus();
}

// ClickFocus takes the edit out of the Tab chain but still lets a mouse click focus it;
// eventFilter catches that case.
void CSendToPowerPointDlg::KeepPathOutOfTabOrder()
{
    if (QWidget* edit = Control(kTemplateEdit))
        edit->setFocusPolicy(Qt::ClickFocus);
}

void CSendToPowerPointDlg::OnUseTemplate()
{
    // The click has changed the box but not yet useTemplate, so the controls are read before the
    // member decides the enabled state.
    UpdateData(true);
    for (uint32_t id : {kTemplateEdit, kBrowseButton})
        if (QWidget* control = Control(id))
            control->setEnabled(useTemplate != 0);
    KeepPathOutOfTabOrder();
}

void CSendToPowerPointDlg::OnBrowseTemplate()
{
    // Reading first matters because UpdateData(false) below rewrites the controls: a box ticked
    // since the dialog opened would otherwise fall back to its old member value.
    UpdateData(true);
    tw::FileChoice choice;
    choice.open = true;
    choice.defaultExtension = QStringLiteral("potx");
    choice.fileName = templatePath;
    choice.filter = tw::LoadResourceString(kTemplateFilterString).value_or(QString());
    if (const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice)) {
        templatePath = *chosen;
        UpdateData(false);
    }
}
