#pragma once
// Zip packages of the office formats (Office Open XML, OWPML): written entry by entry and read back
// within bounds, never extracted to the file system.
//
//   OfficePackageWriter writer;
//   writer.Add("mimetype", "application/hwp+zip", OfficePackageWriter::kStored);
//   writer.Add("word/document.xml", xml);            // deflated
//   if (!writer.Commit(path)) report(writer.ErrorText());
//
//   OfficePackageReader reader;
//   if (!reader.Open(path)) report(reader.ErrorText());
//   std::optional<QByteArray> xml = reader.Read("word/document.xml");   // nothing: missing or refused
//
// A package from outside is refused whole when it is not a zip, holds too many entries, an encrypted
// entry or an entry named outside the package ("../x", "/x", "C:x", "a\\b"). Reading an entry is refused
// when its size (as stored or as it inflates) passes the per-entry cap, when all entries read together
// pass the package's cap, or when it claims to inflate more than deflate can.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace tw {
struct MemoryZipFile;
}

class OfficePackageWriter {
public:
    enum Compression : bool { kStored = false, kDeflated = true };

    OfficePackageWriter();
    ~OfficePackageWriter();
    OfficePackageWriter(const OfficePackageWriter&) = delete;
    OfficePackageWriter& operator=(const OfficePackageWriter&) = delete;

    // Appends an entry; entries stay in the order added. False (and the package fails) when it could
    // not be added or the name is not a plain relative name.
    bool Add(const QString& name, const QByteArray& bytes, Compression compression = kDeflated);
    // Writes the package to path through a temporary file renamed into place. False when any entry
    // failed or the file could not be written; the old file then stays as it was.
    bool Commit(const QString& path);
    // The package's bytes once closed (Commit closes it too); nothing when an entry failed.
    std::optional<QByteArray> Finish();
    const QString& ErrorText() const { return error_; }

private:
    std::unique_ptr<tw::MemoryZipFile> buffer_;
    void* archive_ = nullptr;
    QString error_;
};

class OfficePackageReader {
public:
    static constexpr int kMaxEntries = 10000;
    static constexpr std::uint64_t kMaxEntrySize = 256ull << 20;
    static constexpr std::uint64_t kMaxTotalSize = 1024ull << 20;
    static constexpr std::uint64_t kMaxPackageFileSize = 512ull << 20;

    OfficePackageReader();
    ~OfficePackageReader();
    OfficePackageReader(const OfficePackageReader&) = delete;
    OfficePackageReader& operator=(const OfficePackageReader&) = delete;

    // Reads the package file and checks its directory; false with ErrorText when it is refused.
    bool Open(const QString& path);
    bool OpenBytes(const QByteArray& bytes);
    // The entries' names in the package's order.
    const QStringList& Entries() const { return entries_; }
    bool Contains(const QString& name) const { return entries_.contains(name); }
    // The entry's bytes; nothing, with ErrorText, when it is missing, damaged or passes a cap.
    std::optional<QByteArray> Read(const QString& name);
    const QString& ErrorText() const { return error_; }

    // Whether an entry name stays inside the package: relative, no "..", no backslash, no drive.
    static bool IsSafeEntryName(const QString& name);

private:
    void Close();
    bool Refuse(const QString& reason);

    std::unique_ptr<tw::MemoryZipFile> buffer_;
    void* archive_ = nullptr;
    QStringList entries_;
    std::uint64_t totalRead_ = 0;
    QString error_;
};
