// libFuzzer entry: every input is read as a document; the reader must end with one of its results and
// never crash or read out of bounds.
#include "support/SeedDocuments.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // labels measure text with the application's fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t result = LoadDocumentBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (result != 0 && result != 138 && result != 139 && result != 61605)
        std::abort();
    return 0;
}
