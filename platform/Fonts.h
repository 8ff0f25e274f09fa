#pragma once
// Logical fonts to Qt fonts, and the font configuration that maps the Windows Korean faces onto the
// Nanum fonts.
#include "platform/DrawingTypes.h"

#include <QFont>
#include <QString>

namespace tw {

// The face of a logical font as Unicode.
QString FaceOf(const LogFont& font);
// Copies a Unicode face into the logical font as CP949 (cut to 31 bytes).
void SetFace(LogFont& font, const QString& face);

// The Qt font for a logical font drawn at `pixelsPerUnit` device pixels per logical unit (vertically).
// A negative height is the em size, a positive one the cell height (ascent plus descent), 0 a default.
QFont FontFromLogFont(const LogFont& font, double pixelsPerUnit);

// Points fontconfig at the configuration file shipped with the program. Must run before the first
// font is used (before QApplication is created); false when the file does not exist.
bool UseFontConfiguration(const QString& configFile);
// The configuration file beside a program in the staged installation's layout.
QString FontConfigurationIn(const QString& installDir);

} // namespace tw
