#pragma once
// The open-documents file "tweave.odl" of the per-user folder: a 72-byte header written by the closing
// main frame, then one record appended by each map that closes with it. The program never reads it.
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace odl {

constexpr int32_t kHeaderSize = 72;

QString FilePath();
// Creates or truncates the file with its header; false when it cannot be written.
bool WriteHeader(int32_t documentCount, int32_t activeIndex);
// Appends one record to an existing file; false (and nothing written) when there is no file.
bool AppendRecord(const QByteArray& documentPath, uint16_t zoom, int32_t scrollX, int32_t scrollY,
                  const tw::Rect& clientRect);

} // namespace odl
