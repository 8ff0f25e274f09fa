// The format dialogs over a real map: the font dialog, the line and colour dialog and the format
// property sheet open with the selection's values (the last object's where they differ), write only
// what the user changed as one undo step that undoes exactly, and change nothing on Cancel.
#include "DialogTestSupport.h"
#include "undo/UndoTestSupport.h"

#include "dialogs/FontDlg.h"
#include "dialogs/GradientDlg.h"
#include "dialogs/LineColorDlg.h"
#include "dialogs/PropertyDlg.h"
#include "model/BranchLine.h"
#include "model/RelationLine.h"
#include "model/TopicProperties.h"
#include "shapes/NodeShape.h"
#include "sheet/PropertyRecord.h"
#include "support/RelationLines.h"
#include "ui/FontNameCombo.h"
#include "ui/HColorBar.h"
#include "ui/LineStylePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

#include <cstring>
#include <initializer_list>

namespace dialogtest {
namespace {

// Each test gets a new map with a root and three children, scripted answers for message boxes and
// modal loops, and the dialogs' resource module loaded from a temporary folder. A test selects
// objects, hands the dialog the sheet's live selection before creating it, and works its controls
// by numeric id. Closing with OK is followed by a separate UpdateSelection(true), which writes the
// choices to the map, so the test plays the part of the dialog's caller. MapState() texts taken
// before and after then show whether undo or Cancel left anything behind.
class FormatDialogs : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // QFile::copy creates no folders, so the target folder has to exist before the module is
        // copied.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Languages")));
        const QString module = dir_.path() + QStringLiteral("/Languages/") + tw::ModuleFileName("tweavekor.dll");
        ASSERT_TRUE(QFile::copy(resourcetest::StagedModule(), module));
        ASSERT_TRUE(tw::LoadResourceModule(module));
        // The services keep a pointer to the fixture's own member, so TearDown has to withdraw it
        // before the fixture dies.
        tw::SetModalServices(&modal);
        root = NewMap();
        ASSERT_NE(root, nullptr);
        a = root->AddChildWithText("A", nullptr);
        b = root->AddChildWithText("B", nullptr);
        c = root->AddChildWithText("C", nullptr);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use root, a,
        // b and c without checking them.
        ASSERT_TRUE(a && b && c);
    }
    void TearDown() override
    {
        // The opener, help file and modal services are global. The help test's opener captures a
        // local vector by reference, so leaving it installed would dangle in the tests that
        // follow.
        tw::SetDesktopOpener({});
        tw::SetHelpFile(QString());
        tw::SetModalServices(nullptr);
        tw::UnloadResourceModule();
        UndoFixture::TearDown();
    }

    // Marks each object as selected and appends it to the sheet's list. The order given matters:
    // the dialogs show the last object's values, and the property sheet reorders this very list.
    void Select(std::initializer_list<CMapObject*> objects)
    {
        sheet.ClearSelection();
        for (CMapObject* object : objects) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
    }
    // ASSERT_TRUE returns from this helper only; after a failed picture the calling test is marked
    // failed but runs on.
    static void SavePicture(QDialog& dialog, const QString& name)
    {
        ASSERT_TRUE(testsupport::SaveDialogPicture(dialog, name));
    }
    // Gives the dialog's result code. An OK that the dialog refuses comes back as IDCANCEL,
    // because the dialog has not closed.
    static int32_t Press(QDialog& dialog, uint32_t button) { return testsupport::PressDialogButton(dialog, button); }
    int32_t UndoCount() const { return sheet.undoSteps.GetSize(); }
    // The newest step sits at index 0, so this may be called only after something has been
    // recorded.
    const CUndoStep& LastStep() const { return *sheet.undoSteps.ItemAt<CUndoStep>(0); }
    // The attribute codes the last step recorded, in order.
    std::vector<int32_t> PropertyCodes() const
    {
        std::vector<int32_t> codes;
        // A step can also hold other kinds of record, such as UNDO_SELECTION. The code is checked
        // before the static_cast, which would otherwise read a different record type as a
        // PropertyRecord.
        for (int32_t i = 0; i < LastStep().GetSize(); ++i)
            if (const CEditRecord* record = LastStep().RecordAt(i); record->code == UNDO_PROPERTY)
                codes.push_back(static_cast<const PropertyRecord*>(record)->property);
        return codes;
    }
    static void SetFace(CTopic* topic, const char* face)
    {
        topic->SetFormatProperty(TOPIC_PROP_FACE, face, nullptr, 0);
    }
    static std::string FaceOf(const CTopic* topic) { return topic->GetLabel()->format.font.faceName; }

    // Holds the copied module, pictures and help pages, and deletes them all when the fixture is
    // destroyed.
    QTemporaryDir dir_;
    testsupport::ScriptedModal modal;
    CTopic* root = nullptr;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* c = nullptr;
};

