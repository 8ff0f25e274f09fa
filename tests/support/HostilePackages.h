#pragma once
// Zip packages made for readers to refuse: names outside the package, bombs, forged sizes. Made with
// minizip directly, so nothing checks the names on the way in.
#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ZipEntrySpec {
    std::string name;
    QByteArray bytes;
    bool deflated = true;
};

// A zip holding the entries as given, in order.
QByteArray RawZip(const std::vector<ZipEntrySpec>& entries);
// A zip whose one entry inflates to that many zero bytes.
QByteArray ZeroBombZip(const std::string& name, std::uint64_t size);
// Every header of the zip (local and central) claims this uncompressed size.
void ForgeUncompressedSize(QByteArray& zip, std::uint32_t size);

} // namespace testsupport
