#include "dialogs/FileInfoSheet.h"

#include "app/LoomworkDoc.h"
#include "dialogs/FileInfoPage.h"

CPSFileInfoSheet::CPSFileInfoSheet(const QString& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent), info_(new CPSFileInfo)
{
    AddPage(info_);
    SetActivePage(firstPage);
}

void CPSFileInfoSheet::LoadFromDocument(const CLoomworkDoc& document)
{
    info_->Load(document.GetPathName(), document.file);
    // The first page is built with the sheet: it shows the values now.
    if (info_->IsCreated())
        info_->UpdateData(false);
}

bool CPSFileInfoSheet::SaveToDocument(CLoomworkDoc& document)
{
    bool changed = info_->Save(document.file) != 0;
    return changed;
}
