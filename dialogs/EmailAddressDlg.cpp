/*
 * Lists the people of a vCard address book with check boxes and joins the ticked e-mail addresses
 * with ";". CEmailAddressDlg finds the book's path in the user's settings, or asks for it once and
 * stores it, and CAddressBookReader turns the file or folder into name and address pairs. The list
 * itself then holds the data: column 0 is the name with the tick, column 1 the address that
 * OnInitDialog matches and OnOK collects. SetAddresses has to be called before the dialog runs, as
 * its addresses decide which rows start ticked.
 */
#include "dialogs/EmailAddressDlg.h"

#include "platform/DesktopServices.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr uint32_t kEmailDialog = 173;
constexpr uint32_t kPeopleList = 1023;
constexpr uint32_t kColumnTitles = 61680;
constexpr int kNameColumnWidth = 200;
const QString kAddressBookValue = QStringLiteral("AddressBook");
const QString kVCardFilter = QStringLiteral("vCard (*.vcf)|*.vcf|All (*.*)|*.*||");

// A card's value with its escapes undone.
QString Unescaped(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash followed by n or N becomes a line break; before another character it just
        // disappears, so "\," gives ",". One at the very end has nothing to escape and is kept.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

// The name of a card without FN: "Given Family" from N.
QString NameFromParts(const QString& value)
{
    // N holds the family name first and the given name second. split returns at least one part
    // even for an empty value, so parts[0] exists, while parts[1] has to be checked for.
    const QStringList parts = value.split(QLatin1Char(';'));
    QStringList name;
    if (parts.size() > 1 && !parts[1].isEmpty())
        name << Unescaped(parts[1]);
    if (!parts[0].isEmpty())
        name << Unescaped(parts[0]);
    return name.join(QLatin1Char(' '));
}

} // namespace

CAddressBookReader::CAddressBookReader(const QString& path) : path_(path)
{
    // opened_ says no more than that the path exists; files are opened in GetContents.
    opened_ = !path.isEmpty() && QFileInfo::exists(path);
}

bool CAddressBookReader::GetContents(std::vector<Person>& people) const
{
    if (!opened_)
        return false;
    QStringList files;
    const QFileInfo info(path_);
    if (info.isDir()) {
        const QDir folder(path_);
        // Sorted by name, so a folder with more than kMaxFiles cards gives the same first files
        // each time.
        for (const QString& name : folder.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.VCF")},
                                                    QDir::Files | QDir::Readable, QDir::Name)) {
            if (files.size() >= kMaxFiles)
                break;
            files << folder.filePath(name);
        }
    } else {
        files << path_;
    }
    // One file that opens is enough for success, even if it holds no person. An empty folder, or
    // one where no file opens, returns false.
    bool readAny = false;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        readAny = true;
        ReadCards(file, people);
        // The limit holds for all files together, because ReadCards appends to the same list.
        if (people.size() >= size_t(kMaxPeople))
            break;
    }
    return readAny;
}

void CAddressBookReader::ReadCards(QIODevice& device, std::vector<Person>& people)
{
    // Folded lines (a continuation starts with a blank) are joined before a line is read.
    QStringList lines;
    qint64 consumed = 0;
    while (!device.atEnd() && consumed < kMaxFileBytes) {
        // A line longer than kMaxLineBytes arrives in pieces, each handled as a line of its own;
        // consumed bounds what is read from one file.
        const QByteArray raw = device.readLine(kMaxLineBytes);
        consumed += raw.size();
        QString line = QString::fromUtf8(raw);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first blank marks the fold and is dropped, the rest is text: "NOTE:one" followed by
        // a line of two blanks and "two" becomes "NOTE:one two". A fold with no line before it is
        // kept as a line.
        if (!line.isEmpty() && (line[0] == QLatin1Char(' ') || line[0] == QLatin1Char('\t')) && !lines.isEmpty()) {
            // Once a joined line has reached the limit, further continuations are dropped, so
            // folding cannot make it grow without end.
            if (lines.back().size() < kMaxLineBytes)
                lines.back() += line.mid(1);
        } else {
            lines << line;
        }
    }

    bool inCard = false;
    bool isGroup = false;
    Person person;
    QString parts;
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // Property names are compared in upper case, as vCard names ignore case.
        QString name = line.left(colon).toUpper();
        const QString value = line.mid(colon + 1);
        // A group prefix ("item1.EMAIL") and the parameters do not change what the line holds.
        name = name.section(QLatin1Char(';'), 0, 0);
        // The parameters have to go first, as they may hold dots: "EMAIL;X=a.b" cut at the last
        // dot would leave "B". In the order used, "item1.EMAIL;TYPE=work" becomes "ITEM1.EMAIL"
        // and then "EMAIL".
        name = name.section(QLatin1Char('.'), -1);
        if (name == QLatin1String("BEGIN") && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            inCard = true;
            isGroup = false;
            // Each BEGIN starts afresh, so a card that lacks its END is dropped and lends nothing
            // to the next one.
            person = {};
            parts.clear();
        } else if (!inCard) {
            continue;
        } else if (name == QLatin1String("END")) {
            inCard = false;
            // Decided at END because FN and N may come in either order; N counts only if FN was
            // missing or empty.
            if (person.displayName.isEmpty())
                person.displayName = NameFromParts(parts);
            // Distribution lists and other cards that are no person are not listed.
            if (!isGroup) {
                people.push_back(person);
                if (people.size() >= size_t(kMaxPeople))
                    return;
            }
        } else if (name == QLatin1String("FN")) {
            person.displayName = Unescaped(value).trimmed();
        } else if (name == QLatin1String("N")) {
            parts = value;
        } else if (name == QLatin1String("EMAIL") && person.email.isEmpty()) {
            person.email = Unescaped(value).trimmed();
        } else if ((name == QLatin1String("KIND") || name == QLatin1String("X-ADDRESSBOOKSERVER-KIND")) &&
                   value.trimmed().compare(QLatin1String("individual"), Qt::CaseInsensitive) != 0) {
            isGroup = true;
        }
    }
}

