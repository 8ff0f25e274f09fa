#pragma once
// Driving a built dialog as the user would, and saving a picture of it for review.
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>

namespace testsupport {

// Shows the dialog and saves what it shows as "dialog-<name>.png" in the test program's folder; false
// when it could not.
inline bool SaveDialogPicture(QDialog& dialog, const QString& name)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/dialog-%1.png").arg(name);
    return dialog.grab().save(file);
}

// Clicks the button of that id and answers as a modal run would.
inline int32_t PressDialogButton(QDialog& dialog, uint32_t button)
{
    if (auto* pressed = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, button)))
        pressed->click();
    return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
}

} // namespace testsupport
