// Image files written by the program: GIF through our encoder, every format written whole or not at
// all, and the description a metafile carries.
#include "platform/EmfWriter.h"
#include "platform/EnhancedMetafile.h"
#include "platform/ImageCodec.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

TEST(ImageFiles, EveryFormatReadsBackAtItsSizeGifWithItsColoursReduced)
{
    QTemporaryDir folder;
    QImage image = Gradient(301, 77);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    for (const char* mime : {"image/bmp", "image/gif", "image/jpeg", "image/png", "image/tiff"}) {
        const QString path = folder.filePath(QString::fromLatin1(mime).section(QLatin1Char('/'), 1));
        ASSERT_TRUE(tw::SaveImageToFile(image, path, mime, 90)) << mime;
        QImageReader reader(path);
        EXPECT_EQ(QString::fromLatin1(reader.format()), QString::fromLatin1(mime).section(QLatin1Char('/'), 1))
            << mime;
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << mime << reader.errorString().toStdString();
        EXPECT_EQ(read.size(), image.size()) << mime;
    }
    const QImage gif(folder.filePath(QStringLiteral("gif")));
    EXPECT_LE(gif.convertToFormat(QImage::Format_Indexed8).colorCount(), 256);
    // A colour the palette holds exactly comes back as it was.
    EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(ImageFiles, AFailedWriteLeavesNoFileAndANullPictureNone)
{
    QTemporaryDir folder;
    // The target is a folder: nothing can replace it.
    const QString blocked = folder.filePath(QStringLiteral("blocked.png"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_FALSE(tw::SaveImageToFile(Gradient(4, 4), blocked, "image/png", -1));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    const QString nothing = folder.filePath(QStringLiteral("null.gif"));
    EXPECT_FALSE(tw::SaveImageToFile(QImage(), nothing, "image/gif", -1));
    EXPECT_FALSE(QFile::exists(nothing));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST(ImageFiles, AMetafileDescriptionSitsInTheHeaderAndTheMetafileStaysWellFormed)
{
    tw::EmfWriter writer;
    const std::vector<uint8_t> plain = writer.Finish({0, 0, 9, 9}, {0, 0, 264, 264}, tw::kDefaultReferenceDevice);
    const std::vector<uint8_t> described = tw::WithDescription(plain, u"21");
    ASSERT_EQ(described.size(), plain.size() + 8); // "21" and its zero, padded to whole words
    const auto u32 = [&](std::size_t at) {
        return uint32_t(described[at]) | uint32_t(described[at + 1]) << 8 | uint32_t(described[at + 2]) << 16 |
               uint32_t(described[at + 3]) << 24;
    };
    EXPECT_EQ(u32(60), 3u);   // characters, the zero included
    EXPECT_EQ(u32(64), 108u); // right after the header's fields
    EXPECT_EQ(u32(48), described.size());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(&described[108]), 2), u"21");
    ASSERT_NE(tw::EnhancedMetafile::FromBytes(described), nullptr);
    // A metafile that already has a description keeps it.
    EXPECT_EQ(tw::WithDescription(described, u"other"), described);
}

} // namespace
