#include "platform/Clipboard.h"

#include "platform/TextCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tw {

namespace {

const QMimeData* ClipboardData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

void PutOnClipboard(const QByteArray& records, const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPrivateClipboardFormat), records);
    if (!text.empty())
        data->setText(FromAnsi(text));
    clipboard->setMimeData(data); // the clipboard owns it from here
}

std::optional<QByteArray> ClipboardRecords()
{
    const QMimeData* data = ClipboardData();
    const QString format = QString::fromLatin1(kPrivateClipboardFormat);
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    return data->data(format);
}

std::optional<std::string> ClipboardText()
{
    const QMimeData* data = ClipboardData();
    if (!data || !data->hasText())
        return std::nullopt;
    const QString text = data->text();
    if (text.isEmpty())
        return std::nullopt;
    return ToAnsi(text);
}

bool ClipboardCanPaste()
{
    const QMimeData* data = ClipboardData();
    return data && (data->hasFormat(QString::fromLatin1(kPrivateClipboardFormat)) || data->hasText());
}

} // namespace tw
