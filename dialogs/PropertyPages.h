#pragma once
// The four pages of the format property sheet: text format, layout direction, shape and attached-object
// position, and line style. The sheet sets their fields' states and loads and writes their values; a
// page shows them once it is first shown and marks what the user changes.
#include "dialogs/FontFormatFields.h"
#include "dialogs/LineFormatFields.h"
#include "platform/ResourceDialog.h"

#include <array>

class CPHPropertyPage1 : public tw::PropertyPage {
    Q_OBJECT
public:
    explicit CPHPropertyPage1(QWidget* parent = nullptr);
    CFontFormatFields fields;

protected:
    bool OnInitDialog() override;
};

class CPHPropertyPage2 : public tw::PropertyPage {
    Q_OBJECT
public:
    // The buttons in the order of the chosen index, and the layout style each stands for.
    static constexpr std::array<uint32_t, 9> kButtons = {1137, 1142, 1143, 1240, 1008, 1141, 1242, 1145, 1144};
    static const std::array<uint8_t, 9>& Styles();

    explicit CPHPropertyPage2(QWidget* parent = nullptr);

    uint8_t GetDirection() const { return Styles()[size_t(index)]; }
    // Takes the index of the style; a style no button offers leaves it.
    void LoadDirection(uint8_t style);
    void OnDirection();

    int32_t state = tw::FIELD_APPLY;
    int32_t index = 0;

protected:
    bool OnInitDialog() override;
};

class CPHPropertyPage3 : public tw::PropertyPage {
    Q_OBJECT
public:
    // The position buttons: top, right, left, bottom, centre.
    static constexpr std::array<uint32_t, 5> kPositionButtons = {1240, 1137, 1242, 1141, 1241};

    explicit CPHPropertyPage3(QWidget* parent = nullptr);

    // The side code chosen, -1 when none.
    int32_t GetPosition() const;
    void OnPosition();

    CShapeFormatFields shapes;
    int32_t rotationState = tw::FIELD_APPLY;
    int32_t positionState = tw::FIELD_APPLY;
    int32_t positionIndex = -1;

protected:
    bool OnInitDialog() override;
};

class CPHPropertyPage4 : public tw::PropertyPage {
    Q_OBJECT
public:
    explicit CPHPropertyPage4(QWidget* parent = nullptr);
    CLineFormatFields lines;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override { lines.DoDataExchange(dx); }
};
