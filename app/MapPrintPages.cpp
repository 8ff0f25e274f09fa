/*
 * Lays out and draws a document for the printer as a map over a grid of pages, one page per topic,
 * an outline of text, or schedule pages, which are left to SchedulePrintPages. A job goes through
 * PreparePrinting and BeginPrinting, then PrepareDC and DrawPrintPage for a page, and ends with
 * EndPrinting. BeginPrinting settles the page counts in grid_ and the job. PrepareDC sets the
 * mapping, printExtent and pageOffset that drawing reads, so it must run before the same page is
 * drawn. EndPrinting takes back the expansion and visibility changes made for the job.
 */
#include "app/MapPrintPages.h"

#include "app/AppPrinter.h"
#include "app/LoomworkDoc.h"
#include "app/PrintPageBlock.h"
#include "app/SchedulePrintPages.h"
#include "model/MapObject.h"
#include "model/NodeSchedule.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "platform/Fonts.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

// The content of a map print keeps this much room round it, in map units.
constexpr int32_t kContentRoom = 40;
// Room a topic line and a note line take beyond their text, and after a first-level topic.
constexpr int32_t kTopicLineRoom = 6;
constexpr int32_t kNoteLineRoom = 3;
constexpr int32_t kFirstLevelGap = 12;
// Left inset of the outline text; it also serves as the top of its first line and as the gap after
// a jump to the next page.
constexpr int32_t kTextLeft = 2;
constexpr int32_t kTableFontPoints = 9;
constexpr int32_t kPointsPerInch = 72;
constexpr uint32_t kTableFaceString = 61626;
constexpr uint32_t kTitleLabelString = 61644;
constexpr uint32_t kAuthorLabelString = 61645;
constexpr uint32_t kDateLabelString = 61646;
constexpr uint32_t kDepartmentLabelString = 61647;
constexpr uint32_t kFileLabelString = 61648;
constexpr tw::ColorRef kHeaderFill = tw::MakeColorRef(255, 220, 220);
constexpr tw::ColorRef kFooterFill = tw::MakeColorRef(220, 220, 255);
constexpr tw::ColorRef kWhite = tw::MakeColorRef(255, 255, 255);

// The style record's print option bytes.
constexpr size_t kPageFrameOption = 0;
constexpr size_t kPageBackgroundOption = 1;
constexpr size_t kInfoTableOption = 2;

// Divides rounding up and keeps the result from 1 to kPageCountUnset: 2500 over 1000 gives 3
// pages, and 0 over 1000 still gives 1. A divisor of zero or less gives 1.
int32_t CeilDiv(int64_t a, int64_t b)
{
    return b > 0 ? int32_t(std::clamp<int64_t>((a + b - 1) / b, 1, kPageCountUnset)) : 1;
}

// The smaller of two fitting ratios in percent, at most 100.
int32_t FitRatio(int64_t roomA, int64_t sizeA, int64_t roomB, int64_t sizeB)
{
    // Division rounds down, so scaled content does not outgrow its room: 1000 over 3000 gives 33,
    // and 33 percent of 3000 is 990.
    const int64_t a = roomA * 100 / std::max<int64_t>(sizeA, 1);
    const int64_t b = roomB * 100 / std::max<int64_t>(sizeB, 1);
    // Huge content still gets 1 percent rather than 0, and small content is not enlarged.
    return int32_t(std::clamp<int64_t>(std::min(a, b), 1, 100));
}

// Hands visit the non-null topics of the top level that no other object owns. The list holds
// untyped pointers, so the kind is checked before the cast to CTopic.
template <typename Visit> void ForEachRootTopic(const CMapSheet& sheet, Visit visit)
{
    for (void* entry : sheet.topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC && !object->IsOwnedByAnotherObject())
            visit(static_cast<CTopic*>(object));
    }
}

std::string TopicText(const CTopic* topic)
{
    const CTextLabel* label = topic->GetLabel();
    return label ? label->GetText() : std::string();
}

bool HasTextOrNote(const CTopic* topic)
{
    return !TopicText(topic).empty() || !topic->note.empty();
}

// The painter takes device pixels, so the rectangle is converted with the mapping in force now;
// the page mapping must be set before this call.
void SetClip(tw::DeviceContext& dc, const tw::Rect& logical)
{
    const tw::Rect device = dc.LPtoDP(logical);
    dc.Painter().setClipRect(QRect(device.left, device.top, device.Width(), device.Height()));
}

} // namespace

tw::LogFont PrintTableFont(int32_t height)
{
    tw::LogFont font;
    // As in GDI, a negative height asks for a character height, not the height of the whole text
    // cell.
    font.height = -height;
    tw::SetFace(font, tw::LoadResourceString(kTableFaceString).value_or(QStringLiteral("굴림")));
    return font;
}

void DrawFrameRect(tw::DeviceContext& dc, const tw::Rect& r)
{
    // As in GDI, a pen of width 0 draws one pixel wide at whatever scale. The null brush leaves
    // the inside untouched, so a frame can go over finished content.
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, 0});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeNullBrush());
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

