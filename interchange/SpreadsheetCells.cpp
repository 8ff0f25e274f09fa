/*
 * Converts between cell names and row and column numbers, reading the letters as a base 26 number
 * whose digits run from 1 to 26.
 */
#include "interchange/SpreadsheetCells.h"

namespace {

constexpr int32_t kLetters = 26;
constexpr int32_t kMaxReferenceLetters = 3;
constexpr int32_t kMaxSheetColumn = 16384;
constexpr int32_t kMaxSheetRow = 1048576;

} // namespace

QString CellName(int32_t row, int32_t column)
{
    if (column < 1 || column > kLastNamedColumn)
        return {};
    QString letters;
    // Taking one off first keeps Z at the end of its round: column 52 gives AZ and column 53 gives
    // BA.
    if (column > kLetters)
        letters += QChar(u'A' + (column - 1) / kLetters - 1);
    letters += QChar(u'A' + (column - 1) % kLetters);
    return QStringLiteral("%1%2").arg(letters).arg(row);
}

std::optional<CellPosition> ParseCellName(QStringView reference)
{
    CellPosition position;
    qsizetype i = 0;
    // One letter more than allowed is read, so that a four-letter name is noticed and refused
    // below.
    for (; i < reference.size() && i < kMaxReferenceLetters + 1; ++i) {
        const QChar c = reference[i].toUpper();
        if (c < u'A' || c > u'Z')
            break;
        position.column = position.column * kLetters + (c.unicode() - u'A' + 1);
    }
    if (i == 0 || i > kMaxReferenceLetters || position.column > kMaxSheetColumn)
        return std::nullopt;
    bool isNumber = false;
    const QStringView digits = reference.mid(i);
    const int row = digits.toInt(&isNumber);
    // toInt accepts a leading sign, so the first character is tested too: "A+5" is refused.
    if (!isNumber || row < 1 || row > kMaxSheetRow || !digits.front().isDigit())
        return std::nullopt;
    position.row = row;
    return position;
}