// A missing control is reported with its id, but the test goes on, since ASSERT macros can't be
// used in a function that returns a value. Callers that chain a call onto the result would then
// dereference null.
template <class T>
T* Control(const tw::ResourceHost& host, uint32_t id)
{
    T* control = host.ControlAs<T>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Font dialog.

TEST_F(FormatDialogs, FontDialogChangesOnlyBoldOnTopicsWithDifferentFacesInOneStep)
{
    // The faces differ so that writing back the face shown, which is b's, would be noticed on a.
    SetFace(a, "Serif");
    SetFace(b, "Sans");
    Select({a, b});
    CPHFontDlg dialog;
    // The dialog works on the sheet's own list through this pointer, which must be set before
    // Create reads the values.
    dialog.selection = &sheet.selection;
    dialog.SetResolution(96);
    ASSERT_TRUE(dialog.Create());
    SavePicture(dialog, QStringLiteral("font"));
    // Every field is mixed because two topics are selected, even fields such as the weight in
    // which both agree.
    for (int32_t state : dialog.Fields().states)
        EXPECT_EQ(state, tw::FIELD_MIXED);
    // The last labelled topic's values are shown.
    EXPECT_EQ(Control<QComboBox>(dialog, 1125)->currentText(), QStringLiteral("Sans"));
    EXPECT_EQ(Control<QComboBox>(dialog, 1126)->currentText(), QString::number(b->GetLabel()->editor.pointSize));
    EXPECT_EQ(Control<QLabel>(dialog, 1213)->text(), QString::fromUtf8("가나다123"));

    const std::string before = MapState();
    Control<QCheckBox>(dialog, 1127)->click();
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    // OK has only closed the dialog; this call is what changes the topics and records the step.
    dialog.UpdateSelection(true);
    EXPECT_EQ(FaceOf(a), "Serif");
    EXPECT_EQ(FaceOf(b), "Sans");
    for (const CTopic* topic : {a, b})
        EXPECT_EQ(topic->GetLabel()->format.font.weight, tw::FW_BOLD);
    // c was not selected, so it has to keep its normal weight.
    EXPECT_EQ(c->GetLabel()->format.font.weight, tw::FW_NORMAL);
    // One changed field on two topics gives exactly two records; a record for the face or size
    // would mean an untouched field was written.
    EXPECT_EQ(PropertyCodes(), (std::vector<int32_t>{TOPIC_PROP_BOLD, TOPIC_PROP_BOLD}));
    // The argument 1 undoes and 0 redoes. A single call has to bring both topics back, which shows
    // that the two records share one step.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    Select({a, b}); // the font dialog's step keeps no selection
    EXPECT_EQ(MapState(), before);
}

TEST_F(FormatDialogs, FontDialogShowsMixedColoursPushedUntilChosenAndAFaceFieldFifteenPixelsHigh)
{
    // Neither topic's colours were changed here, so the pushed look comes from selecting two
    // topics and not from unequal colours.
    Select({a, b});
    CPHFontDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    SavePicture(dialog, QStringLiteral("font-mixed"));
    auto* text = Control<CHColorButton>(dialog, 1211);
    auto* back = Control<CHColorButton>(dialog, 1212);
    ASSERT_TRUE(text && back);
    EXPECT_TRUE(text->IsPushed());
    EXPECT_TRUE(back->IsPushed());
    // A pushed button is drawn sunken: its face differs from the same button drawn raised.
    const QImage pushed = text->grab().toImage();
    // The flag is flipped only to compare the two drawings, then set again so the check after the
    // colour choice starts from a pushed button.
    text->SetPushed(false);
    EXPECT_NE(text->grab().toImage(), pushed);
    text->SetPushed(true);
    // The low byte of a colour value is red, so 0x0000FF is red and not blue.
    text->UpdateColor(0x0000FF); // red
    EXPECT_FALSE(text->IsPushed());
    // Choosing a text colour settles that button alone; the background is still undecided.
    EXPECT_TRUE(back->IsPushed());

    auto* face = Control<CFontNameCombo>(dialog, 1125);
    ASSERT_NE(face, nullptr);
    // The style computes the edit field from this option. Without editable set it would lay out a
    // plain combo box, and the height measured would not be that of the typed field.
    QStyleOptionComboBox option;
    option.initFrom(face);
    option.editable = true;
    option.rect = face->rect();
    const QRect field = face->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, face);
    EXPECT_EQ(field.height(), 15);

    // The property sheet's font page marks nothing pushed.
    CPHPropertyDlg properties(QStringLiteral("속성"));
    properties.SetSelection(&sheet.selection);
    properties.Prepare();
    properties.SetActivePage(CPHPropertyDlg::PAGE_FONT);
    auto* pageText = Control<CHColorButton>(properties.FontPage(), 1211);
    ASSERT_NE(pageText, nullptr);
    EXPECT_FALSE(pageText->IsPushed());
    // The sheet's font page has to show the face box at the same height as the stand-alone dialog.
    EXPECT_EQ(Control<CFontNameCombo>(properties.FontPage(), 1125)->height(), face->height());
}