// Breaks one line between characters, not words, writes the breaks into it and returns the number
// of rows. With characters 10 wide and a width of 30, "abcd" becomes "ab" and "cd", because a row
// must stay narrower than the width. An empty line counts as one row.
int32_t WrapLine(tw::DeviceContext& dc, std::string& line, int32_t width)
{
    std::string wrapped;
    std::string row;
    int32_t rows = 1;
    for (size_t i = 0; i < line.size();) {
        // A byte with its high bit set is taken with the next one as a double-byte character, so a
        // break cannot split it. At the very end of the line it stands alone.
        const size_t length = (uint8_t(line[i]) & 0x80) && i + 1 < line.size() ? 2 : 1;
        const std::string character = line.substr(i, length);
        i += length;
        // A character wider than the width stays on a row of its own rather than leave an empty one.
        if (row.empty() || dc.GetTextExtent(row + character).cx < width) {
            row += character;
            continue;
        }
        wrapped += row + "\r\n";
        row = character;
        ++rows;
    }
    line = wrapped + row;
    return rows;
}

// Wraps the lines between existing breaks one by one and keeps those breaks. Text that ends in a
// break has an empty last line, so "ab" followed by a break counts as two rows.
int32_t WrapText(tw::DeviceContext& dc, std::string& text, int32_t width)
{
    std::string result;
    int32_t rows = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        rows += WrapLine(dc, line, width);
        result += line;
        if (end == std::string::npos)
            break;
        result += "\r\n";
        start = end + 2;
    }
    text = result;
    return rows;
}

// Measures text whose rows are already broken: the widest row by the row count times the font
// height. The font used for wrapping must still be selected.
tw::Size MeasureText(tw::DeviceContext& dc, const std::string& text)
{
    // Empty text measures as nothing, although WrapText counts one row for it.
    if (text.empty())
        return {0, 0};
    int32_t widest = 0;
    int32_t lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        widest = std::max(widest, dc.GetTextExtent(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start)).cx);
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return {widest, lines * dc.GetTextMetrics().height};
}

// Steps the counter of the given depth and returns the number down to it. Counters 1, 2, 3 at
// depth 2 become 1, 3, 0 and give "1.3."; a following topic at depth 3 gives "1.3.1.". The depth
// must be at least 1, which DrawTopicText checks before calling.
std::string NextOutlineNumber(std::vector<int32_t>& counters, size_t depth)
{
    if (counters.size() >= depth) {
        ++counters[depth - 1];
        // Deeper counters go back to zero so that the next branch starts numbering from 1 again.
        std::fill(counters.begin() + ptrdiff_t(depth), counters.end(), 0);
    } else {
        // One level is added per call, which suits a walk that goes down one level at a time.
        counters.push_back(1);
    }
    std::string number;
    for (size_t i = 0; i < std::min(depth, counters.size()); ++i)
        number += std::to_string(counters[i]) + ".";
    return number;
}

bool HasPrintableText(const CLoomworkDoc& document)
{
    bool found = false;
    ForEachRootTopic(document.sheet, [&found](CTopic* topic) {
        // The walk cannot be broken off, so once text is found the remaining visits return at
        // once.
        if (found || HasTextOrNote(topic)) {
            found = true;
            return;
        }
        for (int32_t i = 0; i < topic->children.GetSize() && !found; ++i)
            if (const CTopic* child = topic->ChildAt(i))
                found = HasTextOrNote(child);
    });
    return found;
}

bool HasSchedules(const CLoomworkDoc& document)
{
    bool found = false;
    // After the first hit the short circuit saves counting the other subtrees.
    ForEachRootTopic(document.sheet, [&found](CTopic* topic) { found = found || CountSubtreeSchedules(topic) > 0; });
    return found;
}

MapPrintPages::MapPrintPages(CLoomworkDoc& document, CPHScrollView& grid) : document_(document), grid_(grid) {}

MapPrintPages::~MapPrintPages() = default;

SchedulePrintPages& MapPrintPages::SchedulePages()
{
    // The helper is made on first use and kept; it gets this object and the same grid, so its
    // layout lands in the shared page counts.
    if (!schedulePages_)
        schedulePages_ = std::make_unique<SchedulePrintPages>(document_, *this, grid_);
    return *schedulePages_;
}

// Gives the area between the margins and the information table's height in printer pixels. Sizes
// are held at 1 or more because they are divided by later. With a screen of 96 and a printer of
// 600 dots per inch, a band of 48 units would be 300 pixels.
MapPrintPages::PageMetrics MapPrintPages::Metrics(const tw::PrinterMetrics& m) const
{
    PageMetrics page;
    page.margins = MarginsToPixels(document_.file.style.pageRect, m.dpiX, m.dpiY);
    page.width = std::max(m.physicalWidth - page.margins.left - page.margins.right, 1);
    page.height = std::max(m.physicalHeight - page.margins.top - page.margins.bottom, 1);
    page.band = tw::MulDiv(kInfoTableBand, m.dpiY, screen.y);
    return page;
}

bool MapPrintPages::InfoTableOn() const
{
    return document_.file.style.printOptions[kInfoTableOption] != 0;
}

bool MapPrintPages::PrintAreaOn() const
{
    return GetPrintAreaFlag(document_.file.printBlock);
}

