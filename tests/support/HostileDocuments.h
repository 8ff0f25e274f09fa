#pragma once
// Documents built record by record with the values a damaged or hostile file may hold: the reader must
// give each its sound result (the map read, or 139) without crashing, stalling or allocating more than
// the file justifies. The corruption test reads them and the fuzzer starts from them. The builders take
// sizes so that tests can make the large ones; BuildHostileDocuments gives small ones of a few KB.
#include "model/BranchLine.h"
#include "support/SeedDocuments.h"

#include <QByteArray>
#include <vector>

namespace hostile {

// The fields of one flat topic record, with the parts' records as bytes.
struct TopicFields {
    int32_t own = 0;
    int32_t parent = -1;
    int32_t position = 0;
    int16_t holderKind = 0;
    int32_t holder = -1;
    uint16_t depth = 0;
    tw::Rect rect{100, 100, 180, 140};
    uint8_t partCount = 0;
    QByteArray parts;
    uint8_t lineShape = LINE_STRAIGHT;
    tw::Point line[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
};

// The fields of one flat relationship line record (current layout); ends name objects by kind and index.
struct LineFields {
    int32_t own = 0;
    int32_t topLevel = -1;
    int16_t endKinds[2] = {0, 0};
    int32_t endIndexes[2] = {0, 0};
    uint8_t shape = LINE_STRAIGHT;
    tw::Point points[6] = {{10, 10}, {-1, -1}, {-1, -1}, {90, 50}, {-1, -1}, {-1, -1}};
};

// A flat relationship line record with its kind tag.
QByteArray LineRecord(const LineFields& line);

// A flat topic record with its kind tag, as a part run or the document's object records hold it.
QByteArray TopicRecord(const TopicFields& topic);
// A whole document: a new document's header and trailer around these object records.
QByteArray Document(const QByteArray& objectRecords);

// Part records.
// A schedule whose body announces bodySize and whose plan starts on the date text given (15 characters).
QByteArray ScheduleRecord(int32_t bodySize = 96, const char* planStart = "20070503+000000");
QByteArray EmbeddedObjectRecord();
QByteArray HyperlinkIndicatorRecord(const tw::Rect& place);

// A group whose member holds a member, and so on, levels deep.
QByteArray NestedMembers(int32_t levels);
// A central topic and its children, each child stored at the given own index and sibling position.
QByteArray ChildrenAt(const std::vector<std::pair<int32_t, int32_t>>& ownAndPosition);
// A central topic with count children whose straight and curved branch lines reach across the map.
QByteArray LongBranchLines(int32_t count);
// Topics whose own indexes and sibling positions are as large as a file of about that size allows.
QByteArray LargeListIndexes(int32_t bytes);

// Shapes that cost a careless reader time out of proportion to their size.
// A chain of topics, each the child of the one before it; with rootLast the list holds it from its
// deepest topic up, each the child of the one after it.
QByteArray Chain(int32_t count, bool rootLast);
// Central topics that all claim the same own index.
QByteArray SameOwnIndex(int32_t count);

// The nested (clipboard) records of a topic whose branch line holds a topic, whose child holds a topic
// whose record is damaged: no single owner's deletion reaches them all.
QByteArray PastedTopicWithDamagedHangingTopic();

std::vector<SeedDocument> BuildHostileDocuments();

} // namespace hostile
