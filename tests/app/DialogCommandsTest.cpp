// The dialogs the main window and the map view open from their commands, and what they do with the
// answers.
#include "MapViewTestSupport.h"

#include "model/CommandIds.h"
#include "platform/DialogBuilder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace apptest {
namespace {

class DialogCommands : public MapViewFixture {
protected:
    // Answers the next dialog: fills it in with the step, then presses the button.
    void Answer(std::function<void(QDialog&)> fill, uint32_t button)
    {
        modal.dialogHandler = [this, fill = std::move(fill), button](QDialog& dialog) {
            ++dialogsShown;
            fill(dialog);
            qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, button))->click();
            return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
        };
    }

    int dialogsShown = 0;
};

TEST_F(DialogCommands, TheIntroductionKeepsItsOfferInTheStartFlags)
{
    struct Case {
        uint32_t startTip;
        bool tick; // click the box once
        uint32_t button;
        uint32_t after;
    };
    const Case cases[] = {
        {7, true, tw::IDCANCEL, 6}, // ticked and cancelled: not offered again
        {6, false, tw::IDOK, 6},    // opened ticked and left so
        {6, true, tw::IDOK, 7},     // unticked: offered again
    };
    for (const Case& c : cases) {
        app->startTip = c.startTip;
        Answer(
            [&](QDialog& dialog) {
                if (c.tick)
                    qobject_cast<QCheckBox*>(tw::DialogControl(&dialog, 1042))->click();
            },
            c.button);
        Frame()->OnShowIntroDialog();
        EXPECT_EQ(app->startTip, c.after) << c.startTip << " " << c.tick;
    }
}

TEST_F(DialogCommands, ACustomZoomRatioIsApplied)
{
    Answer([](QDialog& dialog) { qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1085))->setText("250"); }, 1000);
    EXPECT_TRUE(Run(ID_ZOOM_CUSTOM));
    EXPECT_EQ(view->GetZoomX(), 250);
    Answer([](QDialog& dialog) { qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1085))->setText("120"); }, 1001);
    EXPECT_TRUE(Run(ID_ZOOM_CUSTOM));
    EXPECT_EQ(view->GetZoomX(), 250);
}

} // namespace
} // namespace apptest
