#pragma once
// A vector picture a topic wears: an enhanced metafile (Windows metafiles are converted when loaded),
// drawn rotated or mirrored in quarter turns and stored in documents, compressed when that is smaller.
#include "model/MapObject.h"

#include <QString>
#include <memory>
#include <span>

namespace tw {
class EnhancedMetafile;
}

class CMetafilePart : public CMapObject {
public:
    // The zip item the compressed bits are stored under.
    static constexpr const char* kZipItemName = "zipmeta";

    CMetafilePart(MapViewServices* view, CMapObject* owner);
    ~CMetafilePart() override;

    // Loads a metafile file (enhanced, placeable or plain Windows); the old content goes first, so a
    // failed load leaves the part empty. The rectangle takes the metafile's size.
    tw::EnhancedMetafile* LoadFromFile(const QString& path);
    // Takes a copy of the metafile's bits (a pasted metafile); the caller keeps its own.
    tw::EnhancedMetafile* SetFromHEnhMetaFile(const tw::EnhancedMetafile& handle);
    // Takes the metafile and sizes the rectangle to it; null changes nothing.
    tw::EnhancedMetafile* SetMetafile(std::unique_ptr<tw::EnhancedMetafile> newMetafile);
    void CopyFrom(const CMetafilePart& other);
    void CloneInto(CMapObject* topic) override;
    void ComposeOrientation(uint8_t command);
    virtual void SetOrientation(uint8_t value) { orientation = value; }
    void Draw(tw::DeviceContext& dc, int32_t x, int32_t y) override;
    // Writes the metafile's bits to the file; 0 without a metafile or when the file cannot be written.
    int32_t ExportToEmf(const QString& path);
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    bool HasRecordContent() const override { return metafile != nullptr; }
    int32_t ReadRecord(tw::BinaryReader& in) override;
    void ReleaseContent() override;

    // A metafile from placeable Windows metafile bits, or null.
    std::unique_ptr<tw::EnhancedMetafile> ConvertPlaceableMetafile(std::span<const uint8_t> bits) const;
    // A metafile from bits of any of the three kinds, tried in the order enhanced, placeable, plain.
    std::unique_ptr<tw::EnhancedMetafile> MetafileFromBits(std::span<const uint8_t> bits) const;

    std::unique_ptr<tw::EnhancedMetafile> metafile;
    uint8_t orientation = 0;

protected:
    // Sets the rectangle's width and height to the metafile's, keeping its top-left corner.
    void SizeToMetafile();
};
