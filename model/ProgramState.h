#pragma once
// Values shared by the whole program's editing engine. There is one user-interface thread and at most
// one edit in progress at a time, so one value serves every open document.
#include "model/ObjectList.h"

#include <QString>

#include <cstdint>
#include <memory>

class CUndoStep;
class CTextLabel;
struct CDocFileHeader;

struct ProgramState {
    CUndoStep* g_pendingUndoStep = nullptr; // the step of a new topic whose text is being typed
    CTextLabel* g_editingLabel = nullptr;   // the label whose in-place editor is open
    CDocFileHeader* g_loadingHeader = nullptr; // the header of an older file being read
    int32_t g_presentationMode = 0;         // 1 while a presentation runs
    // Where a topic's new icons go: 0 left of the text, 1 right, 2 toward the parent, 3 away from it.
    int32_t g_iconPosition = 0;
    // The installation folder, ending with '/': the map finds the indicator pictures in its Icons/.
    QString g_installDir;
    // Published before each printed page: the view's zoom and the page's print ratio, in percent.
    int32_t g_printZoom = 100;
    int32_t g_printRatio = 100;

    // The topics whose subtree extents were remembered before a layout change and whose change has not
    // been propagated yet, nearest first. It never owns its topics.
    CObjectList g_pendingLayout;

    // Per-character widths for text drawing; grows, never shrinks.
    std::unique_ptr<int32_t[]> g_widthBuffer;
    int32_t g_widthBufferSize = 0;

    // True while a version-1 document is read: its records hold their texts as UTF-16.
    bool ReadingWideTexts() const;

    // Back to the state of a freshly started program (tests start each case here).
    void Reset() { *this = ProgramState{}; }
};

ProgramState& Program();
