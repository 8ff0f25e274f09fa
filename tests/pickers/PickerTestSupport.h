#pragma once
// The pickers with the staged resource module loaded and modal dialogs answered by a script; pictures
// of what they show are saved beside the test program for review.
#include "dialogs/DialogTestSupport.h"
#include "ui/HColorBar.h"
#include "ui/HColorMenuButton.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

namespace pickertest {

class PickerFixture : public dialogtest::DialogFixture {
protected:
    // Saves what the widget shows as "<name>.png" in the test program's folder.
    static void SavePicture(QWidget& widget, const QString& name)
    {
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/%1.png").arg(name);
        ASSERT_TRUE(widget.grab().save(file));
    }
public:
    // The picker bar of an open popup.
    static CHColorBar* BarOf(QMenu* popup)
    {
        auto* colorPopup = qobject_cast<CHColorPopup*>(popup);
        return colorPopup ? qobject_cast<CHColorBar*>(colorPopup->Bar()) : nullptr;
    }

protected:
    static int CellIndex(const CHColorBar& bar, bool (*is)(const CIColorButton&))
    {
        for (size_t i = 0; i < bar.Cells().size(); ++i)
            if (is(bar.Cells()[i]))
                return int(i);
        return -1;
    }
    static int ColorCell(const CHColorBar& bar, tw::ColorRef color)
    {
        for (size_t i = 0; i < bar.Cells().size(); ++i) {
            const CIColorButton& cell = bar.Cells()[i];
            if (!cell.IsTextRow() && !cell.separator && !cell.lastCustom && cell.color == color)
                return int(i);
        }
        return -1;
    }
    // Clicks a cell of the bar as the mouse does: the release over it chooses it.
    static void ClickCell(CHColorBar& bar, int index)
    {
        const QPoint at = bar.Cells().at(size_t(index)).rect.center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    }
    // The colour dialog answers with this colour, or is cancelled without one.
    void AnswerColorDialog(std::optional<QColor> answer)
    {
        modal.dialogHandler = [answer](QDialog& dialog) {
            auto* colors = qobject_cast<QColorDialog*>(&dialog);
            if (!colors || !answer)
                return int32_t(tw::IDCANCEL);
            colors->setCurrentColor(*answer);
            colors->accept();
            return int32_t(tw::IDOK);
        };
    }
};

// Two buttons of one command on a window, as when the same command sits on two tool bars.
struct TwoButtons {
    explicit TwoButtons(uint32_t command)
    {
        CreateStandardPalette(&palette, nullptr);
        first = new CHColorMenuButton(command, QStringLiteral("Background Color..."), &palette, &window);
        second = new CHColorMenuButton(command, QStringLiteral("Background Color..."), &palette, &window);
        second->move(0, 40);
        first->SetColumns(8);
        first->EnableOtherButton(QStringLiteral("다른 색..."), true);
        first->EnableTransparentButton(QStringLiteral("투명"), false, true);
        first->EnableGradientButton(QStringLiteral("그라데이션..."), {2, 1, 1, 0, 0xFFFFFF}, true);
        first->SetCommandRunner([this](uint32_t id) { ran.push_back(id); });
        window.resize(200, 100);
        window.show();
    }
    // Drops the first button's picker down, as its arrow does.
    CHColorBar* Open()
    {
        first->menu()->popup(first->mapToGlobal(QPoint(0, first->height())));
        return PickerFixture::BarOf(first->menu());
    }

    ColorPalette palette;
    QWidget window;
    CHColorMenuButton* first;
    CHColorMenuButton* second;
    std::vector<uint32_t> ran;
};

} // namespace pickertest
