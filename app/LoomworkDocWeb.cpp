// The roads of a document that came from the web storage: its file is a local copy in the per-user
// "Temp" folder, uploaded again on every save and removed when the document closes.
#include "app/LoomworkDoc.h"

#include "app/LoomworkView.h"
#include "dialogs/WebSaveDlg.h"

#include <QFile>

void CLoomworkDoc::SaveWebDocument()
{
    // The title is the stored map's name, not the local copy's.
    const QString title = title_;
    if (SaveAsDialog(true))
        if (CLoomworkView* view = FindMapView())
            CPTWebSaveDlg(*view).ResaveToWeb(webInfo_, pathName_);
    SetTitle(title);
}

void CLoomworkDoc::LeaveWebStorage(const QString& oldPath)
{
    // Only a map saved under another path leaves the storage: a cancelled choice, an export as text or
    // a save over the local copy itself keep it a web document, whose copy is removed when it closes.
    if (!IsWebDocument() || pathName_ == oldPath)
        return;
    QFile::remove(oldPath);
    webInfo_ = WebFileInfo{};
}

void CLoomworkDoc::RemoveWebLocalCopy() const
{
    if (IsWebDocument() && !pathName_.isEmpty())
        QFile::remove(pathName_);
}
