#pragma once
// The document properties' map and branch-line pages: the defaults of the document's style record that
// new maps, topics and branch lines take. Each page copies its fields out of the record before the sheet
// shows and, once its window was made, writes back only what the user changed.
#include "platform/DrawingTypes.h"
#include "platform/ResourceDialog.h"

#include <array>
#include <cstdint>

struct CStyleRecord;

namespace tw {
class DataExchange;
}

class CPSFileInfoMap : public tw::PropertyPage {
    Q_OBJECT
public:
    static constexpr int kSchemeCount = 8;
    // The colours of each scheme of the scheme box, as RGB values (red in the low byte).
    static const std::array<std::array<tw::ColorRef, 12>, kSchemeCount> kSchemes;

    explicit CPSFileInfoMap(QWidget* parent = nullptr);

    void Load(const CStyleRecord& style);
    // Nothing happens for a page never shown; otherwise true when a counted field changed.
    int32_t Save(CStyleRecord& style) const;

    // Fills the palette buttons with a scheme (1-8); 0 leaves them.
    void ChooseScheme(int32_t scheme);

    int32_t colourMode = 0; // 0 the palette, 1 the fixed colour
    std::array<tw::ColorRef, 12> palette = {};
    tw::ColorRef fixedColor = 0;
    int32_t fixedTransparent = 0;
    tw::ColorRef background = 0xFFFFFF;
    int32_t colourUse = 0; // 0 branch lines, 1 branch lines and texts
    int32_t autoFontSize = 0;
    int32_t centralSiblingGap = 0;
    int32_t centralParentGap = 0;
    int32_t childSiblingGap = 0;
    int32_t childParentGap = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class CPSFileInfoLine : public tw::PropertyPage {
    Q_OBJECT
public:
    // The direction box's items by index, as layout styles.
    static constexpr std::array<uint8_t, 9> kDirections = {2, 6, 4, 9, 1, 8, 3, 7, 5};
    // Where a branch line attaches, by the index of the position boxes.
    static constexpr std::array<uint8_t, 4> kAttachments = {13, 14, 15, 8};
    // The bend buttons right angle, straight, curved, as bend codes.
    static constexpr std::array<uint8_t, 3> kBends = {3, 2, 1};
    static constexpr int32_t kLowerSide = 2; // the first-branch position an underline forces
    static constexpr int32_t kMaxWidth = 49;

    explicit CPSFileInfoLine(QWidget* parent = nullptr);

    void Load(const CStyleRecord& style);
    int32_t Save(CStyleRecord& style) const;

    int32_t directionIndex = 0;
    int32_t widthIndex = 0;
    int32_t dashIndex = 0;
    int32_t startWidth = 0;
    int32_t middleWidth = 0;
    int32_t bendIndex = 0;
    int32_t arrowAtStart = 0;
    int32_t arrowAtEnd = 0;
    int32_t centralPosition = 1;
    int32_t firstPosition = 1;
    int32_t underline = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An underline draws the first branch below its topic, so the first position is then fixed.
    void FollowUnderline();
};
