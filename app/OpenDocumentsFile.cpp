#include "app/OpenDocumentsFile.h"

#include "app/AppState.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QFile>

namespace odl {

QString FilePath()
{
    return Shell().g_userDataDir + QStringLiteral("/tweave.odl");
}

bool WriteHeader(int32_t documentCount, int32_t activeIndex)
{
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    tw::BinaryWriter out(file);
    const QByteArray reserved(kHeaderSize - 8, '\0');
    return out.WriteI32(documentCount) && out.WriteI32(activeIndex) && out.Write(reserved.constData(), reserved.size());
}

bool AppendRecord(const QByteArray& documentPath, uint16_t zoom, int32_t scrollX, int32_t scrollY,
                  const tw::Rect& clientRect)
{
    // The record is made whole first so that a failed write leaves no half record behind.
    QBuffer record;
    record.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(record);
    out.WriteI32(int32_t(documentPath.size()));
    out.Write(documentPath.constData(), documentPath.size());
    out.WriteU16(zoom);
    out.WriteI32(scrollX);
    out.WriteI32(scrollY);
    out.WriteI32(clientRect.left);
    out.WriteI32(clientRect.top);
    out.WriteI32(clientRect.right);
    out.WriteI32(clientRect.bottom);
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    return file.write(record.data()) == record.data().size();
}

} // namespace odl