TEST_F(FormatDialogs, FontDialogOverRelationshipLinesOnlyIsDisabledAndWritesNothing)
{
    // A relationship line is no topic and offers the dialog no label to format, so with nothing
    // else selected there is nothing to edit.
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    Select({line});
    CPHFontDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // These are the face, size, colour and style controls; each id is printed so that a failure
    // names the control left enabled.
    for (uint32_t id : {1125u, 1126u, 1211u, 1212u, 1127u, 1115u, 1117u, 1116u, 1118u, 1120u, 1119u})
        EXPECT_FALSE(Control<QWidget>(dialog, id)->isEnabled()) << id;
    const int32_t steps = UndoCount();
    dialog.UpdateSelection(true);
    // With no topic to write to, not even an empty step appears. The property sheet differs: its
    // OK records a step holding the selection.
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(FormatDialogs, FontDialogTransparentBackgroundWritesTransparencyAndAColourWritesTheColour)
{
    const tw::ColorRef white = 0xFFFFFF;
    // Setting a background colour also clears the transparent flag, which the next check confirms
    // before the dialog is tried.
    a->SetFormatProperty(TOPIC_PROP_BACK_COLOR, &white, nullptr, 0); // an opaque background
    ASSERT_EQ(a->GetLabel()->format.transparent, 0);
    Select({a});
    {
        CPHFontDlg dialog;
        dialog.selection = &sheet.selection;
        ASSERT_TRUE(dialog.Create());
        auto* back = Control<CHColorButton>(dialog, 1212);
        // The button is put in the state its picker would leave. The flag goes in before
        // UpdateColor, since that call reports the choice.
        back->transparentChosen = true;
        back->UpdateColor(kAutomaticColor);
        dialog.UpdateSelection(true);
        // Choosing transparency records that one attribute and no colour.
        EXPECT_EQ(PropertyCodes(), std::vector<int32_t>{TOPIC_PROP_TRANSPARENT});
        EXPECT_EQ(a->GetLabel()->format.transparent, 1);
        // The white background stays stored beneath the transparency; only the flag has changed.
        EXPECT_EQ(a->GetLabel()->format.bkColor, 0xFFFFFFu);
    }
    {
        CPHFontDlg dialog;
        dialog.selection = &sheet.selection;
        ASSERT_TRUE(dialog.Create());
        auto* back = Control<CHColorButton>(dialog, 1212);
        // This dialog opens on the topic the first block made transparent. A colour choice has to
        // both store the colour and clear the flag, or the colour would stay invisible.
        back->transparentChosen = false;
        back->UpdateColor(0x0000FF);
        dialog.UpdateSelection(true);
        EXPECT_EQ(a->GetLabel()->format.transparent, 0);
        EXPECT_EQ(a->GetLabel()->format.bkColor, 0x0000FFu);
    }
}

TEST_F(FormatDialogs, FontDialogLettersClickTheColourButtonsAndTypedSizesReadAsNumbers)
{
    Select({a});
    CPHFontDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // The dialog has to be on screen for the size field to take focus and for the colour picker to
    // open.
    dialog.show();
    QLineEdit* size = Control<QComboBox>(dialog, 1126)->lineEdit();
    ASSERT_NE(size, nullptr);
    size->setFocus();
    size->clear();
    QTest::keyClicks(size, QStringLiteral("14ab"));
    // The leading digits count and the letters after them are dropped, so "14ab" reads as 14.
    EXPECT_EQ(dialog.Fields().size, 14);
    // With one topic selected the field is set to apply, not mixed.
    EXPECT_EQ(dialog.Fields().states[CFontFormatFields::SIZE], tw::FIELD_APPLY);
    // X is the text colour's letter, so the dialog takes it even while the size field has the
    // focus, whereas the a and b typed before went into the field.
    QTest::keyClick(size, Qt::Key_X);
    EXPECT_EQ(size->text(), QStringLiteral("14ab")); // eaten
    auto* text = Control<CHColorButton>(dialog, 1211);
    ASSERT_NE(text->Popup(), nullptr); // the text colour's picker opened
    text->ShowPopup();                 // and closes again
    dialog.UpdateSelection(true);
    // The size written is the parsed 14, although the field still shows the letters.
    EXPECT_EQ(a->GetLabel()->editor.pointSize, 14);
}

TEST_F(FormatDialogs, FontDialogCancelledChangesNothing)
{
    Select({a, b});
    const std::string before = MapState();
    const int32_t steps = UndoCount();
    CPHFontDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // A real change is made first, so that Cancel has something to throw away.
    Control<QCheckBox>(dialog, 1115)->click();
    // No UpdateSelection follows, because a caller that gets IDCANCEL does not write.
    EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL);
    EXPECT_EQ(MapState(), before);
    EXPECT_EQ(UndoCount(), steps);
}

// Line and colour dialog.

