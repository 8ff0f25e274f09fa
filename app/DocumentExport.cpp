// The document written as an image file (a metafile or a raster picture of the whole map or of part of
// the view), and the export commands of the File menu: image, template and web page.
#include "app/LoomworkDoc.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "dialogs/FolderBrowser.h"
#include "dialogs/TemplateDialogs.h"
#include "interchange/WebPageExport.h"
#include "model/CommandIds.h"
#include "model/ImageTypes.h"
#include "model/MetafileRecorder.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/EnhancedMetafile.h"
#include "platform/ImageCodec.h"
#include "platform/ResourceStrings.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// Added around the map's content on each side, in map units.
constexpr int32_t kExportMargin = 20;
constexpr int32_t kOneToOne = 100;
constexpr int32_t kJpegQuality = 90;
constexpr uint32_t kCannotSaveString = 61604;
constexpr uint32_t kProductNameString = 61603;
constexpr uint32_t kImageFilterString = 61679;
constexpr uint32_t kTemplateFailedString = 113;
constexpr uint32_t kWebTemplateFolderString = 62095;
constexpr uint32_t kWebTargetFolderString = 62096;

// Null also serves as the answer that a type is not a raster picture: WriteImageFile uses it to
// turn such a type away, and WriteRaster to refuse a file name.
const char* MimeTypeOf(ImageType type)
{
    switch (type) {
    case IMAGE_BMP: return "image/bmp";
    case IMAGE_GIF: return "image/gif";
    case IMAGE_JPEG: return "image/jpeg";
    case IMAGE_PNG: return "image/png";
    case IMAGE_TIFF: return "image/tiff";
    default: return nullptr;
    }
}

} // namespace

void CLoomworkDoc::RegisterExportCommands()
{
    OnCommand(ID_SAVE_AS_IMAGE, [this] { OnSaveAsImage(); });
    OnCommand(ID_SAVE_AS_TEMPLATE, [this] { OnSaveAsTemplate(); });
    OnCommand(ID_SAVE_AS_WEB_PAGE, [this] { OnSaveAsWebPage(); });
    for (uint32_t id : {ID_SAVE_AS_IMAGE, ID_SAVE_AS_TEMPLATE, ID_SAVE_AS_WEB_PAGE})
        OnUpdate(id, [](tw::CommandUpdate& update) { update.Enable(true); });
}

tw::Rect CLoomworkDoc::WholeMapBounds() const
{
    tw::Rect bounds = sheet.GetContentBounds({});
    // Content of 100 by 50 units gives bounds of 140 by 90, with the margin on both sides.
    bounds.Inflate(kExportMargin, kExportMargin);
    return bounds;
}

// The area goes in and out: on return it holds the part of the map that was drawn, in map units.
// An empty path or a type that is neither metafile nor raster fails and leaves the area alone.
bool CLoomworkDoc::WriteImageFile(const QString& path, int32_t type, tw::Rect& area)
{
    if (path.isEmpty())
        return false;
    if (type == IMAGE_METAFILE)
        return WriteMetafile(path, area);
    // The type just picks the raster branch. The format written follows the extension of the path,
    // which WriteRaster looks up itself.
    if (MimeTypeOf(ImageType(type)))
        return WriteRaster(path, area);
    return false;
}

bool CLoomworkDoc::WriteMetafile(const QString& path, tw::Rect& area)
{
    tw::WaitCursor wait;
    // A metafile holds the whole map, so the area passed in is overwritten and not read.
    area = WholeMapBounds();
    const int32_t width = area.Width();
    const int32_t height = area.Height();
    // The frame counts a map unit as one of the screen's pixels.
    CMetafileRecorder recorder(QGuiApplication::primaryScreen(), 0, 0, width, height);
    if (!recorder.Begin())
        return false;
    tw::DeviceContext& dc = *recorder.GetDC();
    dc.Painter().setClipRect(QRect(0, 0, width, height));
    dc.SetMapMode(tw::MapMode::Anisotropic);
    // Equal window and viewport extents make the scale one to one, so a map unit is one unit of
    // the recording, whatever the zoom of the view.
    dc.SetWindowExt(kOneToOne, kOneToOne);
    dc.SetViewportExt(kOneToOne, kOneToOne);
    // The background goes in first, as the map is drawn over it.
    dc.FillSolidRect({0, 0, width, height}, file.style.backgroundColor);
    // The recording starts at (0, 0) while the map's bounds can start anywhere, so their top left
    // corner is passed as the origin.
    int32_t originX = area.left;
    int32_t originY = area.top;
    sheet.Draw(dc, originX, originY, area);
    // The recording has to be ended before its bytes can be taken; no picture means failure, and
    // no file is written.
    const std::unique_ptr<tw::EnhancedMetafile> picture = recorder.End();
    if (!picture)
        return false;
    const std::vector<uint8_t> bytes = tw::WithDescription(picture->Bytes(), u"21");
    return tw::WriteFileAtomically(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                                   false);
}

