#pragma once
// Writes a square picture drawn with QPainter as an enhanced metafile, for the build-time generators.
#include "platform/MetafileRecorderDevice.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <functional>

// Records what draw paints on a side by side pixel square and writes it to path; false when it cannot.
inline bool WriteMetafile(const QString& path, int side, const std::function<void(QPainter&)>& draw)
{
    const tw::Rect frame{0, 0, side * 2540 / 96, side * 2540 / 96};
    tw::MetafileRecorderDevice device(tw::kDefaultReferenceDevice, frame);
    {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    const std::unique_ptr<tw::EnhancedMetafile> metafile = device.Finish();
    QFile file(path);
    if (!metafile || !file.open(QIODevice::WriteOnly))
        return false;
    const std::vector<uint8_t>& bytes = metafile->Bytes();
    return file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}
