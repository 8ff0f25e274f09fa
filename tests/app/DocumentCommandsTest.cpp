// The document's own commands on a running map: its properties, its exports and its templates.
#include "MapViewTestSupport.h"

#include "dialogs/FileInfoPage.h"
#include "dialogs/FileInfoSheet.h"
#include "dialogs/TemplateDialogs.h"
#include "app/AppState.h"
#include "app/DocTemplate.h"
#include "model/LoomworkCntrItem.h"
#include "model/CommandIds.h"
#include "model/ImageTypes.h"
#include "model/OleItemObject.h"
#include "model/PictureBlock.h"
#include "model/PicturePart.h"
#include "platform/EnhancedMetafile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPainter>

namespace apptest {
namespace {

using DocumentCommands = MapViewFixture;

TEST_F(DocumentCommands, PropertiesMarkTheMapModifiedOnOkOnly)
{
    // Cancel has to go first. Its round expects empty keywords, which holds only while no earlier
    // round has stored "keyword" in the same document.
    for (const bool ok : {false, true}) {
        // Cleared in both rounds, so the flag read after the command can come only from the
        // dialog.
        document->SetModifiedFlag(false);
        modal.dialogHandler = [ok](QDialog& dialog) {
            // Casting to a reference throws if the command opened some other dialog, which fails
            // the test at once.
            auto& sheet = dynamic_cast<CPSFileInfoSheet&>(dialog);
            sheet.InfoPage().ControlAs<QLineEdit>(1055)->setText(QStringLiteral("keyword"));
            ok ? sheet.accept() : sheet.reject();
            return ok ? tw::IDOK : tw::IDCANCEL;
        };
        ASSERT_TRUE(Run(ID_DOCUMENT_PROPERTIES));
        EXPECT_EQ(document->IsModified(), ok);
        EXPECT_EQ(document->file.infoStrings[DocumentFileData::KEYWORDS], ok ? "keyword" : "");
    }
}

// The pixel size of a raster image of the whole map at the view's zoom.
QSize ExpectedRasterSize(CLoomworkView& view, const CMapSheet& sheet)
{
    // Takes the content bounds, adds 20 on each side, scales to the view's zoom and trims two
    // pixels from each side length. Content of 100 by 60 becomes 140 by 100, at 200 percent 280 by
    // 200, and the picture is 278 by 198. The margin goes on before scaling, so it grows with the
    // zoom.
    tw::Rect bounds = sheet.GetContentBounds({});
    bounds.Inflate(20, 20);
    view.ZoomRect(bounds);
    return {bounds.Width() - 2, bounds.Height() - 2};
}

TEST_F(DocumentCommands, EveryImageTypeIsWrittenAtTheSizeOfTheZoom)
{
    InsertWithText(ID_INSERT_CHILD, "child");
    const struct {
        ImageType type;
        const char* name;
        const char* format;
    } types[] = {{IMAGE_BMP, "map.bmp", "bmp"},   {IMAGE_GIF, "map.gif", "gif"}, {IMAGE_JPEG, "map.jpeg", "jpeg"},
                 {IMAGE_PNG, "map.PNG", "png"},   {IMAGE_TIFF, "map.tif", "tiff"}};
    QSize atHundred;
    for (const int32_t zoom : {100, 200}) {
        // The zoom must be set before the expected size is worked out, because both that helper
        // and the export read it from the view.
        view->SetZoom(zoom, 1, 0);
        const QSize expected = ExpectedRasterSize(*view, *sheet);
        if (zoom == 100)
            atHundred = expected;
        for (const auto& t : types) {
            // The zoom in the name keeps the two rounds apart; the copy made at the end picks the
            // 100 percent PNG by that name. The mixed-case extension of that entry is deliberate
            // input too.
            const QString path = Path(QStringLiteral("%1-%2").arg(zoom).arg(QLatin1String(t.name)));
            tw::Rect area;
            ASSERT_TRUE(document->WriteImageFile(path, t.type, area)) << t.name;
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(t.format)) << t.name;
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), expected) << t.name << " at " << zoom;
            // The whole map's bounds come back.
            tw::Rect bounds = sheet->GetContentBounds({});
            bounds.Inflate(20, 20);
            // The returned area is in map units: no ZoomRect is applied to the bounds here, so the
            // same rectangle is expected at 100 and at 200 percent while the picture's size
            // doubles.
            EXPECT_EQ(area, bounds);
        }
    }
    // Kept beside the test program to be looked at.
    const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/export-map.png");
    // QFile::copy refuses to replace an existing file, so a picture kept from an earlier run has
    // to go first.
    QFile::remove(kept);
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("100-map.PNG")), kept));
    // Twice the zoom, about four times the pixels.
    const QSize atTwoHundred = ExpectedRasterSize(*view, *sheet);
    // Adding 2 undoes the trim before dividing; without it the ratio would come out slightly above
    // 2. The tolerance leaves room for rounding when the bounds are scaled.
    EXPECT_NEAR(double(atTwoHundred.width() + 2) / (atHundred.width() + 2), 2.0, 0.02);
    EXPECT_NEAR(double(atTwoHundred.height() + 2) / (atHundred.height() + 2), 2.0, 0.02);
}

