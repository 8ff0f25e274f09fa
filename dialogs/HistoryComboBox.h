#pragma once
// A combo box that keeps its entries as a most-recent-first history in the program's profile.
#include <QComboBox>

class CHistoryComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 10;

    explicit CHistoryComboBox(QWidget* parent = nullptr);

    // Reads the entries "<prefix>0", "<prefix>1", ... of the section until the first empty one or the
    // most kept; with restoreCurrent also the remembered text (under currentKey, else the prefix, else
    // "Last"). The last text read; nothing changes without a section and a prefix.
    QString LoadHistory(const QString& section, const QString& keyPrefix, bool restoreCurrent = false,
                        const QString& currentKey = {});
    // Writes the entries (first adding the typed text when asked) and removes stored ones beyond them.
    void SaveHistory(bool addCurrent = true);
    // Empties the list and, when asked, the stored entries.
    void ClearHistory(bool deleteStored = true);
    // Puts the trimmed text first; an entry that differs only in letter case goes, and the oldest past
    // the most kept. The index of the entry (0).
    int AddToHistory(const QString& text);

private:
    QString CurrentItemKey() const;
    QString EntryKey(int n) const { return prefix_ + QString::number(n); }
    bool StoredEntryExists(const QString& key) const;
    void DeleteStored(const QString& key) const;

    QString section_;
    QString prefix_;
    QString currentKey_;
    bool restoreCurrent_ = false;
};
