// Templates as files: a map saved as a template is listed with its thumbnail and makes new maps with its
// topics and default format; the installation's templates are made at build time and listed too.
#include "DialogTestSupport.h"

#include "app/LoomworkDoc.h"
#include "app/StillMapWindow.h"
#include "dialogs/TemplateDialogs.h"
#include "model/ImageTypes.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "sheet/StyleRecord.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

constexpr int32_t kSaveAllTopics = 1;

// A document read from a file through a window that holds no view, as a new map from a template is.
struct ReadMap {
    // The window is built from document.file, so document must be declared first; it is then also
    // destroyed after the window.
    CLoomworkDoc document;
    StillMapWindow window{document.file};
    // Stays -1 when the file cannot be opened. The tests expect 0 from Load, so an unreadable file
    // counts as a failure.
    int32_t result = -1;

    explicit ReadMap(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result = document.sheet.Load(file, window, document.file);
    }
    // Runs before the members are destroyed, so the contents are deleted while both the window and
    // the document still exist.
    ~ReadMap() { document.sheet.DeleteContents(); }
};

class TemplateFiles : public DialogFixture {
protected:
    QTemporaryDir folder;
};

TEST_F(TemplateFiles, ASavedTemplateIsListedWithItsThumbnailAndMakesMapsWithItsTopicsAndFormat)
{
    const QString base = folder.filePath(QStringLiteral("Plan"));
    {
        // The document and window live only in this block. Everything checked afterwards has to
        // come from the two files on disk.
        CLoomworkDoc document;
        StillMapWindow window(document.file);
        NodeFormatRecord& format = document.file.style.nodeFormat;
        // The record is filled with its initial values first and two distinctive ones are set over
        // them. Finding shape 5 and margins 7 to 10 later shows that they travelled through the
        // file.
        InitTextFormatRecord(format, window.GetScreenDpi());
        format.shapeKind = 5;
        format.margins = {7, 8, 9, 10};
        ASSERT_EQ(document.sheet.AttachView(&window, 0, 0), 1);
        // The test adds no root itself; the sheet has one once the view is attached.
        auto* root = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->AddChildWithText("Alpha", nullptr), nullptr);
        ASSERT_NE(root->AddChildWithText("Beta", nullptr), nullptr);
        tw::Rect wholeMap;
        // Success is 1 here, whereas Load reports it as 0.
        EXPECT_EQ(document.sheet.SaveToFile(base + QStringLiteral(".clt"), kSaveAllTopics), 1);
        EXPECT_TRUE(document.WriteImageFile(base + QStringLiteral(".jpg"), IMAGE_JPEG, wholeMap));
        document.sheet.DeleteContents();
    }

    CPHTemplateDlg chooser;
    // Given without a trailing slash, and the template has to be found all the same.
    chooser.templateFolder = folder.path();
    ASSERT_TRUE(chooser.Create());
    ASSERT_EQ(chooser.Records().size(), 1u);
    EXPECT_EQ(TemplateName(chooser.Records()[0].path), QStringLiteral("Plan"));
    const QImage thumbnail(base + QStringLiteral(".jpg"));
    ASSERT_FALSE(thumbnail.isNull());
    ASSERT_NE(chooser.Records()[0].picture, nullptr);
    // The record holds the picture at the size of the file, not scaled down for the list.
    EXPECT_EQ(chooser.Records()[0].picture->GetImage()->pixels.size(), thumbnail.size());
    EXPECT_EQ(chooser.List()->count(), 1);

    ReadMap made(chooser.Records()[0].path);
    ASSERT_EQ(made.result, 0);
    // The root plus Alpha and Beta.
    EXPECT_EQ(made.document.sheet.topics.GetSize(), 3);
    const NodeFormatRecord& format = made.document.file.style.nodeFormat;
    EXPECT_EQ(format.shapeKind, 5);
    EXPECT_EQ(format.margins, (std::array<int32_t, 4>{7, 8, 9, 10}));
}

TEST_F(TemplateFiles, TheInstallationsTemplatesAreMadeAtBuildTimeAndListed)
{
    // These files are not made by the test: it reads the staged resources, so the build must have
    // produced the templates beforehand.
    const QString templates = resourcetest::StageDir() + QStringLiteral("/Templates");
    const std::vector<TemplateRecord> records = FindTemplates(templates);
    QStringList names;
    for (const TemplateRecord& record : records) {
        names << TemplateName(record.path);
        EXPECT_TRUE(record.picture && record.picture->GetImage()) << record.path.toStdString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("basic"))) << names.join(QLatin1Char(',')).toStdString();
    for (const TemplateRecord& record : records) {
        // Loads each template into a document of its own, which is emptied again at the end of the
        // pass.
        ReadMap made(record.path);
        EXPECT_EQ(made.result, 0) << record.path.toStdString();
        // More than one topic means that the template holds more than a lone root.
        EXPECT_GT(made.document.sheet.topics.GetSize(), 1) << record.path.toStdString();
    }
}

} // namespace
} // namespace dialogtest