TEST_F(DocumentCommands, TheMetafileHoldsTheWholeMapOneToOneWithItsDescription)
{
    const QString path = Path(QStringLiteral("map.emf"));
    tw::Rect area;
    ASSERT_TRUE(document->WriteImageFile(path, IMAGE_METAFILE, area));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The span only points into the byte array, which therefore stays alive for the rest of the
    // test.
    const auto metafile = tw::EnhancedMetafile::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    ASSERT_NE(metafile, nullptr);
    // The description is read straight after the 108-byte metafile header, as UTF-16. The explicit
    // length of 3 makes the terminating zero part of the comparison, so a longer text that begins
    // with "21" would fail.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.constData() + 108), 3), std::u16string(u"21\0", 3));
    EXPECT_NEAR(metafile->Width(), area.Width(), 2);
    EXPECT_NEAR(metafile->Height(), area.Height(), 2);
    // Drawn through our player, the map's background and the central topic show.
    QImage played(metafile->Width(), metafile->Height(), QImage::Format_RGB32);
    // Black first, so that white near the corner can come only from the records played on top.
    played.fill(Qt::black);
    QPainter painter(&played);
    metafile->Play(painter, QRectF(0, 0, played.width(), played.height()));
    // Painting has to be finished before the pixels are read back.
    painter.end();
    EXPECT_EQ(played.pixel(2, 2), QColor(Qt::white).rgb());
}

TEST_F(DocumentCommands, NothingIsWrittenForAnEmptyPathAnotherTypeOrANameWithoutExtension)
{
    tw::Rect area;
    EXPECT_FALSE(document->WriteImageFile(QString(), IMAGE_PNG, area));
    // The path is a good PNG name in both of these calls, so it is the type argument alone that
    // causes the refusal; the extension does not make up for it.
    EXPECT_FALSE(document->WriteImageFile(Path(QStringLiteral("map.png")), 7, area));
    EXPECT_FALSE(document->WriteImageFile(Path(QStringLiteral("map.png")), IMAGE_NONE, area));
    // The command: a name without extension is ignored, a known one is written.
    modal.fileAnswers = {Path(QStringLiteral("map")), Path(QStringLiteral("chosen.jpg"))};
    // Both runs report the command as handled, although the first one writes nothing. The answers
    // are used in order, one for each run.
    ASSERT_TRUE(Run(ID_SAVE_AS_IMAGE));
    ASSERT_TRUE(Run(ID_SAVE_AS_IMAGE));
    // The patterns would also catch "map", "map.bmp" and the "map.png" of the refused calls above.
    // Finding chosen.jpg alone shows that the default extension offered to the chooser is not
    // appended to a bare name.
    EXPECT_EQ(QDir(Path(QString())).entryList({QStringLiteral("map*"), QStringLiteral("chosen*")}, QDir::Files),
              QStringList{QStringLiteral("chosen.jpg")});
    ASSERT_EQ(modal.fileRequests.size(), 2u);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("bmp"));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(DocumentCommands, AnImageThatCannotBeWrittenLeavesNoFileAndSaysSo)
{
    const QString blocked = Path(QStringLiteral("blocked.png"));
    // A folder standing at the target path blocks the write for every user, the superuser
    // included, which a file's permission bits would not do.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(document->ExportImage(blocked, IMAGE_PNG, {}));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("문서를 저장할 수 없습니다."));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // Counting files only leaves the blocking folder itself out, while a partly written file whose
    // name begins the same way would still be found.
    EXPECT_TRUE(QDir(Path(QString())).entryList({QStringLiteral("blocked*")}, QDir::Files).isEmpty());
}