TEST_F(FormatDialogs, LineColorDialogStatesFollowHowManyObjectsCarryTheFields)
{
    // The expected states count a as carrying a shape, so this has to hold before the table means
    // anything.
    ASSERT_NE(a->GetNodeShape(), nullptr);
    // One selection, with the state expected in every shape field and the state expected in every
    // line field.
    struct Case {
        std::vector<CMapObject*> selected;
        int32_t shapeState;
        int32_t lineState;
    };
    // None means no object carries the fields, apply means one does, mixed means several do. A
    // topic brings its own shape but its children's branch lines: a alone has no children and so
    // no lines, while the root brings three lines and one shape.
    const Case cases[] = {
        {{a}, tw::FIELD_APPLY, tw::FIELD_NONE},              // one shape, no children
        {{a, b}, tw::FIELD_MIXED, tw::FIELD_NONE},
        {{root}, tw::FIELD_APPLY, tw::FIELD_MIXED},          // three children's lines
        {{&a->branchLine}, tw::FIELD_NONE, tw::FIELD_APPLY}, // a branch line alone
        {{root, &a->branchLine}, tw::FIELD_APPLY, tw::FIELD_MIXED},
    };
    for (const Case& test : cases) {
        sheet.ClearSelection();
        // Select() takes an initializer list and can't be given a vector, so its steps are
        // repeated here.
        for (CMapObject* object : test.selected) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
        CPHLineColorDlg dialog;
        dialog.selection = &sheet.selection;
        ASSERT_TRUE(dialog.Create());
        for (int32_t state : dialog.Shapes().states)
            EXPECT_EQ(state, test.shapeState);
        for (int32_t state : dialog.Lines().states)
            EXPECT_EQ(state, test.lineState);
        // A group of controls is usable exactly when at least one selected object carries its
        // fields, mixed or not.
        EXPECT_EQ(Control<QWidget>(dialog, 1037)->isEnabled(), test.shapeState != tw::FIELD_NONE);
        EXPECT_EQ(Control<QWidget>(dialog, 1034)->isEnabled(), test.lineState != tw::FIELD_NONE);
    }
}

TEST_F(FormatDialogs, LineColorDialogChangesTheChildrensLinesAndTheRootsOwnOnceEach)
{
    // The branch line of a is reached twice, once as the root's child and once by itself, so a
    // careless walk would record it twice.
    Select({root, &a->branchLine});
    CPHLineColorDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    SavePicture(dialog, QStringLiteral("line-color"));
    const std::string before = MapState();
    Control<CHCustomButton>(dialog, 1041)->UpdateSelection(4); // thickness 8
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    dialog.UpdateSelection(true);
    for (const CTopic* topic : {root, a, b, c})
        EXPECT_EQ(topic->branchLine.lineWidth, 8);
    // The root's own line and its three children's, the selected one among them only once.
    EXPECT_EQ(PropertyCodes(), std::vector<int32_t>(4, LINE_PROP_WIDTH));
    // One undo has to restore all four widths.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
}

TEST_F(FormatDialogs, LineColorDialogFillChoicesWriteNoFillGradientOrColour)
{
    Select({a});
    CPHLineColorDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    auto* fill = Control<CHColorButton>(dialog, 1038);
    // The same shape object is read after all three writes, so each write has to change it in
    // place.
    CNodeShape& shape = *a->GetNodeShape();

    // No fill and a gradient both arrive with kAutomaticColor; only this flag and the gradient
    // block tell them apart.
    fill->transparentChosen = true;
    fill->UpdateColor(kAutomaticColor);
    dialog.UpdateSelection(true);
    EXPECT_EQ(shape.fillStyle, kFillNone);

    // The first entry marks the block as a gradient in use; the style, the variant and the two
    // colours follow.
    const GradientBlock gradient = {kGradientFill, CFillStyle::STYLE_VERTICAL, 2, 0x0000FF, 0x00FF00};
    // The flag left over from the no-fill choice has to be cleared, or the button would still ask
    // for no fill.
    fill->transparentChosen = false;
    fill->gradient = gradient;
    fill->UpdateColor(kAutomaticColor);
    dialog.UpdateSelection(true);
    EXPECT_EQ(shape.gradient, gradient);
    // A gradient has to lift the no-fill style set by the first write, or it would never be drawn.
    EXPECT_NE(shape.fillStyle, kFillNone);

    // Zero in the first entry switches the gradient off, so the plain colour counts again.
    fill->gradient[0] = 0;
    fill->UpdateColor(0x123456);
    dialog.UpdateSelection(true);
    EXPECT_EQ(shape.gradient[0], 0);
    EXPECT_EQ(shape.fillColor, 0x123456u);
}

TEST_F(FormatDialogs, LineColorDialogCustomThicknessIsUndoneInOneStep)
{
    // The root stands for its children's branch lines.
    Select({root});
    CPHLineColorDlg lines;
    lines.selection = &sheet.selection;
    ASSERT_TRUE(lines.Create());
    const std::string before = MapState();
    // The two typed fields land in different taper entries: 12 from control 1332 in entry 3, and
    // 30 from control 1002 in entry 2.
    Control<QLineEdit>(lines, 1332)->setText(QStringLiteral("12"));
    Control<QLineEdit>(lines, 1002)->setText(QStringLiteral("30"));
    EXPECT_EQ(Press(lines, tw::IDOK), tw::IDOK);
    lines.UpdateSelection(true);
    for (const CTopic* topic : {a, b, c}) {
        EXPECT_EQ(topic->branchLine.taper[3], 12);
        EXPECT_EQ(topic->branchLine.taper[2], 30);
    }
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    // Before the dialog no line had a custom thickness, so both entries have to be back at 0.
    for (const CTopic* topic : {a, b, c})
        EXPECT_EQ(topic->branchLine.taper[2] + topic->branchLine.taper[3], 0);
    // Redo has to bring the typed values back from the step itself, since the dialog is not asked
    // again.
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(a->branchLine.taper[3], 12);
}

