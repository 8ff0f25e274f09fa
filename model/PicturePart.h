#pragma once
// A raster picture a topic wears as its body (object kind 5): a photograph, a clip-art image or a
// pasted bitmap, drawn stretched into its rectangle and turned or mirrored in quarter steps. Without a
// view and an owner it serves as a scratch picture that exports map images.
#include "model/MapObject.h"
#include "platform/ImageCodec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class CPicturePart : public CMapObject {
public:
    CPicturePart();
    CPicturePart(MapViewServices* ownerView, CMapObject* ownerTopic);
    ~CPicturePart() override;

    // Root operations.
    void Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY) override;
    void CloneInto(CMapObject* topic) override;
    // Writes the whole record, tag included, re-encoding the picture; 0 and nothing written without one.
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    bool HasRecordContent() const override { return image != nullptr; }
    // Reads the record after its tag; the body length, or -1 for a record that does not hold together.
    int32_t ReadRecord(tw::BinaryReader& in) override;
    void ReleaseContent() override;

    virtual void SetOrientation(uint8_t state) { orientation = state; }

    // Loads the picture file, keeping its bytes; the rectangle takes the picture's size. Null when the
    // file cannot be read or holds no picture, which leaves the part empty.
    const tw::RasterImage* LoadFromFile(const QString& path);
    // Takes the picture (null changes nothing) and sizes the rectangle to it.
    const tw::RasterImage* SetImage(std::unique_ptr<tw::RasterImage> picture);
    // A pasted bitmap, and a device-independent bitmap (its header and colour table, and its pixel
    // bits): the old picture goes first, the new one is held without file bytes and the rectangle
    // takes its size. Null, with the part left empty, when the data holds no picture.
    const tw::RasterImage* SetFromHBitmap(const QImage& bitmap);
    const tw::RasterImage* SetFromDib(std::span<const uint8_t> info, std::span<const uint8_t> bits);
    const tw::RasterImage* GetImage() const { return image.get(); }
    tw::Size GetImageSize() const;
    void CopyFrom(const CPicturePart& other);
    void ComposeOrientation(uint8_t command);
    uint8_t GetOrientation() const { return orientation; }
    // Saves the picture in the format the path's extension names; 1 on success, else 0.
    int32_t ExportToFile(const QString& path) const;

    // The bytes of the picture file as loaded or read from the document; empty for pictures made in
    // memory or cloned.
    QByteArray imageBytes;
    std::unique_ptr<tw::RasterImage> image;
    uint32_t imageByteCount = 0;
    uint8_t orientation = 0;

private:
    // Decodes the block into the image; false when it holds no picture.
    bool DecodeBlock();
    void SizeToImage();
};
