/*
 * Builds the HWP template's path by plain joining, so the install directory must already end in a
 * separator.
 */
#include "interchange/HwpOperations.h"

#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "interchange/HwpDocument.h"
#include "model/ProgramState.h"
#include "platform/ResourceStrings.h"

#include <QGuiApplication>

namespace hwp {

QString InstalledTemplate()
{
    return Program().g_installDir + QStringLiteral("Templates/") + QString::fromLatin1(kTemplateName);
}

} // namespace hwp
