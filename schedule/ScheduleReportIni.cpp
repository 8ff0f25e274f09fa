// The schedule report settings in section "Schedule Report" of the program's ini file: each field as a
// checksummed struct value, the logo path as text.
#include "schedule/ScheduleSettings.h"

#include "platform/BinaryStream.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <variant>

namespace {

constexpr char kSection[] = "Schedule Report";
// The logo path is read as Windows reads it into a 250-character buffer.
constexpr size_t kLogoPathReadLimit = 249;

// One overload for each stored type lets FieldImage and ParseField treat numbers, colours, fonts
// and columns with the same template code. A new field type needs a pair of overloads here and an
// alternative in the variant of ReportKeys.
bool WriteField(tw::BinaryWriter& out, int32_t value) { return out.WriteI32(value); }
bool WriteField(tw::BinaryWriter& out, uint32_t value) { return out.WriteU32(value); }
bool WriteField(tw::BinaryWriter& out, const tw::LogFont& font) { return tw::WriteLogFont(out, font); }
bool WriteField(tw::BinaryWriter& out, const CScheduleColumn& column) { return column.Write(out); }
bool ReadField(tw::BinaryReader& in, int32_t& value) { return in.ReadI32(value); }
bool ReadField(tw::BinaryReader& in, uint32_t& value) { return in.ReadU32(value); }
bool ReadField(tw::BinaryReader& in, tw::LogFont& font) { return tw::ReadLogFont(in, font); }
bool ReadField(tw::BinaryReader& in, CScheduleColumn& column) { return column.Read(in); }

// The field's binary form in memory. Saving stores these bytes, and loading uses their count as
// the size to ask for.
template <typename Field> QByteArray FieldImage(const Field& field)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    WriteField(out, field);
    return bytes;
}

// The field only changes when the whole stored value was read.
template <typename Field> void ParseField(QByteArray bytes, Field& field)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    // A copy takes the read, so that a font or column that fails midway cannot leave the field
    // half old and half new.
    Field read = field;
    if (ReadField(in, read))
        field = read;
}

// The keys in the order the file holds them, each with the field it keeps; with a const record the
// fields are read only.
template <typename Record> auto ReportKeys(Record& r)
{
    using Field = std::variant<decltype(&r.barType), decltype(&r.headerTextColor), decltype(&r.topMainFont),
                               decltype(&r.columns[0]), decltype(&r.logoPath)>;
    // The pointers lead into the record passed in, so the table must not outlive it. The length
    // has to match the entries: a larger one would compile and leave pairs with a null key and a
    // null pointer.
    return std::array<std::pair<const char*, Field>, 31>{{
        {"Report Type", &r.reportKind},
        {"Bar Type", &r.barType},
        {"Top Table", &r.topTableCells},
        {"Top Table Height", &r.topTableHeight},
        {"Top Table Main", &r.topMainFont},
        {"Top Table Sub", &r.topSubFont},
        {"Header Info 1", &r.columns[0]},
        {"Header Info 2", &r.columns[1]},
        {"Header Info 3", &r.columns[2]},
        {"Header Info 4", &r.columns[3]},
        {"Header Info 5", &r.columns[4]},
        {"Timeline 1", &r.tiers[0]},
        {"Timeline 2", &r.tiers[1]},
        {"Timeline 3", &r.tiers[2]},
        {"Cell Height", &r.cellHeight},
        {"Header Text Color", &r.headerTextColor},
        {"Header Back Color", &r.headerBackColor},
        {"Node Level 1 Color", &r.level1Color},
        {"Node Level 2 Color", &r.level2Color},
        {"HLine Type", &r.hLineType},
        {"HLine Color", &r.hLineColor},
        {"VLine Type", &r.vLineType},
        {"VLine Color", &r.vLineColor},
        {"Holiday Color", &r.holidayColor},
        {"Bottom Table", &r.bottomTableCells},
        {"Bottom Table Height", &r.bottomTableHeight},
        {"Bottom Table Logo Path", &r.logoPath},
        {"Bottom Table Page", &r.pageNumberStyle},
        {"Bottom Table Main", &r.bottomMainFont},
        {"Bottom Table Sub", &r.bottomSubFont},
        {"Output Text", &r.showTopicNames},
    }};
}

using LogoPath = std::array<char, CScheduleReportSettings::kLogoPathSize>;

// The ini file's name: the help file's name cut at its last '.', with ".ini".
QString IniFileName(const QString& helpFileName)
{
    // With no '.' the whole name is kept: "plan.v2.chm" becomes "plan.v2.ini" and "plan" becomes
    // "plan.ini".
    const qsizetype dot = helpFileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? helpFileName : helpFileName.left(dot)) + QStringLiteral(".ini");
}

} // namespace

ReportIniFiles LocateReportIni(const QString& helpFilePath, const QString& userFolder)
{
    // Only the file's own name is cut: a '.' in a folder name stays.
    const QFileInfo help(helpFilePath);
    const QString name = IniFileName(help.fileName());
    const QString besideProgram = help.dir().filePath(name);
    if (QFileInfo(help.absolutePath()).isWritable())
        return {besideProgram, besideProgram};
    // When the program's folder is not writable, the second path is the personal file. The first
    // is that file once it exists, and until then the one beside the program.
    const QString personal = QDir(userFolder).filePath(name);
    return {QFile::exists(personal) ? personal : besideProgram, personal};
}

// A struct value that cannot be read leaves its field as the caller set it, so the report should
// hold its defaults before this call.
void LoadScheduleReportSettings(CScheduleReportSettings& report, const QString& iniPath)
{
    const tw::PrivateProfileFile ini(iniPath);
    for (const auto& [key, field] : ReportKeys(report)) {
        // The key is copied by an init-capture because a C++17 lambda cannot capture a structured
        // binding directly.
        std::visit(
            [&, key = key](auto* target) {
                using Target = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<Target, LogoPath>) {
                    // A missing key gives an empty path and so clears the logo field, unlike the
                    // struct fields, which keep their value.
                    const std::string path = ini.Value(kSection, key).value_or(std::string());
                    tw::SetFieldText(target->data(), target->size(), tw::CutToBytes(path, kLogoPathReadLimit));
                } else {
                    // The expected size is that of the field's present image, which relies on a
                    // type taking the same number of bytes whatever it holds.
                    QByteArray stored(FieldImage(*target).size(), '\0');
                    if (ini.StructValue(kSection, key, stored.data(), uint32_t(stored.size())))
                        ParseField(stored, *target);
                }
            },
            field);
    }
}

bool SaveScheduleReportSettings(const CScheduleReportSettings& report, const QString& iniPath)
{
    tw::PrivateProfileFile ini(iniPath);
    for (const auto& [key, field] : ReportKeys(report)) {
        // A const record yields pointers to const. Without remove_cv the comparison with LogoPath
        // would fail and the path would fall into the struct branch, which has no WriteField for
        // it.
        std::visit(
            [&, key = key](const auto* source) {
                using Source = std::remove_cv_t<std::remove_pointer_t<decltype(source)>>;
                if constexpr (std::is_same_v<Source, LogoPath>) {
                    const std::string path = tw::FieldText(source->data(), source->size());
                    ini.Set(kSection, std::string(key), path);
                } else {
                    const QByteArray image = FieldImage(*source);
                    ini.SetStruct(kSection, key, image.constData(), uint32_t(image.size()));
                }
            },
            field);
    }
    // The values set above reach the file here, and the result of this step is what the caller
    // gets.
    return ini.Save();
}
