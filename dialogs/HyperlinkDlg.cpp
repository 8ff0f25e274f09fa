/*
 * Edits a list of links, each with a location and a description, in a list box whose last row
 * stands for a link still to be typed. SetLinks must run before the dialog opens, since
 * OnInitDialog builds the rows from links_; a row and its link share one index. Typed text reaches
 * links_ through StoreCurrentLink, which runs when an edit loses the focus, when the relative box
 * is clicked and from OnAdd and OnOK. Links and ApplyToTopic hand the result back. Handlers that
 * change the current row block the list's signals and call OnSelChangeLinks themselves once rows
 * and links agree.
 */
#include "dialogs/HyperlinkDlg.h"

#include "dialogs/EmailAddressDlg.h"
#include "model/TopicBase.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr uint32_t kHyperlinkDialog = 142;
constexpr uint32_t kLocationEdit = 1002;
constexpr uint32_t kDescriptionEdit = 1101;
constexpr uint32_t kFileButton = 1102;
constexpr uint32_t kInternetButton = 1103;
constexpr uint32_t kEmailButton = 1021;
constexpr uint32_t kRelativeBox = 1108;
constexpr uint32_t kLinkList = 1022;
constexpr uint32_t kUpButton = 1062;
constexpr uint32_t kDownButton = 1063;
constexpr uint32_t kAddButton = 1064;
constexpr uint32_t kDeleteButton = 1174;
constexpr uint32_t kHelpTopic = 62065;
constexpr uint32_t kNewLinkText = 61632;
constexpr uint32_t kMapFileFilter = 61601;
constexpr int kMaxDescriptionCharacters = 40;

// The last characters of a text that fit a description.
QString DescriptionTail(const QString& text)
{
    QString tail = text.right(kMaxDescriptionCharacters);
    while (tail.size() > 0 && tw::ToAnsi(tail).size() > size_t(kMaxDescriptionCharacters))
        tail.remove(0, 1);
    return tail;
}

// One picker serves all dialogs of the program. Until one is installed it is empty, and the
// Internet button stays disabled.
CHyperlinkDlg::InternetAddressPicker& InstalledPicker()
{
    static CHyperlinkDlg::InternetAddressPicker picker;
    return picker;
}

// A relative path is refused even if it exists, as it would be looked up from the program's
// working folder and not the document's.
bool NamesSomething(const QString& path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo::exists(path);
}

} // namespace

CHyperlinkDlg::CHyperlinkDlg(QWidget* parent) : ResourceDialog(kHyperlinkDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

CHyperlinkDlg::~CHyperlinkDlg()
{
    // The edits lose the focus as they go, when there is nothing left to store into.
    for (QLineEdit* edit : {location_, description_})
        if (edit)
            edit->removeEventFilter(this);
}

void CHyperlinkDlg::SetInternetAddressPicker(InternetAddressPicker picker)
{
    InstalledPicker() = std::move(picker);
}

QString CHyperlinkDlg::FolderOf(const QString& documentPath)
{
    return documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath();
}

// Links past kMaxLinks cannot be edited here; they wait in beyond_, and Links appends them again
// so that they are not lost.
void CHyperlinkDlg::SetLinks(const std::vector<HyperlinkEntry>& links)
{
    links_ = {};
    linkCount_ = int32_t(std::min<size_t>(links.size(), kMaxLinks));
    std::copy_n(links.begin(), linkCount_, links_.begin());
    beyond_.assign(links.begin() + linkCount_, links.end());
}

std::vector<HyperlinkEntry> CHyperlinkDlg::Links() const
{
    std::vector<HyperlinkEntry> links(links_.begin(), links_.begin() + linkCount_);
    links.insert(links.end(), beyond_.begin(), beyond_.end());
    return links;
}

// Returns 1 when the topic's links changed and 0 when they were already the same, in which case no
// undo step arises.
int32_t CHyperlinkDlg::ApplyToTopic(CTopicBase& topic) const
{
    const std::vector<HyperlinkEntry> links = Links();
    if (links == topic.links)
        return 0;
    // The record takes the topic's old links, so it must be filled before SetHyperlinks replaces
    // them. A topic without a sheet changes without an undo step.
    if (CMapSheet* sheet = topic.sheet) {
        auto* step = new CUndoStep;
        sheet->RecordSelection(step, 0, nullptr, nullptr);
        auto* record = new HyperlinksRecord;
        record->topicIndex = topic.GetListIndex();
        record->links = topic.links;
        step->Append(record);
        sheet->PushUndoStep(step);
    }
    topic.SetHyperlinks(links.data(), int32_t(links.size()));
    return 1;
}

bool CHyperlinkDlg::IsRelativeLocation(const QString& location)
{
    // A colon rules out drive letters and addresses with a scheme. "docs/plan.txt" passes, while a
    // name with "www" anywhere in it does not.
    return !location.isEmpty() && !location.contains(QLatin1Char(':')) && !location.contains(QLatin1String("http://")) &&
           !location.contains(QLatin1String("www")) && !location.startsWith(QLatin1Char('/'));
}

QString CHyperlinkDlg::AbsoluteForm(const QString& folder, const QString& location)
{
    if (folder.isEmpty() || location.isEmpty())
        return location;
    // Links written on Windows separate their folders by backslashes.
    QString path = location;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Resolves the dots as well: folder "/maps/a" and location "..\b\x.txt" give "/maps/b/x.txt".
    return QDir::cleanPath(folder + QLatin1Char('/') + path);
}

// From folder "/maps/a", "/maps/a/x" becomes "./x" and "/maps/b/x" becomes "../b/x". A path that
// cannot be made relative comes back unchanged, which OnRelativePath takes as the sign to untick
// the box.
QString CHyperlinkDlg::RelativeForm(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(path))
        return path;
    const QString relative = QDir(folder).relativeFilePath(path);
    // Qt returns the path still absolute when no relative one exists, as between two Windows
    // drives.
    if (QDir::isAbsolutePath(relative))
        return path;
    return relative.startsWith(QLatin1String("../")) ? relative : QStringLiteral("./") + relative;
}