// Converts map units, which count as screen pixels, to printer pixels at full size: 960 units at
// 96 per inch become 6000 pixels at 600 per inch.
tw::Size MapPrintPages::ToPrinter(const tw::Rect& content, const tw::PrinterMetrics& m) const
{
    return {std::max(tw::MulDiv(content.Width(), m.dpiX, screen.x), 1),
            std::max(tw::MulDiv(content.Height(), m.dpiY, screen.y), 1)};
}

// Opens the branches when the whole map is wanted. The flag keeps a repeated layout from expanding
// again before EndPrinting has restored the topics.
void MapPrintPages::ExpandForPrint()
{
    if (!options.allNodes || expandedForPrint)
        return;
    ForEachRootTopic(document_.sheet, [](CTopic* topic) { topic->ExpandAllRemember(); });
    expandedForPrint = 1;
}

// The zoom and ratio go into program-wide state, so the map and topic steps call this again
// whenever they settle a ratio.
void MapPrintPages::PublishScale(int32_t ratio) const
{
    Program().g_printZoom = viewZoom;
    Program().g_printRatio = ratio;
}

// Maps screen.x by screen.y map units onto printExtent pixels, so the print ratio is carried by
// printExtent alone. At 600 dots per inch and 50 percent, 96 units cover 300 pixels.
void MapPrintPages::SetPageMapping(tw::DeviceContext& dc, tw::Point viewportOrigin) const
{
    // The mode comes first: as in GDI, the extents take effect only in a scalable mode.
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(screen.x, screen.y);
    dc.SetViewportExt(printExtent.cx, printExtent.cy);
    dc.SetViewportOrg(viewportOrigin.x, viewportOrigin.y);
}

// Starts from the last print's options and the document's page orientation, then takes out the
// print kinds that have no content before the job is prepared.
bool MapPrintPages::PreparePrinting(CPrintJobInfo& job)
{
    job.options = LastPrint().options;
    job.kindMask = kAllPrintKinds;
    SetPrinterOrientation(document_.file.style.pageOrientation);
    // Clears the kind's bit and, if that kind was chosen, falls back to the map in both the job
    // and the remembered options, so the two agree.
    auto fallBack = [&job](int32_t bit, int32_t kind) {
        job.kindMask &= ~bit;
        if (job.options.printKind == kind)
            job.options.printKind = LastPrint().options.printKind = PRINT_MAP;
    };
    if (!HasPrintableText(document_))
        fallBack(kPrintTextEnabled, PRINT_TEXT);
    if (!HasSchedules(document_))
        fallBack(kPrintScheduleEnabled, PRINT_SCHEDULE);
    return grid_.PreparePrintJob(job);
}

// Fixes the print kind for the whole job and runs its layout. The byTopic option counts only when
// the kind is neither text nor schedule.
void MapPrintPages::BeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    printKind = job.options.printKind;
    options = job.options;
    if (printKind == PRINT_TEXT)
        LayoutTextPages(dc, job);
    else if (printKind == PRINT_SCHEDULE)
        SchedulePages().LayoutSchedulePages(job);
    else if (options.byTopic)
        LayoutTopicPages(job);
    else
        LayoutMapPages(job);
}

// Works out how many pages the map needs at full size and stores that as the grid's maximum.
// Content of 7000 by 9000 pixels on pages of 4800 by 6600 takes 2 columns and 2 rows, so 4 is
// returned.
int32_t MapPrintPages::MeasureMapGrid(const CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    PageMetrics page = Metrics(m);
    tw::Rect content = document_.sheet.GetContentBounds({});
    if (InfoTableOn())
        content.Inflate(0, kInfoTableBand);
    const tw::Size size = ToPrinter(content, m);
    // In one-page printing the table shares the page with the map, so its band is taken off the
    // height.
    if (options.onePage && InfoTableOn())
        page.height = std::max(page.height - page.band, 1);
    grid_.maxColumns = CeilDiv(size.cx, page.width);
    grid_.maxRows = CeilDiv(size.cy, page.height);
    grid_.fixedGrid = 1;
    return grid_.maxColumns * grid_.maxRows;
}

