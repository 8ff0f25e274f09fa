// Writes the templates the installation ships, each a map document with its JPEG thumbnail, built at
// build time through the program's own document writer: maketemplates <installation folder>. The maps
// go into the folder's Templates/ as "<name>.clt" and "<name>.jpg".
#include "app/LoomworkDoc.h"
#include "app/StillMapWindow.h"
#include "model/ImageTypes.h"
#include "model/Topic.h"
#include "platform/Fonts.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "sheet/StyleRecord.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The writer's mode that keeps every topic and relationship line.
constexpr int32_t kSaveEverything = 2;

struct TemplateBranch {
    const char* text;
    std::vector<const char*> children;
};

struct TemplateMap {
    const char* name;
    const char* centralTopic;
    uint8_t layoutStyle;
    int32_t topicShape; // the default node shape of new topics
    std::vector<TemplateBranch> branches;
};

std::string Ansi(const char* utf8)
{
    return tw::ToAnsi(QString::fromUtf8(utf8));
}

bool WriteTemplate(const TemplateMap& map, const QString& folder)
{
    CLoomworkDoc document;
    StillMapWindow window(document.file);
    // The map goes while its window is still there.
    CStyleRecord& style = document.file.style;
    InitTextFormatRecord(style.nodeFormat, window.GetScreenDpi());
    style.layoutStyle = map.layoutStyle;
    style.nodeFormat.shapeKind = map.topicShape;
    struct EmptyBeforeWindowGoes {
        CMapSheet& sheet;
        ~EmptyBeforeWindowGoes() { sheet.DeleteContents(); }
    } emptied{document.sheet};
    if (!document.sheet.AttachView(&window, 0, 0))
        return false;
    auto* root = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
    if (!root)
        return false;
    root->SetTextAndRelayout(Ansi(map.centralTopic), nullptr, nullptr);
    for (const TemplateBranch& branch : map.branches) {
        CTopic* topic = root->AddChildWithText(Ansi(branch.text), nullptr);
        if (!topic)
            return false;
        for (const char* child : branch.children)
            if (!topic->AddChildWithText(Ansi(child), nullptr))
                return false;
    }
    const QString base = folder + QLatin1Char('/') + QString::fromUtf8(map.name);
    tw::Rect wholeMap;
    return document.sheet.SaveToFile(base + QStringLiteral(".clt"), kSaveEverything) &&
           document.WriteImageFile(base + QStringLiteral(".jpg"), IMAGE_JPEG, wholeMap);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketemplates <installation folder>\n");
        return 2;
    }
    const QString installation = QString::fromLocal8Bit(argv[1]);
    // The maps' Korean faces are drawn with the fonts the installation names.
    tw::UseFontConfiguration(tw::FontConfigurationIn(installation));
    const QString folder = installation + QStringLiteral("/Templates");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "maketemplates: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    const std::initializer_list<TemplateMap> templates = {
        {"basic", "주제", 1, 3, {{"목표", {}}, {"일정", {}}, {"담당", {}}, {"자료", {}}}},
        {"meeting",
         "회의",
         2,
         4,
         {{"안건", {"첫째 안건", "둘째 안건"}}, {"참석자", {}}, {"결정 사항", {}}, {"할 일", {"담당자", "기한"}}}},
        {"project",
         "프로젝트",
         4,
         3,
         {{"목적", {}}, {"범위", {"포함", "제외"}}, {"일정", {"시작", "마감"}}, {"위험 요소", {}}, {"예산", {}}}},
    };
    for (const TemplateMap& map : templates)
        if (!WriteTemplate(map, folder)) {
            std::fprintf(stderr, "maketemplates: the template %s could not be written\n", map.name);
            return 1;
        }
    return 0;
}
