/*
 * Answers the map view services that need more than a fixed value, taking the screen, pixel
 * density and line height from the platform and label helpers.
 */
#include "app/StillMapWindow.h"

#include "model/LabelFormat.h"
#include "platform/ScreenMetrics.h"
#include "sheet/TipPopup.h"

#include <QGuiApplication>
#include <QString>

StillMapWindow::StillMapWindow(DocumentFileData& file) : file_(file), screenDpi_(tw::ScreenPixelsPerInchY()) {}

QScreen* StillMapWindow::GetScreen() const
{
    return QGuiApplication::primaryScreen();
}

std::unique_ptr<TipPopup> StillMapWindow::CreateTipPopup()
{
    return nullptr;
}

// Returns 1 only on a real change. Repeating the current mode leaves previousMode_ alone, so it
// still names the mode before this one.
int32_t StillMapWindow::SetMode(int32_t mode)
{
    if (mode == mode_)
        return 0;
    previousMode_ = mode_;
    mode_ = mode;
    return 1;
}

void StillMapWindow::UpdateScreenDpi()
{
    screenDpi_ = tw::ScreenPixelsPerInchY();
}

int32_t StillMapWindow::GetTextLineHeight(int32_t fontHeight) const
{
    return LabelLineHeight(fontHeight);
}

QString StillMapWindow::GetDocumentTitle() const
{
    return {};
}

QString StillMapWindow::GetDocumentPath() const
{
    return {};
}
