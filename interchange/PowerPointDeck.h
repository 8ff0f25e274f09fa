#pragma once
// A presentation being built on a template's masters and layouts: the template's slides are dropped,
// slides are added on its layouts with their placeholders placed and formatted as the layout and master
// say, and the whole is written back as a presentation package.
#include "interchange/PowerPointSlides.h"
#include "interchange/PowerPointTemplate.h"
#include "interchange/PowerPointXml.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

struct SlideLayout {
    QString part;
    QByteArray type;
    std::vector<SlideShape> shapes; // the placeholders a new slide gets, in order, with empty text
};

class PowerPointDeck {
public:
    // Nothing, and why in error, when the parts hold no presentation to build on.
    static std::optional<PowerPointDeck> Open(const std::vector<PowerPointPart>& parts, QString& error);

    // The layout of title slides (the template's title layout, else its first) and of text slides (its
    // title-and-content or title-and-text layout, else its second, else its first).
    const SlideLayout& TitleLayout() const { return layouts_[titleLayout_]; }
    const SlideLayout& TextLayout() const { return layouts_[textLayout_]; }
    bool HasNotesMaster() const { return !notesMasterPart_.isEmpty(); }

    // A new slide at the end, its placeholders made from the layout; it stays valid while the deck lives.
    PresentationSlide& AddSlide(const SlideLayout& layout);
    size_t SlideCount() const { return slides_.size(); }
    // Puts a picture into the package: its part name.
    QString AddMedia(const QByteArray& bytes, const QString& extension);

    // The presentation package, [Content_Types].xml first.
    std::vector<PowerPointPart> Finish() const;

private:
    PowerPointDeck() = default;
    bool Load(const std::vector<PowerPointPart>& parts, QString& error);
    bool LoadLayouts(QString& error);
    void DropSlides(const Relationships& presentationLinks);
    void DropUnreachableParts();
    const QByteArray* Part(const QString& name) const;

    std::map<QString, QByteArray> parts_; // every part but the content types
    ContentTypes types_;
    QString presentationPart_;
    Relationships presentationLinks_;
    QString notesMasterPart_;
    std::vector<SlideLayout> layouts_;
    size_t titleLayout_ = 0;
    size_t textLayout_ = 0;
    std::deque<PresentationSlide> slides_;
    std::vector<std::pair<QString, QByteArray>> media_;
};