bool CLoomworkDoc::WriteRaster(const QString& path, tw::Rect& area)
{
    tw::WaitCursor wait;
    CLoomworkView* view = FindMapView();
    // An all-zero rectangle asks for the whole map. Another one is taken as client coordinates of
    // the view and turned into map units; without a view it is used as map units already.
    if (area == tw::Rect{})
        area = WholeMapBounds();
    else if (view)
        view->ClientRectToMap(area);
    // Two rectangles are needed from here on: pixels is scaled by the zoom and gives the picture's
    // size, while area stays in map units for drawing.
    tw::Rect pixels = area;
    if (view)
        view->ZoomRect(pixels);
    const int32_t zoomX = view ? view->GetZoomX() : kOneToOne;
    const int32_t zoomY = view ? view->GetZoomY() : kOneToOne;
    // The picture leaves out the bounds' last pixel on every side, as it always has.
    const int32_t width = pixels.Width() - 2;
    // Bounds of 140 by 90 pixels give a picture of 138 by 88. Bounds of two pixels or fewer in
    // either direction leave nothing to draw, and the export fails.
    const int32_t height = pixels.Height() - 2;
    if (width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    // QImage is null when its memory cannot be had, which a large map at a high zoom can bring
    // about.
    if (image.isNull())
        return false;
    image.fill(tw::ToQColor(file.style.backgroundColor));
    {
        // The inner block ends the device context before the image is saved, so that nothing is
        // still painting on it.
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(kOneToOne, kOneToOne);
        // The viewport extent over 100 is the scale: at zoom 50, a stretch of 200 map units takes
        // 100 pixels. It has to match the zoom used for the picture's size, or the map would not
        // fit it.
        dc.SetViewportExt(zoomX, zoomY);
        int32_t originX = area.left;
        int32_t originY = area.top;
        sheet.Draw(dc, originX, originY, area);
    }
    // An extension that names no raster type gives no MIME type, and the result is false with no
    // file written.
    const char* mimeType = MimeTypeOf(RasterTypeOfPath(path));
    return mimeType && tw::SaveImageToFile(image, path, mimeType, kJpegQuality);
}

// The area is taken by value, so what WriteImageFile stores in it does not reach the caller. A
// failure is reported to the user here, and callers need no message of their own.
bool CLoomworkDoc::ExportImage(const QString& path, int32_t type, tw::Rect area)
{
    if (WriteImageFile(path, type, area))
        return true;
    tw::Modal().MessageBox(TheApp() ? TheApp()->MainFrame() : nullptr, tw::ResourceText(kCannotSaveString),
                           tw::ResourceText(kProductNameString), tw::MB_ICONERROR);
    return false;
}

void CLoomworkDoc::OnSaveAsImage()
{
    QString name = title_;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Just the last extension is dropped: "Plan.v2.cld" becomes "Plan.v2". A dot in first place is
    // kept, as cutting there would leave an empty name.
    if (dot > 0)
        name.truncate(dot);
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("bmp");
    choice.fileName = SanitisedFileName(name);
    choice.filter = tw::ResourceText(kImageFilterString);
    choice.overwritePrompt = true;
    // The type is not asked for separately: it comes from the extension of the name chosen, and
    // cancelling leaves before anything is written.
    const std::optional<QString> chosen = tw::Modal().ChooseFile(TheApp()->MainFrame(), choice);
    if (!chosen)
        return;
    // A name without one of the raster extensions writes nothing.
    if (const ImageType type = RasterTypeOfPath(*chosen))
        ExportImage(QFileInfo(*chosen).absoluteFilePath(), type, {});
}

void CLoomworkDoc::OnSaveAsTemplate()
{
    CMainFrame* main = TheApp()->MainFrame();
    CPTSaveTemplateDlg dialog(main);
    if (dialog.DoModal() != tw::IDOK)
        return;
    // The name holds no folder separator, so the template stays in its folder.
    QString folder = dialog.templateFolder;
    // The base name is joined on directly, so the folder must end with a separator. The template
    // and its thumbnail share that base and differ in extension alone.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = folder + dialog.name;
    // A missing Templates folder is made, as the first template saved needs it.
    if (!QDir().mkpath(folder) || !sheet.SaveToFile(base + QStringLiteral(".clt"), dialog.extent)) {
        tw::Modal().MessageBox(main, tw::ResourceText(kTemplateFailedString), tw::ResourceText(kProductNameString), tw::MB_OK);
        return;
    }
    const QString thumbnail = base + QStringLiteral(".jpg");
    // The old thumbnail goes first, so if the export fails, a template saved over another is not
    // left with the picture of the earlier one.
    QFile::remove(thumbnail);
    // The empty area asks for the whole map, drawn at the view's present zoom. The template is
    // already saved by now, and a failure here does not undo it.
    ExportImage(thumbnail, IMAGE_JPEG, {});
}

void CLoomworkDoc::OnSaveAsWebPage()
{
    const QString current = QDir::currentPath();
    QString templateFolder = Shell().g_installDir + QStringLiteral("Templates/WebDoc/OnePage");
    // isEmpty is also true for a folder that does not exist, so a missing one and one without
    // files both fall back to the current folder.
    if (QDir(templateFolder).isEmpty(QDir::Files))
        templateFolder = current;
    CMainFrame* main = TheApp()->MainFrame();
    const QString caption = tw::ResourceText(kProductNameString);
    CFolderBrowser source(caption, tw::ResourceText(kWebTemplateFolderString), templateFolder, main);
    // Any result but 1 ends the command. The export object is made after both folders are chosen,
    // so cancelling either dialog writes nothing.
    if (source.DoModal() != 1)
        return;
    CFolderBrowser target(caption, tw::ResourceText(kWebTargetFolderString), current, main);
    if (target.DoModal() != 1)
        return;
    CWebPageExport page(this);
    page.Export(source.GetPath(), target.GetPath());
}
