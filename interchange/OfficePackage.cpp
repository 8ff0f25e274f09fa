/*
 * Builds zip packages in memory and reads them back under size limits, with minizip working on a
 * MemoryZipFile buffer instead of a file on disk. The writer takes Add calls, then one Finish or
 * Commit, which closes the archive and hands out the bytes. The reader checks the whole directory
 * when it opens, then Read inflates one entry at a time and counts it against a running total. In
 * both classes a null archive_ means that nothing is open, and buffer_ must outlive the archive,
 * because minizip reaches the bytes through it.
 */
#include "interchange/OfficePackage.h"

#include "platform/AtomicFile.h"
#include "platform/MemoryZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// Bit 0 of a zip entry's general purpose flag marks it as encrypted.
constexpr int kEncryptedFlag = 0x1;
constexpr uLong kStoredMethod = 0;
constexpr uLong kDeflateMethod = Z_DEFLATED;
constexpr int kNoZip64 = 0;
constexpr int kCaseSensitive = 1;
constexpr qsizetype kReadChunk = 64 * 1024;

zip_fileinfo EntryInfoNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_sec = uInt(now.time().second());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_mday = uInt(now.date().day());
    // minizip counts months from 0 and QDate from 1, so March is 3 - 1 = 2.
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_year = uInt(now.date().year());
    return info;
}

} // namespace

OfficePackageWriter::OfficePackageWriter() : buffer_(std::make_unique<tw::MemoryZipFile>())
{
    zlib_filefunc64_def functions = tw::MemoryZipFunctions(*buffer_);
    archive_ = zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!archive_)
        error_ = QStringLiteral("the package could not be started");
}

OfficePackageWriter::~OfficePackageWriter()
{
    if (archive_)
        zipClose(static_cast<zipFile>(archive_), nullptr);
}

bool OfficePackageWriter::Add(const QString& name, const QByteArray& bytes, Compression compression)
{
    if (!archive_)
        return false;
    if (!OfficePackageReader::IsSafeEntryName(name)) {
        error_ = QStringLiteral("the entry name \"%1\" is not a relative name").arg(name);
        return false;
    }
    auto* archive = static_cast<zipFile>(archive_);
    const QByteArray utf8 = name.toUtf8();
    const zip_fileinfo info = EntryInfoNow();
    const int method = compression == kDeflated ? Z_DEFLATED : 0;
    const int level = compression == kDeflated ? Z_DEFAULT_COMPRESSION : 0;
    bool written = zipOpenNewFileInZip64(archive, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                         level, kNoZip64) == ZIP_OK;
    // An empty entry is still opened and closed, so it appears in the package with no data.
    if (written && !bytes.isEmpty())
        written = zipWriteInFileInZip(archive, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
    // The close comes first in the expression so that it runs even after a failed write; with the
    // operands swapped, && would skip it.
    written = zipCloseFileInZip(archive) == ZIP_OK && written;
    if (!written) {
        // A package missing an entry is no package: nothing more goes in and nothing is written.
        error_ = QStringLiteral("the entry \"%1\" could not be written").arg(name);
        zipClose(archive, nullptr);
        archive_ = nullptr;
    }
    return written;
}

std::optional<QByteArray> OfficePackageWriter::Finish()
{
    // Null after a failed write or an earlier Finish, so the bytes can be had only once, through
    // either Finish or Commit.
    if (!archive_)
        return std::nullopt;
    // zipClose writes the zip directory, so the buffer is a whole package only after this call.
    const bool closed = zipClose(static_cast<zipFile>(archive_), nullptr) == ZIP_OK;
    archive_ = nullptr;
    if (!closed) {
        error_ = QStringLiteral("the package could not be closed");
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(buffer_->bytes.data()), qsizetype(buffer_->bytes.size()));
}

bool OfficePackageWriter::Commit(const QString& path)
{
    const std::optional<QByteArray> bytes = Finish();
    if (!bytes)
        return false;
    if (!tw::WriteFileAtomically(path, *bytes, false)) {
        error_ = QStringLiteral("the file %1 could not be written").arg(path);
        return false;
    }
    return true;
}

OfficePackageReader::OfficePackageReader() = default;

OfficePackageReader::~OfficePackageReader()
{
    Close();
}

void OfficePackageReader::Close()
{
    // The archive is closed before the buffer it reads from is freed.
    if (archive_)
        unzClose(static_cast<unzFile>(archive_));
    archive_ = nullptr;
    buffer_.reset();
    entries_.clear();
    totalRead_ = 0;
}

// Drops everything read so far before it sets the reason, so a refused package lists no entries
// and Read finds nothing. It returns false so that callers can return its result directly.
bool OfficePackageReader::Refuse(const QString& reason)
{
    Close();
    error_ = reason;
    return false;
}

bool OfficePackageReader::IsSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return false;
    // "C:x" names a drive on some systems.
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return false;
    // Whole segments are compared: "a/../b" is refused, while "a..b/c" passes.
    for (const QString& segment : name.split(QLatin1Char('/')))
        if (segment == QLatin1String(".."))
            return false;
    return true;
}

