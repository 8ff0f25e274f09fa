#pragma once
// Where a topic's hyperlink leads: a map this program opens itself, or an address or file for the
// desktop's opener, which never starts a program.
#include <QString>
#include <QUrl>

#include <string_view>

struct HyperlinkTarget {
    enum Kind { DESKTOP, MAP };
    Kind kind = DESKTOP;
    QUrl url;        // for the desktop
    QString mapPath; // for a map
};

// The target of a stored location (CP949). A mail address becomes a "mailto:" address, a "www." address
// without a scheme a web address, and a path without a scheme or drive is taken relative to the folder
// of the document (in an unsaved document, whose path is empty, it leads nowhere: the url stays empty).
// Backslashes of paths written on Windows separate folders.
HyperlinkTarget ResolveHyperlink(std::string_view location, const QString& documentPath);
