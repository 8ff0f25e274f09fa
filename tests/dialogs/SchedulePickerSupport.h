#pragma once
// The schedule dialogs' pickers driven as the user drives them: the button's popup opens and a cell of
// it is clicked; the other-colour cell runs the colour dialog, which the script answers.
#include "pickers/PickerTestSupport.h"
#include "ui/HColorButton.h"
#include "ui/LineStylePicker.h"

namespace dialogtest {

class SchedulePickerFixture : public pickertest::PickerFixture {
protected:
    using DialogFixture::SavePicture;

    // Chooses the colour through the button's other-colour cell and the colour dialog.
    void ChooseOtherColour(QAbstractButton* button, QColor colour)
    {
        auto* picker = qobject_cast<CHColorButton*>(button);
        ASSERT_NE(picker, nullptr);
        AnswerColorDialog(colour);
        picker->ShowPopup();
        CHColorBar* bar = BarOf(picker->Popup());
        ASSERT_NE(bar, nullptr);
        ClickCell(*bar, CellIndex(*bar, [](const CIColorButton& cell) { return cell.other; }));
    }
    // Clicks the sample's row in the button's popup.
    static void ChooseSample(QAbstractButton* button, int row)
    {
        auto* picker = qobject_cast<CHCustomButton*>(button);
        ASSERT_NE(picker, nullptr);
        picker->ShowPopup();
        ASSERT_NE(picker->Popup(), nullptr);
        auto* bar = qobject_cast<CHCustomBar*>(picker->Popup()->Bar());
        ASSERT_NE(bar, nullptr);
        const QPoint at = bar->Rows().at(size_t(row)).rect.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    }
};

} // namespace dialogtest