TEST_F(FormatDialogs, LineColorDialogRefusesACustomThicknessOutsideTheRange)
{
    Select({root});
    CPHLineColorDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // One value too high, one negative and one that is no number. A refused OK leaves the dialog
    // open, so one dialog serves all three.
    for (const char* typed : {"50", "-1", "x"}) {
        Control<QLineEdit>(dialog, 1332)->setText(QString::fromLatin1(typed));
        // The boxes pile up over the passes, so each pass compares with the count just before its
        // own OK.
        const size_t boxes = modal.boxes.size();
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL) << typed; // stays open
        EXPECT_EQ(modal.boxes.size(), boxes + 1) << typed;
    }
}

TEST_F(FormatDialogs, LineColorDialogInvisibleLinesAndArrowsKeepWhatTheUserLeftAlone)
{
    // Bit 1 stands for the end arrow and bit 2 for the start arrow, so 3 gives b both. It is set
    // before the dialog exists, so that the dialog opens on lines that disagree.
    b->branchLine.arrowMode = 3;
    Select({root});
    CPHLineColorDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // Lines that disagree about their arrowheads keep them unless the user sets one end.
    auto* line = Control<CHColorButton>(dialog, 1034);
    // For a line, the transparent choice makes it invisible.
    line->transparentChosen = true;
    line->UpdateColor(kAutomaticColor);
    Control<QPushButton>(dialog, 1133)->click(); // the end arrow, which b had
    dialog.UpdateSelection(true);
    // The top byte of a line's colour is its opacity: 0 is invisible, and the 0xFF found after
    // undo is fully drawn.
    for (const CTopic* topic : {a, b, c})
        EXPECT_EQ(topic->branchLine.color >> 24, 0u);
    EXPECT_EQ(a->branchLine.arrowMode, 1); // the end arrow the user set
    EXPECT_EQ(b->branchLine.arrowMode, 3); // b's start arrow stays
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(a->branchLine.color >> 24, 0xFFu);
    EXPECT_EQ(b->branchLine.arrowMode, 3);
}

TEST_F(FormatDialogs, LineColorDialogCancelledChangesNothing)
{
    Select({root});
    const std::string before = MapState();
    const int32_t steps = UndoCount();
    CPHLineColorDlg dialog;
    dialog.selection = &sheet.selection;
    ASSERT_TRUE(dialog.Create());
    // Only the choice in the dialog changes; Cancel then has to leave both the lines and the undo
    // list as they were.
    Control<CHCustomButton>(dialog, 1040)->UpdateSelection(2);
    EXPECT_EQ(Press(dialog, tw::IDCANCEL), tw::IDCANCEL);
    EXPECT_EQ(MapState(), before);
    EXPECT_EQ(UndoCount(), steps);
}

// Format property sheet.

TEST_F(FormatDialogs, PropertySheetPutsDeeperTopicsFirstAndKeepsTheOrderOnCancel)
{
    // The depths are root 0, a and b 1, grandchild 2. Sorted deepest first, a and b keep the order
    // in which they were selected.
    CTopic* grandchild = a->AddChildWithText("A1", nullptr);
    Select({root, a, b, grandchild});
    CPHPropertyDlg sheetDialog(QStringLiteral("속성"));
    // This call reorders the sheet's own selection at once, before the sheet is prepared or shown.
    sheetDialog.SetSelection(&sheet.selection);
    // Each topic at least as deep as the one in front moves before it.
    const std::vector<CMapObject*> expected = {grandchild, a, b, root};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sheet.selection.ItemAt<CMapObject>(int32_t(i)), expected[i]) << i;
    // Answers the modal loop in the user's place, so DoModal returns without waiting for input.
    modal.dialogHandler = [](QDialog&) { return tw::IDCANCEL; };
    EXPECT_EQ(sheetDialog.DoModal(), tw::IDCANCEL);
    // Cancel does not put the old order back: the deepest topic is still in front.
    EXPECT_EQ(sheet.selection.ItemAt<CMapObject>(0), grandchild);
}

