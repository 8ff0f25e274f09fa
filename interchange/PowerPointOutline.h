#pragma once
// Writes a map's topics onto the slides of a presentation as the presentation export lays them out:
// a title slide per root topic with its note as the subtitle, a slide per child with the child's note
// on the notes page and its descendants as the body's outline (indent level = depth - 1, deeper notes
// as tab-indented lines), links as "(description)" runs, pictures beside the text.
#include "interchange/PowerPointDeck.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class CObjectList;
class CTopic;
struct HyperlinkEntry;

// The font size and bullet remembered per indent level 0 to 5: the first text written at a level
// fixes them for that level, in this export and in later ones of the same document.
struct PowerPointLevelCache {
    std::span<float, 6> fontSizes;
    std::span<int32_t, 6> bullets;
};

struct PowerPointOutlineOptions {
    bool includeNotes = false;
    bool includePictures = false;
    bool includeLinks = false;
    // The topic's picture as a temporary file; empty for none.
    std::function<QString(CTopic&)> makePicture;
};

class PowerPointOutlineWriter {
public:
    PowerPointOutlineWriter(PowerPointDeck& deck, const PowerPointOutlineOptions& options, PowerPointLevelCache cache);

    // Slides for every topic of the list (the sheet's top-level list), in order.
    void WriteMap(const CObjectList& topLevel);

    // One topic's text, links and picture appended to a placeholder of the slide.
    void WriteSlideText(PresentationSlide& slide, size_t shape, const QString& text, int32_t level,
                        const QString& picture, const std::vector<HyperlinkEntry>* links, bool title, bool notes);
    // A note as tab-indented lines in 12 points without bullets.
    void WriteSlideLines(SlideText& text, const QString& note, int32_t level);
    // The siblings and their descendants as an indented outline.
    void WriteSlideOutline(PresentationSlide& slide, size_t shape, const CObjectList& siblings);
    // Whether the topic has an embedded item; such topics get no picture.
    static bool HasOleItem(const CTopic& topic);
    // Where a link leads: mail for an address with "@", a file URL for a path.
    static QString LinkAddress(const QString& location);

private:
    void WriteRootSlides(CTopic& root);
    void FormatRange(SlideText& text, const SlideText::Range& range, int32_t level);
    void PlacePicture(PresentationSlide& slide, const QString& picture, bool title);
    QString PictureOf(CTopic& topic) const;

    PowerPointDeck& deck_;
    const PowerPointOutlineOptions& options_;
    PowerPointLevelCache cache_;
    CTopic* currentSlideTopic_ = nullptr;
};
