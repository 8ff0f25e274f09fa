#pragma once
// Helpers of the document file tests: records as bytes, little-endian values at offsets, the
// resource string that names the default face, and topics that write a small record of their own.
#include "model/MapObject.h"
#include "platform/BinaryStream.h"
#include "platform/ResourceStrings.h"
#include "support/StandInObjects.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace docfile_test {

inline const char* const kFace = "\xB1\xBC\xB8\xB2"; // "굴림" in CP949

// Installs the resource string of the default face for the lifetime of the object.
class FaceString {
public:
    FaceString()
    {
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            if (id == 61626)
                return QStringLiteral("굴림");
            return std::nullopt;
        });
    }
    ~FaceString() { tw::SetResourceStringSource({}); }
};

// Whatever write(out) writes, as bytes.
template <typename WriteFn> QByteArray BytesOf(WriteFn write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    write(out);
    return bytes;
}

template <typename T> T ValueAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// A topic whose record is its tag and a marker byte, and which remembers the branch colour index it
// had while it was written.
class WritingTopic : public StandInTopic {
public:
    using StandInTopic::StandInTopic;
    int32_t WriteRecord(tw::BinaryWriter& out) override
    {
        indexWhileWritten = colorIndex;
        ++writes;
        return failWrite ? 0 : int32_t(out.WriteI16(KIND_TOPIC) && out.WriteU8(marker));
    }
    CMapObject* GetParentTopic() const override { return parent; }
    int32_t TakeBranchColorIndex() override
    {
        const int32_t taken = colorIndex;
        colorIndex = (colorIndex + 1) % 12;
        return taken;
    }
    void SetBranchColorIndex(int32_t index) override { colorIndex = index; }

    uint8_t marker = 0;
    CMapObject* parent = nullptr;
    int32_t colorIndex = 0;
    int32_t indexWhileWritten = -1;
    int32_t writes = 0;
    bool failWrite = false;
};

class WritingLine : public StandInLine {
public:
    int32_t WriteRecord(tw::BinaryWriter& out) override
    {
        return int32_t(out.WriteI16(KIND_RELATION_LINE) && out.WriteU8(marker));
    }
    uint8_t marker = 0;
};

} // namespace docfile_test