TEST_F(FormatDialogs, PropertySheetShowsThePageOfTheMostObjectsAndBuildsOthersWhenShown)
{
    Select({a, b});
    {
        CPHPropertyDlg dialog(QStringLiteral("속성"));
        dialog.SetSelection(&sheet.selection);
        // Prepare picks the first page and builds that one alone, as the checks on the other pages
        // show.
        dialog.Prepare();
        EXPECT_EQ(dialog.FirstPage(), CPHPropertyDlg::PAGE_DIRECTION);
        EXPECT_TRUE(dialog.DirectionPage().IsCreated());
        EXPECT_FALSE(dialog.LinePage().IsCreated());
        EXPECT_FALSE(dialog.ObjectPage().IsCreated());
        SavePicture(dialog, QStringLiteral("property-direction"));
        // Showing a page builds it, which is why a test calls SetActivePage before it reaches for
        // a control on another page.
        for (int page : {CPHPropertyDlg::PAGE_FONT, CPHPropertyDlg::PAGE_OBJECT, CPHPropertyDlg::PAGE_LINE}) {
            dialog.SetActivePage(page);
            SavePicture(dialog, QStringLiteral("property-page-%1").arg(page));
        }
        EXPECT_TRUE(dialog.LinePage().IsCreated());
    }
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    // Adding one relationship line to the same two topics moves the first page from direction to
    // line.
    Select({a, b, line});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    EXPECT_EQ(dialog.FirstPage(), CPHPropertyDlg::PAGE_LINE);
}

TEST_F(FormatDialogs, PropertySheetDisablesTheShapeFieldsWhenEverySelectedTopicIsAPicture)
{
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = dir_.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(file));
    Select({a, b});
    // The picture goes into the selected topics, and the check on a below makes sure it arrived.
    ASSERT_EQ(sheet.InsertPictureFile(file, {-1, -1}), 1);
    ASSERT_NE(a->FindPart(KIND_PICTURE), nullptr);
    // The selection is set anew, so the sheet sees exactly a and b whatever the insertion left
    // selected.
    Select({a, b});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    dialog.SetActivePage(CPHPropertyDlg::PAGE_OBJECT);
    for (uint32_t id : {1037u, 1038u, 1039u})
        EXPECT_FALSE(Control<QWidget>(dialog.ObjectPage(), id)->isEnabled()) << id;
    Select({a, c}); // one topic without a picture enables them
    // A second sheet is prepared for the new selection, because the first was set up for a and b.
    CPHPropertyDlg mixed(QStringLiteral("속성"));
    mixed.SetSelection(&sheet.selection);
    mixed.Prepare();
    mixed.SetActivePage(CPHPropertyDlg::PAGE_OBJECT);
    EXPECT_TRUE(Control<QWidget>(mixed.ObjectPage(), 1037)->isEnabled());
}

TEST_F(FormatDialogs, PropertySheetPutsAttachedObjectsOnTheChosenSideInTheSameStep)
{
    // A free topic hung from a, as dropping it onto a leaves it.
    CTopic* linked = FreeTopic({a->rect.right + 40, a->rect.top, a->rect.right + 120, a->rect.bottom}, "L");
    // The link has two ends, the connector on the hanging topic and the attached list on a, and
    // both have to be set.
    linked->connector = a;
    a->attached.Add(linked);
    Select({linked});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    // One attached object is selected, so its position can be chosen and applies directly.
    EXPECT_EQ(dialog.ObjectPage().positionState, tw::FIELD_APPLY);
    const std::string before = MapState();
    dialog.SetActivePage(CPHPropertyDlg::PAGE_OBJECT);
    // The position comes from the object page and the italic from the font page; both have to end
    // up in one step.
    Control<QPushButton>(dialog.ObjectPage(), 1241)->click(); // centre
    dialog.SetActivePage(CPHPropertyDlg::PAGE_FONT);
    Control<QCheckBox>(dialog.FontPage(), 1115)->click(); // italic
    dialog.accept();
    dialog.UpdateSelection(true);
    EXPECT_EQ(linked->rect.CenterPoint(), a->rect.CenterPoint());
    EXPECT_EQ(linked->GetLabel()->format.font.italic, 1);
    // A single undo restores the place and the font together.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
}

TEST_F(FormatDialogs, PropertySheetOkWithoutChangesRecordsOnlyTheSelection)
{
    Select({a, b});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    const std::string before = MapState();
    // Visiting the line page builds it as well, so an untouched page that has been shown must also
    // write nothing.
    dialog.SetActivePage(CPHPropertyDlg::PAGE_LINE);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Counted after accept(), so the one step more is the work of UpdateSelection alone.
    const int32_t steps = UndoCount();
    dialog.UpdateSelection(true);
    ASSERT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(RecordCodes(LastStep()), std::vector<uint16_t>{UNDO_SELECTION});
    EXPECT_EQ(MapState(), before);
}

