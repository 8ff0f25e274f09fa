#pragma once
// The system clipboard as the map needs it: the program's own records under its private format name,
// beside plain text and a picture of them, which other programs read. Text crosses in CP949 bytes, as the model holds it.
#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

namespace tw {

// The name other instances of the program look for; the same name on every platform.
inline constexpr char kPrivateClipboardFormat[] = "Thoughtweaver Clipboard";

// Puts the records and, when not empty, the text (CP949) and the picture (enhanced metafile bits) on the
// clipboard together.
void PutOnClipboard(const QByteArray& records, const std::string& text, const QByteArray& picture);
// The program's own records on the clipboard; nothing when it holds none.
std::optional<QByteArray> ClipboardRecords();
// The clipboard's plain text in CP949; nothing when it holds no text or only an empty one.
std::optional<std::string> ClipboardText();
// The enhanced metafile's bits on the clipboard, as they are; nothing when it holds none.
std::optional<QByteArray> ClipboardMetafile();
// The raster picture on the clipboard in any format the image decoders read; nothing when it holds none
// or its data is no picture.
std::optional<QImage> ClipboardBitmap();
// True when the clipboard holds the program's records, a metafile, a picture or plain text.
bool ClipboardCanPaste();

} // namespace tw
