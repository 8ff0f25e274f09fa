#include "interchange/HwpOperations.h"

#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "interchange/HwpDocument.h"
#include "model/ProgramState.h"
#include "platform/ResourceStrings.h"

#include <QGuiApplication>

namespace hwp {

QString Text(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString());
}

QWidget* MainWindow()
{
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

QString InstalledTemplate()
{
    return Program().g_installDir + QStringLiteral("Templates/") + QString::fromLatin1(kTemplateName);
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    End();
}

void WaitCursor::End()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
    active_ = false;
}

} // namespace hwp
