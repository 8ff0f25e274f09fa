#include "interchange/SpreadsheetMessages.h"

#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <QGuiApplication>

QString SpreadsheetText(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString());
}

QWidget* SpreadsheetDialogOwner()
{
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

void TellSpreadsheetUser(uint32_t text, uint32_t caption, uint32_t style)
{
    tw::Modal().MessageBox(SpreadsheetDialogOwner(), SpreadsheetText(text), caption == kNoCaption ? QString() : SpreadsheetText(caption),
                           style);
}

SpreadsheetWaitCursor::SpreadsheetWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

SpreadsheetWaitCursor::~SpreadsheetWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