CEmailAddressDlg::CEmailAddressDlg(QWidget* parent) : ResourceDialog(kEmailDialog, parent) {}

QString CEmailAddressDlg::AddressBookPath()
{
    std::string path;
    tw::CRegistryValueStore user;
    // A missing setting gives an empty path, which LoadAddresses treats as no address book.
    return user.ReadString(tw::kProgramKey, kAddressBookValue, path) ? tw::FromAnsi(path) : QString();
}

void CEmailAddressDlg::SetAddressBookPath(const QString& path)
{
    tw::CRegistryValueStore().WriteString(tw::kProgramKey, kAddressBookValue, tw::ToAnsi(path));
}

void CEmailAddressDlg::SetAddresses(const QString& text)
{
    QString joined = text;
    // With the blanks gone, "a; b" yields "a" and "b", which can equal the list's addresses
    // exactly.
    joined.remove(QLatin1Char(' '));
    preselected_.clear();
    const qsizetype first = joined.indexOf(QLatin1Char(';'));
    if (first < 0) {
        if (!joined.isEmpty())
            preselected_ << joined;
        return;
    }
    const QStringList pieces = joined.split(QLatin1Char(';'));
    preselected_ << pieces.front();
    // A text that starts with ";" gives its first piece only.
    if (first > 0)
        for (qsizetype i = 1; i < pieces.size(); ++i)
            preselected_ << pieces[i];
}

bool CEmailAddressDlg::OnInitDialog()
{
    auto* list = ControlAs<QTreeWidget>(kPeopleList);
    if (!list)
        return false;
    // One resource string holds both column titles, parted by a comma.
    const QStringList titles = tw::LoadResourceString(kColumnTitles).value_or(QString()).split(QLatin1Char(','));
    list->setColumnCount(2);
    list->setHeaderLabels(titles);
    list->setColumnWidth(0, kNameColumnWidth);
    list->header()->setStretchLastSection(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows must exist before the loop below can tick them.
    LoadAddresses();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // Unticked rows need the state set as well, since an item without one shows no check box.
        // The comparison is exact, upper and lower case included.
        item->setCheckState(0, preselected_.contains(item->text(1)) ? Qt::Checked : Qt::Unchecked);
    }
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    return true;
}

void CEmailAddressDlg::LoadAddresses()
{
    QString path = AddressBookPath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // No address book yet: the user names the vCard file once.
        tw::FileChoice choice;
        choice.filter = kVCardFilter;
        const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice);
        // After a cancel nothing is stored, so the next opening asks again.
        if (!chosen)
            return;
        path = *chosen;
        // Stored before the book is read; later openings go straight to this path as long as it
        // exists.
        SetAddressBookPath(path);
    }
    std::vector<CAddressBookReader::Person> people;
    // A book that cannot be read leaves the list empty; nothing is reported.
    if (!CAddressBookReader(path).GetContents(people))
        return;
    auto* list = ControlAs<QTreeWidget>(kPeopleList);
    // The list takes ownership of the item. The column order matters, as the address is read back
    // from column 1.
    for (const CAddressBookReader::Person& person : people)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{person.displayName, person.email}));
}

void CEmailAddressDlg::OnOK()
{
    QStringList ticked;
    if (auto* list = ControlAs<QTreeWidget>(kPeopleList))
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                ticked << list->topLevelItem(row)->text(1);
    // The text has the form SetAddresses takes. It is built from the list alone, so a preselected
    // address that the book does not hold drops out, and no ticks give an empty text.
    result_ = ticked.join(QLatin1Char(';'));
    preselected_.clear();
    QDialog::accept();
}