// Chooses the print ratio and the page grid for a map print, from the fit mode and the one-page
// option, and publishes them in grid_ and the job.
void MapPrintPages::LayoutMapPages(CPrintJobInfo& job)
{
    if (PrintAreaOn() && refreshPrintArea)
        refreshPrintArea();
    // Expansion comes before measuring, so the bounds are taken with the branches as they will be
    // printed.
    ExpandForPrint();
    const tw::PrinterMetrics& m = job.metrics;
    PageMetrics page = Metrics(m);
    printContent = document_.sheet.GetContentBounds({});
    printContent.Inflate(kContentRoom, kContentRoom);
    const tw::Size size = ToPrinter(printContent, m);
    if (options.onePage && InfoTableOn())
        page.height = std::max(page.height - page.band, 1);
    // Must run before the choice below, which reads maxColumns and maxRows.
    MeasureMapGrid(job);
    int32_t ratio = 100;
    if (grid_.fitMode == FIT_NONE || options.onePage) {
        // Without fitting, the full-size grid is used, and so it is for one-page content that
        // already fits. Otherwise the map shrinks to a single page: 9600 by 6600 pixels on a page
        // of 4800 by 6600 gives 50 percent.
        if (!options.onePage || (size.cx < page.width && size.cy < page.height)) {
            grid_.pageColumns = grid_.maxColumns;
            grid_.pageRows = grid_.maxRows;
        } else {
            ratio = FitRatio(page.width, size.cx, page.height, size.cy);
            grid_.pageColumns = grid_.pageRows = 1;
        }
    } else if (grid_.fitMode == FIT_PAGES) {
        // The whole grid is the room to fill: two columns of 4800 pixels for content 12000 wide
        // give 80 percent, unless the height asks for less.
        ratio = FitRatio(int64_t(grid_.pageColumns) * page.width, size.cx, int64_t(grid_.pageRows) * page.height, size.cy);
    } else {
        // Here the ratio is given and the pages follow from it: 9600 pixels at 75 percent are
        // 7200, which takes two columns of 4800.
        ratio = std::clamp(grid_.printRatio, CPHScrollView::kMinRatio, CPHScrollView::kMaxRatio);
        grid_.pageColumns = CeilDiv(int64_t(size.cx) * ratio / 100, page.width);
        grid_.pageRows = CeilDiv(int64_t(size.cy) * ratio / 100, page.height);
    }
    // A set print area is printed at full size; the page counts chosen above stay as they are.
    if (PrintAreaOn())
        ratio = 100;
    grid_.printRatio = ratio;
    job.minPage = 1;
    job.maxPage = grid_.pageColumns * grid_.pageRows;
    printExtent = {m.dpiX * ratio / 100, m.dpiY * ratio / 100};
    pageOffset = {};
    PublishScale(ratio);
}

// Lists the topics that get a page: visible root topics and, under an expanded root, the visible
// children that have children themselves. A visible, expanded root with five visible children,
// three of them with branches, makes four pages.
int32_t MapPrintPages::CollectPrintTopics()
{
    printTopics.clear();
    ForEachRootTopic(document_.sheet, [this](CTopic* topic) {
        if (topic->visible)
            printTopics.push_back(topic);
        if (!topic->expanded)
            return;
        for (int32_t i = 0; i < topic->children.GetSize(); ++i) {
            CTopic* child = topic->ChildAt(i);
            if (child && child->visible && child->children.GetSize() > 0)
                printTopics.push_back(child);
        }
    });
    return int32_t(printTopics.size());
}

// Treats the topics as one column with a row per topic. An empty list still gives one page, for
// which PrepareTopicPage leaves the content empty.
void MapPrintPages::LayoutTopicPages(CPrintJobInfo& job)
{
    // Expansion must precede the collecting, since a collapsed root contributes none of its
    // children.
    ExpandForPrint();
    grid_.pageRows = grid_.maxRows = std::max(CollectPrintTopics(), 1);
    grid_.pageColumns = grid_.maxColumns = 1;
    grid_.printRatio = 100;
    grid_.fixedGrid = 1;
    job.minPage = 1;
    job.maxPage = grid_.pageRows;
    pageOffset = {};
    PublishScale(100);
}

// The indent of one level depends on the font selected in the device context, so callers ask for
// it before they select a text font. A value of 4 with characters 7 wide gives 28 units.
int32_t MapPrintPages::IndentUnit(tw::DeviceContext& dc) const
{
    const CStyleRecord& style = document_.file.style;
    return style.outlineOption1 ? style.outlineValue1 * dc.GetTextMetrics().aveCharWidth : 0;
}

// Adds up the height of a topic, its note and its whole subtree. Wrapping works in map units,
// while the result is in printer pixels.
int64_t MapPrintPages::MeasureTopicText(tw::DeviceContext& dc, CTopic* topic, int32_t width, const CPrintJobInfo& job)
{
    const CStyleRecord& style = document_.file.style;
    // A deeper topic has less width to wrap in: 600 units with an indent of 28 leave 544 at depth
    // 2, and at least 1 is kept.
    const int32_t available = std::max(width - IndentUnit(dc) * topic->depth, 1);
    auto block = [&](std::string text, const tw::LogFont& font, int32_t room) -> int64_t {
        const tw::LogFont old = dc.SelectFont(font);
        const int32_t rows = WrapText(dc, text, available);
        const tw::Size size = MeasureText(dc, text);
        // The old font must be back before the children are measured, because IndentUnit reads the
        // selected font.
        dc.SelectFont(old);
        // Two rows of 16 units with a room of 6 make 44 units, which is 275 pixels at 96 to 600
        // dots per inch.
        return tw::MulDiv(size.cy + room * rows, job.metrics.dpiY, screen.y);
    };
    int64_t height = block(TopicText(topic), style.font, kTopicLineRoom);
    if (!topic->note.empty())
        height += block(topic->note, style.secondFont, kNoteLineRoom);
    for (int32_t i = 0; i < topic->children.GetSize(); ++i)
        if (CTopic* child = topic->ChildAt(i))
            height += MeasureTopicText(dc, child, width, job);
    if (topic->depth == 1)
        height += tw::MulDiv(kFirstLevelGap, job.metrics.dpiY, screen.y);
    return height;
}

