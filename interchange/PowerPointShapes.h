#pragma once
// Reading the shapes of a slide, layout, master or notes page, and a master's text styles: what the
// presentation code needs of them (placeholders, frames, inherited sizes and bullets, paragraphs with
// their levels, and the text runs that carry links).
#include "interchange/PowerPointSlides.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Sizes and bullets one list style sets, per indent level 1-9 (index 0 = level 1).
struct SlideLevelStyles {
    std::array<std::optional<float>, SlideTextDefaults::kLevels> fontSizes;
    std::array<std::optional<int32_t>, SlideTextDefaults::kLevels> bullets;
};

struct ReadLinkRun {
    QString text;
    QString relationshipId;
};

struct ReadParagraph {
    int32_t indentLevel = 1;
    QString text;
    std::vector<ReadLinkRun> links;
};

struct ReadShape {
    bool placeholder = false;
    QByteArray placeholderType; // empty for a placeholder without a type
    QByteArray placeholderIndex;
    QString name;
    std::optional<std::array<int64_t, 4>> frame; // left, top, width, height
    SlideLevelStyles listStyle;
    bool hasText = false;
    std::vector<ReadParagraph> paragraphs;
    // The text as the presentation program answers it: paragraphs joined by CR LF.
    QString Text() const;
};

struct ReadShapeTree {
    QByteArray layoutType; // a layout's type ("title", "obj", ...)
    std::vector<ReadShape> shapes; // the top-level shapes, in drawing order
};

// A master's text styles.
struct ReadTextStyles {
    SlideLevelStyles title;
    SlideLevelStyles body;
    SlideLevelStyles other;
};

// Nothing when the part is not well-formed XML or carries a document type declaration.
std::optional<ReadShapeTree> ReadShapes(const QByteArray& xml);
std::optional<ReadTextStyles> ReadMasterTextStyles(const QByteArray& xml);
