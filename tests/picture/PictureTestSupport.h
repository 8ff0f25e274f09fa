#pragma once
// Pictures for the picture-part tests: a quartered test image, its bytes in any format Qt writes, a
// hand-made GIF, picture records assembled field by field, and files in a temporary folder.
#include "model/PicturePart.h"
#include "platform/BinaryStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace picture_test {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kYellow = 0xFFFFFF00;

// A 40 by 20 picture in four quarters: red top left, blue top right, green bottom left, yellow bottom
// right.
inline QImage Quartered(int width = 40, int height = 20)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixel(x, y, bottom ? (right ? kYellow : kGreen) : (right ? kBlue : kRed));
        }
    return image;
}

// The image as a file of the Qt format ("png", "bmp", "jpeg", "tiff").
inline QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// A one-pixel red GIF, which Qt reads but does not write.
inline QByteArray TinyGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02,
        0x02, 0x44, 0x01, 0x00, 0x3B,
    };
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A picture record after its kind tag, with every field given.
inline QByteArray RecordBody(int32_t length, uint32_t n, uint32_t s, uint8_t flag, const QByteArray& stored,
                             int orientation = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    out.WriteI32(length);
    out.WriteU32(n);
    out.WriteU32(s);
    out.WriteU8(flag);
    out.Write(stored.constData(), stored.size());
    if (orientation >= 0)
        out.WriteU8(uint8_t(orientation));
    return bytes;
}

// Reads a record body into the part; the result of its reader.
inline int32_t ReadBody(CPicturePart& part, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    return part.ReadRecord(in);
}

// The whole record the part writes (tag included) and the writer's result.
inline QByteArray Written(CPicturePart& part, int32_t* result = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    const int32_t length = part.WriteRecord(out);
    if (result)
        *result = length;
    return bytes;
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace picture_test