// Measures the outline as one long column and cuts it into pages, so a total of 15000 pixels on
// pages of 6600 gives 3.
void MapPrintPages::LayoutTextPages(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    const PageMetrics page = Metrics(m);
    printExtent = {m.dpiX, m.dpiY};
    // The mapping must be in place before the text is measured, because the text extents are taken
    // in its units.
    SetPageMapping(dc, {});
    const int32_t width = tw::MulDiv(page.width, screen.x, m.dpiX);
    int64_t total = 0;
    ForEachRootTopic(document_.sheet, [&](CTopic* topic) { total += MeasureTopicText(dc, topic, width, job); });
    if (InfoTableOn())
        total += page.band;
    grid_.pageColumns = grid_.maxColumns = 1;
    grid_.fixedGrid = 1;
    grid_.pageRows = grid_.maxRows = CeilDiv(total, page.height);
    grid_.printRatio = 100;
    job.minPage = 1;
    job.maxPage = grid_.pageRows;
    pageOffset = {};
}

// Sets up one page with the options of the job as they are now, but with the print kind that
// BeginPrinting stored, so that call must come first.
void MapPrintPages::PrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    options = job.options;
    currentPage = job.currentPage;
    if (printKind == PRINT_TEXT)
        PrepareTextPage(dc, job);
    else if (printKind == PRINT_SCHEDULE)
        SchedulePages().PrepareSchedulePage(dc, job);
    else if (options.byTopic)
        PrepareTopicPage(dc, job);
    else
        PrepareMapPage(dc, job);
}

// Takes the content and ratio afresh for the page, centres the content on the whole page grid and
// shifts the mapping to the part that belongs on this sheet.
void MapPrintPages::PrepareMapPage(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    const PageMetrics page = Metrics(m);
    // The print area replaces the content bounds only on a printing device; otherwise the whole
    // map with its room is used.
    const bool printArea = dc.IsPrinting() && PrintAreaOn();
    if (printArea) {
        printContent = pageRect;
        InsetToPrintable(printContent, document_.file.style.pageRect, screen, m);
    } else {
        printContent = document_.sheet.GetContentBounds({});
        printContent.Inflate(kContentRoom, kContentRoom);
    }
    const tw::Size size = ToPrinter(printContent, m);
    const int32_t heightWithTable = InfoTableOn() ? std::max(page.height - page.band, 1) : page.height;
    int32_t ratio = 100;
    if (grid_.fitMode == FIT_NONE || options.onePage) {
        // Shrinks one-page content that does not fit; a print area stays at 100 percent here.
        if (!printArea && options.onePage && (size.cx >= page.width || size.cy >= heightWithTable))
            ratio = FitRatio(page.width, size.cx, heightWithTable, size.cy);
    } else if (grid_.fitMode == FIT_PAGES) {
        ratio = FitRatio(int64_t(grid_.pageColumns) * page.width, size.cx, int64_t(grid_.pageRows) * page.height, size.cy);
    } else {
        ratio = grid_.printRatio;
    }
    printExtent = {m.dpiX * ratio / 100, m.dpiY * ratio / 100};
    const int32_t scaledWidth = int32_t(int64_t(size.cx) * ratio / 100);
    const int32_t scaledHeight = int32_t(int64_t(size.cy) * ratio / 100);
    // Kept at 1 or more because the page number is divided by it below.
    const int32_t columns = std::max(grid_.pageColumns, 1);
    // The information table takes one band from the grid as a whole, not one from each row.
    const int32_t gridHeight = grid_.pageRows * page.height - (InfoTableOn() ? page.band : 0);
    // Centres the content on the grid: two columns of 4800 pixels with content 7200 wide leave
    // 1200 on the left, after the margin. Margins count from the paper's edge, so the printer's
    // own offset is taken off.
    pageOffset = {page.margins.left + (columns * page.width - scaledWidth) / 2 - m.offsetX,
                  page.margins.top + (gridHeight - scaledHeight) / 2 - m.offsetY};
    // Pages run along a row first: with three columns, page 5 is column 1 and row 1, both counted
    // from 0.
    const int32_t column = (job.currentPage - 1) % columns;
    const int32_t row = (job.currentPage - 1) / columns;
    // Moving the origin back by whole pages brings this page's part of the map onto the sheet.
    SetPageMapping(dc, {pageOffset.x - column * page.width, pageOffset.y - row * page.height});
    PublishScale(ratio);
}