bool OfficePackageReader::Open(const QString& path)
{
    Close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(QStringLiteral("the file %1 could not be opened").arg(path));
    // Checked before readAll, so an oversized file is not loaded.
    if (std::uint64_t(file.size()) > kMaxPackageFileSize)
        return Refuse(QStringLiteral("the file %1 is too large").arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return Refuse(QStringLiteral("the file %1 could not be read").arg(path));
    return OpenBytes(bytes);
}

bool OfficePackageReader::OpenBytes(const QByteArray& bytes)
{
    Close();
    error_.clear();
    if (std::uint64_t(bytes.size()) > kMaxPackageFileSize)
        return Refuse(QStringLiteral("the package is too large"));
    buffer_ = std::make_unique<tw::MemoryZipFile>();
    buffer_->bytes.assign(bytes.begin(), bytes.end());
    zlib_filefunc64_def functions = tw::MemoryZipFunctions(*buffer_);
    archive_ = unzOpen2_64("package", &functions);
    if (!archive_)
        return Refuse(QStringLiteral("the file is not a zip package"));
    auto* archive = static_cast<unzFile>(archive_);
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK)
        return Refuse(QStringLiteral("the package's directory is damaged"));
    if (global.number_entry > ZPOS64_T(kMaxEntries))
        return Refuse(QStringLiteral("the package holds too many entries"));
    // The length of a zip entry's name is a 16-bit field, so at most 65535 bytes; the buffer holds
    // that plus one.
    std::vector<char> name(0x10000);
    int status = unzGoToFirstFile(archive);
    while (status == UNZ_OK) {
        // Counts the entries actually walked, not the number the directory declares.
        if (entries_.size() >= kMaxEntries)
            return Refuse(QStringLiteral("the package holds too many entries"));
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), uLong(name.size() - 1), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return Refuse(QStringLiteral("the package's directory is damaged"));
        const QString entry = QString::fromUtf8(name.data(), qsizetype(std::min<uLong>(info.size_filename, 0xFFFF)));
        if (!IsSafeEntryName(entry))
            return Refuse(QStringLiteral("the package names an entry outside itself: \"%1\"").arg(entry));
        if (info.flag & kEncryptedFlag)
            return Refuse(QStringLiteral("the package holds an encrypted entry \"%1\"").arg(entry));
        if (info.compression_method != kStoredMethod && info.compression_method != kDeflateMethod)
            return Refuse(QStringLiteral("the entry \"%1\" is compressed in an unknown way").arg(entry));
        entries_ << entry;
        status = unzGoToNextFile(archive);
    }
    // Any end other than the regular end of the list means the walk broke off, so a partly read
    // directory is not accepted.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return Refuse(QStringLiteral("the package's directory is damaged"));
    return true;
}

// The declared size is tested before the entry is inflated, and the loop then holds the data to
// that size. Unlike a refusal at opening, a failure here leaves the package open for other
// entries.
std::optional<QByteArray> OfficePackageReader::Read(const QString& name)
{
    auto* archive = static_cast<unzFile>(archive_);
    if (!archive || !entries_.contains(name)) {
        error_ = QStringLiteral("the package holds no entry \"%1\"").arg(name);
        return std::nullopt;
    }
    unz_file_info64 info{};
    if (unzLocateFile(archive, name.toUtf8().constData(), kCaseSensitive) != UNZ_OK ||
        unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        error_ = QStringLiteral("the entry \"%1\" is damaged").arg(name);
        return std::nullopt;
    }
    const std::uint64_t size = info.uncompressed_size;
    // Sizes add up over successful reads, and reading an entry twice counts twice: four entries of
    // 256 MiB fill the 1024 MiB total, and a further non-empty one is refused.
    if (size > kMaxEntrySize || totalRead_ + size > kMaxTotalSize) {
        error_ = QStringLiteral("the entry \"%1\" is too large").arg(name);
        return std::nullopt;
    }
    // Deflate cannot make more than a fixed multiple of its input; a stored entry is its own size.
    const bool deflated = info.compression_method == kDeflateMethod;
    if ((deflated && size > info.compressed_size * tw::kMaxDeflateRatio) ||
        (!deflated && size != info.compressed_size)) {
        error_ = QStringLiteral("the entry \"%1\" claims a size it cannot have").arg(name);
        return std::nullopt;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        error_ = QStringLiteral("the entry \"%1\" is damaged").arg(name);
        return std::nullopt;
    }
    // Read no more than the directory promised: an entry that inflates further is refused.
    QByteArray bytes;
    // Reserves at most 64 KiB * 16 = 1 MiB up front, so memory grows with the data that arrives
    // and not with the size claimed.
    bytes.reserve(qsizetype(std::min<std::uint64_t>(size, kReadChunk * 16)));
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    bool damaged = false;
    for (;;) {
        const int count = unzReadCurrentFile(archive, chunk.data(), unsigned(chunk.size()));
        if (count < 0) {
            damaged = true;
            break;
        }
        if (count == 0)
            break;
        // Tested before the append, so bytes never grows past the declared size.
        if (std::uint64_t(bytes.size()) + std::uint64_t(count) > size) {
            damaged = true;
            break;
        }
        bytes.append(chunk.constData(), count);
    }
    // Closing checks the CRC once the entry was read to its end.
    const bool checked = unzCloseCurrentFile(archive) == UNZ_OK;
    // Too little data is refused as well: an entry that declares 100 bytes and ends after 60
    // counts as damaged.
    if (damaged || !checked || std::uint64_t(bytes.size()) != size) {
        error_ = QStringLiteral("the entry \"%1\" is damaged").arg(name);
        return std::nullopt;
    }
    totalRead_ += size;
    return bytes;
}
