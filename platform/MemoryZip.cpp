/*
 * Lets minizip work on a byte vector instead of a disk file. MemoryZipFunctions fills minizip's
 * callback table and passes the buffer along as the opaque pointer; the open callback hands that
 * pointer back as the stream, and the read, write, tell and seek callbacks then share its
 * position. ZipSingleItem and ExtractFirstItem each run a whole archive session over a local
 * buffer, which has to stay alive until the archive is closed.
 */
#include "platform/MemoryZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace tw {
namespace {

voidpf OpenMemory(voidpf opaque, const void*, int)
{
    // The name and mode are ignored, so the "memory" given to the open calls selects nothing.
    return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<MemoryZipFile*>(stream);
    // The comparison keeps the unsigned subtraction from wrapping. With 10 bytes and position 8, a
    // request for 16 copies 2, and the short count tells minizip that the data has ended.
    const std::size_t available = file->position < file->bytes.size() ? file->bytes.size() - file->position : 0;
    const std::size_t count = std::min<std::size_t>(size, available);
    if (count > 0)
        std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size)
{
    auto* file = static_cast<MemoryZipFile*>(stream);
    if (size == 0)
        return 0;
    // Grows only past the end: minizip seeks back to fill in an item's CRC and sizes, and those
    // writes must replace bytes in place.
    if (file->position + size > file->bytes.size())
        file->bytes.resize(file->position + size);
    std::memcpy(file->bytes.data() + file->position, buffer, size);
    file->position += size;
    return size;
}

ZPOS64_T TellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryZipFile*>(stream)->position;
}

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<MemoryZipFile*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = file->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = file->bytes.size(); break;
        default: return -1;
    }
    // A negative offset arrives as a huge unsigned number and the sum wraps back: position 10 with
    // -4 gives 6. A target before the start stays huge and fails the next test, while the exact
    // end is allowed for appending.
    const ZPOS64_T target = base + offset;
    if (target > file->bytes.size()) return -1;
    file->position = static_cast<std::size_t>(target);
    return 0;
}

int CloseMemory(voidpf, voidpf)
{
    // The buffer belongs to the caller, so its bytes are still there after zipClose.
    return 0;
}

int ErrorOfMemory(voidpf, voidpf)
{
    return 0;
}

} // namespace

zlib_filefunc64_def MemoryZipFunctions(MemoryZipFile& file)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenMemory;
    functions.zread_file = ReadMemory;
    functions.zwrite_file = WriteMemory;
    functions.ztell64_file = TellMemory;
    functions.zseek64_file = SeekMemory;
    functions.zclose_file = CloseMemory;
    functions.zerror_file = ErrorOfMemory;
    functions.opaque = &file;
    return functions;
}

std::optional<std::vector<std::uint8_t>> ZipSingleItem(const std::string& itemName,
                                                                                                              std::span<const std::uint8_t> bytes) {
    MemoryZipFile file;
    zlib_filefunc64_def functions = MemoryZipFunctions(file);
    zipFile archive = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!archive) return std::nullopt;
    bool written = zipOpenNewFileInZip64(archive, itemName.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                                                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    if (written)
        written = zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The close calls stand left of && so that they run after an earlier failure too; zipClose
    // also frees the archive handle.
    written = zipCloseFileInZip(archive) == ZIP_OK && written;
    written = zipClose(archive, nullptr) == ZIP_OK && written;
    if (!written) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<std::size_t> ExtractFirstItem(std::span<const std::uint8_t> archive, std::span<std::uint8_t> out)
{
    MemoryZipFile file;
    file.bytes.assign(archive.begin(), archive.end());
    zlib_filefunc64_def functions = MemoryZipFunctions(file);
    unzFile reader = unzOpen2_64("memory", &functions);
    if (!reader) return std::nullopt;
    std::optional<std::size_t> extracted;
    unz_file_info64 info{};
    // The claimed size is compared with out before anything is inflated into it.
    if (unzGoToFirstFile(reader) == UNZ_OK &&
            unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
            info.uncompressed_size <= out.size() && unzOpenCurrentFile(reader) == UNZ_OK) {
        const int count = unzReadCurrentFile(reader, out.data(), static_cast<unsigned>(info.uncompressed_size));
        // Closing checks the item's CRC once it has been read to its end.
        const bool whole = unzCloseCurrentFile(reader) == UNZ_OK;
        // An empty item passes with a count of 0, which differs from the empty optional that
        // reports failure.
        if (count >= 0 && static_cast<ZPOS64_T>(count) == info.uncompressed_size && whole)
            extracted = static_cast<std::size_t>(count);
    }
    unzClose(reader);
    return extracted;
}

} // namespace tw
