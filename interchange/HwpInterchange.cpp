/*
 * Maps a topic's depth to a paragraph style and a link target to a field's text and command, and
 * maps both back. The export calls TopicStyle, NoteStyle and the Link functions, and the import
 * undoes them with LevelOfStyle and ReadHyperlinks, so a change on one side needs its counterpart
 * on the other.
 */
#include "interchange/HwpInterchange.h"

#include "interchange/HwpDocument.h"

#include <algorithm>

namespace hwp {

namespace {

std::optional<Road> g_roadForTests;

constexpr int32_t kLinkKindMail = 2;
constexpr int32_t kLinkKindOther = 3;
constexpr int32_t kLinkKindDocument = 0;

} // namespace

int32_t TopicStyle(int32_t depth)
{
    return kFirstTopicStyle + std::clamp(depth, 0, kLevelCount - 1);
}

int32_t NoteStyle(int32_t depth)
{
    return kFirstNoteStyle + std::clamp(depth, 0, kLevelCount - 1);
}

// Topics and notes share one remainder: style 5 gives 3 % 8 = 3, a topic, and style 13 gives 11 %
// 8 = 3, the note of that level.
ParagraphLevel LevelOfStyle(int32_t style)
{
    // The remainder of a truncating division, so that the styles 0 and 1 give -2 and -1.
    return {(style - kFirstTopicStyle) % kLevelCount, style >= kFirstNoteStyle};
}

Road ActiveRoad()
{
    return g_roadForTests.value_or(Road::AutomationObject);
}

void SetRoadForTests(std::optional<Road> road)
{
    g_roadForTests = road;
}

int32_t LinkKind(Road road, int32_t passedKind, const QString& target)
{
    if (road == Road::Control)
        return passedKind;
    const QString text = LinkText(target).toLower();
    // The last test that matches decides: a target holding both '@' and ".hwp" ends as 0, not 2.
    int32_t kind = text.contains(u"http://") && text.contains(u"www.") ? passedKind : kLinkKindOther;
    if (text.contains(u'@'))
        kind = kLinkKindMail;
    if (text.contains(u".hwp"))
        kind = kLinkKindDocument;
    return kind;
}

QString LinkText(const QString& target)
{
    return QStringLiteral("{%1}").arg(target);
}

QString LinkCommand(const QString& target, int32_t kind)
{
    return QStringLiteral("%1;%2;0;0").arg(target).arg(kind);
}

QString ReadHyperlinks(const QStringList& fieldCommands, QString& text)
{
    // The spans are cut from a copy, so the early return below leaves the caller's text whole,
    // though links found before it are still returned.
    QString copy = text;
    QString links;
    for (qsizetype open = copy.indexOf(u'{'); open >= 0; open = copy.indexOf(u'{')) {
        const qsizetype close = copy.indexOf(u'}', open + 1);
        if (close < 0)
            return links; // the text stays as given
        const QString search = copy.mid(open + 1, close - open - 1);
        // The first command containing the span wins: "Plan{a.hwp}" with "a.hwp;0;0;0" leaves
        // "Plan" and yields "a.hwp".
        for (const QString& command : fieldCommands) {
            if (!command.contains(search))
                continue;
            const qsizetype semicolon = command.indexOf(u';');
            links += (semicolon > 0 ? command.left(semicolon) : command) + QStringLiteral("\r\n");
            break;
        }
        copy.remove(open, close - open + 1);
    }
    text = copy;
    return links;
}

} // namespace hwp
