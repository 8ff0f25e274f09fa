// The map view's hyperlink dialog and spell check.
#include "app/AppState.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"

#include "dialogs/HyperlinkDlg.h"
#include "dialogs/SpellCheckDlg.h"
#include "model/CommandIds.h"
#include "model/Topic.h"

using namespace CommandStateBits;

// Registers the hyperlink and spell check commands, whose handlers each run a modal dialog on the
// view's document. The link handler works on the first selected topic and stops early on anything
// but OK. The spell check hands its dialog the sheet and ignores how it closes.
void CLoomworkView::RegisterLinkCommands()
{
    constexpr bool all = false;
    OnGatedCommand(ID_HYPERLINK, kOneTopic, all, [this] { ShowHyperlinks(); });
    OnGatedCommand(ID_SPELL_CHECK, kDocument, all, [this] { ShowSpellCheck(); });
}

void CLoomworkView::ShowHyperlinks()
{
    CMapSheet& sheet = document_->sheet;
    auto* topic = static_cast<CTopic*>(sheet.GetSelectedTopic(0));
    if (!topic)
        return;
    CHyperlinkDlg dialog(this);
    dialog.documentFolder = CHyperlinkDlg::FolderOf(document_->GetPathName());
    dialog.SetLinks(topic->links);
    if (dialog.DoModal() != tw::IDOK)
        return;
    dialog.ApplyToTopic(*topic);
    topic->UpdateHyperlinkIndicator();
    // An empty dirty rectangle without a shift renders the whole buffer again, so the changed
    // indicator shows wherever the topic lies.
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CLoomworkView::ShowSpellCheck()
{
    CMapSheet& sheet = document_->sheet;
    // Branches are opened before the dialog gets the sheet; this handler does not fold them again.
    sheet.ExpandAll();
    CSpellCheckDlg dialog(this);
    dialog.sheet = &sheet;
    dialog.dictionaryPath =
        Shell().g_userDataDir + QLatin1Char('/') + SpellDictionaryFileName(Shell().g_languageModule);
    dialog.DoModal();
}
