#pragma once
// What the sheet asks of the tooltip its view makes for it: a text shown near the pointer once the
// pointer rests over a hot rectangle of the view.
#include "platform/Geometry.h"

#include <string_view>

class TipPopup {
public:
    virtual ~TipPopup() = default;
    // The text (CP949).
    virtual void SetText(std::string_view value) = 0;
    // Arms the tip for a hot rectangle of the view (client pixels).
    virtual void ArmForRect(const tw::Rect& r) = 0;
    virtual void HideTip() = 0;
    // False once its window went with the view.
    virtual bool Exists() const = 0;
};
