#include "app/OpenDocumentsFile.h"

#include "app/AppState.h"
#include "platform/AtomicFile.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QFile>

namespace odl {

QString FilePath()
{
    return Shell().g_userDataDir + QStringLiteral("/tweave.odl");
}

// The file lists the paths of the user's maps: like the other settings files it is the user's alone
// (mode 0600) and replaced whole, so that a reader never meets half a record.
constexpr bool kPrivateFile = true;

bool WriteHeader(int32_t documentCount, int32_t activeIndex)
{
    QBuffer header;
    header.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(header);
    const QByteArray reserved(kHeaderSize - 8, '\0');
    out.WriteI32(documentCount);
    out.WriteI32(activeIndex);
    out.Write(reserved.constData(), reserved.size());
    return tw::WriteFileAtomically(FilePath(), header.data(), kPrivateFile);
}

bool AppendRecord(const QByteArray& documentPath, uint16_t zoom, int32_t scrollX, int32_t scrollY,
                  const tw::Rect& clientRect)
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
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
    return tw::WriteFileAtomically(FilePath(), file.readAll() + record.data(), kPrivateFile);
}

} // namespace odl
