/*
 * Builds dialogs and property pages from resource layouts and moves data between their controls
 * and program variables. ResourceHost::CreateOn makes the controls, connects the help button and
 * calls OnInitDialog. UpdateData runs DoDataExchange with a DataExchange that either loads or
 * saves, and the first bad field stops the rest of the pass. PropertySheet builds pages as they
 * are shown and saves the built ones together on OK. The help file path is shared by the whole
 * process.
 */
#include "platform/ResourceDialog.h"

#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tw {

namespace {

QString& HelpFile()
{
    static QString path;
    return path;
}

// The help button shows the help picture and no text.
void DressHelpButton(QWidget* control)
{
    auto* button = qobject_cast<QPushButton*>(control);
    const ResourceModule* module = ResourcesInUse();
    const QImage picture = module ? module->Image(TwImageBitmap, kHelpBitmap) : QImage();
    // Without a picture the button keeps its text.
    if (!button || picture.isNull())
        return;
    // The picture fits the button the layout gives it.
    const int side = std::min({picture.width(), button->width() - 4, button->height() - 4});
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    // A 32-pixel picture on a button of 50 by 23 gets min(32, 46, 19) = 19. The button must
    // already have its final size when this runs.
    button->setIconSize(QSize(side, side));
    button->setText(QString());
    // Push buttons in a QDialog are auto-default, so without this Enter could open the help.
    button->setAutoDefault(false);
}

bool IsHelpKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier;
}

} // namespace

void SetControlState(QWidget* control, int32_t state)
{
    if (!control)
        return;
    // A mixed field has no single value to show, so its control is emptied; other states leave the
    // contents alone.
    if (state == FIELD_MIXED) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // An editable combo box holds text besides its chosen item, so that text is cleared
            // separately.
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(QString());
        } else if (auto* list = qobject_cast<QListWidget*>(control))
            list->clearSelection();
    }
    control->setEnabled(IsFieldLoaded(state));
}

int32_t DialogMessageBox(QWidget* owner, const QString& text, uint32_t style)
{
    // When the product name is missing from the resources, the title is empty.
    return Modal().MessageBox(owner, text, LoadResourceString(kProductNameString).value_or(QString()), style);
}

void ShowIcon(QWidget* control, uint32_t iconId)
{
    auto* label = qobject_cast<QLabel*>(control);
    const ResourceModule* module = ResourcesInUse();
    // The image is requested in the label's size, so the label must be laid out before this is
    // called.
    if (label && module)
        label->setPixmap(QPixmap::fromImage(module->Image(TwImageIcon, iconId, label->size())));
}

void SetHelpFile(const QString& path)
{
    HelpFile() = path;
}

// The pages lie in a folder beside the help file, named like it without its last extension:
// "/opt/app/guide.chm" and "05_10.htm" give "/opt/app/guide/05_10.htm".
QString HelpPagePath(const QString& topic)
{
    const QFileInfo file(HelpFile());
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('/') + topic;
}

bool OpenHelpTopic(QWidget* owner, uint32_t topicString)
{
    const QString topic = LoadResourceString(topicString).value_or(QString());
    // A topic may name a place in its page ("05_10.htm#Layout"): the page is the file, the place its anchor.
    const qsizetype anchorAt = topic.indexOf(QLatin1Char('#'));
    // In "05_10.htm#Layout" the sign is at 9, so left(9) is the page and mid(10) below is the
    // anchor. Without a sign anchorAt is -1, and left(-1) returns the whole topic.
    const QString page = HelpPagePath(topic.left(anchorAt));
    if (HelpFile().isEmpty() || topic.isEmpty() || !QFileInfo(page).isFile()) {
        DialogMessageBox(owner, QStringLiteral("The help page \"%1\" is not part of this installation.").arg(page),
                         MB_ICONWARNING);
        return false;
    }
    // The anchor is set apart from the path because fromLocalFile would take a '#' as part of the
    // file name.
    QUrl url = QUrl::fromLocalFile(page);
    if (anchorAt >= 0)
        url.setFragment(topic.mid(anchorAt + 1));
    return OpenWithDesktop(url);
}

QWidget* DataExchange::Control(uint32_t id) const
{
    return DialogControl(&host_, id);
}

