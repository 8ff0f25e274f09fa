#pragma once
// The picture a document's default topic format carries, in byte form: captured from a topic's raster
// or metafile part and rebuilt into the part of each new topic.
#include <cstdint>

class CMapObject;
class CTopic;
struct NodeFormatRecord;

class CPictureBlock {
public:
    // The raster block: total size, data count, stored count, compressed flag, then the stored bytes.
    static constexpr int32_t kHeaderSize = 13;

    // Replaces the record's block by the part's picture, of the kind the record names; 1 on success,
    // 0 (the old block kept) otherwise.
    static int32_t CaptureFromPart(NodeFormatRecord* record, CMapObject* part);
    // Captures the topic's first part of the record's picture kind; 0 when it has none.
    static int32_t CaptureFromTopic(NodeFormatRecord* record, CTopic* topic);
    // Rebuilds the part's picture from the block; 1 when the part got new content. Neither the part's
    // orientation nor its position changes.
    static int32_t ApplyToPart(const NodeFormatRecord* record, CMapObject* part);
    // Applies the block to the topic's first part of the record's picture kind; 0 when it has none.
    static int32_t ApplyToTopic(const NodeFormatRecord* record, CTopic* topic);
};