bool CHyperlinkDlg::OnInitDialog()
{
    location_ = ControlAs<QLineEdit>(kLocationEdit);
    description_ = ControlAs<QLineEdit>(kDescriptionEdit);
    list_ = ControlAs<QListWidget>(kLinkList);
    relative_ = ControlAs<QCheckBox>(kRelativeBox);
    if (!location_ || !description_ || !list_ || !relative_)
        return false;
    description_->setMaxLength(kMaxDescriptionCharacters);
    location_->installEventFilter(this);
    description_->installEventFilter(this);
    OnClicked(kAddButton, [this] { OnAdd(); });
    OnClicked(kDeleteButton, [this] { OnDelete(); });
    OnClicked(kUpButton, [this] { OnMoveUp(); });
    OnClicked(kDownButton, [this] { OnMoveDown(); });
    OnClicked(kRelativeBox, [this] { OnRelativePath(); });
    OnClicked(kFileButton, [this] { OnBrowseFile(); });
    OnClicked(kEmailButton, [this] { OnBrowseEmail(); });
    OnClicked(kInternetButton, [this] { OnBrowseInternet(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelChangeLinks(); });

    EnableControl(kAddButton, linkCount_ < kMaxLinks);
    {
        // The row changes caused by filling the list would each run OnSelChangeLinks; it is called
        // once below, when all rows are in place.
        const QSignalBlocker quiet(list_);
        for (int i = 0; i < linkCount_; ++i)
            list_->addItem(RowText(links_[size_t(i)]));
        list_->addItem(tw::LoadResourceString(kNewLinkText).value_or(QString()));
        list_->setCurrentRow(list_->count() - 1);
    }
    // Without a document folder there is nothing for a location to be relative to.
    relative_->setEnabled(!documentFolder.isEmpty());
    OnSelChangeLinks();
    return true;
}

bool CHyperlinkDlg::IsNewLinkRow(int row) const
{
    return row == list_->count() - 1;
}

QString CHyperlinkDlg::RowText(const HyperlinkEntry& link) const
{
    return tw::FromAnsi(link.Description().empty() ? link.Location() : link.Description());
}

void CHyperlinkDlg::ShowLink(const HyperlinkEntry& link)
{
    location_->setText(tw::FromAnsi(link.Location()));
    description_->setText(tw::FromAnsi(link.Description()));
}

void CHyperlinkDlg::EnableControl(uint32_t id, bool enable)
{
    if (QWidget* control = Control(id))
        control->setEnabled(enable);
}

void CHyperlinkDlg::OnSelChangeLinks()
{
    const int rows = list_->count();
    const int row = list_->currentRow();
    // Two rows mean a single link and the new-link row, so there is nothing to reorder.
    if (rows <= 2) {
        EnableControl(kUpButton, false);
        EnableControl(kDownButton, false);
    }
    if (row < 0)
        return;
    if (rows > 2) {
        EnableControl(kUpButton, row > 0 && !IsNewLinkRow(row));
        // The last link sits at rows - 2 and cannot move below the new-link row: with 3 links
        // there are 4 rows, and rows 0 and 1 may move down.
        EnableControl(kDownButton, row < rows - 2);
    }
    if (IsNewLinkRow(row)) {
        EnableControl(kDeleteButton, false);
        location_->clear();
        description_->clear();
        location_->setFocus();
        const bool room = linkCount_ < kMaxLinks;
        for (uint32_t id : {kAddButton, kLocationEdit, kDescriptionEdit, kFileButton, kInternetButton, kEmailButton})
            EnableControl(id, room);
        // Overrides the loop's setting for this one button, which also needs an installed picker.
        EnableControl(kInternetButton, room && InstalledPicker());
        return;
    }
    EnableControl(kAddButton, false);
    for (uint32_t id : {kDeleteButton, kLocationEdit, kDescriptionEdit, kFileButton, kInternetButton, kEmailButton})
        EnableControl(id, true);
    EnableControl(kInternetButton, bool(InstalledPicker()));
    const HyperlinkEntry& link = links_[size_t(row)];
    ShowLink(link);
    const QString location = tw::FromAnsi(link.Location());
    // The box is ticked just when the location is relative and names an existing file or folder.
    // The first test also keeps absolute paths and addresses from being joined to the folder.
    relative_->setChecked(IsRelativeLocation(location) &&
                          NamesSomething(AbsoluteForm(documentFolder, location)));
}

// Writes the edits into the current row's link and returns whether it did. On the new-link row it
// fills the free place at index linkCount_, but leaves the count and the extra row to OnAdd.
bool CHyperlinkDlg::StoreCurrentLink()
{
    const int row = list_->currentRow();
    // With kMaxLinks links the new-link row has no place behind it, and its index would lie past
    // the end of links_.
    if (row < 0 || (IsNewLinkRow(row) && linkCount_ >= kMaxLinks))
        return false;
    const QString location = location_->text();
    if (location.isEmpty()) {
        // Emptying the location of an existing link deletes that link.
        if (!IsNewLinkRow(row))
            OnDelete();
        return false;
    }
    HyperlinkEntry& link = links_[size_t(row)];
    link = {};
    link.SetLocation(tw::ToAnsi(location));
    QString description = description_->text();
    if (description.isEmpty()) {
        description = DescriptionTail(location);
        description_->setText(description);
    }
    link.SetDescription(tw::ToAnsi(description));
    list_->item(row)->setText(tw::FromAnsi(link.Description()));
    // Shows the entry's own texts again, so the edits match what it holds.
    ShowLink(link);
    return true;
}

void CHyperlinkDlg::OnAdd()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    // Taking the focus from an edit of a link stores it, as leaving the edit does.
    if (!IsNewLinkRow(row))
        OnEditKillFocus();
    location_->setFocus();
    if (IsNewLinkRow(list_->currentRow())) {
        if (!StoreCurrentLink()) {
            // Clears the free place, so nothing half-filled stays behind the last link.
            if (linkCount_ < kMaxLinks)
                links_[size_t(linkCount_)] = {};
            return;
        }
        // The row just stored becomes an ordinary link and a fresh new-link row follows it; the
        // count rises with it to keep the two in step.
        list_->addItem(tw::LoadResourceString(kNewLinkText).value_or(QString()));
        ++linkCount_;
    }
    {
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(list_->count() - 1);
    }
    location_->clear();
    description_->clear();
    OnSelChangeLinks();
}

