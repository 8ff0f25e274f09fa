/*
 * Fills a property page with what the disk says about a file and what the document says about
 * itself. Load turns everything into text members, DoDataExchange moves those between members and
 * controls, and Save writes just the information texts back, so edits must have been exchanged
 * into the members before Save runs. A focus watcher and an event filter work together to keep the
 * focus out of the file-name edit.
 */
#include "dialogs/FileInfoPage.h"

#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr uint32_t kFileInfoPage = 135;
constexpr uint32_t kHelpTopic = 62071;
constexpr uint32_t kWeekdayNames = 62111;
constexpr uint32_t kDateFormat = 62116;

constexpr uint32_t kCreated = 1009;
constexpr uint32_t kLocation = 1010;
constexpr uint32_t kSize = 1011;
constexpr uint32_t kKind = 1012;
constexpr uint32_t kAccessed = 1013;
constexpr uint32_t kWritten = 1014;
constexpr uint32_t kVersion = 1015;
constexpr uint32_t kFileNameEdit = 1020;
constexpr uint32_t kDocumentIcon = 128;
// The edits of the information texts, in the document's order.
constexpr std::array<uint32_t, DocumentFileData::kInfoStringCount> kTextEdits = {1054, 1055, 1058, 1056, 1057};

constexpr uint64_t kKilo = 1024;
constexpr uint64_t kMega = 1048576;

QString FormatTime(const char* format, const std::tm& time)
{
    char text[128] = {};
    // strftime returns 0 when the text does not fit the buffer, and the buffer's content is then
    // unspecified, so it is not read.
    return std::strftime(text, sizeof text, format, &time) ? QString::fromLocal8Bit(text) : QString();
}

// The stored version as a whole number; a value no integer holds shows as 0.
int VersionNumber(float version)
{
    // Checked before the cast, since converting an out-of-range float to int is undefined. INT_MAX
    // rounds up to 2147483648 as a float, so >= turns away the first value that does not fit.
    if (!std::isfinite(version) || std::fabs(version) >= float(std::numeric_limits<int>::max()))
        return 0;
    return int(version);
}

} // namespace

CPSFileInfo::CPSFileInfo(QWidget* parent) : PropertyPage(kFileInfoPage, parent)
{
    SetHelpTopic(kHelpTopic);
}

void CPSFileInfo::Load(const QString& documentPath, const DocumentFileData& file)
{
    ReadFileDetails(documentPath);
    kind = tw::FromAnsi(file.header.SignatureText());
    version = QString::number(VersionNumber(file.header.version));
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = tw::FromAnsi(file.infoStrings[i]);
}

int32_t CPSFileInfo::Save(DocumentFileData& file) const
{
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string value = tw::ToAnsi(texts[i]);
        if (file.infoStrings[i] != value)
            file.infoStrings[i] = std::move(value);
    }
    return 1;
}

QString CPSFileInfo::SizeText(uint64_t bytes)
{
    // The low 32 bits, as the page has always counted them.
    const uint32_t length = uint32_t(bytes);
    QString digits = QString::number(length);
    // Commas go in from the right so that earlier positions stay valid: 2097152 gets one at 4
    // ("2097,152"), then at 1 ("2,097,152"). Stopping at 0 keeps 123456 from gaining a leading
    // comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    // Everything under one megabyte is shown in KByte, even less than one: 500 bytes give "0.49
    // KByte ( 500 Bytes )".
    if (length < kMega)
        return QString::asprintf("%.2f KByte ( %s Bytes )", double(length) / kKilo, qUtf8Printable(digits));
    return QString::asprintf("%.2f MB ( %s Bytes )", double(length) / kMega, qUtf8Printable(digits));
}

QString CPSFileInfo::TimeText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const std::time_t seconds = std::time_t(time.toSecsSinceEpoch());
    std::tm local = {};
    if (!localtime_r(&seconds, &local))
        return {};
    // One comma-separated string holds the names. They must start with Sunday, because tm_wday
    // counts from 0 at Sunday; a list too short for the day leaves the whole text empty.
    const QStringList weekdays = tw::LoadResourceString(kWeekdayNames).value_or(QString()).split(QLatin1Char(','));
    if (local.tm_wday < 0 || local.tm_wday >= weekdays.size())
        return {};
    const QByteArray dateFormat = tw::LoadResourceString(kDateFormat).value_or(QStringLiteral("%Y-%m-%d")).toUtf8();
    // The arg overload with several strings substitutes in one pass, so a percent sign inside an
    // inserted text is not taken for a placeholder.
    return QStringLiteral("%1 %2, %3 %4")
        .arg(FormatTime(dateFormat.constData(), local), weekdays[local.tm_wday], FormatTime("%I:%M:%S", local),
             FormatTime("%p", local));
}

bool CPSFileInfo::OnInitDialog()
{
    tw::ShowIcon(Control(kDocumentIcon), kDocumentIcon);
    if (QWidget* edit = Control(kFileNameEdit))
        edit->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { RememberFocus(now); });
    return UpdateData(false);
}

void CPSFileInfo::ReadFileDetails(const QString& path)
{
    const QFileInfo info(path);
    // Returning here assigns nothing, so on a fresh page the file details stay empty.
    if (path.isEmpty() || !info.isFile())
        return;
    created = TimeText(info.birthTime());
    accessed = TimeText(info.lastRead());
    written = TimeText(info.lastModified());
    fileName = info.fileName();
    size = SizeText(uint64_t(info.size()));
    location = info.absolutePath() + QLatin1Char('/');
}

void CPSFileInfo::DoDataExchange(tw::DataExchange& dx)
{
    // The pairs carry pointers, so reading the controls writes into the members although each pair
    // is copied.
    for (auto [id, value] : {std::pair{kCreated, &created}, {kLocation, &location}, {kSize, &size}, {kKind, &kind},
                             {kAccessed, &accessed}, {kWritten, &written}, {kVersion, &version},
                             {kFileNameEdit, &fileName}})
        dx.Text(id, *value);
    for (size_t i = 0; i < texts.size(); ++i)
        dx.Text(kTextEdits[i], texts[i]);
}

void CPSFileInfo::RememberFocus(QWidget* now)
{
    // A null widget means the focus left the application; that and widgets outside the page leave
    // the remembered control as it was.
    if (now && now != Control(kFileNameEdit) && isAncestorOf(now))
        lastFocus_ = now;
}

// The file-name edit shows the name but never keeps the focus: it goes back where it came from.
bool CPSFileInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == Control(kFileNameEdit)) {
        // The QPointer is null before any control was remembered or after it was deleted; the page
        // itself then takes the focus.
        QWidget* back = lastFocus_ ? lastFocus_.data() : static_cast<QWidget*>(this);
        back->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return PropertyPage::eventFilter(watched, event);
}