TEST_F(FormatDialogs, PropertySheetDirectionTurnsADescendantToTheSideOfItsSelectedAncestorInTheSameStep)
{
    // The root grows right and a grows left, so undo has two different styles to restore and can't
    // pass by resetting both to one.
    root->ApplyLayoutStyle(LAYOUT_RIGHT);
    ASSERT_NE(a->AddChildWithText("A1", nullptr), nullptr);
    a->ApplyLayoutStyle(LAYOUT_LEFT);
    Select({root, a});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    const std::string before = MapState();
    // Left tree for both, and bold text, in one step.
    dialog.SetActivePage(CPHPropertyDlg::PAGE_DIRECTION);
    // This button stands for the left tree; pressing it sets the page's state to apply although
    // two topics are selected.
    Control<QPushButton>(dialog.DirectionPage(), 1145)->click();
    EXPECT_EQ(dialog.DirectionPage().state, tw::FIELD_APPLY);
    dialog.SetActivePage(CPHPropertyDlg::PAGE_FONT);
    Control<QCheckBox>(dialog.FontPage(), 1127)->click();
    dialog.accept();
    const int32_t steps = UndoCount();
    dialog.UpdateSelection(true);
    ASSERT_EQ(UndoCount(), steps + 1);
    // A is laid out first, in right tree, since its root still grows to the right; the root's own pass
    // then carries A over to its left and mirrors it, so A ends in left tree, its child on its left.
    EXPECT_EQ(root->childStyle, LAYOUT_LEFT_TREE);
    EXPECT_EQ(a->childStyle, LAYOUT_LEFT_TREE);
    // All of a has to lie left of the root's centre, so the positions are checked as well as the
    // style codes.
    EXPECT_LT(a->rect.right, root->rect.CenterPoint().x);
    EXPECT_LE(a->ChildAt(0)->rect.right, a->rect.CenterPoint().x);
    EXPECT_EQ(a->GetLabel()->format.font.weight, tw::FW_BOLD);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    // Each topic gets its own former style back.
    EXPECT_EQ(a->childStyle, LAYOUT_LEFT);
    EXPECT_EQ(root->childStyle, LAYOUT_RIGHT);
}

TEST_F(FormatDialogs, PropertySheetDirectionTurnsSideBoundStylesToTheSideOfTheSelectedAncestor)
{
    // The style of the selected ancestor, the style chosen in the dialog, and the style the
    // descendant should get.
    struct Case {
        uint8_t ancestorStyle;
        uint8_t chosen;
        uint8_t expected;
    };
    // Only the side is turned; the kind of layout stays the chosen one. A left tree under a right
    // ancestor becomes a right tree, while plain left under a right tree becomes plain right and
    // not a tree.
    const Case cases[] = {
        {LAYOUT_RIGHT, LAYOUT_LEFT_TREE, LAYOUT_RIGHT_TREE},
        {LAYOUT_RIGHT_HIERARCHY, LAYOUT_LEFT_HIERARCHY, LAYOUT_RIGHT_HIERARCHY},
        {LAYOUT_RIGHT_TREE, LAYOUT_LEFT, LAYOUT_RIGHT},
        {LAYOUT_LEFT_TREE, LAYOUT_RIGHT, LAYOUT_LEFT},
        {LAYOUT_LEFT, LAYOUT_RIGHT_TREE, LAYOUT_LEFT_TREE},
        {LAYOUT_LEFT_HIERARCHY, LAYOUT_LEFT_TREE, LAYOUT_LEFT_TREE}, // already on the ancestor's side
        {LAYOUT_RIGHT, LAYOUT_DOWN, LAYOUT_DOWN},                    // down, up and radial stay as chosen
        {LAYOUT_LEFT, LAYOUT_RADIAL, LAYOUT_RADIAL},
        {LAYOUT_RADIAL, LAYOUT_LEFT_TREE, LAYOUT_LEFT_TREE}, // an ancestor of no one side turns nothing
        {LAYOUT_DOWN, LAYOUT_RIGHT, LAYOUT_RIGHT},
    };
    CTopic* grandchild = a->AddChildWithText("A1", nullptr);
    ASSERT_NE(grandchild, nullptr);
    // The ancestor consulted is the nearest selected one, not necessarily the parent.
    Select({root, grandchild});
    // The root's style field is set without laying the map out, which is enough for the function
    // to find the ancestor's side.
    for (const Case& test : cases) {
        root->childStyle = test.ancestorStyle;
        EXPECT_EQ(StyleOnAncestorSide(test.chosen, *grandchild), test.expected)
            << int(test.ancestorStyle) << " " << int(test.chosen);
    }
    Select({grandchild}); // without a selected ancestor the choice stands
    root->childStyle = LAYOUT_RIGHT;
    EXPECT_EQ(StyleOnAncestorSide(LAYOUT_LEFT_TREE, *grandchild), LAYOUT_LEFT_TREE);
}

TEST_F(FormatDialogs, PropertySheetDirectionRecordsNothingForATopicThatHasItAlready)
{
    root->ApplyLayoutStyle(LAYOUT_RIGHT);
    ASSERT_NE(a->AddChildWithText("A1", nullptr), nullptr);
    // a already has the style that is about to be chosen.
    a->ApplyLayoutStyle(LAYOUT_RIGHT);
    Select({a});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    dialog.SetActivePage(CPHPropertyDlg::PAGE_DIRECTION);
    Control<QPushButton>(dialog.DirectionPage(), 1137)->click(); // right, as it is
    // Pressing the button counts as a choice even for the current style. The comparison with the
    // topic's own style happens at writing, so the step ends up with the selection alone.
    EXPECT_EQ(dialog.DirectionPage().state, tw::FIELD_APPLY);
    dialog.accept();
    dialog.UpdateSelection(true);
    EXPECT_EQ(RecordCodes(LastStep()), std::vector<uint16_t>{UNDO_SELECTION});
}

