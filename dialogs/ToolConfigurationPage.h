#pragma once
// The editing keys and the default spacing of new topics, as a property page.
#include "platform/ResourceDialog.h"

#include <array>

class CPTToolConfiguration : public tw::PropertyPage {
    Q_OBJECT
public:
    static constexpr int32_t kMinSpacing = 0;
    static constexpr int32_t kMaxSpacing = 200;

    // The choices, each an index into its combo box's items.
    enum Key {
        SIBLING_MODIFIER,
        SIBLING_KEY,
        CHILD_MODIFIER,
        CHILD_KEY,
        MULTI_MODIFIER,
        MULTI_KEY,
        TYPING_CREATES,
        PAN_KEY,
        kKeyCount
    };
    // Spacings in pixels: the central topic's between siblings and to the parent, then the child topics'.
    enum Spacing { CENTRAL_SIBLINGS, CENTRAL_PARENT, CHILD_SIBLINGS, CHILD_PARENT, kSpacingCount };

    static constexpr std::array<int32_t, kSpacingCount> kDefaultSpacings = {20, 10, 60, 40};

    explicit CPTToolConfiguration(QWidget* parent = nullptr);

    std::array<int32_t, kKeyCount> keys = {};
    std::array<int32_t, kSpacingCount> spacings = kDefaultSpacings;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void ExchangeSpacings(tw::DataExchange& dx);
    void UpdatePanButtonText();
    void OnResetKeys();
    void OnResetSpacing();
};
