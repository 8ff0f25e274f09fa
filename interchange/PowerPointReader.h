#pragma once
// Reading a presentation package back: its slides in order, each with its layout's kind, its shapes
// with their paragraphs, the links of its text with their addresses, and its notes page's placeholders.
#include "interchange/PowerPointShapes.h"
#include "interchange/PowerPointTemplate.h"

#include <optional>
#include <vector>

struct ReadSlideLink {
    QString text;    // the text the link is on
    QString address; // where it leads
};

struct ReadSlide {
    bool titleLayout = false;
    std::vector<ReadShape> shapes;
    std::vector<ReadSlideLink> links;
    std::vector<ReadShape> notesPlaceholders; // empty without a notes page
};

// Nothing when the parts are no presentation or a part on the way to a slide cannot be read.
std::optional<std::vector<ReadSlide>> ReadPresentationSlides(const std::vector<PowerPointPart>& parts);

// The parts of the package file; nothing, with why in error, when the package is refused.
std::optional<std::vector<PowerPointPart>> ReadPowerPointParts(const QString& path, QString& error);