void CHyperlinkDlg::OnOK()
{
    // A link typed into the new-link row is kept.
    OnAdd();
    QDialog::accept();
}

void CHyperlinkDlg::OnEditKillFocus()
{
    const int row = list_->currentRow();
    // Storing can delete an emptied link, which moves the focus and brings another FocusOut here;
    // storing_ stops that second pass. Text on the new-link row waits for OnAdd.
    if (storing_ || row < 0 || IsNewLinkRow(row))
        return;
    storing_ = true;
    StoreCurrentLink();
    storing_ = false;
}

void CHyperlinkDlg::OnDelete()
{
    const int row = list_->currentRow();
    if (row < 0 || IsNewLinkRow(row))
        return;
    // Moves the later links down by one and clears the last place, which would otherwise hold a
    // copy.
    std::move(links_.begin() + row + 1, links_.end(), links_.begin() + row);
    links_.back() = {};
    {
        // Taking the row out changes the current row while linkCount_ is still the old one, so the
        // signal must wait.
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(row);
        // The link that moves up becomes current. After deleting the last of two links, row 1 is
        // the new-link row.
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    linkCount_ = list_->count() - 1;
    OnSelChangeLinks();
}

void CHyperlinkDlg::MoveLink(int from, int to)
{
    std::swap(links_[size_t(from)], links_[size_t(to)]);
    list_->item(from)->setText(RowText(links_[size_t(from)]));
    list_->item(to)->setText(RowText(links_[size_t(to)]));
    ShowLink(links_[size_t(to)]);
    {
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(to);
    }
    OnSelChangeLinks();
}

void CHyperlinkDlg::OnMoveUp()
{
    const int row = list_->currentRow();
    if (row > 0 && !IsNewLinkRow(row))
        MoveLink(row, row - 1);
}

void CHyperlinkDlg::OnMoveDown()
{
    const int row = list_->currentRow();
    // The last link stays where it is, since the row below it is the new-link row.
    if (row >= 0 && row < linkCount_ - 1)
        MoveLink(row, row + 1);
}

void CHyperlinkDlg::OnRelativePath()
{
    if (!relative_->isEnabled())
        return;
    const QString before = location_->text();
    if (relative_->isChecked()) {
        if (NamesSomething(before)) {
            const QString relative = RelativeForm(documentFolder, before);
            if (relative == before)
                relative_->setChecked(false);
            // When the path could not be made relative this sets the same text again, now with the
            // box unticked.
            location_->setText(relative);
        } else if (!IsNewLinkRow(list_->currentRow())) {
            relative_->setChecked(false);
        }
    } else {
        const QString absolute = AbsoluteForm(documentFolder, before);
        // A web address or an absolute path joined to the folder normally names nothing, and then
        // the text stays as it was.
        location_->setText(before.isEmpty() || !NamesSomething(absolute) ? before : absolute);
    }
    // Stores the changed text of an existing link at once, since setting it from code makes no
    // edit lose the focus.
    OnEditKillFocus();
}

void CHyperlinkDlg::OnBrowseFile()
{
    tw::FileChoice choice;
    choice.filter = tw::LoadResourceString(kMapFileFilter).value_or(QString());
    const QString location = location_->text();
    if (!location.isEmpty()) {
        const QString start = QDir::isAbsolutePath(location) ? location : AbsoluteForm(documentFolder, location);
        // The chooser starts at the current location just when that exists; otherwise it gets no
        // file name.
        if (NamesSomething(start))
            choice.fileName = start;
    }
    const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice);
    if (!chosen)
        return;
    // Passing the choice through an entry makes the edits show the texts as an entry holds them.
    const HyperlinkEntry cut = [&] {
        HyperlinkEntry entry;
        entry.SetLocation(tw::ToAnsi(*chosen));
        entry.SetDescription(tw::ToAnsi(QFileInfo(*chosen).fileName()));
        return entry;
    }();
    ShowLink(cut);
    // A chosen file is made relative where possible; OnRelativePath unticks the box again if it
    // cannot be.
    relative_->setChecked(true);
    OnRelativePath();
    if (!description_->text().isEmpty())
        description_->setFocus();
}

