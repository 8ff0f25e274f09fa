// The dialog layer: controls from a layout, value exchange, field states, help, mnemonics, property
// sheets and the up-down arrows, on a small set of resources of the test's own.
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceDialog.h"
#include "platform/ResourceModule.h"
#include "platform/UpDownControl.h"
#include "support/ScriptedModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

namespace {

constexpr uint32_t kSample = 500;
constexpr uint32_t kSecondPage = 501;
constexpr uint32_t kTopicString = 7001;

// Each row gives id, kind, text, x, y, width, height and style, with positions in dialog units.
// The order of the rows carries meaning: the label leads to the edit after it, the up-down serves
// the edit before it, and the separator between 1011 and 1020 splits the radio buttons into two
// runs. Rows with id 65535 are never looked up by id here.
constexpr TwDialogControl kSampleControls[] = {
    {65535, TwControlStatic, "이름(&N):", 7, 7, 40, 10, TwStyleRightAligned},
    {1001, TwControlEdit, nullptr, 50, 5, 80, 14, 0},
    {1002, TwControlEdit, nullptr, 50, 22, 30, 14, TwStyleDigitsOnly | TwStyleRightAligned},
    {1003, TwControlUpDown, nullptr, 80, 22, 9, 14, TwStyleAutoBuddy},
    {1004, TwControlCheckBox, "굵게(&B)", 7, 40, 60, 10, 0},
    {1010, TwControlRadio, "왼쪽", 7, 55, 40, 10, 0},
    {1011, TwControlRadio, "오른쪽", 50, 55, 40, 10, 0},
    {65535, TwControlStatic, nullptr, 7, 67, 120, 1, TwStyleSeparator},
    {1020, TwControlRadio, "위", 7, 70, 40, 10, 0},
    {1021, TwControlRadio, "아래", 50, 70, 40, 10, 0},
    {1030, TwControlComboBox, nullptr, 7, 85, 80, 60, TwStyleDropDownList},
    {1, TwControlDefaultButton, "확인", 90, 105, 40, 14, 0},
    {2, TwControlButton, "취소", 135, 105, 40, 14, 0},
    {1035, TwControlButton, "?", 7, 105, 14, 15, 0},
    {65535, TwControlStatic, "이 상자보다 훨씬 긴 한 줄", 150, 40, 20, 10, TwStyleRightAligned},
};
constexpr TwDialogControl kPageControls[] = {
    {1101, TwControlEdit, nullptr, 7, 7, 60, 14, 0},
};
constexpr TwDialog kDialogs[] = {
    {kSample, nullptr, "보기", 190, 125, "굴림", 9, kSampleControls, std::size(kSampleControls)},
    {kSecondPage, nullptr, "둘째", 150, 60, "굴림", 9, kPageControls, std::size(kPageControls)},
};
// The combo box receives these in table order, so a choice of 2 means the third text.
constexpr TwDialogInitItem kItems[] = {{kSample, 1030, "하나"}, {kSample, 1030, "둘"}, {kSample, 1030, "셋"}};
constexpr TwStringEntry kStrings[] = {{kTopicString, "Html/01/01_01.htm"}, {61603, "Thoughtweaver"}};
constexpr char kPicture[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' fill='#00f'/></svg>";
// The length leaves out the terminating zero of the string literal, so the data is exactly the SVG
// text.
const TwImage kImages[] = {{TwImageBitmap, tw::kHelpBitmap, TwImageSvg,
                            reinterpret_cast<const unsigned char*>(kPicture), sizeof kPicture - 1, 0, 0}};

// The struct holds pointers to the constant arrays above, which live as long as the program, so
// returning it by value is sound. Starting from {} leaves the tables not set here null with a
// count of zero.
TwResourceModule Tables()
{
    TwResourceModule tables = {};
    tables.abiVersion = TW_RESOURCE_ABI_VERSION;
    tables.strings = kStrings;
    tables.stringCount = std::size(kStrings);
    tables.dialogInit = kItems;
    tables.dialogInitCount = std::size(kItems);
    tables.dialogs = kDialogs;
    tables.dialogCount = std::size(kDialogs);
    tables.images = kImages;
    tables.imageCount = std::size(kImages);
    return tables;
}

struct Values {
    QString name;
    int32_t number = 0;
    int32_t bold = 0;
    int32_t side = 0;
    int32_t vertical = 0;
    // -1 stands for no selected item, as in QComboBox::currentIndex().
    int32_t choice = -1;
};

class SampleDialog : public tw::ResourceDialog {
public:
    SampleDialog() : ResourceDialog(kSample) { SetHelpTopic(kTopicString); }
    Values values;

protected:
    // One list serves both directions: the same calls fill the controls from the values and read
    // them back on OK. A radio value is the position in the list of ids, so side 1 means button
    // 1011. The number is accepted from 1 to 100, both ends included.
    void DoDataExchange(tw::DataExchange& dx) override
    {
        dx.Text(1001, values.name);
        dx.Int(1002, values.number, 1, 100);
        dx.Check(1004, values.bold);
        dx.Radio({1010, 1011}, values.side);
        dx.Radio({1020, 1021}, values.vertical);
        dx.ComboIndex(1030, values.choice);
    }
};

// A page with a single bounded number. It counts its OnOK calls, which lets a test tell a page
// that was read from one that was passed over.
class SamplePage : public tw::PropertyPage {
public:
    explicit SamplePage(int32_t lower) : PropertyPage(kSecondPage), lower_(lower) {}
    int32_t value = 50;
    int okCalls = 0;
    void OnOK() override { ++okCalls; }

protected:
    void DoDataExchange(tw::DataExchange& dx) override { dx.Int(1101, value, lower_, 100); }

private:
    int32_t lower_;
};

class DialogLayer : public ::testing::Test {
protected:
    // The resource layer is given the address of tables_ and the opener captures this, so both
    // refer to the fixture itself. TearDown takes them out again before the members are destroyed,
    // and no later test meets a dangling pointer.
    void SetUp() override
    {
        tables_ = Tables();
        tw::UseProgramResources(&tables_);
        tw::SetModalServices(&modal_);
        // Addresses are collected instead of being opened on the desktop; returning true reports
        // that the opening succeeded.
        tw::SetDesktopOpener([this](const QUrl& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        tw::SetDesktopOpener({});
        tw::SetModalServices(nullptr);
        tw::SetHelpFile(QString());
        tw::UseProgramResources(nullptr);
    }

    TwResourceModule tables_;
    testsupport::ScriptedModal modal_;
    std::vector<QUrl> opened_;
};

TEST_F(DialogLayer, ValuesGoIntoTheControlsAndComeBackOnOk)
{
    SampleDialog dialog;
    // The two radio groups start at different positions, 1 and 0, so a mix-up between them would
    // show. Every value is changed by the handler below.
    dialog.values = {QStringLiteral("가나"), 42, 1, 1, 0, 2};
    // The handler runs in place of the user while DoModal() is under way. The cast holds because
    // the only dialog run in this test is a SampleDialog.
    modal_.dialogHandler = [](QDialog& d) {
        auto& sample = static_cast<SampleDialog&>(d);
        EXPECT_EQ(sample.ControlAs<QLineEdit>(1001)->text(), QStringLiteral("가나"));
        EXPECT_EQ(sample.ControlAs<QLineEdit>(1002)->text(), QStringLiteral("42"));
        EXPECT_TRUE(sample.ControlAs<QCheckBox>(1004)->isChecked());
        EXPECT_TRUE(sample.ControlAs<QRadioButton>(1011)->isChecked());
        // Each run of radio buttons is a group of its own: both groups keep a checked button.
        EXPECT_TRUE(sample.ControlAs<QRadioButton>(1020)->isChecked());
        EXPECT_EQ(sample.ControlAs<QComboBox>(1030)->currentText(), QStringLiteral("셋"));

        sample.ControlAs<QLineEdit>(1001)->setText(QStringLiteral("다라"));
        sample.ControlAs<QLineEdit>(1002)->setText(QStringLiteral("7"));
        sample.ControlAs<QRadioButton>(1010)->click();
        sample.ControlAs<QRadioButton>(1021)->click();
        sample.ControlAs<QCheckBox>(1004)->click();
        sample.ControlAs<QComboBox>(1030)->setCurrentIndex(0);
        // The click goes through the dialog's own OK handling, which reads the controls and sets
        // the result. The handler then answers with the button that fits that result, as a real
        // modal run would.
        sample.ControlAs<QPushButton>(tw::IDOK)->click();
        return sample.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    ASSERT_EQ(dialog.DoModal(), tw::IDOK);
    EXPECT_EQ(dialog.values.name, QStringLiteral("다라"));
    EXPECT_EQ(dialog.values.number, 7);
    EXPECT_EQ(dialog.values.bold, 0);
    EXPECT_EQ(dialog.values.side, 0);
    EXPECT_EQ(dialog.values.vertical, 1);
    EXPECT_EQ(dialog.values.choice, 0);
}

TEST_F(DialogLayer, AValueOutOfItsRangeKeepsTheDialogOpenAndTellsWhy)
{
    struct Case {
        const char* typed;
        bool accepted;
        const char* message;
    };
    // 0 and 101 lie just outside the range and 100 is its upper end. An empty box is no number at
    // all and gets a message of its own, without the limits.
    const Case cases[] = {
        {"0", false, "Enter a whole number between 1 and 100."},
        {"101", false, "Enter a whole number between 1 and 100."},
        {"", false, "Enter a whole number."},
        {"100", true, nullptr},
    };
    for (const Case& c : cases) {
        // A new dialog starting at 5 for every case makes a refused entry easy to see: the value
        // must still be 5, neither the typed number nor a limit.
        SampleDialog dialog;
        dialog.values.number = 5;
        ASSERT_TRUE(dialog.Create());
        // The scripted modal is shared by the cases, so messages of the case before must be
        // dropped for the count below to mean this click alone.
        modal_.boxes.clear();
        dialog.ControlAs<QLineEdit>(1002)->setText(QString::fromLatin1(c.typed));
        dialog.ControlAs<QPushButton>(tw::IDOK)->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(dialog.values.number, c.accepted ? 100 : 5) << c.typed;
        ASSERT_EQ(modal_.boxes.size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(modal_.boxes[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(modal_.boxes[0].caption, QStringLiteral("Thoughtweaver"));
        }
    }
}

TEST_F(DialogLayer, CancelAndEscapeLeaveTheValuesAlone)
{
    // Both ways out have to end in Rejected without reading the controls, so the typed text stays
    // in the edit and never reaches the value.
    for (bool escape : {false, true}) {
        SampleDialog dialog;
        dialog.values.name = QStringLiteral("그대로");
        ASSERT_TRUE(dialog.Create());
        dialog.ControlAs<QLineEdit>(1001)->setText(QStringLiteral("바뀜"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.ControlAs<QPushButton>(tw::IDCANCEL)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.values.name, QStringLiteral("그대로"));
    }
}

TEST_F(DialogLayer, FieldStatesShowOnTheirControls)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    auto* edit = dialog.ControlAs<QLineEdit>(1001);
    auto* combo = dialog.ControlAs<QComboBox>(1030);
    auto* check = dialog.ControlAs<QCheckBox>(1004);
    struct Case {
        int32_t state;
        bool enabled;
        bool emptied;
    };
    // The three states differ in two ways. FIELD_APPLY leaves a control enabled with its content,
    // FIELD_NONE disables it but keeps the content, and FIELD_MIXED leaves it enabled and empties
    // it, which for a combo box means index -1.
    for (const Case& c :
         {Case{tw::FIELD_APPLY, true, false}, Case{tw::FIELD_NONE, false, false}, Case{tw::FIELD_MIXED, true, true}}) {
        edit->setText(QStringLiteral("값"));
        combo->setCurrentIndex(1);
        // The check box starts in the opposite state, so the test passes only if SetControlState()
        // really sets it. The edit and the combo get fresh content each round for the same reason,
        // since the mixed state clears them.
        check->setEnabled(!c.enabled);
        // The casts give the braced list a single element type; a range loop cannot deduce one
        // from three different pointer types.
        for (QWidget* control :
             {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(check)})
            tw::SetControlState(control, c.state);
        EXPECT_EQ(edit->isEnabled(), c.enabled) << c.state;
        EXPECT_EQ(combo->isEnabled(), c.enabled) << c.state;
        EXPECT_EQ(check->isEnabled(), c.enabled) << c.state;
        EXPECT_EQ(edit->text().isEmpty(), c.emptied) << c.state;
        EXPECT_EQ(combo->currentIndex() == -1, c.emptied) << c.state;
    }
    tw::SetControlState(nullptr, tw::FIELD_MIXED); // a control the layout lacks
    // Loaded and written are separate questions: a mixed field is loaded but not written, an
    // applied one is both, and a field in state none is neither.
    EXPECT_TRUE(tw::IsFieldLoaded(tw::FIELD_MIXED) && tw::IsFieldLoaded(tw::FIELD_APPLY));
    EXPECT_FALSE(tw::IsFieldLoaded(tw::FIELD_NONE));
    EXPECT_TRUE(tw::IsFieldWritten(tw::FIELD_APPLY));
    EXPECT_FALSE(tw::IsFieldWritten(tw::FIELD_MIXED) || tw::IsFieldWritten(tw::FIELD_NONE));
}

TEST_F(DialogLayer, HelpOpensTheTopicsPageOrSaysItIsMissing)
{
    // The folder starts empty, so the first click finds no page. The help file itself is never
    // created either; only its path is used, to find the pages.
    QTemporaryDir install;
    tw::SetHelpFile(install.filePath(QStringLiteral("tweave.chm")));
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    auto* help = dialog.ControlAs<QPushButton>(tw::kHelpButton);
    ASSERT_NE(help, nullptr);
    // The layout's "?" gives way to the picture registered under tw::kHelpBitmap, so the button
    // has an icon and no text.
    EXPECT_TRUE(help->text().isEmpty());
    EXPECT_FALSE(help->icon().isNull());

    // No page yet: the user is told which page is missing and nothing is opened.
    help->click();
    ASSERT_EQ(modal_.boxes.size(), 1u);
    EXPECT_TRUE(modal_.boxes[0].text.contains(QStringLiteral("Html/01/01_01.htm")));
    EXPECT_EQ(modal_.boxes[0].style, tw::MB_ICONWARNING);
    EXPECT_TRUE(opened_.empty());

    // The page is looked for in a folder named after the help file without its extension, followed
    // by the topic's string: tweave.chm leads to tweave/Html/01/01_01.htm.
    const QString page = install.filePath(QStringLiteral("tweave/Html/01/01_01.htm"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>help</body></html>");
    file.close();
    help->click();
    // F1 must lead to the same page as the button, so two addresses are expected. The single
    // message box left from the first click shows that neither attempt complained.
    QTest::keyClick(&dialog, Qt::Key_F1);
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], QUrl::fromLocalFile(page));
    EXPECT_EQ(opened_[1], QUrl::fromLocalFile(page));
    EXPECT_EQ(modal_.boxes.size(), 1u);
}

TEST_F(DialogLayer, ControlsSitWhereTheLayoutPutsThem)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("보기"));
    EXPECT_EQ(dialog.size(), tw::LayoutPixelSize(kDialogs[0]));
    const QFontMetrics metrics(dialog.font());
    auto* name = dialog.Control(1001);
    // A horizontal unit is a quarter of the average character width and a vertical one an eighth
    // of the font height. The product is taken before the whole-number division: with a width of
    // 7, 50 * 7 / 4 gives 87, while dividing first would give 50.
    EXPECT_EQ(name->x(), 50 * metrics.averageCharWidth() / 4);
    EXPECT_EQ(name->y(), 5 * metrics.height() / 8);
    EXPECT_EQ(name->width(), 80 * metrics.averageCharWidth() / 4);
    // A combo box is one line high whatever room the layout leaves for its list.
    EXPECT_LT(dialog.Control(1030)->height(), 60 * metrics.height() / 8);
    EXPECT_EQ(dialog.ControlAs<QComboBox>(1030)->count(), 3);
    EXPECT_FALSE(dialog.ControlAs<QComboBox>(1030)->isEditable());

    // A label's mnemonic leads to the control after it; the up-down shows its number in the edit before it.
    const auto labels = dialog.findChildren<QLabel*>();
    // Only one label of the layout has an ampersand in its text, so the search finds the name
    // label whatever order the children come in.
    const auto named = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->text().contains('&'); });
    ASSERT_NE(named, labels.end());
    EXPECT_EQ((*named)->buddy(), name);
    EXPECT_EQ(dialog.ControlAs<tw::UpDownControl>(1003)->Buddy(), dialog.Control(1002));

    // The arrows sit inside the right end of their edit, which gives up that room.
    const QWidget* arrows = dialog.Control(1003);
    const QWidget* number = dialog.Control(1002);
    EXPECT_EQ(number->x(), 50 * metrics.averageCharWidth() / 4);
    EXPECT_EQ(arrows->x(), number->geometry().right() + 1);
    // Position and width are converted and cut off separately, and the check must do the same.
    // With a character width of 7 they give 87 + 52 = 139, whereas converting 80 units at once
    // would give 140. The + 1 turns the last pixel column into the edge after it.
    EXPECT_EQ(arrows->geometry().right() + 1,
              50 * metrics.averageCharWidth() / 4 + 30 * metrics.averageCharWidth() / 4);
    EXPECT_EQ(arrows->y(), number->y());

    // A one-line text too long for its box grows the box away from its aligned side, uncut.
    const auto long_ = std::find_if(labels.begin(), labels.end(),
                                    [](QLabel* l) { return l->text() == QStringLiteral("이 상자보다 훨씬 긴 한 줄"); });
    ASSERT_NE(long_, labels.end());
    // This text is right-aligned, so its right edge stays at the layout's place and the extra
    // width goes to the left.
    EXPECT_EQ((*long_)->geometry().right() + 1,
              150 * metrics.averageCharWidth() / 4 + 20 * metrics.averageCharWidth() / 4);
    EXPECT_GE((*long_)->width(), (*long_)->fontMetrics().horizontalAdvance((*long_)->text()));
    EXPECT_FALSE((*long_)->wordWrap());
}

TEST_F(DialogLayer, UpDownStepsWithinItsRangeAndSpeedsUpWhenHeld)
{
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    auto* arrows = dialog.ControlAs<tw::UpDownControl>(1003);
    auto* edit = dialog.ControlAs<QLineEdit>(1002);
    arrows->SetRange(10, 30);
    arrows->SetPosition(29);
    EXPECT_EQ(edit->text(), QStringLiteral("29"));
    // The first step reaches the upper limit of 30 and the second must stay there, neither passing
    // it nor wrapping round.
    arrows->Step(1);
    arrows->Step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("30"));
    edit->setText(QStringLiteral("12")); // typed: the arrows go on from what is shown
    // The key is pressed in the edit, not on the arrows. 12 becomes 11, which proves that the
    // typed text and not the earlier position 30 is the starting point; of the two presses that
    // follow, the second meets the lower limit of 10.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(arrows->Position(), 11);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("10"));

    // Each pair is a number of seconds held and the step used from then on. Before the first pair
    // applies the step is 1, so 999 ms gives 1 and 1000 ms gives 10; the last pair has no end.
    const std::vector<tw::UpDownControl::Acceleration> steps = {{1, 10}, {3, 100}};
    struct Case {
        int64_t heldMs;
        int32_t step;
    };
    for (const Case& c : {Case{0, 1}, Case{999, 1}, Case{1000, 10}, Case{2999, 10}, Case{3000, 100}})
        EXPECT_EQ(tw::UpDownControl::AcceleratedStep(steps, c.heldMs), c.step) << c.heldMs;
}

TEST_F(DialogLayer, PropertyPagesAreBuiltWhenFirstShownAndOnlyThoseAreRead)
{
    tw::PropertySheet sheet(QStringLiteral("속성"));
    auto* first = new SamplePage(1);
    auto* second = new SamplePage(1);
    sheet.AddPage(first);
    sheet.AddPage(second);
    // The first page added becomes the active one and is built at once, while the second waits
    // until it is shown.
    EXPECT_TRUE(first->IsCreated());
    EXPECT_FALSE(second->IsCreated());

    first->ControlAs<QLineEdit>(1101)->setText(QStringLiteral("70"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(first->value, 70);
    EXPECT_EQ(first->okCalls, 1);
    EXPECT_EQ(second->okCalls, 0); // never shown: writes nothing
    EXPECT_EQ(second->value, 50);

    // A page holding a bad value keeps the sheet open on that page.
    sheet.setResult(QDialog::Rejected);
    sheet.SetActivePage(1);
    ASSERT_TRUE(second->IsCreated());
    EXPECT_EQ(second->ControlAs<QLineEdit>(1101)->text(), QStringLiteral("50"));
    second->ControlAs<QLineEdit>(1101)->setText(QStringLiteral("0"));
    // The bad 0, below the page's limit of 1, is left behind on a page that is not in front. The
    // sheet has to check hidden but built pages too, and then bring the failing one forward.
    sheet.SetActivePage(0);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(sheet.ActivePage(), second);
    EXPECT_EQ(modal_.boxes.size(), 1u);
}

// With no layout for the id, Create() reports failure and DoModal() answers as if cancelled
// without running anything. Looking up a control gives null, so callers can test the pointer.
TEST_F(DialogLayer, AMissingLayoutBuildsNothing)
{
    tw::ResourceDialog dialog(4242);
    EXPECT_FALSE(dialog.Create());
    EXPECT_EQ(dialog.DoModal(), tw::IDCANCEL);
    EXPECT_EQ(dialog.Control(1), nullptr);
}

} // namespace
