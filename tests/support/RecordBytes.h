#pragma once
// Little-endian record fields appended to a byte array, for building documents and clipboard data
// field by field in tests.
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>

class Bytes {
public:
    Bytes& I8(uint8_t v) { bytes_.append(char(v)); return *this; }
    Bytes& I16(int16_t v) { return Raw(qToLittleEndian(v)); }
    Bytes& I32(int32_t v) { return Raw(qToLittleEndian(v)); }
    Bytes& U32(uint32_t v) { return Raw(qToLittleEndian(v)); }
    Bytes& Rect(const tw::Rect& r) { return I32(r.left).I32(r.top).I32(r.right).I32(r.bottom); }
    Bytes& Append(const QByteArray& more) { bytes_ += more; return *this; }
    // The text's UTF-16 code units, zero-padded or cut to units of them.
    Bytes& Wide(const QString& text, qsizetype units)
    {
        for (qsizetype i = 0; i < units; ++i)
            I16(int16_t(i < text.size() ? text[i].unicode() : 0));
        return *this;
    }
    Bytes& Zeros(qsizetype count) { bytes_.append(count, '\0'); return *this; }
    const QByteArray& Get() const { return bytes_; }

private:
    template <typename T> Bytes& Raw(T v)
    {
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    QByteArray bytes_;
};
