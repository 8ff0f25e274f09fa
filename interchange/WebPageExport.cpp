/*
 * Turns the open map into a web page made of two files: a PNG picture, and an HTML page that shows
 * it above a nested list of topics. Export derives one base name from the document's title, writes
 * the picture first and stops there if that fails, then builds the page in memory and writes it.
 * PageHtml gathers the root topics, and AppendOutline calls itself for their children, appending
 * to the same string throughout.
 */
#include "interchange/WebPageExport.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/ImageTypes.h"
#include "model/Topic.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QDir>

namespace {

constexpr uint32_t kCannotSaveString = 61604;
constexpr uint32_t kProductNameString = 61603;
constexpr bool kJoinLineBreaks = false;

// Text of the map (CP949) as HTML text: escaped, its line breaks kept.
QString HtmlText(const std::string& ansi)
{
    // Escaping has to come before the break marks go in; the other way round, the br tags
    // themselves would be escaped and show up as text.
    QString text = tw::FromAnsi(ansi).toHtmlEscaped();
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>\n"));
    return text;
}

} // namespace

CWebPageExport::CWebPageExport(CLoomworkDoc* document) : document_(document) {}

CWebPageExport::~CWebPageExport() = default;

bool CWebPageExport::Export(QString templateFolder, QString targetFolder)
{
    Q_UNUSED(templateFolder);
    QString name = document_->GetTitle();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts off the last extension, so "Plan.v2.abc" becomes "Plan.v2". A dot in first place does
    // not count as one: ".plan" stays whole.
    if (dot > 0)
        name.truncate(dot);
    name = SanitisedFileName(name);
    if (name.isEmpty())
        name = QStringLiteral("map");
    const QDir target(targetFolder);
    const QString pictureName = name + QStringLiteral(".png");
    // ExportImage tells the user itself when the picture cannot be written.
    if (!document_->ExportImage(target.filePath(pictureName), IMAGE_PNG, {}))
        return false;
    const QByteArray page = PageHtml(pictureName).toUtf8();
    if (!tw::WriteFileAtomically(target.filePath(name + QStringLiteral(".html")), page, false)) {
        tw::Modal().MessageBox(TheApp() ? TheApp()->MainFrame() : nullptr,
                               tw::LoadResourceString(kCannotSaveString).value_or(QString()),
                               tw::LoadResourceString(kProductNameString).value_or(QString()), tw::MB_ICONERROR);
        return false;
    }
    return true;
}

QString CWebPageExport::PageHtml(const QString& pictureName) const
{
    const QString title = document_->GetTitle().toHtmlEscaped();
    // Both values go in with a single arg call, so a title containing "%2" is not mistaken for a
    // place marker.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>body{font-family:sans-serif} .note{color:#555;margin:0 0 0.5em 0}</style>\n"
                                  "</head>\n<body>\n<h1>%1</h1>\n<p><img src=\"%2\" alt=\"%1\"></p>\n")
                       .arg(title, pictureName.toHtmlEscaped());
    CObjectList roots;
    const CObjectList& topLevel = document_->sheet.topLevel;
    for (int32_t i = 0; i < topLevel.GetSize(); ++i) {
        // Only topics at depth 0 start an outline; other objects on the sheet are passed over.
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC && static_cast<CTopic*>(object)->depth == 0)
            roots.Add(object);
    }
    AppendOutline(html, roots, 0);
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

void CWebPageExport::AppendOutline(QString& html, const CObjectList& topics, int depth) const
{
    // Ends the recursion, and keeps a topic without children from getting an empty list.
    if (topics.IsEmpty())
        return;
    const QString indent(depth * 2, QLatin1Char(' '));
    html += indent + QStringLiteral("<ul>\n");
    for (int32_t i = 0; i < topics.GetSize(); ++i) {
        const CTopic* topic = topics.ItemAt<CTopic>(i);
        if (!topic)
            continue;
        html += indent + QStringLiteral("<li>") + HtmlText(topic->GetText(kJoinLineBreaks));
        if (!topic->note.empty())
            html += QStringLiteral("\n") + indent + QStringLiteral("<p class=\"note\">") + HtmlText(topic->note) +
                    QStringLiteral("</p>");
        html += QStringLiteral("\n");
        // The child list belongs inside its parent's li element, so it is written before the
        // closing tag.
        AppendOutline(html, topic->children, depth + 1);
        html += indent + QStringLiteral("</li>\n");
    }
    html += indent + QStringLiteral("</ul>\n");
}
