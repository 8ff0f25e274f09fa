#pragma once
// Metafiles for the metafile tests: a drawing recorded through the recording device, and Windows
// metafiles written word by word.
#include "platform/EmfWriter.h"
#include "platform/EnhancedMetafile.h"
#include "platform/MetafileRecorderDevice.h"

#include <QByteArray>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A 96-dpi reference device, so a pixel of the recording is a pixel of the picture at its own size.
constexpr tw::ReferenceDevice kTestScreen = tw::kDefaultReferenceDevice;

// Records the drawing with a frame of width x height pixels at the top-left corner.
inline std::unique_ptr<tw::EnhancedMetafile> Record(int width, int height, const std::function<void(QPainter&)>& draw)
{
    const tw::Rect frame{0, 0, width * 2540 / 96, height * 2540 / 96};
    tw::MetafileRecorderDevice device(kTestScreen, frame);
    {
        QPainter painter(&device);
        draw(painter);
    }
    return device.Finish();
}

// Windows metafile bits: the 18-byte header, the records given as (function, parameter words), and
// the end record.
struct WmfRecord {
    uint16_t function;
    std::vector<int16_t> params;
};
inline std::vector<uint8_t> WindowsMetafileBits(const std::vector<WmfRecord>& records)
{
    std::vector<uint16_t> words = {1, 9, 0x300, 0, 0, 4, 0, 0, 0};
    for (const WmfRecord& r : records) {
        const uint32_t size = uint32_t(3 + r.params.size());
        words.push_back(uint16_t(size));
        words.push_back(uint16_t(size >> 16));
        words.push_back(r.function);
        for (int16_t p : r.params)
            words.push_back(uint16_t(p));
    }
    words.insert(words.end(), {3, 0, 0});
    words[3] = uint16_t(words.size());
    words[4] = uint16_t(words.size() >> 16);
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

// A blue brush filling a rectangle from (100, 100) to (900, 400) in logical units, on a white window
// of 1000 by 500 units.
inline std::vector<uint8_t> BlueRectangleWmf(bool withWindow)
{
    std::vector<WmfRecord> records;
    if (withWindow) {
        records.push_back({0x020B, {0, 0}});
        records.push_back({0x020C, {500, 1000}});
    }
    records.push_back({0x02FA, {5, 0, 0, 0, 0}}); // no outline
    records.push_back({0x012D, {0}});
    records.push_back({0x02FC, {0, int16_t(0x0000), int16_t(0x00FF), 0}}); // solid brush, red 0 green 0 blue 255
    records.push_back({0x012D, {1}});
    records.push_back({0x041B, {400, 900, 100, 100}});
    return WindowsMetafileBits(records);
}

// The same bits behind a placeable header for a box of 1000 by 500 units at 1000 units per inch.
inline std::vector<uint8_t> PlaceableBlueRectangle()
{
    std::vector<uint8_t> bytes = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0xF4, 0x01, 0xE8, 0x03,
                                  0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> bits = BlueRectangleWmf(false);
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    return bytes;
}
