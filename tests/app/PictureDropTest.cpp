// Picture files dragged from the desktop and dropped onto the map view: each becomes a topic of its
// own in one undo step; a file that is no picture is reported and changes nothing.
#include "MapViewTestSupport.h"

#include "model/CommandIds.h"
#include "model/MapObject.h"
#include "sheet/MapSheet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace apptest {
namespace {

class PictureDrop : public MapViewFixture {
protected:
    // Drags the files over the middle of the map view and drops them there, as the desktop does;
    // whether the drag was accepted.
    bool DropOnView(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        return drop.isAccepted();
    }
    QString Picture(const char* name, QColor colour)
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static bool HasPicture(const CTopic* topic) { return topic->FindPart(KIND_PICTURE) != nullptr; }
};

TEST_F(PictureDrop, EachDroppedPictureBecomesANewSelectedTopic)
{
    const QString leaf = Picture("leaf.png", QColor(20, 160, 60));
    const QString sky = Picture("sky.bmp", QColor(40, 90, 200));
    Select({root});
    const int32_t topics = sheet->topics.GetSize();
    ASSERT_TRUE(DropOnView({leaf, sky}));

    ASSERT_EQ(sheet->topics.GetSize(), topics + 2);
    EXPECT_FALSE(HasPicture(root)) << "a dropped picture never goes into the selection";
    for (int32_t i = topics; i < topics + 2; ++i) {
        auto* pictured = sheet->topics.ItemAt<CTopic>(i);
        EXPECT_TRUE(HasPicture(pictured));
        EXPECT_EQ(pictured->parent, nullptr);
    }
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.GetAt(0), sheet->topics.GetAt(topics + 1));
    EXPECT_TRUE(modal.boxes.empty());
    Flush();
    EXPECT_TRUE(view->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/pictures-dropped.png")));

    // One step per picture.
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(sheet->topics.GetSize(), topics + 1);
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(sheet->topics.GetSize(), topics);
}

TEST_F(PictureDrop, AFileThatIsNoPictureIsReportedAndChangesNothing)
{
    const QString fake = Path(QStringLiteral("empty.png"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_GT(file.write("not a picture"), 0);
    file.close();
    const int32_t topics = sheet->topics.GetSize();
    const int32_t steps = sheet->undoSteps.GetSize();
    ASSERT_TRUE(DropOnView({fake}));
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps);
    EXPECT_EQ(modal.boxes.size(), 1u);
}

} // namespace
} // namespace apptest