void MapPrintPages::PrepareTopicPage(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    if (job.currentPage < 1 || size_t(job.currentPage) > printTopics.size()) {
        // Empty content makes DrawPrintPage leave out the map for a page without a topic.
        printContent = {};
        return;
    }
    CTopic* topic = printTopics[size_t(job.currentPage - 1)];
    // Visibility is narrowed to this topic's subtree before the bounds are taken, so they cover
    // what the page shows. EndPrinting lifts it again.
    document_.sheet.SetSubtreeVisibility(1, topic);
    const tw::PrinterMetrics& m = job.metrics;
    const PageMetrics page = Metrics(m);
    printContent = document_.sheet.GetContentBounds({});
    const tw::Size size = ToPrinter(printContent, m);
    const int32_t height = InfoTableOn() ? std::max(page.height - page.band, 1) : page.height;
    // A topic that fits keeps the grid's ratio; a larger one is shrunk to the page, less the
    // table's band if there is one.
    const int32_t ratio = size.cx < page.width && size.cy < height ? grid_.printRatio
                                                                   : FitRatio(page.width, size.cx, height, size.cy);
    printExtent = {m.dpiX * ratio / 100, m.dpiY * ratio / 100};
    const int32_t x0 = page.margins.left + (page.width - int32_t(int64_t(size.cx) * ratio / 100)) / 2 - m.offsetX;
    const int32_t y0 = page.margins.top + (height - int32_t(int64_t(size.cy) * ratio / 100)) / 2 - m.offsetY;
    SetPageMapping(dc, {x0, y0});
    // The mapping places the topic on its own sheet, but the stored offset counts from the first
    // row of the grid, so the earlier pages are added: two page heights for page 3.
    pageOffset = {x0, y0 + (job.currentPage - 1) * page.height};
    PublishScale(ratio);
}

// The outline is one column that runs on through the pages; page 3 with a height of 6600 pixels
// moves it up by 13200.
void MapPrintPages::PrepareTextPage(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const tw::PrinterMetrics& m = job.metrics;
    const PageMetrics page = Metrics(m);
    printExtent = {m.dpiX, m.dpiY};
    SetPageMapping(dc, {page.margins.left - m.offsetX,
                        page.margins.top - (job.currentPage - 1) * page.height - m.offsetY});
}

// Depends on the printExtent and pageOffset left by PrepareDC, so it holds for the page prepared
// last. With infoTableRoom set, the table's room is left out for the page texts.
tw::Rect MapPrintPages::PrintedPageRect(const CPrintJobInfo& job, bool infoTableRoom) const
{
    PrintedPageGrid grid;
    grid.page = job.currentPage;
    grid.columns = grid_.pageColumns;
    grid.rows = grid_.pageRows;
    grid.origin = pageOffset;
    grid.printExtent = printExtent;
    grid.infoTableRoom = infoTableRoom;
    return GetPrintedPageRect(job.metrics, document_.file.style.pageRect, screen, grid);
}

// The table goes on the last page of the grid, page 6 of 2 by 3. In one-page printing of a kind
// other than text, each page has it.
bool MapPrintPages::PageHasInfoTable(const CPrintJobInfo& job) const
{
    return InfoTableOn() && (job.currentPage == grid_.pageRows * grid_.pageColumns ||
                             (printKind != PRINT_TEXT && options.onePage));
}

// Paints the background first, then the frame and the table over it, and ends by setting the clip
// for what is drawn next.
void MapPrintPages::DrawPageDecoration(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const CStyleRecord& style = document_.file.style;
    tw::Rect page = PrintedPageRect(job, false);
    dc.Painter().setClipping(false);
    if (style.printOptions[kPageBackgroundOption])
        dc.FillSolidRect(page, style.backgroundColor);
    if (style.printOptions[kPageFrameOption])
        DrawFrameRect(dc, page);
    if (PageHasInfoTable(job)) {
        // Undoes the print ratio so the table keeps its size on paper. At 50 percent, a band of
        // 300 pixels with a printExtent of 300 becomes 96 units, which again print as 300 pixels.
        const int32_t band = tw::MulDiv(tw::MulDiv(kInfoTableBand, job.metrics.dpiY, screen.y), screen.y, printExtent.cy);
        DrawInfoTable(dc, {page.left, page.bottom - band, page.right, page.bottom}, job);
        // Shrinking the rectangle before the clip is set keeps the map and outline from painting
        // over the table.
        page.bottom -= band;
    }
    SetClip(dc, page);
}

void MapPrintPages::DrawPageFrame(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    if (document_.file.style.printOptions[kPageFrameOption])
        DrawFrameRect(dc, PrintedPageRect(job, false));
}

void MapPrintPages::DrawPageTexts(tw::DeviceContext& dc, const CPrintJobInfo& job)
{
    const tw::Rect page = PrintedPageRect(job, PageHasInfoTable(job));
    for (bool header : {true, false}) {
        const PageBandText band = ReadPageBand(document_.file.printBlock, header);
        // A band without text gets no coloured strip either.
        if (band.text.empty())
            continue;
        // 254 units of bandHeight make one inch of screen.y map units, so a height of 127 at 96
        // per inch gives 48.
        const int32_t height = tw::MulDiv(band.bandHeight, 10 * screen.y, 2540);
        const tw::Rect area = header ? tw::Rect{page.left, page.top, page.right, page.top + height}
                                     : tw::Rect{page.left, page.bottom - height, page.right, page.bottom};
        dc.FillSolidRect(area, header ? kHeaderFill : kFooterFill);
        tw::LogFont font;
        // Points become map units: 9 points at 96 per inch give 12, negated to ask for a character
        // height.
        font.height = -tw::MulDiv(band.pointSize, screen.y, kPointsPerInch);
        font.weight = (band.style & PageBandText::kBold) ? tw::FW_BOLD : tw::FW_NORMAL;
        font.italic = (band.style & PageBandText::kItalic) ? 1 : 0;
        font.underline = (band.style & PageBandText::kUnderline) ? 1 : 0;
        font.strikeOut = (band.style & PageBandText::kStrikeOut) ? 1 : 0;
        tw::SetFace(font, tw::FromAnsi(band.face));
        const tw::LogFont oldFont = dc.SelectFont(font);
        const tw::ColorRef oldColor = dc.SetTextColor(band.color);
        const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
        dc.DrawText(band.text, area, band.alignment | tw::DT_SINGLELINE);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldColor);
        dc.SelectFont(oldFont);
    }
}

