#pragma once
// The one object through which a map leaves the program for an office file or a plain-text file, and
// through which a map is built back from one. Every document embeds one (CLoomworkDoc::interchange);
// callers set `document` immediately before each operation.
//
// Each operation lives in the file of its format: plain text in PlainText.cpp, Word in WordExport.cpp
// and WordImport.cpp, PowerPoint in PowerPoint*.cpp, the spreadsheet in Spreadsheet*.cpp, HWP in
// Hwp*.cpp; this file's .cpp holds what they share. The exports are the document's commands
// (app/DocumentInterchangeCommands.cpp), the imports the main frame's (app/MainFrameImports.cpp).
//
// Files written for an export are named by the modern extension (ModernExportPath in
// OfficeConversion.h); an old binary file to import goes through OfficeConversion::Convert first.
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CHwpDocument;
class CLoomworkDoc;
struct HyperlinkEntry;
struct ReadShape;
struct ReadSlide;
class CObjectList;
class CSendToWordDlg;
class CTopic;
class QTemporaryDir;
class WordDocumentWriter;
struct TemplateStyle;
struct WordParagraph;
struct SheetCellValue;

class CDocumentInterchange {
public:
    static constexpr int kStyleLevels = 8;
    static constexpr int kPresentationLevels = 6;
    // A style index that leaves the topic (or its note) out of the export.
    static constexpr int kNoStyle = -1;

    CDocumentInterchange();
    virtual ~CDocumentInterchange();
    CDocumentInterchange(const CDocumentInterchange&) = delete;
    CDocumentInterchange& operator=(const CDocumentInterchange&) = delete;

    // The document the next operation works on (not owned).
    CLoomworkDoc* document = nullptr;
    // Temporary picture files of the running export; emptied when they are removed.
    QStringList tempFiles;
    // The export options the send-to dialogs fill: style per depth 0-7 (kNoStyle: left out with its
    // subtree), note style per depth, and what goes along. Every export writes them all before use.
    std::array<int, kStyleLevels> levelStyles{};
    std::array<int, kStyleLevels> noteStyles{};
    int includeNotes = 0;
    int includePictures = 0;
    int includeLinks = 0;
    int runWhenDone = 0;
    float presentationVersion = 0;
    // The presentation's font size and bullet per indent level, 0 until read; kept across exports.
    std::array<float, kPresentationLevels> levelFontSizes{};
    std::array<int, kPresentationLevels> levelBullets{};

    // Exports take a proposed file name (empty: ask the user); imports the full name of the file.
    void ExportWord(const QString& proposedName);
    void ImportWord(const QString& path);
    void ExportPowerPoint(const QString& proposedName);
    void ImportPowerPoint(const QString& path);
    void ExportExcel(const QString& proposedName);
    void ImportExcel(const QString& path);
    void ExportHwp(const QString& proposedName);
    void ImportHwp(const QString& path);
    void ExportText(const QString& proposedName);
    void ImportText(const QString& path);
    // Whether the format's back end is there; a false answer has been told to the user.
    bool CanRunWord();
    bool CanRunPowerPoint();
    bool CanRunExcel();
    bool CanRunHwp();

    // The topic's metafile (first) or picture written to a temporary file for an export: its full name,
    // empty when the topic has neither or it could not be written. The files are private to the user
    // and go with RemoveTempFiles.
    QString MakeTempPicture(CTopic* topic);
    QString MakeTempPictureAt(CTopic* topic, const QTime& now);
    // Deletes the export's temporary picture files and their folder.
    void RemoveTempFiles();
    // The private folder the temporary pictures go to, made on first use; empty when it cannot be made.
    QString TempFolder();

    // The root topic added n-th last (0: the newest), skipping top-level objects that are not depth-0
    // topics; null when there is none.
    CTopic* FindRootTopic(int32_t n) const;
    // Sets the newest root beside the previous one (a single root moves right by its own box plus 50).
    void PlaceNewestRoot();
    // Every CR LF becomes LF.
    static void ToLineFeeds(std::string& text);
    // Every line break (CR LF, CR, LF) becomes CR LF.
    static void ToCrLf(std::string& text);

    // Plain text: each piece of the text after a CR LF (the last one too) gets count tabs in front.
    static void IndentLines(int32_t count, std::string& text);

private:
    // The export options as the user left them in the send-to dialog.
    void TakeSendOptions(const CSendToWordDlg& dialog);
    // A new root topic's box around its place, and the gap after the root before it.
    static constexpr int32_t kRootHalfWidth = 35;
    static constexpr int32_t kRootHalfHeight = 25;
    static constexpr int32_t kRootStep = 25;

    // A root topic with the text at the next root position, right of the newest one; null when it could
    // not be made.
    CTopic* AddImportedRoot(std::string_view text);
    // The canvas grows to hold the newest root's tree.
    void GrowCanvasAroundNewest();
    // Plain text.
    void WriteTextTopics(std::string& out, const CObjectList& list);
    void ReadTextLine(std::vector<CTopic*>& levelChain, std::string& line, bool& noteMode);
    // A new document that read nothing goes again, unchanged.
    void CloseNewDocument();
    // A new document that read a map: marked modified, drawn, and fitted into its window.
    void ShowImportedMap();
    // HWP.
    void ExportHwpByControl(const QString& target);
    int32_t ReadHwpParagraphs(std::vector<CTopic*>& levelChain, const CHwpDocument& hwpDocument);

    // PowerPoint.
    struct PowerPointImportState;
    // Writes the map as a presentation on the template (or the built-in one): empty, or why it failed.
    QString WritePowerPoint(const QString& target, bool useTemplate, const QString& templatePath);
    void ReadPowerPointSlide(PowerPointImportState& state, const ReadSlide& slide);
    void ReadSlideBody(PowerPointImportState& state, const ReadShape& body);
    void TakeMatchingHyperlinks(QString& text, PowerPointImportState& state, std::vector<HyperlinkEntry>& found);
    void ReadSlideOutline(CTopic* parent, const QString& block, PowerPointImportState& state);
    // Word (WordExport.cpp, WordImport.cpp): the document written paragraph by paragraph, and a map
    // built from a document's paragraphs by the rows their styles are mapped to.
    QString WriteWordDocument(const QString& templatePath, const QString& target);
    bool WriteWordTopic(WordDocumentWriter& writer, CTopic& topic);
    bool WriteWordParagraph(WordDocumentWriter& writer, int32_t style, const QString& text, const QString& picture,
                            const std::vector<HyperlinkEntry>* links);
    static int FindStyleRecord(const std::vector<TemplateStyle>& records, const QString& name);
    int WordRowOfStyle(int32_t style) const;
    void BuildMapFromWordParagraphs(const std::vector<WordParagraph>& paragraphs,
                                    const std::vector<TemplateStyle>& records);
    void AddImportedParagraph(std::vector<CTopic*>& levelChain, const std::string& text, int row);
    void FinishWordImport();

    // Spreadsheet: the map made anew from a worksheet's cells (by row and column).
    void BuildMapFromCells(const std::map<std::pair<int32_t, int32_t>, SheetCellValue>& cells);

    std::unique_ptr<QTemporaryDir> tempFolder_;
    bool newRootPending_ = false;
};

// The road of an office import command: the file chooser's filter (a string resource) and default
// extension, the back end's availability check, and the import that reads the chosen file into the
// new map.
struct OfficeImportRoad {
    uint32_t filterString = 0;
    QString defaultExtension;
    std::function<bool(CDocumentInterchange&)> canRun;
    std::function<void(CDocumentInterchange&, const QString&)> import;
};
