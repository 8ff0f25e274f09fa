#pragma once
// The pickers with the staged resource module loaded and modal dialogs answered by a script; pictures
// of what they show are saved beside the test program for review.
#include "dialogs/DialogTestSupport.h"
#include "ui/HColorBar.h"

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

} // namespace pickertest