// Draws a framed cell whose left part, twice half wide, holds the centred label and whose rest
// holds the value. The caller selects the font.
void MapPrintPages::DrawLabelledCell(tw::DeviceContext& dc, const tw::Rect& cell, const QString& label,
                                     const std::string& value, int32_t half, const CPrintJobInfo& job)
{
    // One map unit at full size, enlarged against the print ratio so that the padding keeps its
    // width on paper: 600 over a printExtent of 300 gives 2 units.
    const int32_t unitX = std::max(tw::MulDiv(1, job.metrics.dpiX, printExtent.cx), 1);
    const int32_t unitY = std::max(tw::MulDiv(1, job.metrics.dpiY, printExtent.cy), 1);
    const tw::Rect labelCell{cell.left, cell.top, cell.left + 2 * half, cell.bottom};
    DrawFrameRect(dc, labelCell);
    DrawFrameRect(dc, cell);
    const int32_t oldMode = dc.SetBkMode(tw::TRANSPARENT);
    tw::Rect labelText = labelCell;
    labelText.Inflate(-2 * unitX, -unitY);
    dc.DrawText(tw::ToAnsi(label), labelText, tw::DT_CENTER | tw::DT_VCENTER | tw::DT_SINGLELINE);
    const tw::Rect valueText{labelCell.right + 3 * unitX, cell.top + unitY, cell.right - 3 * unitX, cell.bottom - unitY};
    dc.DrawText(value, valueText, tw::DT_LEFT | tw::DT_VCENTER | tw::DT_SINGLELINE);
    dc.SetBkMode(oldMode);
}

void MapPrintPages::DrawImageCell(tw::DeviceContext& dc, const tw::Rect& cell, const std::string& path,
                                  const CPrintJobInfo& job)
{
    // The frame is drawn before the image is checked, so a missing or unreadable logo leaves an
    // empty cell.
    DrawFrameRect(dc, cell);
    const QImage logo(tw::FromAnsi(path));
    if (path.empty() || logo.isNull())
        return;
    const int32_t roomX = std::max(cell.Width() - job.metrics.dpiX / kPointsPerInch, 1);
    const int32_t roomY = std::max(cell.Height() - job.metrics.dpiY / kPointsPerInch, 1);
    // The smaller factor keeps the logo's proportions: in a room of 200 by 100, a logo of 400 by
    // 100 is scaled by 0.5 to 200 by 50 and then centred.
    const double scale = std::min(double(roomX) / logo.width(), double(roomY) / logo.height());
    const int32_t width = int32_t(logo.width() * scale);
    const int32_t height = int32_t(logo.height() * scale);
    const int32_t left = cell.left + (cell.Width() - width) / 2;
    const int32_t top = cell.top + (cell.Height() - height) / 2;
    // The painter draws in device pixels, so the rectangle is converted first.
    const tw::Rect device = dc.LPtoDP(tw::Rect{left, top, left + width, top + height});
    dc.Painter().drawImage(QRect(device.left, device.top, device.Width(), device.Height()), logo);
}

// Draws the table in measures of its own height h: the logo takes 4h at the left, the two stacked
// pairs of cells take 9h at the right, and the title gets what is between. With h at 48 and a band
// from 0 to 1000, the borders lie at 192, 568 and 856.
void MapPrintPages::DrawInfoTable(tw::DeviceContext& dc, const tw::Rect& band, const CPrintJobInfo& job)
{
    dc.FillSolidRect(band, kWhite);
    const int32_t h = band.Height();
    const tw::LogFont oldFont = dc.SelectFont(PrintTableFont(tw::MulDiv(kTableFontPoints, screen.y, kPointsPerInch)));
    const std::array<std::string, DocumentFileData::kInfoStringCount>& info = document_.file.infoStrings;
    auto text = [](uint32_t id, const char* fallback) {
        return tw::LoadResourceString(id).value_or(QString::fromUtf8(fallback));
    };
    const int32_t logoRight = band.left + 4 * h;
    const int32_t rightPart = band.right - 9 * h;
    const int32_t split = rightPart + 6 * h;
    const int32_t middle = band.top + h / 2;
    // The style's printText is used as the path of the logo image.
    DrawImageCell(dc, {band.left, band.top, logoRight, band.bottom}, document_.file.style.printText, job);
    // On a narrow page the right part may begin before the logo ends; the maximum then gives the
    // title no width rather than a negative one.
    DrawLabelledCell(dc, {logoRight, band.top, std::max(rightPart, logoRight), band.bottom}, text(kTitleLabelString, "제목"),
                     info[DocumentFileData::TITLE], h / 2, job);
    const std::string date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const std::string file = tw::ToAnsi(QFileInfo(document_.GetPathName()).fileName());
    DrawLabelledCell(dc, {rightPart, band.top, split, middle}, text(kAuthorLabelString, "작성자"),
                     info[DocumentFileData::AUTHOR], h / 2, job);
    DrawLabelledCell(dc, {split, band.top, band.right, middle}, text(kDateLabelString, "작성일"), date, h / 2, job);
    DrawLabelledCell(dc, {rightPart, middle, split, band.bottom}, text(kDepartmentLabelString, "소속"),
                     info[DocumentFileData::DEPARTMENT], h / 2, job);
    DrawLabelledCell(dc, {split, middle, band.right, band.bottom}, text(kFileLabelString, "파일"), file, h / 2, job);
    dc.SelectFont(oldFont);
}

