#pragma once
// A generated map laid out right, bound to a view with a new document, and the bytes of it saved whole.
#include "GeneratedMap.h"
#include "sheet/DocumentFileData.h"
#include "support/FakeMapView.h"

#include <QBuffer>
#include <QByteArray>

struct DocumentMap {
    explicit DocumentMap(int32_t topicCount) : map(topicCount, LAYOUT_RIGHT)
    {
        InitTextFormatRecord(document.style.nodeFormat, 96);
        view.document = &document;
        map.sheet.view = &view;
        map.LayOut();
    }
    QByteArray Saved()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        map.sheet.Save(buffer, CMapSheet::SAVE_WHOLE_MAP);
        return bytes;
    }
    DocumentFileData document;
    FakeMapView view{{1, 1}};
    GeneratedMap map;
};
