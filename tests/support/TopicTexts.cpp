/*
 * Reads label texts from topics for comparison in tests; missing topics and labels give an empty
 * string instead of a crash.
 */
#include "support/TopicTexts.h"

#include "model/TextLabel.h"
#include "model/Topic.h"

std::string TextOf(const CTopic* topic)
{
    const CTextLabel* label = topic ? topic->GetLabel() : nullptr;
    return label ? label->GetText() : std::string();
}

std::vector<std::string> ChildTexts(const CTopic* topic)
{
    std::vector<std::string> texts;
    for (void* entry : topic->children)
        texts.push_back(TextOf(static_cast<CTopic*>(entry)));
    return texts;
}
