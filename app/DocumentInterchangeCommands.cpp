// The send-to commands of the document, and the entry through which a new map reads another
// program's file: both go through the document's interchange object.
#include "app/LoomworkDoc.h"

#include "model/CommandIds.h"

void CLoomworkDoc::RegisterInterchangeCommands()
{
    OnSendTo(ID_SEND_TO_TEXT, &CDocumentInterchange::ExportText);
    OnSendTo(ID_SEND_TO_POWERPOINT, &CDocumentInterchange::ExportPowerPoint);
    OnSendTo(ID_SEND_TO_WORD, &CDocumentInterchange::ExportWord);
    OnSendTo(ID_SEND_TO_HWP, &CDocumentInterchange::ExportHwp);
    OnSendTo(ID_SEND_TO_EXCEL, &CDocumentInterchange::ExportExcel);
}

void CLoomworkDoc::OnSendTo(uint32_t id, void (CDocumentInterchange::*exportOperation)(const QString&))
{
    OnCommand(id, [this, exportOperation] {
        interchange.document = this;
        // No proposed name: the export asks for the file itself.
        (interchange.*exportOperation)(QString());
    });
    OnUpdate(id, [](tw::CommandUpdate& update) { update.Enable(true); });
}

void CLoomworkDoc::ImportWith(const std::function<void(CDocumentInterchange&, const QString&)>& import,
                              const QString& path)
{
    interchange.document = this;
    import(interchange, path);
}
