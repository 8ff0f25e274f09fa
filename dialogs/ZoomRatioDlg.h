#pragma once
// The two small number dialogs of the map view: a zoom ratio of its own in percent, and the width and
// height of the screen area to capture, with four sizes to choose from.
#include "platform/ResourceDialog.h"

class CZoomRatioDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMinRatio = 10;
    static constexpr int32_t kMaxRatio = 400;

    explicit CZoomRatioDlg(QWidget* parent = nullptr);
    ~CZoomRatioDlg() override;

    int32_t ratio = 100;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // A ratio outside the range becomes the largest one, whichever end it left by.
    static int32_t Limited(int32_t ratio);
    void OnDeltaPosSpin(int32_t position, int32_t delta);
    void OnKillFocusEdit();
};

class CCaptureSizeDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMinSize = 10;
    static constexpr int32_t kMaxSize = 3000;

    explicit CCaptureSizeDlg(QWidget* parent = nullptr);

    int32_t width = 800;
    int32_t height = 600;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void OnSelChangePreset(int index);
};
