/*
 * Shows a string resource in a message box over the main window; kNoCaption gives an empty caption
 * without a resource lookup.
 */
#include "interchange/SpreadsheetMessages.h"

#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"

#include <QGuiApplication>

void TellSpreadsheetUser(uint32_t text, uint32_t caption, uint32_t style)
{
    tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(text), caption == kNoCaption ? QString() : tw::ResourceText(caption),
                           style);
}
