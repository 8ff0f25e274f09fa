/*
 * Builds zip archives in memory through minizip and hands them back as byte arrays. Both builders
 * open an archive over a tw::MemoryZipFile, write their entries and finish in Close. Sizes can
 * then be falsified in the finished bytes, since minizip itself writes the true ones.
 */
#include "support/HostilePackages.h"

#include "platform/MemoryZip.h"

#include <minizip/zip.h>

#include <QtEndian>

namespace testsupport {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr int kLocalSizeOffset = 22;
constexpr int kCentralSizeOffset = 24;

QByteArray Close(zipFile archive, tw::MemoryZipFile& file)
{
    // Closing writes the central directory, so the bytes are complete, and may be copied, only
    // after it.
    zipClose(archive, nullptr);
    return QByteArray(reinterpret_cast<const char*>(file.bytes.data()), qsizetype(file.bytes.size()));
}

} // namespace

QByteArray RawZip(const std::vector<ZipEntrySpec>& entries)
{
    tw::MemoryZipFile file;
    zlib_filefunc64_def functions = tw::MemoryZipFunctions(file);
    zipFile archive = zipOpen2_64("raw", APPEND_STATUS_CREATE, nullptr, &functions);
    for (const ZipEntrySpec& entry : entries) {
        zipOpenNewFileInZip64(archive, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                              entry.deflated ? Z_DEFLATED : 0, entry.deflated ? Z_DEFAULT_COMPRESSION : 0, 0);
        if (!entry.bytes.isEmpty())
            zipWriteInFileInZip(archive, entry.bytes.constData(), unsigned(entry.bytes.size()));
        zipCloseFileInZip(archive);
    }
    return Close(archive, file);
}

QByteArray ZeroBombZip(const std::string& name, std::uint64_t size)
{
    tw::MemoryZipFile file;
    zlib_filefunc64_def functions = tw::MemoryZipFunctions(file);
    zipFile archive = zipOpen2_64("bomb", APPEND_STATUS_CREATE, nullptr, &functions);
    // The last argument turns on zip64 fields, needed once the size no longer fits the header's 32
    // bits.
    zipOpenNewFileInZip64(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_BEST_COMPRESSION, size >= 0xFFFFFFFFull ? 1 : 0);
    const QByteArray zeros(1 << 20, '\0');
    for (std::uint64_t written = 0; written < size;) {
        // The last block is cut to what remains: 1,572,864 bytes go out as 1,048,576 and then
        // 524,288.
        const std::uint64_t count = std::min<std::uint64_t>(size - written, std::uint64_t(zeros.size()));
        zipWriteInFileInZip(archive, zeros.constData(), unsigned(count));
        written += count;
    }
    zipCloseFileInZip(archive);
    return Close(archive, file);
}

void ForgeUncompressedSize(QByteArray& zip, std::uint32_t size)
{
    auto* bytes = reinterpret_cast<uchar*>(zip.data());
    // The bound is a central header's 46 fixed bytes, so a match leaves room for the four-byte
    // size at offset 22 or 24.
    for (qsizetype at = 0; at + 46 <= zip.size(); ++at) {
        const std::uint32_t signature = qFromLittleEndian<std::uint32_t>(bytes + at);
        if (signature == kLocalHeader)
            qToLittleEndian(size, bytes + at + kLocalSizeOffset);
        else if (signature == kCentralHeader)
            qToLittleEndian(size, bytes + at + kCentralSizeOffset);
    }
}

} // namespace testsupport
