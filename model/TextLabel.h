#pragma once
// The text part of a topic: multi-line CP949 text in one label format, placed in the topic's row of
// parts and drawn with optional bullets.
#include "model/LabelEdit.h"
#include "model/LabelFormat.h"
#include "model/MapObject.h"

class CTopicBase;

class CTextLabel : public CMapObject {
public:
    static constexpr int32_t kFixedRecordSize = 74; // record bytes besides the text
    static constexpr int32_t kDefaultPointSize = 16;

    CTextLabel(MapViewServices* ownerView, CMapObject* ownerTopic);

    void LayoutRect(const tw::Rect& r) override;
    void Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY) override;
    void CloneInto(CMapObject* topic) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;

    void SetText(std::string_view text) { editor.SetText(text, true); }
    const std::string& GetText() const { return editor.text; }
    void SetPointSize(int32_t points);
    // Measures the text and fits the owner to it; 0 for an empty label, which is not measured.
    int32_t RecalcLayout(tw::DeviceContext* dc);
    // Resizes the owner by as much as the label's size changed since its base rectangle was set.
    int32_t FitOwner(bool keepMargins);
    void CopyFrom(const CTextLabel& other);

    CTopicBase* OwnerTopic() const;

    // In-place editing. BeginEdit opens the editor empty at a map point for a new label, BeginEditText
    // over the label's text with all of it selected; both make this the label being edited. The
    // editing ends with CommitEdit (the typed text becomes the label's, with one undo step) or Cancel.
    int32_t BeginEdit(int32_t x, int32_t y);
    int32_t BeginEditText();
    void CommitEdit(int32_t redraw);
    void Cancel();

    CLabelEdit editor;
    CLabelFormat format;
    int32_t bulletStyle = 0;

private:
    int32_t ScreenDpi() const;
    // The record of version-1 documents: the same fields with the format block and the text wide.
    int32_t ReadRecordUtf16(tw::BinaryReader& in, int32_t size);
    // Takes what a record read into the label; the result is the record's size.
    int32_t ApplyRecord(const CLabelFormat::FileBlock& block, const std::string& text, int16_t bullets,
                        int32_t size);
};
