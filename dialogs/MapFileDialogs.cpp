/*
 * Runs the Open and Save choosers for maps by placing a Qt file dialog inside a dialog built from
 * a resource layout. A path picked in the chooser is stored and accepts the outer dialog, and a
 * cancelled chooser rejects it. When opening, a change of selection goes to OnFileNameChange,
 * which loads the file into a sheet owned by the dialog and repaints the miniature. The preview
 * control keeps no map of its own: on each paint it reads previewOn, loaded, previewFile and the
 * sheet from its owner.
 */
#include "dialogs/MapFileDialogs.h"

#include "platform/DeviceContext.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QPainter>

#include <algorithm>

namespace {

constexpr uint32_t kOpenLayout = 130;
constexpr uint32_t kSaveLayout = 131;
constexpr uint32_t kChooserFrame = 1119;
constexpr uint32_t kPreviewFrame = 1023;
constexpr uint32_t kPreviewCheck = 1025;
constexpr uint32_t kOpenHelpTopic = 62058;
constexpr uint32_t kSaveHelpTopic = 62059;
constexpr uint32_t kCannotOpenString = 62092;
// The blank kept around the map in the miniature, in map units.
constexpr int32_t kPreviewMargin = 10;
constexpr tw::Point kCannotOpenAt{40, 50};

} // namespace

// ---- The miniature ---------------------------------------------------------------------------------

CDocPreviewCtrl::CDocPreviewCtrl(QWidget* parent) : QWidget(parent)
{
    // Render fills the whole image before anything else, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage CDocPreviewCtrl::Render(QSize size) const
{
    // At least one pixel each way: an empty QImage cannot be painted on, and the height is a
    // divisor further down.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!owner_ || !owner_->previewOn || !owner_->loaded)
        return image;
    // Drawing changes no object; the sheet's drawing is simply not marked so.
    auto& sheet = const_cast<CMapSheet&>(owner_->PreviewSheet());
    if (sheet.topLevel.IsEmpty())
        return image;
    tw::DeviceContext dc(&image);
    tw::Rect bounds = sheet.GetContentBounds({});
    // A map with topics but no extent cannot be scaled, as the side below would carry no size of
    // the map, so a message is drawn instead.
    if (bounds.IsEmpty()) {
        dc.TextOut(kCannotOpenAt.x, kCannotOpenAt.y,
                   tw::LoadAnsiResourceString(kCannotOpenString).value_or(std::string()));
        return image;
    }
    bounds.Inflate(kPreviewMargin, kPreviewMargin);
    // The larger side of the map fits the control's height.
    const int32_t side = std::max(bounds.Width(), bounds.Height());
    const int32_t height = image.height();
    image.fill(tw::ToQColor(owner_->previewFile.style.backgroundColor));
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(side, side);
    dc.SetViewportExt(height, height);
    // Centred in logical units.
    const int32_t logicalWidth = tw::MulDiv(image.width(), side, height);
    // For example, a control of 200 x 100 and inflated bounds of 400 x 300 give a side of 400. The
    // control is then 200 * 400 / 100 = 800 units wide, so the map gets 200 units of blank at the
    // left and (400 - 300) / 2 = 50 at the top. A control narrower than the map gets no negative
    // offset.
    const int32_t offsetX = std::max(0, (logicalWidth - bounds.Width()) / 2);
    const int32_t offsetY = std::max(0, (side - bounds.Height()) / 2);
    int32_t originX = bounds.left - offsetX;
    int32_t originY = bounds.top - offsetY;
    sheet.Draw(dc, originX, originY, bounds);
    return image;
}

void CDocPreviewCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render(size()));
}

// ---- The chooser inside --------------------------------------------------------------------------

MapFileDialog::MapFileDialog(uint32_t layoutId, const tw::FileChoice& choice, QWidget* parent)
    : ResourceDialog(layoutId, parent), choice_(choice)
{}

bool MapFileDialog::OnInitDialog()
{
    // The layout's frame only marks the place: the chooser takes over its geometry and the frame
    // is hidden.
    QWidget* frame = Control(kChooserFrame);
    if (!frame)
        return false;
    chooser_ = new QFileDialog(this);
    // As a plain widget the chooser is embedded instead of opening as a window. That works only
    // with Qt's own dialog, not the desktop's native one.
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setOption(QFileDialog::DontUseNativeDialog);
    chooser_->setSizeGripEnabled(false);
    tw::ConfigureFileDialog(*chooser_, choice_);
    chooser_->setGeometry(frame->geometry());
    frame->hide();
    chooser_->show();
    connect(chooser_, &QFileDialog::fileSelected, this, [this](const QString& path) {
        chosen_ = path;
        QDialog::accept();
    });
    connect(chooser_, &QFileDialog::rejected, this, [this] { QDialog::reject(); });
    return UpdateData(false);
}

// ---- Opening --------------------------------------------------------------------------------------

CPSOpenFile::CPSOpenFile(const tw::FileChoice& choice, QWidget* parent) : MapFileDialog(kOpenLayout, choice, parent)
{
    SetHelpTopic(kOpenHelpTopic);
}

CPSOpenFile::~CPSOpenFile()
{
    EmptyPreview();
}

bool CPSOpenFile::OnInitDialog()
{
    if (!MapFileDialog::OnInitDialog())
        return false;
    preview_ = static_cast<CDocPreviewCtrl*>(tw::ReplaceControl(this, kPreviewFrame, new CDocPreviewCtrl));
    if (preview_)
        preview_->SetOwner(this);
    connect(Chooser(), &QFileDialog::currentChanged, this, [this](const QString& path) { OnFileNameChange(path); });
    // Turning the preview on shows the file shown before; the next selection reads a file again.
    OnClicked(kPreviewCheck, [this] {
        UpdateData(true);
        if (preview_)
            preview_->update();
    });
    return UpdateData(false);
}

void CPSOpenFile::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kPreviewCheck, previewOn);
}

void CPSOpenFile::EmptyPreview()
{
    // Sheet, file data and flag are reset together, since Render relies on loaded to tell whether
    // the other two hold a map.
    previewSheet_.DeleteContents();
    previewFile = DocumentFileData{};
    loaded = 0;
}

void CPSOpenFile::OnFileNameChange(const QString& path)
{
    // Fetches the check box first, so that previewOn is current when the file is about to be read.
    UpdateData(true);
    if (path == lastPath_)
        return;
    // Remembered even when the preview is off or the load fails, so the same path reported again
    // is not read twice.
    lastPath_ = path;
    EmptyPreview();
    if (previewOn) {
        QFile file(path);
        // Anything that is no map (a folder, a text file, a damaged map) leaves the preview white.
        if (file.open(QIODevice::ReadOnly)) {
            // Load returns 0 on success. After a failure the sheet may hold part of a map, hence
            // the second emptying.
            if (previewSheet_.Load(file, window_, previewFile) == 0)
                loaded = 1;
            else
                EmptyPreview();
        }
    }
    if (preview_)
        preview_->repaint();
    UpdateData(false);
}

// ---- Saving ---------------------------------------------------------------------------------------

CPSSaveAs::CPSSaveAs(const tw::FileChoice& choice, QWidget* parent) : MapFileDialog(kSaveLayout, choice, parent)
{
    SetHelpTopic(kSaveHelpTopic);
}
