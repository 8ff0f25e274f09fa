#pragma once
// E-mail addresses from the user's address book: every person with a check box; OK returns the ticked
// people's addresses joined by ";". The address book is a vCard file, or a folder of them, that the
// user chose once; the choice is kept in the settings.
#include "platform/ResourceDialog.h"

#include <QString>
#include <QStringList>

#include <vector>

// Reads the people of a vCard file or of the vCard files of a folder, within bounds: files, cards and
// lines past the limits are left out, never read whole into memory.
class CAddressBookReader {
public:
    struct Person {
        QString displayName;
        QString email; // the first address of the card; empty when it has none
    };
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr int kMaxFiles = 5000;
    static constexpr int kMaxPeople = 20000;
    static constexpr int kMaxLineBytes = 64 * 1024;

    explicit CAddressBookReader(const QString& path);
    bool IsOpened() const { return opened_; }
    // The people in file order; false when the book could not be read.
    bool GetContents(std::vector<Person>& people) const;
    // The people of one card text (for a file already read).
    static void ReadCards(QIODevice& device, std::vector<Person>& people);

private:
    QString path_;
    bool opened_ = false;
};

class CEmailAddressDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CEmailAddressDlg(QWidget* parent = nullptr);

    // The address book in use, as the settings keep it; empty when none was chosen.
    static QString AddressBookPath();
    static void SetAddressBookPath(const QString& path);

    // The addresses ticked when the dialog opens: blanks are removed, pieces between ";" taken.
    void SetAddresses(const QString& text);
    const QStringList& PreselectedAddresses() const { return preselected_; }
    // After OK: the ticked addresses in row order, joined by ";".
    QString GetAddresses() const { return result_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadAddresses();

    QStringList preselected_;
    QString result_;
};
