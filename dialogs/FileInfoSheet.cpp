/*
 * Joins five property pages into one sheet and passes the document's values through them.
 * LoadFromDocument fills the pages, accept decides whether the sheet may close, and SaveToDocument
 * collects the edits.
 */
#include "dialogs/FileInfoSheet.h"

#include "app/LoomworkDoc.h"
#include "dialogs/FileInfoMapPages.h"
#include "dialogs/FileInfoNodePages.h"
#include "dialogs/FileInfoPage.h"
#include "platform/ResourceStrings.h"

namespace {
constexpr uint32_t kChooseClipArtString = 119;
}

CPSFileInfoSheet::CPSFileInfoSheet(const QString& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent), info_(new CPSFileInfo), map_(new CPSFileInfoMap), node_(new CPSFileInfoNode),
      line_(new CPSFileInfoLine), print_(new CPSFileInfoPrint)
{
    // The order must match the Page enum, whose values serve as indexes for SetActivePage.
    AddPage(info_);
    AddPage(map_);
    AddPage(node_);
    AddPage(line_);
    AddPage(print_);
    SetActivePage(firstPage);
}

void CPSFileInfoSheet::LoadFromDocument(const CLoomworkDoc& document)
{
    info_->Load(document.GetPathName(), document.file);
    map_->Load(document.file.style);
    node_->Load(document);
    line_->Load(document.file.style);
    print_->Load(document.file.style);
    // The first page is built with the sheet: it shows the values now.
    if (info_->IsCreated())
        info_->UpdateData(false);
}

bool CPSFileInfoSheet::SaveToDocument(CLoomworkDoc& document)
{
    bool changed = info_->Save(document.file) != 0;
    // The |= operator evaluates its right side regardless; with || the first page's constant 1
    // would keep the other pages from saving.
    changed |= map_->Save(document.file.style) != 0;
    changed |= node_->Save(document) != 0;
    changed |= line_->Save(document.file.style) != 0;
    changed |= print_->Save(document.file.style) != 0;
    return changed;
}

void CPSFileInfoSheet::accept()
{
    if (node_->LacksClipArtPicture()) {
        // The topic page is brought up first, so the message appears over the controls it is
        // about.
        SetActivePage(NODE_PAGE);
        tw::DialogMessageBox(this, tw::LoadResourceString(kChooseClipArtString).value_or(QString()), tw::MB_OK);
        return;
    }
    PropertySheet::accept();
}