TEST_F(DocumentCommands, ATemplateIsSavedListedWithItsThumbnailAndMakesNewMaps)
{
    InsertWithText(ID_INSERT_CHILD, "from the template");
    // Values set by hand, so the map made from the template further down can be seen to have got
    // its style from the file and not from the defaults.
    document->file.style.backgroundColor = 0x00E0F0FF;
    document->file.style.nodeFormat.shapeKind = 5;
    document->file.style.nodeFormat.margins = {7, 8, 9, 10};
    const QString folder = Shell().g_installDir + QStringLiteral("Templates/");
    modal.dialogHandler = [](QDialog& dialog) {
        auto& save = dynamic_cast<CPTSaveTemplateDlg&>(dialog);
        // The controls are looked up only after Create has succeeded. The explicit int32_t on each
        // return gives the lambda one return type.
        if (!save.Create())
            return int32_t(tw::IDCANCEL);
        save.ControlAs<QLineEdit>(1349)->setText(QStringLiteral("Weekly"));
        save.ControlAs<QRadioButton>(1348)->setChecked(true); // the topics
        save.accept();
        return save.result() == QDialog::Accepted ? int32_t(tw::IDOK) : int32_t(tw::IDCANCEL);
    };
    ASSERT_TRUE(Run(ID_SAVE_AS_TEMPLATE));
    EXPECT_TRUE(modal.boxes.empty());
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("Weekly.clt")));
    const QImage thumbnail(folder + QStringLiteral("Weekly.jpg"));
    // The thumbnail is made like an exported picture: whole map, margin included, at the view's
    // current zoom.
    EXPECT_EQ(thumbnail.size(), ExpectedRasterSize(*view, *sheet));
    EXPECT_TRUE(document->GetPathName().isEmpty()); // the map itself stays where it was

    // The chooser lists it; a double-click opens it as a new, untitled map.
    const size_t before = app->DocTemplate().Documents().size();
    bool listed = false;
    modal.dialogHandler = [&listed](QDialog& dialog) {
        auto& chooser = dynamic_cast<CPHTemplateDlg&>(dialog);
        if (!chooser.Create())
            return int32_t(tw::IDCANCEL);
        const QList<QListWidgetItem*> found = chooser.List()->findItems(QStringLiteral("Weekly"), Qt::MatchExactly);
        // A picture is looked up only for exactly one match, so a missing or a doubled entry
        // leaves the pointer null and the test fails on "listed" instead of crashing.
        const CPicturePart* thumbnail =
            found.size() == 1 ? chooser.List()->Picture(chooser.List()->row(found[0])) : nullptr;
        listed = thumbnail && thumbnail->GetImage();
        // Emitting the list's own signal takes the route of a real double-click, and the chooser
        // has to accept itself. If it does not, the result below is Cancel.
        if (listed)
            emit chooser.List()->itemDoubleClicked(found[0]);
        return chooser.result() == QDialog::Accepted ? int32_t(tw::IDOK) : int32_t(tw::IDCANCEL);
    };
    ASSERT_TRUE(Run(ID_NEW_FROM_TEMPLATE));
    EXPECT_TRUE(listed);
    ASSERT_EQ(app->DocTemplate().Documents().size(), before + 1);
    CLoomworkDoc* made = app->DocTemplate().Documents().back();
    EXPECT_TRUE(made->GetPathName().isEmpty());
    EXPECT_EQ(made->file.style.backgroundColor, 0x00E0F0FFu);
    // The template's default format comes with it.
    EXPECT_EQ(made->file.style.nodeFormat.shapeKind, 5);
    EXPECT_EQ(made->file.style.nodeFormat.margins, (std::array<int32_t, 4>{7, 8, 9, 10}));
    // Equal counts mean that the inserted child travelled with the template, as the topics option
    // was chosen when saving; a template of the style alone would not carry it.
    EXPECT_EQ(made->sheet.topics.GetSize(), sheet->topics.GetSize());
}

