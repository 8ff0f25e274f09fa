/*
 * Checks how a topic's picture is written to a temporary file, how root topics are found and
 * placed, and how line breaks are converted. The helpers put a bitmap or metafile at the front of
 * a topic's parts, and MakeTempPictureAt turns it into a file named after a given time. Names of
 * written files collect in tempFiles until RemoveTempFiles deletes them together with their
 * folder. The line break tests need no document.
 */
#include "interchange/DocumentInterchange.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "platform/MetafileRecorderDevice.h"
#include "support/InterchangeFixture.h"
#include "support/TestImages.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {

// ASSERT_TRUE needs a function that returns void and leaves only this helper, not the test that
// called it.
void GivePicture(CTopic& topic)
{
    auto* picture = new CPicturePart(topic.view, &topic);
    ASSERT_TRUE(picture->SetFromHBitmap(WhiteImage(8, 6)));
    topic.parts.InsertAt(0, picture);
}

void GiveMetafile(CTopic& topic)
{
    // The recording area is 300 by 200, while only 8 by 6 of it is painted.
    tw::MetafileRecorderDevice device(tw::kDefaultReferenceDevice, tw::Rect{0, 0, 300, 200});
    {
        // The inner block ends the painter before Finish is called, because a painter must be done
        // with its device before the recording is closed.
        QPainter painter(&device);
        painter.fillRect(QRect(0, 0, 8, 6), Qt::black);
    }
    auto* metafile = new CMetafilePart(topic.view, &topic);
    ASSERT_TRUE(metafile->SetMetafile(device.Finish()));
    topic.parts.InsertAt(0, metafile);
}

// File names use the minutes and seconds only: 9:12:34 gives 1234. A fixed time makes the names
// predictable.
const QTime kTwelveThirtyFour(9, 12, 34);

} // namespace

using DocumentInterchangeTest = InterchangeFixture;

TEST_F(DocumentInterchangeTest, APictureGoesToAPrivateFolderThatGoesWithTheExport)
{
    CTopic* topic = Root("picture");
    GivePicture(*topic);
    const QString name = Interchange().MakeTempPictureAt(topic, kTwelveThirtyFour);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("Plan_1234.bmp"));
    EXPECT_TRUE(QFileInfo(name).size() > 0);
    const QFileInfo folder(QFileInfo(name).absolutePath());
    EXPECT_EQ(folder.absoluteFilePath(), Interchange().TempFolder());
    // Neither the group nor others may read or write the folder, since it holds content from the
    // user's map.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(Interchange().tempFiles, QStringList{name});

    Interchange().RemoveTempFiles();
    EXPECT_FALSE(QFile::exists(name));
    // This static call looks at the disk anew, while the folder object may still hold what it read
    // earlier.
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath()));
    EXPECT_TRUE(Interchange().tempFiles.isEmpty());
}

TEST_F(DocumentInterchangeTest, AMetafileIsPreferredAndTakenNamesAreNumbered)
{
    CTopic* both = Root("both");
    GivePicture(*both);
    GiveMetafile(*both);
    const QString folder = Interchange().TempFolder();
    // The plain name and the one with 00 are taken on disk, so the next free name ends in 01.
    // Files made here by hand do not enter tempFiles.
    for (const char* taken : {"Plan_1234.emf", "Plan_1234_00.emf"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString name = Interchange().MakeTempPictureAt(both, kTwelveThirtyFour);
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("Plan_1234_01.emf"));

    CTopic* picture = Root("picture only");
    GivePicture(*picture);
    // A name is taken only together with its extension: Plan_1234.emf exists, yet the first bitmap
    // still gets the plain name and the second gets 00.
    EXPECT_EQ(QFileInfo(Interchange().MakeTempPictureAt(picture, kTwelveThirtyFour)).fileName(),
              QStringLiteral("Plan_1234.bmp"));
    EXPECT_EQ(QFileInfo(Interchange().MakeTempPictureAt(picture, kTwelveThirtyFour)).fileName(),
              QStringLiteral("Plan_1234_00.bmp"));
    EXPECT_EQ(Interchange().tempFiles.size(), 3);
}

TEST_F(DocumentInterchangeTest, ATopicWithoutPictureGivesNoFile)
{
    EXPECT_TRUE(Interchange().MakeTempPicture(Root("plain")).isEmpty());
    EXPECT_TRUE(Interchange().MakeTempPicture(nullptr).isEmpty());
    EXPECT_TRUE(Interchange().tempFiles.isEmpty());
}

// Index 0 is the newest root and higher indexes go back in time. An index past the oldest root
// gives null, as does an empty map.
TEST_F(DocumentInterchangeTest, FindRootTopicCountsRootsFromTheEnd)
{
    EXPECT_EQ(Interchange().FindRootTopic(0), nullptr);
    CTopic* first = Root("first");
    EXPECT_EQ(Interchange().FindRootTopic(0), first);
    EXPECT_EQ(Interchange().FindRootTopic(1), nullptr);
    CTopic* second = Root("second");
    // A top-level topic that is not of depth 0 is passed over.
    CTopic* deep = Root("deep");
    deep->depth = 1;
    // The passed-over topic does not use up an index, so second stays at 0 and first at 1.
    EXPECT_EQ(Interchange().FindRootTopic(0), second);
    EXPECT_EQ(Interchange().FindRootTopic(1), first);
    EXPECT_EQ(Interchange().FindRootTopic(2), nullptr);
}

TEST_F(DocumentInterchangeTest, PlaceNewestRootSetsItBesideThePreviousTree)
{
    CTopic* only = Root("only", {400, 300});
    const tw::Rect before = only->rect;
    Interchange().PlaceNewestRoot();
    // A lone root has no previous tree and is measured against itself: it moves right by its own
    // width plus 50.
    EXPECT_EQ(only->rect.left, before.left + before.Width() + 50);
    EXPECT_EQ(only->rect.top, before.top);

    CTopic* previous = Root("previous", {400, 300});
    Child(previous, "a child that widens the tree");
    tw::Rect previousBox = previous->rect;
    // The box must cover the children too. If it ended at 700, the new root would start at 750;
    // measured by the root alone, it could land on the child.
    previous->UnionChildSubtrees(previousBox, -1);
    CTopic* newest = Root("newest", {100, 900});
    const int32_t top = newest->rect.top;
    Interchange().PlaceNewestRoot();
    EXPECT_EQ(newest->rect.left, previousBox.right + 50);
    // Only the horizontal place changes; the new root is not lined up with the top of the previous
    // one.
    EXPECT_EQ(newest->rect.top, top);
}

TEST(DocumentInterchangeText, LineBreaks)
{
    // A lone CR and a lone LF each become a pair, and an existing pair is not doubled.
    std::string text = "a\rb\nc\r\nd";
    CDocumentInterchange::ToCrLf(text);
    EXPECT_EQ(text, "a\r\nb\r\nc\r\nd");
    text = "a\r\nb\rc\n\r\n";
    CDocumentInterchange::ToLineFeeds(text);
    // In this direction only pairs are shortened, so the lone CR between b and c stays.
    EXPECT_EQ(text, "a\nb\rc\n\n");
    // LF followed by CR is not a pair but two breaks, so it gives two pairs.
    text = "\n\r";
    CDocumentInterchange::ToCrLf(text);
    EXPECT_EQ(text, "\r\n\r\n");
}