TEST_F(FormatDialogs, PropertySheetWithoutTopicsDisablesTheDirectionsAndTheLinePageRefusesBadThickness)
{
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    // A line has no direction of growth, so with no topic selected every direction button has to
    // be off.
    Select({line});
    CPHPropertyDlg dialog(QStringLiteral("속성"));
    dialog.SetSelection(&sheet.selection);
    dialog.Prepare();
    dialog.SetActivePage(CPHPropertyDlg::PAGE_DIRECTION);
    for (uint32_t id : CPHPropertyPage2::kButtons)
        EXPECT_FALSE(Control<QWidget>(dialog.DirectionPage(), id)->isEnabled()) << id;
    dialog.SetActivePage(CPHPropertyDlg::PAGE_LINE);
    Control<QLineEdit>(dialog.LinePage(), 1332)->setText(QStringLiteral("abc"));
    // accept() checks the line page's entries first; text that is no number brings a message box
    // and keeps the sheet open.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(modal.boxes.empty());
}

TEST_F(FormatDialogs, HelpButtonsAndF1OpenEachDialogsTopicOrSayThePageIsMissing)
{
    std::vector<QUrl> opened;
    // Collects the addresses instead of starting a browser; returning true reports that the page
    // was opened.
    tw::SetDesktopOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Pages are looked up in a folder named after the help file and next to it. The help file
    // itself is never created here; only its path counts.
    tw::SetHelpFile(dir_.filePath(QStringLiteral("tweave.chm")));
    // An empty name gives the folder itself, which is how the folder is created further down.
    const auto page = [this](const QString& name) {
        return dir_.filePath(QStringLiteral("tweave/Html/05/") + name);
    };
    Select({a});
    CPHFontDlg font;
    font.selection = &sheet.selection;
    ASSERT_TRUE(font.Create());
    auto* fontHelp = Control<QPushButton>(font, tw::kHelpButton);
    ASSERT_NE(fontHelp, nullptr);

    // The installation holds no pages yet: the user is told which one, and nothing opens.
    fontHelp->click();
    // Exactly one box appears, and it names the full path of the absent page.
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(modal.boxes[0].text.contains(page(QStringLiteral("05_01.htm")))) << modal.boxes[0].text.toStdString();
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(QDir().mkpath(page(QString())));
    for (const char* name : {"05_01.htm", "05_02.htm", "05_10.htm"}) {
        QFile file(page(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>help</body></html>");
    }
    // The button and F1 have to lead to the same page, so each dialog adds two equal entries to
    // the list.
    fontHelp->click();
    QTest::keyClick(&font, Qt::Key_F1);
    CPHLineColorDlg lineColor;
    lineColor.selection = &sheet.selection;
    ASSERT_TRUE(lineColor.Create());
    Control<QPushButton>(lineColor, tw::kHelpButton)->click();
    QTest::keyClick(&lineColor, Qt::Key_F1);
    const QUrl fontPage = QUrl::fromLocalFile(page(QStringLiteral("05_01.htm")));
    const QUrl linePage = QUrl::fromLocalFile(page(QStringLiteral("05_02.htm")));
    EXPECT_EQ(opened, (std::vector<QUrl>{fontPage, fontPage, linePage, linePage}));

    // The property sheet opens the part of its page that belongs to the page shown.
    opened.clear();
    CPHPropertyDlg properties(QStringLiteral("속성"));
    properties.SetSelection(&sheet.selection);
    properties.Prepare();
    // The line page comes last on purpose, because the Help button pressed after the loop has to
    // open the part for the page still shown.
    const std::pair<int, const char*> anchors[] = {{CPHPropertyDlg::PAGE_FONT, "Font"},
                                                   {CPHPropertyDlg::PAGE_DIRECTION, "Layout"},
                                                   {CPHPropertyDlg::PAGE_OBJECT, "Node"},
                                                   {CPHPropertyDlg::PAGE_LINE, "Line"}};
    for (const auto& [index, anchor] : anchors) {
        properties.SetActivePage(index);
        QTest::keyClick(&properties, Qt::Key_F1);
    }
    auto* buttons = properties.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Help)->click(); // the line page is still shown
    // Four presses of F1 and one click on Help make five.
    ASSERT_EQ(opened.size(), std::size(anchors) + 1);
    // The index is capped at 3, so entry 4, from the Help button, is compared with "Line" like
    // entry 3.
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].toLocalFile(), page(QStringLiteral("05_10.htm"))) << i;
        EXPECT_EQ(opened[i].fragment(), QString::fromLatin1(anchors[std::min(i, std::size(anchors) - 1)].second)) << i;
    }
    // Still only the box from before the pages existed: every later request found its page.
    EXPECT_EQ(modal.boxes.size(), 1u);
}

} // namespace
} // namespace dialogtest
