#pragma once
// What the HWP export and import agree on, apart from the map: the paragraph style numbers (topics at
// depth + 2, notes at depth + 10, hyperlinks 8, everything below depth 7 folded onto 7), the hyperlink
// field's visible text and command, and how the import takes hyperlinks back out of a paragraph.
//
// The word processor was driven in one of two ways, and the export and import keep both roads: its
// automation object (the usual road) or its hidden control. The program's own OWPML document serves
// both; the roads differ only in what they write (see HwpExport.cpp).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace hwp {

inline constexpr int32_t kLinkStyle = 8;
// The kind every caller passes for a hyperlink; the automation road works it out again from the target.
inline constexpr int32_t kDefaultLinkKind = 1;

int32_t TopicStyle(int32_t depth);
int32_t NoteStyle(int32_t depth);

// A paragraph's place in the map by its style number: the level (negative for the styles 0 and 1,
// which no topic or note is written in) and whether it holds a note.
struct ParagraphLevel {
    int32_t level = 0;
    bool note = false;
};
ParagraphLevel LevelOfStyle(int32_t style);

enum class Road { AutomationObject, Control };
// The road the export and import take: the automation object, unless a test chose the control's.
Road ActiveRoad();
void SetRoadForTests(std::optional<Road> road);

// The hyperlink's kind as the road writes it: the control keeps the kind passed; the automation
// object works it out from the target (3 for a link without "http://" and "www.", then 2 for a mail
// address, then 0 for an HWP document).
int32_t LinkKind(Road road, int32_t passedKind, const QString& target);
// The field's visible text "{target}" and its command "target;kind;0;0".
QString LinkText(const QString& target);
QString LinkCommand(const QString& target, int32_t kind);

// Takes the hyperlinks out of a paragraph's text: each span in braces is looked up among the fields'
// commands, and the command found (cut before its first ';') joins the returned list, each followed
// by CR LF. The spans leave the text; when a '{' has no '}', the text stays as it was given.
QString ReadHyperlinks(const QStringList& fieldCommands, QString& text);

} // namespace hwp