// Fills the edits without storing. The focus then goes to the description, so that leaving it
// stores an existing link.
void CHyperlinkDlg::TakeLocation(const QString& location, const QString& description)
{
    HyperlinkEntry cut;
    cut.SetLocation(tw::ToAnsi(location));
    cut.SetDescription(tw::ToAnsi(description));
    ShowLink(cut);
    relative_->setChecked(false);
    if (!description_->text().isEmpty())
        description_->setFocus();
}

void CHyperlinkDlg::OnBrowseInternet()
{
    if (!InstalledPicker())
        return;
    if (const std::optional<QString> address = InstalledPicker()(this, location_->text()))
        TakeLocation(*address, *address);
}

void CHyperlinkDlg::OnBrowseEmail()
{
    CEmailAddressDlg dialog(this);
    const QString location = location_->text();
    if (location.contains(QLatin1Char('@')))
        dialog.SetAddresses(location);
    if (dialog.DoModal() != tw::IDOK)
        return;
    const QString addresses = dialog.GetAddresses();
    const qsizetype separator = addresses.indexOf(QLatin1Char(';'));
    // The first address serves as the description: "a;b" gives "a". Without a semicolon, or with
    // one in front, the whole text is used.
    TakeLocation(addresses, separator > 0 ? addresses.left(separator) : addresses);
}

// Losing the focus is noted but passed on, so the edit still handles it itself. Enter in the
// location is eaten and cannot reach the dialog's default button; in the description it goes on as
// usual.
bool CHyperlinkDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == location_ || watched == description_) {
        if (event->type() == QEvent::FocusOut) {
            OnEditKillFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Without a row Enter does nothing; in the location it leads on to the description.
                if (list_->currentRow() < 0)
                    return true;
                if (watched == location_) {
                    description_->setFocus();
                    return true;
                }
            }
        }
    }
    return ResourceDialog::eventFilter(watched, event);
}
