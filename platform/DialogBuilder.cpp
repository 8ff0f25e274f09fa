/*
 * Turns a dialog layout into Qt widgets owned by a host widget and finds them again by control id.
 * Controls are made in layout order, and that order decides which radio buttons share a group,
 * which edit an up-down joins and which control a label's mnemonic leads to. The host takes its
 * font and size first, because dialog units, inherited fonts and text fitting depend on them. The
 * id stays on the widget as a dynamic property, which DialogControl searches for and
 * ReplaceControl hands on.
 */
#include "platform/DialogBuilder.h"

#include "platform/ResourceModule.h"
#include "platform/UpDownControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace tw {

namespace {

// A widget that never received this property yields an invalid QVariant, so DialogControl passes
// over it even when asked for id 0.
constexpr const char* kControlIdProperty = "twControlId";

QWidget* CreateStatic(const QString& text, uint32_t style, QWidget* host)
{
    // The separator is a bare QFrame, not a QLabel, so FitText and the mnemonic pass in
    // BuildControls leave it alone; its text is dropped.
    if (style & TwStyleSeparator) {
        auto* line = new QFrame(host);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    auto* label = new QLabel(text, host);
    label->setAlignment((style & TwStyleRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QWidget* CreateEdit(const QString& text, uint32_t style, QWidget* host)
{
    // A multi-line edit ignores the right-aligned and digits-only styles, and as it is no
    // QLineEdit, an up-down cannot attach to it.
    if (style & TwStyleMultiLine) {
        auto* edit = new QPlainTextEdit(text, host);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(false);
        return edit;
    }
    auto* edit = new QLineEdit(text, host);
    if (style & TwStyleRightAligned)
        edit->setAlignment(Qt::AlignRight);
    if (style & TwStyleDigitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QWidget* CreateControl(const TwDialogControl& control, QWidget* host)
{
    const QString text = control.text ? QString::fromUtf8(control.text) : QString();
    switch (control.kind) {
    case TwControlStatic: return CreateStatic(text, control.style, host);
    case TwControlButton: return new QPushButton(text, host);
    case TwControlDefaultButton: {
        auto* button = new QPushButton(text, host);
        button->setDefault(true);
        return button;
    }
    case TwControlCheckBox: return new QCheckBox(text, host);
    case TwControlRadio: return new QRadioButton(text, host);
    case TwControlGroupBox: return new QGroupBox(text, host);
    case TwControlEdit: return CreateEdit(text, control.style, host);
    case TwControlComboBox: {
        auto* combo = new QComboBox(host);
        combo->setEditable(!(control.style & TwStyleDropDownList));
        return combo;
    }
    case TwControlListBox: return new QListWidget(host);
    case TwControlUpDown: return new UpDownControl(host);
    case TwControlListView: {
        auto* list = new QTreeWidget(host);
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        list->header()->setSectionsClickable(false);
        list->header()->setSectionResizeMode(QHeaderView::Fixed);
        return list;
    }
    case TwControlScrollBar: return new QScrollBar(Qt::Vertical, host);
    default: return new QWidget(host); // a custom control: its owner replaces or subclasses it
    }
}

// The arrows sit inside the right end of the edit that shows their number, which gives up that room.
void AttachToBuddy(UpDownControl& upDown, QLineEdit* buddy)
{
    if (!buddy)
        return;
    upDown.SetBuddy(buddy);
    // The old geometry is kept because both new ones derive from it. QRect::right() is the last
    // pixel inside, hence the + 1: an edit at x 10, 60 wide, ends at 69; with an up-down 16 wide
    // it shrinks to 10..53 and the arrows take 54..69.
    const QRect edit = buddy->geometry();
    const int width = std::min(upDown.width(), edit.width() / 2);
    buddy->setGeometry(edit.adjusted(0, 0, -width, 0));
    upDown.setGeometry(edit.right() - width + 1, edit.top(), width, edit.height());
}

// A box of several lines wraps its text. A one-line text wider than its box grows the box away from
// its aligned side, within the dialog, rather than being cut: the layout's units come from another
// font's metrics.
void FitText(QLabel& label, uint32_t style)
{
    // Reads the height and width set by BuildControls, so the label's geometry and the host's size
    // have to be in place before this call.
    label.setWordWrap(label.height() >= 2 * label.fontMetrics().height());
    if (label.wordWrap() || label.text().isEmpty())
        return;
    const int needed = label.fontMetrics().horizontalAdvance(QString(label.text()).remove(QLatin1Char('&'))) + 2;
    const int missing = needed - label.width();
    if (missing <= 0)
        return;
    QRect box = label.geometry();
    if (style & TwStyleRightAligned)
        box.setLeft(std::max(0, box.left() - missing));
    else
        box.setRight(std::min(label.parentWidget()->width() - 1, box.right() + missing));
    label.setGeometry(box);
}

bool TakesFocus(const QWidget* widget)
{
    return !qobject_cast<const QLabel*>(widget) && !qobject_cast<const QGroupBox*>(widget) &&
           widget->focusPolicy() != Qt::NoFocus;
}

// Dialog units: a quarter of the font's average character width, an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) : metrics_(font) {}
    // Multiplies before dividing so that the fraction is lost only at the end: with an average
    // width of 7, x = 50 gives 350 / 4 = 87, where 50 * (7 / 4) would give 50.
    QSize ToPixels(int x, int y) const { return QSize(x * metrics_.averageCharWidth() / 4, y * metrics_.height() / 8); }

private:
    QFontMetrics metrics_;
};

QFont LayoutFont(const TwDialog& layout, const QFont& fallback)
{
    return layout.fontFace ? QFont(QString::fromUtf8(layout.fontFace), layout.fontPoints) : fallback;
}

} // namespace

QSize LayoutPixelSize(const TwDialog& layout)
{
    return DialogUnits(LayoutFont(layout, QFont())).ToPixels(layout.width, layout.height);
}

void BuildControls(QWidget& host, const ResourceModule& module, const TwDialog& layout)
{
    host.setFont(LayoutFont(layout, host.font()));
    const DialogUnits units(host.font());
    auto toPixels = [&](int x, int y) { return units.ToPixels(x, y); };
    host.resize(toPixels(layout.width, layout.height));
    std::vector<QWidget*> built;
    QButtonGroup* radios = nullptr;
    for (uint32_t i = 0; i < layout.controlCount; ++i) {
        const TwDialogControl& control = layout.controls[i];
        QWidget* widget = CreateControl(control, &host);
        widget->setProperty(kControlIdProperty, control.id);
        const QSize origin = toPixels(control.x, control.y);
        QSize size = toPixels(control.width, control.height);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->addItems(module.DialogInitItems(layout.id, uint16_t(control.id)));
            // The layout's height includes the dropped list; the box itself is one line high.
            size.setHeight(std::min(size.height(), combo->sizeHint().height()));
        }
        widget->setGeometry(QRect(QPoint(origin.width(), origin.height()), size));
        if (qobject_cast<QGroupBox*>(widget))
            widget->lower(); // a frame around controls stays behind them
        // Sibling radio buttons exclude one another in Qt by default, so a QButtonGroup per run
        // keeps the runs independent. A control of another kind ends the run, even a label: radio,
        // radio, label, radio makes two groups.
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (!radios)
                radios = new QButtonGroup(&host);
            radios->addButton(radio);
        } else {
            radios = nullptr;
        }
        auto* upDown = qobject_cast<UpDownControl*>(widget);
        // The up-down joins the list at the end of this pass, so back() is still the control
        // before it.
        if (upDown && (control.style & TwStyleAutoBuddy) && !built.empty())
            AttachToBuddy(*upDown, qobject_cast<QLineEdit*>(built.back()));
        if (auto* label = qobject_cast<QLabel*>(widget))
            FitText(*label, control.style);
        if (control.style & TwStyleHidden)
            widget->hide();
        built.push_back(widget);
    }
    // A label's mnemonic moves to the next control that takes the focus, as the tab order goes.
    for (size_t i = 0; i < built.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(built[i]);
        if (!label || !label->text().contains(QLatin1Char('&')))
            continue;
        // Stops at the first match, hidden controls included; a label with no focusable control
        // after it stays without a buddy.
        for (size_t j = i + 1; j < built.size(); ++j)
            if (TakesFocus(built[j])) {
                label->setBuddy(built[j]);
                break;
            }
    }
}

std::unique_ptr<QDialog> BuildDialog(const ResourceModule& module, const TwDialog& layout, QWidget* parent)
{
    // With a parent the dialog also belongs to Qt's object tree, so the returned pointer has to
    // destroy or release it before the parent goes.
    auto dialog = std::make_unique<QDialog>(parent);
    if (layout.caption)
        dialog->setWindowTitle(QString::fromUtf8(layout.caption));
    BuildControls(*dialog, module, layout);
    return dialog;
}

const TwDialog* DialogLayout(uint32_t id, const ResourceModule** module)
{
    const ResourceModule* resources = ResourcesInUse();
    const TwDialog* layout = resources ? resources->Dialog(id) : nullptr;
    // Written even when no layout is found, and null when there are no resources in use.
    if (module)
        *module = resources;
    return layout;
}

std::unique_ptr<QDialog> BuildDialog(uint32_t id, QWidget* parent)
{
    const ResourceModule* module = nullptr;
    const TwDialog* layout = DialogLayout(id, &module);
    if (!layout)
        return nullptr;
    return BuildDialog(*module, *layout, parent);
}

QWidget* DialogControl(const QWidget* dialog, uint32_t id)
{
    // Inner widgets of a compound control are not direct children and so are not considered. If
    // two controls share an id, the first in the child list wins.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const QVariant value = child->property(kControlIdProperty); value.isValid() && value.toUInt() == id)
            return child;
    return nullptr;
}

// Takes ownership of the replacement on both paths. The old control's text, items and style are
// not copied, and pointers to it held elsewhere go stale.
QWidget* ReplaceControl(QWidget* dialog, uint32_t id, QWidget* replacement)
{
    QWidget* old = DialogControl(dialog, id);
    if (!old) {
        delete replacement;
        return nullptr;
    }
    // The parent comes first: setParent hides the widget, and stackUnder needs both widgets to be
    // siblings.
    replacement->setParent(dialog);
    replacement->setProperty(kControlIdProperty, id);
    replacement->setGeometry(old->geometry());
    // isHidden() reports an explicit hide, whereas isVisible() would be false for all controls
    // while the dialog is not yet shown.
    replacement->setVisible(!old->isHidden());
    replacement->stackUnder(old);
    QWidget::setTabOrder(old, replacement);
    // Has to run before the delete, while a label's buddy can still be compared with the old
    // control.
    for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == old)
            label->setBuddy(replacement);
    delete old;
    return replacement;
}

} // namespace tw