TEST_F(DocumentCommands, ATemplateThatCannotBeWrittenSaysSo)
{
    const QString folder = Shell().g_installDir + QStringLiteral("Templates/");
    // The folder takes the exact name the template would get, so the write fails while the
    // Templates folder itself stays usable.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Blocked.clt")));
    modal.dialogHandler = [](QDialog& dialog) {
        auto& save = dynamic_cast<CPTSaveTemplateDlg&>(dialog);
        if (!save.Create())
            return int32_t(tw::IDCANCEL);
        save.ControlAs<QLineEdit>(1349)->setText(QStringLiteral("Blocked"));
        save.accept();
        return save.result() == QDialog::Accepted ? int32_t(tw::IDOK) : int32_t(tw::IDCANCEL);
    };
    ASSERT_TRUE(Run(ID_SAVE_AS_TEMPLATE));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("템플릿 저장을 실패했습니다."));
    // The thumbnail must not be left behind without its template.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Blocked.jpg")));
}

TEST_F(DocumentCommands, SetAsDefaultKeepsTheTopicsPictureInTheDefaultFormat)
{
    QImage pixels(30, 20, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    auto* picture = new CPicturePart(view, root);
    // The picture is 30 by 20, unequal sides that let the size check at the end notice a swap of
    // width and height.
    picture->SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{pixels, tw::ImageRawFormat::Png}));
    picture->orientation = 2;
    root->parts.InsertAt(0, picture);
    Select({root});
    ASSERT_TRUE(Run(ID_SET_AS_DEFAULT));
    const NodeFormatRecord& format = document->file.style.nodeFormat;
    EXPECT_EQ(format.pictureKind, NodeFormatRecord::kPictureRaster);
    EXPECT_EQ(format.orientation, 2);
    CPicturePart rebuilt;
    // The part is rebuilt with no view and no topic, from the record alone, so everything needed
    // to draw the picture has to be held in the default format.
    ASSERT_EQ(CPictureBlock::ApplyToPart(&format, &rebuilt), 1);
    EXPECT_EQ(rebuilt.GetImageSize(), (tw::Size{30, 20}));
}

TEST_F(DocumentCommands, SetAsDefaultFromAnEmbeddedObjectLeavesNewTopicsWithoutABody)
{
    // A reference into the document, taken before the command runs, so the checks afterwards see
    // what the command changed in place.
    NodeFormatRecord& format = document->file.style.nodeFormat;
    format.shapeKind = 3; // an earlier default shape
    // The root's existing body parts are removed so that the embedded object becomes the one
    // GetBodyPart finds; the assertion below confirms this before the command relies on it.
    for (uint16_t body : {KIND_NODE_SHAPE, KIND_PICTURE, KIND_METAFILE})
        root->RemovePartsOfKind(body);
    auto* item = new COleItemObject(view, root);
    item->clientItem = std::make_unique<CLoomworkCntrItem>();
    item->SetRect(root->rect.left, root->rect.top, root->rect.right, root->rect.bottom);
    root->parts.InsertAt(0, item);
    ASSERT_EQ(root->GetBodyPart(), item);
    Select({root});
    ASSERT_TRUE(Run(ID_SET_AS_DEFAULT));
    // The shape set to 3 above has to be cleared as well. If it stayed, the topic added below
    // would be given that old shape as its body.
    EXPECT_EQ(format.shapeKind, 0);
    EXPECT_EQ(format.pictureKind, 0);
    EXPECT_TRUE(format.pictureBlock.empty());
    CTopic* next = root->AddChildWithText("B", nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetBodyPart(), nullptr);
    EXPECT_EQ(next->FindPart(KIND_NODE_SHAPE), nullptr);
}

} // namespace
} // namespace apptest
