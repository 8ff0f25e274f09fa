#pragma once
// Dialogs are built from the resource module's layouts: a dialog id resolves to its layout, each
// control becomes a widget addressed by its control id, and combo boxes receive their initial items.
#include "resources/ResourceModuleAbi.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace tw {

class ResourceModule;

// Lays the layout's controls out on the host (a dialog or a property page) in dialog units of the
// layout's font and sizes the host to the layout. Static texts with a mnemonic lead to the control
// after them, an up-down marked so shows its number in the control before it, and each run of
// consecutive radio buttons is one group.
void BuildControls(QWidget& host, const ResourceModule& module, const TwDialog& layout);
// The size of the layout's client area in pixels of its font.
QSize LayoutPixelSize(const TwDialog& layout);
// The dialog of that layout with its controls placed in dialog units of its font.
std::unique_ptr<QDialog> BuildDialog(const ResourceModule& module, const TwDialog& layout, QWidget* parent = nullptr);
// The dialog of that id from the resources in use; null when there is none.
std::unique_ptr<QDialog> BuildDialog(uint32_t id, QWidget* parent = nullptr);
// The layout of that id in the resources in use, with the module that holds it; null when none.
const TwDialog* DialogLayout(uint32_t id, const ResourceModule** module = nullptr);
// The control of that id inside a built dialog, null when it has none.
QWidget* DialogControl(const QWidget* dialog, uint32_t id);
// Puts a control of the dialog's own class in place of the built one of that id: same place, size, id,
// visibility, tab position and label leading to it. The replacement, or null (and it is deleted) when
// the dialog has no such control.
QWidget* ReplaceControl(QWidget* dialog, uint32_t id, QWidget* replacement);

} // namespace tw