// Once failed_ is set, the transfer methods return at once, so the user sees one message and the
// focus stays on the first bad field. Values saved earlier in the pass keep their new contents.
void DataExchange::Fail(QWidget* control, const QString& message)
{
    failed_ = true;
    DialogMessageBox(&host_, message, MB_ICONWARNING);
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void DataExchange::Text(uint32_t id, QString& value)
{
    QWidget* control = Control(id);
    if (failed_ || !control)
        return;
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* lines = qobject_cast<QPlainTextEdit*>(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    // Any other kind of control leaves the value as it was. A label is filled when loading but not
    // read back, and a combo box without an edit field is read here but not set.
    if (saving_)
        value = edit ? edit->text() : lines ? lines->toPlainText() : combo ? combo->currentText() : value;
    else if (edit)
        edit->setText(value);
    else if (lines)
        lines->setPlainText(value);
    else if (combo && combo->isEditable())
        combo->setEditText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
}

// Any value but zero checks the box; saving gives exactly 0 or 1.
void DataExchange::Check(uint32_t id, int32_t& value)
{
    auto* box = qobject_cast<QAbstractButton*>(Control(id));
    if (failed_ || !box)
        return;
    if (saving_)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

// The value is the position of the checked button in ids, or -1 when none is checked.
void DataExchange::Radio(std::initializer_list<uint32_t> ids, int32_t& value)
{
    if (failed_)
        return;
    int32_t index = 0;
    if (saving_)
        value = -1;
    for (uint32_t id : ids) {
        if (auto* radio = qobject_cast<QAbstractButton*>(Control(id))) {
            if (saving_ && radio->isChecked())
                value = index;
            else if (!saving_ && index == value)
                radio->setChecked(true);
        }
        // Counted even when a control is missing, so the numbers stay tied to the list: without
        // the second button, the third is still 2.
        ++index;
    }
}

void DataExchange::ComboIndex(uint32_t id, int32_t& value)
{
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (failed_ || !combo)
        return;
    if (saving_)
        value = combo->currentIndex();
    else
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

// The limits are inclusive and apply only when saving; loading shows the value whatever it is.
// With limits 1 and 99, "100" fails and leaves the variable unchanged.
void DataExchange::Int(uint32_t id, int32_t& value, int32_t lower, int32_t upper)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(id));
    if (failed_ || !edit)
        return;
    if (!saving_) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    // Blanks around the number are accepted; empty text, a fraction or a number too large for an
    // int clears ok.
    const int32_t typed = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        Fail(edit, QStringLiteral("Enter a whole number."));
    } else if (typed < lower || typed > upper) {
        Fail(edit, QStringLiteral("Enter a whole number between %1 and %2.").arg(lower).arg(upper));
    } else {
        value = typed;
    }
}

QWidget* ResourceHost::Control(uint32_t id) const
{
    return widget_ ? DialogControl(widget_, id) : nullptr;
}

bool ResourceHost::UpdateData(bool save)
{
    // There are no controls to exchange with until CreateOn has set the widget.
    if (!widget_)
        return false;
    DataExchange exchange(*widget_, save);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void ResourceHost::OnHelp()
{
    // A topic of zero means that there is no help to open.
    if (helpTopic_)
        OpenHelpTopic(widget_, helpTopic_);
}

// Works only once the controls exist; before that, or for a control that is no button, nothing is
// connected. The widget is the context of the connection, so the handler is not called after the
// widget is destroyed. A second call for the same id adds a handler and does not replace the
// first.
void ResourceHost::OnClicked(uint32_t id, std::function<void()> handler)
{
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id)))
        QObject::connect(button, &QAbstractButton::clicked, widget_, [handler = std::move(handler)] { handler(); });
}

bool ResourceHost::CreateOn(QWidget& widget)
{
    const ResourceModule* module = nullptr;
    const TwDialog* layout = DialogLayout(layoutId_, &module);
    if (!layout)
        return false;
    // Set first because Control and OnClicked search below this widget. OnInitDialog comes last,
    // so it finds every control in place.
    widget_ = &widget;
    BuildControls(widget, *module, *layout);
    created_ = true;
    // A page may use the help button's id for a check box of its own.
    if (QWidget* help = Control(kHelpButton); help && !qobject_cast<QCheckBox*>(help)) {
        DressHelpButton(help);
        OnClicked(kHelpButton, [this] { OnHelp(); });
    }
    return OnInitDialog();
}

ResourceDialog::ResourceDialog(uint32_t layoutId, QWidget* parent) : QDialog(parent), ResourceHost(layoutId)
{}

