#pragma once
// The word-processor template the installation ships ("Templates/default.dotx"): a style per topic
// level and per note level, named as the send-to dialog's default style names, so that an export
// with it maps every row without the user's help.
#include <QByteArray>
#include <QString>

// The template's styles part.
QByteArray DefaultWordTemplateStyles();
// Writes the template to path; false when it could not be written.
bool WriteDefaultWordTemplate(const QString& path, QString& error);
