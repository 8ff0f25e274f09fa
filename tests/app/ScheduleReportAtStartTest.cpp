// The schedule report settings are read from the ini file beside the help file when the main window is
// made and written back when it closes.
#include "AppTestSupport.h"

#include "platform/PrivateProfile.h"

namespace apptest {
namespace {

using ScheduleReportAtStart = AppFixture;

int32_t StoredInt(const QString& ini, const char* key)
{
    int32_t value = -1;
    EXPECT_TRUE(tw::GetPrivateProfileStruct("Schedule Report", key, &value, sizeof value, ini)) << key;
    return value;
}

TEST_F(ScheduleReportAtStart, TheMainWindowReadsTheIniBesideTheHelpFileAndWritesItWhenItCloses)
{
    Install();
    const QString ini = installDir + QStringLiteral("/tweave.ini");
    const int32_t cellHeight = 27;
    ASSERT_TRUE(tw::WritePrivateProfileStruct("Schedule Report", "Cell Height", &cellHeight, sizeof cellHeight, ini));
    ASSERT_TRUE(Start());
    CScheduleReportSettings expected = CScheduleReportSettings::BuiltIn();
    expected.cellHeight = 27;
    EXPECT_EQ(Shell().g_scheduleReport, expected);

    Shell().g_scheduleReport.barType = BARS_ACTUAL;
    ASSERT_TRUE(Frame()->close());
    EXPECT_EQ(StoredInt(ini, "Bar Type"), BARS_ACTUAL);
    EXPECT_EQ(StoredInt(ini, "Cell Height"), 27);
    EXPECT_EQ(StoredInt(ini, "Holiday Color"), 0xDCDCFF);
}

} // namespace
} // namespace apptest