bool ResourceDialog::Create()
{
    // A second call must not build the controls again or connect the buttons twice; DoModal relies
    // on this when the caller has already called Create.
    if (IsCreated())
        return true;
    const TwDialog* layout = DialogLayout(LayoutId());
    if (!layout)
        return false;
    if (layout->caption)
        setWindowTitle(QString::fromUtf8(layout->caption));
    if (!CreateOn(*this))
        return false;
    // Connected after OnInitDialog, so a handler added there for the same button runs before
    // these.
    OnClicked(IDOK, [this] { OnOK(); });
    OnClicked(IDCANCEL, [this] { OnCancel(); });
    return true;
}

int32_t ResourceDialog::DoModal()
{
    // A dialog that cannot be built looks to the caller like one the user cancelled.
    if (!Create())
        return IDCANCEL;
    setModal(true);
    return Modal().RunDialog(*this);
}

// Does not build the controls, so Create must have been called. A window that is already visible
// is brought to the front.
void ResourceDialog::ShowModeless()
{
    setModal(false);
    show();
    raise();
    activateWindow();
}

void ResourceDialog::OnOK()
{
    // A field that fails keeps the dialog open.
    if (UpdateData(true))
        QDialog::accept();
}

void ResourceDialog::keyPressEvent(QKeyEvent* event)
{
    if (IsHelpKey(event))
        OnHelp();
    else
        QDialog::keyPressEvent(event);
}

PropertyPage::PropertyPage(uint32_t layoutId, QWidget* parent) : QWidget(parent), ResourceHost(layoutId)
{}

// Read from the layout and not from the window, so AddPage can label the tab before the page is
// built.
QString PropertyPage::Title() const
{
    const TwDialog* layout = DialogLayout(LayoutId());
    return layout && layout->caption ? QString::fromUtf8(layout->caption) : QString();
}

void PropertyPage::keyPressEvent(QKeyEvent* event)
{
    if (IsHelpKey(event))
        OnHelp();
    else
        QWidget::keyPressEvent(event);
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent) : QDialog(parent), tabs_(new QTabWidget(this))
{
    setWindowTitle(caption);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (PropertyPage* page = ActivePage())
            page->OnHelp();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { SetActivePage(index); });
}

void PropertySheet::AddPage(PropertyPage* page)
{
    // Stored before addTab, since adding the first tab makes it current and the signal leads to
    // SetActivePage, which looks the page up here.
    pages_.push_back(page);
    tabs_->addTab(page, page->Title());
    // A page that is not built yet has no controls to give it a size, so the size comes from its
    // layout.
    if (const TwDialog* layout = DialogLayout(page->LayoutId()))
        page->setMinimumSize(LayoutPixelSize(*layout));
    if (pages_.size() == 1)
        page->Create();
}

void PropertySheet::SetActivePage(int index)
{
    if (index < 0 || size_t(index) >= pages_.size())
        return;
    // Built before it is shown. Setting the index that is already current sends no further signal,
    // so the call from currentChanged does not repeat itself.
    pages_[size_t(index)]->Create();
    tabs_->setCurrentIndex(index);
}

PropertyPage* PropertySheet::ActivePage() const
{
    // Tabs and pages_ share one order, so the index serves both; with no tabs it is -1.
    const int index = tabs_->currentIndex();
    return index >= 0 && size_t(index) < pages_.size() ? pages_[size_t(index)] : nullptr;
}

int32_t PropertySheet::DoModal()
{
    setModal(true);
    return Modal().RunDialog(*this);
}

void PropertySheet::accept()
{
    // All built pages are saved and checked before the first OnOK runs, so no page acts on its
    // data while another still has a bad field. Pages the user never opened have no controls and
    // are skipped.
    for (PropertyPage* page : pages_)
        if (page->IsCreated() && !page->UpdateData(true)) {
            // Brings the page with the rejected field to the front and leaves the sheet open.
            tabs_->setCurrentWidget(page);
            return;
        }
    for (PropertyPage* page : pages_)
        if (page->IsCreated())
            page->OnOK();
    QDialog::accept();
}

void PropertySheet::keyPressEvent(QKeyEvent* event)
{
    if (IsHelpKey(event)) {
        if (PropertyPage* page = ActivePage())
            page->OnHelp();
    } else {
        QDialog::keyPressEvent(event);
    }
}

} // namespace tw
