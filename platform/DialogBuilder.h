#pragma once
// Dialogs are built from the resource module's layouts: a dialog id resolves to its layout, each
// control becomes a widget addressed by its control id, and combo boxes receive their initial items.
#include "resources/ResourceModuleAbi.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace tw {

class ResourceModule;

// The dialog of that layout with its controls placed in dialog units of its font.
std::unique_ptr<QDialog> BuildDialog(const ResourceModule& module, const TwDialog& layout, QWidget* parent = nullptr);
// The dialog of that id from the resources in use; null when there is none.
std::unique_ptr<QDialog> BuildDialog(uint32_t id, QWidget* parent = nullptr);
// The control of that id inside a built dialog, null when it has none.
QWidget* DialogControl(const QWidget* dialog, uint32_t id);

} // namespace tw
