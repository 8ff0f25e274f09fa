#pragma once
// The editing engine of one map: it owns the map's objects, their order, the selection, the undo and
// redo steps and the presentation slides.
#include "model/ObjectList.h"
#include "platform/Geometry.h"
#include "sheet/PresentationSlide.h"

#include <cstdint>

class CMapObject;
class CTopic;
class MapViewServices;

class CMapSheet {
public:
    static constexpr int32_t kIconUsageCount = 100;

    CMapSheet() = default;
    CMapSheet(const CMapSheet&) = delete;
    CMapSheet& operator=(const CMapSheet&) = delete;
    virtual ~CMapSheet();

    void DeleteContents();
    void DeleteAllLines();
    void DeleteAllTopics();
    void ClearSlides();

    // The selected object at index when it is a topic (kind 4 or 1), else null.
    CMapObject* GetSelectedTopic(int32_t index) const;
    // The n-th topic from the end of the top-level list; attached topics count.
    CMapObject* GetTopLevelTopicFromEnd(int32_t n) const;
    // The n-th topic from the start of the top-level list that is not attached to another object.
    CMapObject* GetRootTopic(int32_t n) const;

    MapViewServices* view = nullptr;
    int32_t buttonDown = 0;
    int32_t rubberBanding = 0;
    tw::Point pressPoint;
    tw::Rect overviewRect;
    int32_t newLineShape = 1;
    CTopic* pickedTopic = nullptr;
    CMapObject* lineTarget = nullptr;
    CMapObject* editedObject = nullptr;
    CMapObject* previousEnd = nullptr;
    CMapObject* handleObject = nullptr;
    int32_t drawingNewLine = 0;
    int32_t newLineStyle = 0;
    int32_t iconUsage[kIconUsageCount] = {};
    void* draggedLibraryItem = nullptr;
    CMapObject* dropTarget = nullptr;
    CTopic* lastFindMatch = nullptr;
    CMapObject* pressedObject = nullptr;

    CObjectList topics;    // every topic; a topic's index here is its identity in records
    CObjectList lines;     // every relationship line
    CObjectList topLevel;  // drawing order of the objects that belong to the map directly
    CObjectList selection; // in selection order; the last one is the primary selection
    CObjectList findScope;
    CObjectList undoSteps; // newest first
    CObjectList redoSteps; // newest first
    CObjectList slides;    // CPresentationSlide records in showing order, owned
    CPresentationSlide wholeMapSlide;
    void* tipIndicator = nullptr;
};
