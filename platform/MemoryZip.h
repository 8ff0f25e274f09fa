#pragma once
// Zip archives held in memory: records of pictures and metafiles may store their bytes as a one-item
// archive when that is smaller.
#include <minizip/ioapi.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw {

// A growable byte buffer that minizip reads and writes through the file functions below.
struct MemoryZipFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};
// minizip's file functions over the buffer, which must outlive the archive opened with them.
zlib_filefunc64_def MemoryZipFunctions(MemoryZipFile& file);

// Deflate never inflates a byte to more than this many: an archive claiming more is damaged.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// An archive holding bytes as its only item, deflated; nothing when the archive cannot be made.
std::optional<std::vector<std::uint8_t>> ZipSingleItem(const std::string& itemName,
                                                       std::span<const std::uint8_t> bytes);

// Inflates the archive's first item into out. Returns the item's size when it was extracted whole and
// fits out exactly or with room to spare; nothing for a damaged archive or an item larger than out.
std::optional<std::size_t> ExtractFirstItem(std::span<const std::uint8_t> archive,
                                            std::span<std::uint8_t> out);

} // namespace tw
