#include "platform/DialogBuilder.h"

#include "platform/ResourceModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tw {

namespace {

constexpr const char* kControlIdProperty = "twControlId";

QWidget* CreateControl(const TwDialogControl& control, QDialog* dialog)
{
    const QString text = control.text ? QString::fromUtf8(control.text) : QString();
    switch (control.kind) {
    case TwControlStatic: return new QLabel(text, dialog);
    case TwControlButton: return new QPushButton(text, dialog);
    case TwControlDefaultButton: {
        auto* button = new QPushButton(text, dialog);
        button->setDefault(true);
        return button;
    }
    case TwControlCheckBox: return new QCheckBox(text, dialog);
    case TwControlRadio: return new QRadioButton(text, dialog);
    case TwControlGroupBox: return new QGroupBox(text, dialog);
    case TwControlEdit: return new QLineEdit(text, dialog);
    case TwControlComboBox: return new QComboBox(dialog);
    case TwControlListBox: return new QListWidget(dialog);
    default: return new QWidget(dialog); // a custom control: its owner replaces or subclasses it
    }
}

} // namespace

std::unique_ptr<QDialog> BuildDialog(const ResourceModule& module, const TwDialog& layout, QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    if (layout.caption)
        dialog->setWindowTitle(QString::fromUtf8(layout.caption));
    if (layout.fontFace)
        dialog->setFont(QFont(QString::fromUtf8(layout.fontFace), layout.fontPoints));
    // Dialog units: a quarter of the font's average character width, an eighth of its height.
    const QFontMetrics metrics(dialog->font());
    const int unitX = metrics.averageCharWidth();
    const int unitY = metrics.height();
    auto toPixels = [&](int x, int y) { return QSize(x * unitX / 4, y * unitY / 8); };
    dialog->resize(toPixels(layout.width, layout.height));
    for (uint32_t i = 0; i < layout.controlCount; ++i) {
        const TwDialogControl& control = layout.controls[i];
        QWidget* widget = CreateControl(control, dialog.get());
        widget->setProperty(kControlIdProperty, control.id);
        const QSize origin = toPixels(control.x, control.y);
        widget->setGeometry(QRect(QPoint(origin.width(), origin.height()), toPixels(control.width, control.height)));
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->addItems(module.DialogInitItems(layout.id, uint16_t(control.id)));
    }
    return dialog;
}

std::unique_ptr<QDialog> BuildDialog(uint32_t id, QWidget* parent)
{
    const ResourceModule* module = ResourcesInUse();
    const TwDialog* layout = module ? module->Dialog(id) : nullptr;
    if (!layout)
        return nullptr;
    return BuildDialog(*module, *layout, parent);
}

QWidget* DialogControl(const QWidget* dialog, uint32_t id)
{
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const QVariant value = child->property(kControlIdProperty); value.isValid() && value.toUInt() == id)
            return child;
    return nullptr;
}

} // namespace tw
