/*
 * Fills an editable combo box from numbered profile entries and writes them back, newest first.
 * LoadHistory has to come first: it sets the section and prefix, without which SaveHistory does
 * nothing and AddToHistory merely appends. Stored entries form an unbroken run from 0, so loading
 * stops at the first empty one, and deletion stops at the first missing one.
 */
#include "dialogs/HistoryComboBox.h"

#include "platform/AppProfile.h"
#include "platform/TextCodec.h"

#include <QLineEdit>

namespace {

// Stored entries are looked for no further than this.
constexpr int kLastStoredEntry = 999;
// What a missing profile value reads as: no stored text can hold it.
const std::string kMissing = "\x01";

} // namespace

CHistoryComboBox::CHistoryComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // the history decides the order, not typing
}

QString CHistoryComboBox::CurrentItemKey() const
{
    if (!currentKey_.isEmpty())
        return currentKey_;
    return prefix_.isEmpty() ? QStringLiteral("Last") : prefix_;
}

bool CHistoryComboBox::StoredEntryExists(const QString& key) const
{
    // The default comes back just when the key is absent, so an entry stored as empty text still
    // counts as existing.
    return tw::GetProfileString(section_, key, kMissing) != kMissing;
}

void CHistoryComboBox::DeleteStored(const QString& key) const
{
    tw::WriteProfileString(section_, key, {});
}

QString CHistoryComboBox::LoadHistory(const QString& section, const QString& keyPrefix, bool restoreCurrent,
                                      const QString& currentKey)
{
    if (section.isEmpty() || keyPrefix.isEmpty())
        return {};
    section_ = section;
    prefix_ = keyPrefix;
    restoreCurrent_ = restoreCurrent;
    currentKey_ = currentKey;
    QString last;
    for (int n = 0; n < kMaxEntries; ++n) {
        const QString text = tw::FromAnsi(tw::GetProfileString(section_, EntryKey(n)));
        if (text.isEmpty())
            break;
        addItem(text);
        last = text;
    }
    if (restoreCurrent_) {
        const QString current = tw::FromAnsi(tw::GetProfileString(section_, CurrentItemKey()));
        if (!current.isEmpty()) {
            // The match is case-sensitive, so a remembered text that differs in case from its
            // entry is put into the edit as it was typed.
            const int index = findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                setCurrentIndex(index);
            else if (isEditable())
                setEditText(current);
            last = current;
        }
    }
    return last;
}

int CHistoryComboBox::AddToHistory(const QString& text)
{
    if (section_.isEmpty() || prefix_.isEmpty()) {
        addItem(text);
        return count() - 1;
    }
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return 0;
    // The new entry goes in before its duplicates are removed, and the loop stops short of index 0
    // to spare it. Adding "b" to a, B, c gives b, a, B, c and then b, a, c. Counting down keeps
    // the indices still to be visited valid.
    insertItem(0, entry);
    for (int i = count() - 1; i > 0; --i)
        if (itemText(i).compare(entry, Qt::CaseInsensitive) == 0)
            removeItem(i);
    while (count() > kMaxEntries)
        removeItem(count() - 1);
    setCurrentIndex(0);
    return 0;
}

void CHistoryComboBox::SaveHistory(bool addCurrent)
{
    if (section_.isEmpty())
        return;
    if (addCurrent && !currentText().trimmed().isEmpty())
        AddToHistory(currentText());
    const int written = std::min(count(), kMaxEntries + 1);
    for (int n = 0; n < written; ++n)
        tw::WriteProfileString(section_, EntryKey(n), tw::ToAnsi(itemText(n)));
    // Removes what a longer earlier history left behind: with 3 entries now and 5 stored, 3 and 4
    // go and the missing 5 ends the loop.
    for (int n = written; n <= kLastStoredEntry && StoredEntryExists(EntryKey(n)); ++n)
        DeleteStored(EntryKey(n));
    if (restoreCurrent_)
        tw::WriteProfileString(section_, CurrentItemKey(), tw::ToAnsi(currentText()));
}

void CHistoryComboBox::ClearHistory(bool deleteStored)
{
    clear();
    if (section_.isEmpty() || !deleteStored)
        return;
    for (int n = 0; n <= kLastStoredEntry && StoredEntryExists(EntryKey(n)); ++n)
        DeleteStored(EntryKey(n));
    DeleteStored(CurrentItemKey());
}
