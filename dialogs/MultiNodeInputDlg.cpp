#include "dialogs/MultiNodeInputDlg.h"

#include "platform/TextCodec.h"

#include <QPlainTextEdit>

namespace {

constexpr uint32_t kMultiNodeDialog = 141;
constexpr uint32_t kLinesEdit = 1001;
constexpr uint32_t kOkButton = 1000;
constexpr uint32_t kHelpTopic = 62064;

} // namespace

CMultiNodeInputDlg::CMultiNodeInputDlg(QWidget* parent) : ResourceDialog(kMultiNodeDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

bool CMultiNodeInputDlg::OnInitDialog()
{
    // OK is an ordinary button, so Enter in the edit starts a new line.
    OnClicked(kOkButton, [this] { OnOK(); });
    if (auto* edit = ControlAs<QPlainTextEdit>(kLinesEdit))
        edit->setFocus();
    return true;
}

std::vector<std::string> CMultiNodeInputDlg::SplitLines(const QString& text)
{
    std::vector<std::string> lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& piece : normalised.split(QLatin1Char('\n'))) {
        QString line = piece.trimmed();
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (!line.isEmpty())
            lines.push_back(tw::ToAnsi(line));
    }
    return lines;
}

void CMultiNodeInputDlg::done(int result)
{
    // The lines are taken whichever way the dialog ends, as its window goes.
    if (auto* edit = ControlAs<QPlainTextEdit>(kLinesEdit))
        lines_ = SplitLines(edit->toPlainText());
    ResourceDialog::done(result);
}
