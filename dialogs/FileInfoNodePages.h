#pragma once
// The document properties' topic and print pages: the default format of new topics (font, colours,
// margins and a node shape or clip-art picture as background) and the defaults of printing (what the
// page shows, the logo, the fonts, indents and numbering of text printouts). As on the other default
// pages, a page never shown writes nothing and the others write only what the user changed.
#include "model/FillStyle.h"
#include "platform/DrawingTypes.h"
#include "platform/ResourceDialog.h"

#include <array>
#include <cstdint>
#include <memory>

class CLoomworkDoc;
class CMapObject;
struct CStyleRecord;
struct NodeFormatRecord;

class CPSFileInfoNode : public tw::PropertyPage {
    Q_OBJECT
public:
    enum BackgroundKind : int32_t { BACKGROUND_NONE = 0, BACKGROUND_SHAPE = 1, BACKGROUND_CLIPART = 2 };
    // The shape list's items by index, as shape kinds.
    static const std::array<int32_t, 52> kShapeKinds;
    static constexpr std::array<int32_t, 16> kPointSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    static constexpr int32_t kMaxMargin = 200;

    explicit CPSFileInfoNode(QWidget* parent = nullptr);
    ~CPSFileInfoNode() override;

    // The point size converts through the vertical resolution of the document's map view.
    void Load(const CLoomworkDoc& document);
    int32_t Save(CLoomworkDoc& document) const;
    void Load(const NodeFormatRecord& format, int32_t pixelsPerInch);
    int32_t Save(NodeFormatRecord& format) const;

    // A clip-art background needs a picture before the sheet may close with OK; reads the controls.
    bool LacksClipArtPicture();
    // Takes a picture file as the clip-art background; false (and no picture) when it is not one.
    bool LoadPreviewFile(const QString& path);
    const CMapObject* Preview() const { return preview_.get(); }

    int32_t resolution = 96;
    int32_t pointSize = 0;
    tw::LogFont logFont;
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strikeOut = 0;
    int32_t alignment = 0;
    tw::ColorRef textColor = 0;
    tw::ColorRef backColor = 0xFFFFFF;
    int32_t backTransparent = 0;
    int32_t horizontalMargin = 0;
    int32_t verticalMargin = 0;
    int32_t backgroundKind = BACKGROUND_NONE;
    int32_t shapeIndex = 0;
    tw::ColorRef outlineColor = 0;
    tw::ColorRef fillColor = 0xFFFFFF;
    int32_t widthIndex = 0;
    int32_t fillTransparent = 0;
    GradientBlock fill = {};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DefaultPicturePreview;
    void FollowBackgroundKind();
    void OnFillChosen();
    void OnFindPicture();
    void OnSizeText(const QString& text);
    void DrawPreview(QPainter& painter, const QRect& frame) const;

    std::unique_ptr<CMapObject> preview_;
};

class CPSFileInfoPrint : public tw::PropertyPage {
    Q_OBJECT
public:
    static constexpr int32_t kMinIndent = 1;
    static constexpr int32_t kMaxIndent = 100;
    static constexpr int32_t kLogoPathBytes = 259;

    explicit CPSFileInfoPrint(QWidget* parent = nullptr);

    void Load(const CStyleRecord& style);
    int32_t Save(CStyleRecord& style) const;

    // "굴림 12pt,굵게,이탈릭": the face, the size in points and the styles that apply.
    static QString FontDescription(const tw::LogFont& font, int32_t pixelsPerInch);

    int32_t printOutline = 0;
    int32_t printBackground = 0;
    int32_t printInformation = 0;
    QString logoPath;
    tw::LogFont topicFont;
    tw::LogFont noteFont;
    int32_t indentTopics = 0;
    int32_t topicIndent = 1;
    int32_t indentNotes = 0;
    int32_t noteIndent = 1;
    int32_t autoNumbering = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void FollowIndentChecks();
    // The desktop's font chooser, started from the font; the button shows the new description.
    void ChooseFont(tw::LogFont& font, uint32_t button);
    void OnFindLogo();
    void ShowFontDescriptions();
};
