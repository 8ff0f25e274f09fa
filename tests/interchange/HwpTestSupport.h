#pragma once
// The HWP export's and import's fixture: a document with a fake map view, an installation holding the
// HWP template, and the map's outline as lines that compare whole.
#include "interchange/HwpDocument.h"
#include "interchange/HwpInterchange.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "sheet/ObjectKinds.h"
#include "support/InterchangeFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <optional>

namespace hwptest {

inline HyperlinkEntry Link(const char* location)
{
    HyperlinkEntry entry;
    entry.SetLocation(location);
    return entry;
}

// One line per topic: indent by depth, the text, the note and the links' locations, so outlines
// compare whole.
inline void Outline(const CTopic& topic, QStringList& lines)
{
    QString line = QString(topic.depth * 2, u' ') + tw::FromAnsi(topic.GetText(false));
    if (!topic.note.empty())
        line += QStringLiteral(" [note: %1]").arg(tw::FromAnsi(topic.note));
    for (const HyperlinkEntry& link : topic.links)
        line += QStringLiteral(" <%1>").arg(tw::FromAnsi(link.Location()));
    lines << line;
    for (int32_t i = 0; i < topic.children.GetSize(); ++i)
        if (const CTopic* child = AsTopic(topic.children.ItemAt<CMapObject>(i)))
            Outline(*child, lines);
}

inline QStringList Outline(const CMapSheet& sheet)
{
    QStringList lines;
    for (int32_t i = 0; i < sheet.topLevel.GetSize(); ++i)
        if (const CTopic* topic = AsTopic(sheet.topLevel.ItemAt<CMapObject>(i)))
            Outline(*topic, lines);
    return lines;
}

class HwpInterchange : public InterchangeFixture {
protected:
    HwpInterchange()
    {
        Program().Reset();
        // The installation the export takes its template from.
        Program().g_installDir = install.path() + QLatin1Char('/');
        EXPECT_TRUE(tw::WriteFileAtomically(install.filePath(QStringLiteral("Templates/default.hwpx")),
                                            CHwpDocument::TemplatePackage(), false));
        // The options dialog is accepted as the export filled it.
        modal.dialogHandler = [](QDialog&) { return int32_t(tw::IDOK); };
        document.SetTitle(QStringLiteral("Sample.cld"));
    }
    ~HwpInterchange() override
    {
        hwp::SetRoadForTests(std::nullopt);
        document.sheet.DeleteContents();
        Program().Reset();
    }

    QString Export(const QString& name)
    {
        const QString target = folder.filePath(name);
        modal.fileAnswers.push_back(target);
        Interchange().ExportHwp(QString());
        return target;
    }

    // Imports into the document as into a new map: its outline, or nothing when the import failed and
    // gave the map up.
    std::optional<QStringList> Import(const QString& path)
    {
        document.SetTitle(QString());
        document.SetModifiedFlag(true);
        Interchange().ImportHwp(path);
        if (!document.IsModified())
            return std::nullopt;
        return Outline(document.sheet);
    }

    CHwpDocument Written(const QString& path)
    {
        CHwpDocument document;
        EXPECT_TRUE(document.Open(path)) << document.error().toStdString();
        return document;
    }

    QString Picture()
    {
        const QString path = folder.filePath(QStringLiteral("picture.png"));
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    void GivePicture(CTopic& topic)
    {
        CMapSheet& sheet = document.sheet;
        sheet.ClearSelection();
        topic.Select(1, 0, 0);
        sheet.selection.Add(&topic);
        ASSERT_EQ(sheet.InsertPictureFile(Picture(), {-1, -1}), 1);
        sheet.ClearSelection();
    }

    // A sample map: two roots, levels, notes, links of every kind and pictures.
    void BuildSample()
    {
        CTopic& root = *Root("계획");
        root.note = "the plan";
        root.links.push_back(Link("http://www.example.com"));
        CTopic* first = root.AddChildWithText("First", nullptr);
        first->note = "first note";
        first->links.push_back(Link("someone@example.com"));
        first->links.push_back(Link("C:\\docs\\x.hwp"));
        CTopic* deep = first->AddChildWithText("Deep", nullptr);
        deep->AddChildWithText("Deeper", nullptr)->note = "deeper note";
        CTopic* second = root.AddChildWithText("Second", nullptr);
        GivePicture(*second);
        Child(Root("Other root", {2000, 500}), "Under the other");
    }

    QTemporaryDir install;
    QTemporaryDir folder;
};

} // namespace hwptest
