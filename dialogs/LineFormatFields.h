#pragma once
// The shape and line fields of the line and colour dialog and of the format property sheet's object
// and line pages: the node shapes' outline colour, fill and thickness, and the lines' colour, dash
// type, thickness, branch lines' own thickness, arrowheads and bend. As with the font fields, the values
// live here (loaded before the controls exist) and only fields in state FIELD_APPLY are written.
#include "model/FillStyle.h"
#include "platform/DrawingTypes.h"
#include "platform/ResourceDialog.h"

#include <array>
#include <cstdint>

class CBranchLine;
class CFillColorButton;
class CHCustomButton;
class CNodeShape;
class CRelationLine;
class CTopic;
class CUndoStep;

class CShapeFormatFields {
public:
    enum Field : int { OUTLINE_COLOR, FILL, THICKNESS, kFieldCount };
    static constexpr uint32_t kOutlineButton = 1037;
    static constexpr uint32_t kFillButton = 1038;
    static constexpr uint32_t kThicknessButton = 1039;

    CShapeFormatFields() { states.fill(tw::FIELD_APPLY); }

    // Without a step loads the shape's values; with one writes the changed fields through its topic.
    void ExchangeShape(CTopic& topic, const CNodeShape& shape, CUndoStep* step);
    // Once the host's controls exist; offersNoFill adds the fill button's transparent cell. False when a
    // control is missing.
    bool Attach(tw::ResourceHost& host, QWidget& window, bool offersNoFill);

    std::array<int32_t, kFieldCount> states;
    tw::ColorRef outlineColor = 0;
    tw::ColorRef fillColor = 0xFFFFFF;
    bool fillNone = false;
    GradientBlock fillStyle = {};
    int32_t thicknessCell = -1;

private:
    CFillColorButton* outline_ = nullptr;
    CFillColorButton* fill_ = nullptr;
    CHCustomButton* thickness_ = nullptr;
};

class CLineFormatFields {
public:
    enum Field : int { COLOR, TYPE, THICKNESS, CUSTOM_START, CUSTOM_MIDDLE, START_ARROW, END_ARROW, BEND, kFieldCount };
    // The controls of a host: the line and colour dialog and the line page name the first three apart.
    struct Controls {
        uint32_t color;
        uint32_t type;
        uint32_t thickness;
        bool offersInvisible; // the colour button has a transparent cell that hides lines
        bool showsCustomState; // the custom thickness boxes follow their fields' states
    };
    static constexpr uint32_t kCustomStartEdit = 1332;
    static constexpr uint32_t kCustomMiddleEdit = 1002;
    static constexpr uint32_t kCustomStartSpin = 1047;
    static constexpr uint32_t kCustomMiddleSpin = 1048;
    static constexpr uint32_t kStartArrowButton = 1224;
    static constexpr uint32_t kEndArrowButton = 1133;

    CLineFormatFields() { states.fill(tw::FIELD_APPLY); }
    void SetAllStates(int32_t state) { states.fill(state); }

    // Without a step load the line's values; with one write the changed fields into it.
    void ExchangeBranchLine(CBranchLine& line, CUndoStep* step);
    void ExchangeRelationLine(CRelationLine& line, CUndoStep* step);
    // The lines a topic leads to, through the topic, which passes them to its children's branch lines
    // (and a root's own): loading reads the first child's line, or the topic's own without children.
    // The branch lines' own thickness is left to ExchangeBranchLine.
    void ExchangeTopicLines(CTopic& topic, CUndoStep* step);
    bool Attach(tw::ResourceHost& host, QWidget& window, const Controls& controls);
    // The custom thickness boxes' exchange; the boxes refuse what is no whole number from 0 to 49.
    void DoDataExchange(tw::DataExchange& dx);

    std::array<int32_t, kFieldCount> states;
    tw::ColorRef color = 0;
    bool invisible = false;
    int32_t typeCell = -1;
    int32_t thicknessCell = -1;
    int32_t customStart = 0;
    int32_t customMiddle = 0;
    bool startArrow = false;
    bool endArrow = false;
    int32_t bendIndex = 0;

private:
    template <class Line>
    void LoadCommon(const Line& line);
    // The format codes shared by both kinds of line; arrowCode is the one the line's kind takes.
    template <class Line>
    void WriteCommon(Line& line, int32_t arrowCode, CUndoStep* step);
    int32_t ArrowsFor(int32_t current) const;

    tw::ResourceHost* host_ = nullptr;
    Controls controls_ = {};
    CFillColorButton* color_ = nullptr;
    CHCustomButton* type_ = nullptr;
    CHCustomButton* thickness_ = nullptr;
};
