#pragma once
// The slides of a presentation being written: placeholders whose text is built the way the export
// builds it (each insertion goes after what is there, a line break ends a paragraph, the inserted range
// then takes an indent level, a font size, no bullet or a link), pictures, links and notes; and the XML
// of a slide and of its notes page.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Positions and sizes in EMU, as the package stores them; a point is 12700.
inline constexpr int64_t kEmuPerPoint = 12700;

// The bullet of a paragraph, numbered as the presentation program numbers it.
enum SlideBullet : int32_t { BULLET_NONE = 0, BULLET_UNNUMBERED = 1, BULLET_NUMBERED = 2 };

// The formatting a placeholder's paragraphs inherit from the layout and master, per indent level 1-9.
struct SlideTextDefaults {
    static constexpr int32_t kLevels = 9;
    std::array<float, kLevels> fontSizes{};  // points
    std::array<int32_t, kLevels> bullets{};  // SlideBullet
};

struct SlideRun {
    QString text;
    float fontSize = 0; // points; 0 keeps the inherited size
    int32_t link = -1;  // index into the slide's links
};

struct SlideParagraph {
    int32_t indentLevel = 1; // 1-9
    bool noBullet = false;
    std::vector<SlideRun> runs;
    QString Text() const;
};

// A placeholder's text.
class SlideText {
public:
    // The paragraphs and runs one insertion made or reached.
    struct Range {
        size_t firstParagraph = 0;
        size_t lastParagraph = 0;
        std::vector<std::pair<size_t, size_t>> runs; // paragraph, run
    };

    SlideText();
    Range InsertAfter(const QString& text);
    void SetIndentLevel(const Range& range, int32_t level);
    void SetFontSize(const Range& range, float size);
    void SetNoBullet(const Range& range);
    void SetLink(const Range& range, int32_t link);
    // What the range shows: its first run's own size, else what its first paragraph inherits.
    float FontSize(const Range& range) const;
    int32_t Bullet(const Range& range) const;
    // The text as the presentation program answers it: paragraphs joined by CR LF.
    QString Text() const;

    SlideTextDefaults defaults;
    std::vector<SlideParagraph> paragraphs; // never empty
};

// A placeholder shape of a slide, instantiated from its layout.
struct SlideShape {
    QByteArray placeholderType; // "title", "ctrTitle", "subTitle", "body", or empty for a content one
    QByteArray placeholderIndex;
    QString name;
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
    SlideText text;
};

struct SlidePicture {
    QString mediaPart; // "ppt/media/image1.png"
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
};

struct PresentationSlide {
    QString layoutPart;
    std::vector<SlideShape> shapes;
    std::vector<SlidePicture> pictures;
    std::vector<QString> links; // addresses, by SlideRun::link
    std::optional<SlideText> notes; // the notes page's text, when the slide has a notes page
};

// The slide's XML; relationship ids come from ids: layout, then links in order, then pictures in order.
struct SlideRelationshipIds {
    std::vector<QString> links;
    std::vector<QString> pictures;
};
QByteArray SlideXml(const PresentationSlide& slide, const SlideRelationshipIds& ids);
QByteArray NotesSlideXml(const SlideText& notes);
