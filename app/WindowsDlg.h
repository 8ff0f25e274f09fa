#pragma once
// The windows dialog (command 32924): the open map windows by name, to activate, save or close.
#include <QDialog>

class CMainFrame;
class QListWidget;

class CWindowsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWindowsDlg(CMainFrame& frame);

    // The buttons' work on the window of that row.
    void ActivateWindow(int row);
    void SaveWindow(int row);
    void CloseWindow(int row);
    int WindowCount() const;

private:
    void Fill();

    CMainFrame& frame_;
    QListWidget* windows_ = nullptr;
};
