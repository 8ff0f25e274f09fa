#pragma once
// Topics for the icon and indicator tests: labels, user icons and stand-in indicators, the staged
// installation as the folder the indicator pictures come from, and short views of parts and records.
#include "model/IndicatorIcon.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "platform/EnhancedMetafile.h"
#include "sheet/UndoStep.h"
#include "support/TreeFixture.h"

#include <QString>

#include <vector>

namespace indicator_test {

// A part standing in for an indicator of the row.
class IndicatorStandIn : public CMapObject {
public:
    explicit IndicatorStandIn(uint16_t partKind)
    {
        kind = partKind;
        rect = {0, 0, 13, 13};
    }
};

struct PartsFixture : TreeFixture {
    void SetUp() override
    {
        Program().Reset();
        Program().g_installDir = QStringLiteral(TW_STAGE_INSTALL_DIR);
    }
    void TearDown() override { Program().Reset(); }

    CTextLabel* Label(CTopicBase* topic)
    {
        auto* label = new CTextLabel(&view, topic);
        label->rect = {0, 0, 40, 16};
        topic->parts.Add(label);
        return label;
    }
    // A user icon of that number, not yet in any row.
    CIndicatorIcon* Icon(CTopicBase* owner, int16_t number)
    {
        auto* icon = new CIndicatorIcon(&view, owner);
        icon->value = number;
        icon->rect = {0, 0, 24, 24};
        return icon;
    }
    static std::vector<uint16_t> Kinds(const CTopicBase& topic)
    {
        std::vector<uint16_t> kinds;
        for (void* entry : topic.parts)
            kinds.push_back(static_cast<CMapObject*>(entry)->kind);
        return kinds;
    }
    static std::vector<uint16_t> Codes(const CUndoStep& step)
    {
        std::vector<uint16_t> codes;
        for (int32_t i = 0; i < step.GetSize(); ++i)
            codes.push_back(step.RecordAt(i)->code);
        return codes;
    }
    // The bytes of an installed indicator picture.
    static std::vector<uint8_t> PictureBytes(const char* name)
    {
        CMetafilePart part(nullptr, nullptr);
        if (!part.LoadFromFile(QStringLiteral(TW_STAGE_INSTALL_DIR "Icons/") + QLatin1String(name)))
            return {};
        return part.metafile->Bytes();
    }
};

} // namespace indicator_test
