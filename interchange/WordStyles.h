#pragma once
// The styles of a word-processing package (.docx, .dotx): read from its styles part, in the order
// the part lists them, which is the order the send-to dialog numbers them (1 for the first). Old
// binary files (.doc, .dot) are converted first.
#include "dialogs/SendToWordDlg.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class OfficePackageReader;

struct WordStyle {
    enum Kind { kParagraph, kCharacter, kOther };
    QString id;   // what the document's paragraphs and runs name it by
    QString name; // what the user sees
    Kind kind = kParagraph;
    bool isDefault = false; // the paragraph style of paragraphs that name none
};

// The styles of a styles part; nothing when the part is not readable XML.
std::optional<std::vector<WordStyle>> ParseWordStyles(const QByteArray& xml);
// The styles part of an opened package (through its relationships when they name it); nothing when the
// package has none or it is damaged.
std::optional<std::vector<WordStyle>> ReadPackageStyles(OfficePackageReader& package);
// The style at a 1-based position; null outside the list.
const WordStyle* StyleAt(const std::vector<WordStyle>& styles, int32_t index);
// The default paragraph style; null when the part names none.
const WordStyle* DefaultParagraphStyle(const std::vector<WordStyle>& styles);

// The styles as the send-to dialog offers them: their names, numbered from 1.
std::vector<TemplateStyle> TemplateStylesOf(const std::vector<WordStyle>& styles);
// The styles of a template or document file as the send-to dialog offers them. Nothing when it
// cannot be read, with the string to tell the user: the word processor cannot be started (an old
// binary file and no converter) or the file is no document of the kind.
std::optional<std::vector<TemplateStyle>> ReadTemplateStyleList(const QString& path, uint32_t& failureString);

// Whether the name is one of the old binary word-processor files (.doc, .dot; any case).
bool IsOldWordFile(const QString& path);
