#pragma once
// The presentation the program ships as "default.potx" and starts from when the user wants no
// template: one slide master with a title layout and a title-and-content layout, a notes master and
// their themes, no slides. Made by our own code; the template generator writes it at build time.
#include <QByteArray>
#include <QString>

#include <vector>

// One part of an Open XML package: its name inside the package and its bytes.
struct PowerPointPart {
    QString name;
    QByteArray bytes;
};

enum class PowerPointPackageKind { Template, Presentation };

// The parts of the shipped presentation, [Content_Types].xml first; a template and a presentation
// differ only in the main part's content type.
std::vector<PowerPointPart> DefaultPowerPointParts(PowerPointPackageKind kind);

// The content types of the main part of a presentation and of a template.
extern const char* const kPresentationMainContentType;
extern const char* const kTemplateMainContentType;
