/*
 * Exports maps as web pages into temporary folders and checks the files and messages that result.
 * The first test reads the HTML and PNG back and looks at file names, escaping and list nesting;
 * the second makes the target folder impossible to create.
 */
#include "interchange/WebPageExport.h"
#include "support/InterchangeFixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using WebPageExportTest = InterchangeFixture;

TEST_F(WebPageExportTest, ThePageHoldsThePictureAndTheEscapedOutline)
{
    CTopic* root = Root("Plan <b>&</b>");
    root->note = tw::ToAnsi(QStringLiteral("line one\r\n<script>alert(1)</script>"));
    Child(Child(root, "\"quoted\""), "leaf");
    Root("Second");
    document.SetTitle(QStringLiteral("My <map>.cld"));

    QTemporaryDir templates;
    QTemporaryDir target;
    CWebPageExport page(&document);
    ASSERT_TRUE(page.Export(templates.path(), target.path()));
    EXPECT_TRUE(modal.boxes.empty());

    // The extension is dropped and each angle bracket becomes an underscore, so "My <map>.cld"
    // gives "My _map_" for both files.
    const QString name = QStringLiteral("My _map_");
    QFile file(target.filePath(name + QStringLiteral(".html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QImage picture(target.filePath(name + QStringLiteral(".png")));
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"My _map_.png\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li>Plan &lt;b&gt;&amp;&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("line one<br>\n&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li>&quot;quoted&quot;")));
    // The outline nests as the map does: leaf two lists below the root, the second root beside it.
    const qsizetype leaf = html.indexOf(QStringLiteral("<li>leaf"));
    const qsizetype second = html.indexOf(QStringLiteral("<li>Second"));
    ASSERT_GT(leaf, 0);
    ASSERT_GT(second, leaf);
    // Opening minus closing tags gives the lists still open at that point: one for the roots, one
    // for the children of the first root and one below "quoted".
    EXPECT_EQ(html.left(leaf).count(QStringLiteral("<ul>")) - html.left(leaf).count(QStringLiteral("</ul>")), 3);
    EXPECT_EQ(html.left(second).count(QStringLiteral("<ul>")) - html.left(second).count(QStringLiteral("</ul>")), 1);
}

TEST_F(WebPageExportTest, AnUnwritableFolderIsReported)
{
    Root("Plan");
    QTemporaryDir folder;
    // A plain file stands where the export needs a folder, so "file/sub" cannot be created
    // whatever rights the test runs with.
    QFile inTheWay(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    CWebPageExport page(&document);
    EXPECT_FALSE(page.Export(folder.path(), inTheWay.fileName() + QStringLiteral("/sub")));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QString::fromUtf8("문서를 저장할 수 없습니다."));
}
