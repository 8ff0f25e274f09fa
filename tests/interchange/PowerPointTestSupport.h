#pragma once
// What the presentation tests share: decks on the shipped template (with slides of its own when a test
// needs them), looks into written packages, and topics given links or embedded items.
#include "interchange/PowerPointDeck.h"
#include "interchange/PowerPointShapes.h"
#include "interchange/PowerPointTemplate.h"
#include "model/LoomworkCntrItem.h"
#include "model/OleItemObject.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pptxtest {

inline PowerPointDeck DeckOf(const std::vector<PowerPointPart>& parts)
{
    QString error;
    std::optional<PowerPointDeck> deck = PowerPointDeck::Open(parts, error);
    EXPECT_TRUE(deck) << error.toStdString();
    return std::move(*deck);
}

inline PowerPointDeck DefaultDeck()
{
    return DeckOf(DefaultPowerPointParts(PowerPointPackageKind::Template));
}

// The shipped template's parts with that many slides of its own, each with a notes page, the first
// with a picture.
inline std::vector<PowerPointPart> TemplateWithSlides(int count)
{
    PowerPointDeck deck = DefaultDeck();
    for (int i = 0; i < count; ++i) {
        PresentationSlide& slide = deck.AddSlide(deck.TextLayout());
        slide.shapes[0].text.InsertAfter(QStringLiteral("template slide %1").arg(i + 1));
        slide.notes.emplace();
        slide.notes->InsertAfter(QStringLiteral("template note"));
        if (i == 0)
            slide.pictures.push_back({deck.AddMedia(QByteArray("picture bytes"), QStringLiteral("png")), 0, 0, 10, 10});
    }
    return deck.Finish();
}

inline PowerPointDeck DeckWithTemplateSlides(int count)
{
    return DeckOf(TemplateWithSlides(count));
}

inline bool HasPartNamed(const std::vector<PowerPointPart>& parts, const QString& name)
{
    return std::any_of(parts.begin(), parts.end(), [&](const PowerPointPart& part) { return part.name == name; });
}

inline QByteArray PartBytes(const std::vector<PowerPointPart>& parts, const QString& name)
{
    for (const PowerPointPart& part : parts)
        if (part.name == name)
            return part.bytes;
    return {};
}

// The frames of the pictures on slide n (1-based): left, top, width, height.
inline std::vector<std::array<int64_t, 4>> PictureFrames(const std::vector<PowerPointPart>& parts, int slide)
{
    std::vector<std::array<int64_t, 4>> frames;
    const std::optional<ReadShapeTree> tree =
        ReadShapes(PartBytes(parts, QStringLiteral("ppt/slides/slide%1.xml").arg(slide)));
    EXPECT_TRUE(tree);
    for (const ReadShape& shape : tree ? tree->shapes : std::vector<ReadShape>{})
        if (!shape.placeholder && shape.frame)
            frames.push_back(*shape.frame);
    return frames;
}

inline void AddLink(CTopic& topic, const char* location, const char* description)
{
    HyperlinkEntry entry;
    entry.SetLocation(location);
    entry.SetDescription(description);
    topic.links.push_back(entry);
}

// An embedded item with data, as a topic holding an embedded object has one.
inline void GiveOleItem(CTopic& topic)
{
    auto* item = new COleItemObject(topic.view, &topic);
    item->clientItem = std::make_unique<CLoomworkCntrItem>();
    topic.parts.Add(item);
}

} // namespace pptxtest