// Draws a topic, its note and its subtree. The running y is shared by the whole walk and counts
// map units from the top of the first page; the page mapping and the clip decide what shows on the
// sheet.
void MapPrintPages::DrawTopicText(tw::DeviceContext& dc, int32_t& y, CTopic* topic, const CPrintJobInfo& job)
{
    const CStyleRecord& style = document_.file.style;
    const PageMetrics page = Metrics(job.metrics);
    // The page height goes back to map units, since y is counted in them.
    const int32_t pageHeight = std::max(tw::MulDiv(page.height, screen.y, job.metrics.dpiY), 1);
    const int32_t indent = IndentUnit(dc) * topic->depth;
    const int32_t available = std::max(tw::MulDiv(page.width, screen.x, job.metrics.dpiX) - indent, 1);
    const int32_t left = indent + kTextLeft;
    const size_t depth = topic->depth;
    // The number is taken before the children are visited, so a parent is counted ahead of its
    // branch. Topics at depth 0 get none.
    const std::string prefix = style.outlineOption3 && depth >= 1 ? NextOutlineNumber(numbering_, depth) : std::string();
    auto drawBlock = [&](std::string text, tw::LogFont font, int32_t room) {
        const tw::LogFont old = dc.SelectFont(font);
        const int32_t rows = WrapText(dc, text, available);
        const int32_t height = MeasureText(dc, text).cy + room * rows;
        // A block that does not fit the rest of the page starts on the next one.
        if (pageHeight - y % pageHeight < height)
            y += pageHeight - y % pageHeight + kTextLeft;
        dc.DrawText(text, {left, y, left + available - 1, y + height}, 0);
        y += height;
        dc.SelectFont(old);
    };
    tw::LogFont topicFont = style.font;
    // Only the height changes by level; the face and the other settings stay those of the style's
    // font, which depth 0 uses unchanged.
    if (depth == 1)
        topicFont.height = -16;
    else if (depth >= 2)
        topicFont.height = -14;
    drawBlock(prefix + TopicText(topic), topicFont, kTopicLineRoom);
    drawBlock(topic->note, style.secondFont, kNoteLineRoom);
    for (int32_t i = 0; i < topic->children.GetSize(); ++i)
        if (CTopic* child = topic->ChildAt(i))
            DrawTopicText(dc, y, child, job);
    if (depth == 1)
        y += kFirstLevelGap;
}

// Draws the page prepared by PrepareDC, with decoration and page texts before the content.
// Schedule pages are handed over whole.
void MapPrintPages::DrawPrintPage(tw::DeviceContext& dc, CPrintJobInfo& job)
{
    currentPage = job.currentPage;
    if (printKind == PRINT_SCHEDULE) {
        SchedulePages().DrawSchedulePage(dc, job);
        return;
    }
    DrawPageDecoration(dc, job);
    DrawPageTexts(dc, job);
    if (printKind == PRINT_TEXT) {
        // The outline is walked from its start for each page, so the counters must begin anew or
        // the numbers would run on from page to page.
        numbering_.clear();
        int32_t y = kTextLeft;
        ForEachRootTopic(document_.sheet, [&](CTopic* topic) { DrawTopicText(dc, y, topic, job); });
    } else if (!printContent.IsEmpty()) {
        int32_t originX = printContent.left;
        int32_t originY = printContent.top;
        document_.sheet.Draw(dc, originX, originY, printContent);
    }
    // The clip is lifted so that the frame's edge is not cut. The frame is drawn again here
    // because the content may have covered the first one.
    dc.Painter().setClipping(false);
    DrawPageFrame(dc, job);
}

// Keeps the job's options as the starting point for the next PreparePrinting and restores the
// document's display state.
void MapPrintPages::EndPrinting(CPrintJobInfo& job)
{
    LastPrint().options = job.options;
    // The list holds plain pointers into the document, so it is not kept beyond the job.
    printTopics.clear();
    if (options.byTopic)
        document_.sheet.SetSubtreeVisibility(0, nullptr);
    // The topics are restored only if ExpandForPrint opened them, and clearing the flag lets the
    // next job expand again.
    if (expandedForPrint) {
        ForEachRootTopic(document_.sheet, [](CTopic* topic) { topic->RestoreExpanded(); });
        expandedForPrint = 0;
    }
}
