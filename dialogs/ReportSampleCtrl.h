#pragma once
// The live sample on each page of the schedule report editor: a miniature of the printed page's top
// table, body or bottom table, drawn from the report settings being edited with placeholder data.
#include "platform/Geometry.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

struct CScheduleReportSettings;
namespace tw {
class DeviceContext;
}

class CReportSampleCtrl : public QWidget {
    Q_OBJECT
public:
    // Which part of the page the sample shows.
    enum Kind : int32_t { SAMPLE_TOP = 0x1000, SAMPLE_BODY = 0x0100, SAMPLE_BOTTOM = 0x0010 };

    explicit CReportSampleCtrl(QWidget* parent = nullptr);

    int32_t kind = SAMPLE_TOP;
    // The record being edited; nothing is drawn while it is null.
    const CScheduleReportSettings* settings = nullptr;

    // Draws the sample of the settings into the client rectangle on white.
    void Draw(tw::DeviceContext& dc, const tw::Rect& client) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawTopInfo(tw::DeviceContext& dc, const tw::Rect& client) const;
    void DrawBottomInfo(tw::DeviceContext& dc, const tw::Rect& client) const;
    void DrawBody(tw::DeviceContext& dc, const tw::Rect& client) const;

    QImage buffer_; // avoids flicker
};
