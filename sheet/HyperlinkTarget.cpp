#include "sheet/HyperlinkTarget.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsMailAddress(const QString& location)
{
    return location.indexOf(QLatin1Char('@')) > 0 && location.indexOf(QLatin1Char('.')) > 0;
}

bool IsMapFile(const QString& path)
{
    return path.endsWith(QLatin1String(".cld"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".twd"), Qt::CaseInsensitive);
}

} // namespace

HyperlinkTarget ResolveHyperlink(std::string_view location, const QString& documentPath)
{
    QString link = tw::FromAnsi(location).trimmed();
    HyperlinkTarget target;
    if (IsMailAddress(link) && !link.contains(QLatin1Char(':'))) {
        target.url = QUrl(QStringLiteral("mailto:") + link);
        return target;
    }
    const bool webAddress = link.contains(QLatin1String("www."), Qt::CaseInsensitive);
    if (webAddress && !link.contains(QLatin1Char(':'))) {
        target.url = QUrl(QStringLiteral("http://") + link);
        return target;
    }
    if (link.contains(QLatin1Char(':'))) {
        // An address with its scheme: whether it may be opened is the opener's to decide.
        target.url = QUrl(link);
        if (!target.url.isLocalFile() || !IsMapFile(target.url.toLocalFile()))
            return target;
        link = target.url.toLocalFile();
    } else {
        link.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QDir::isAbsolutePath(link)) {
            // Relative to nothing, a path would be taken relative to the working folder: not followed.
            if (documentPath.isEmpty())
                return target;
            // With the document at "/maps/plan.cld", "..\old\x.twd" becomes "/maps/../old/x.twd"
            // and is cleaned to "/old/x.twd", which then counts as a map.
            link = QDir::cleanPath(QFileInfo(documentPath).path() + QLatin1Char('/') + link);
        }
    }
    if (IsMapFile(link)) {
        target.kind = HyperlinkTarget::MAP;
        target.mapPath = link;
        return target;
    }
    target.url = QUrl::fromLocalFile(link);
    return target;
}
