#pragma once
// The character map: the characters of a chosen font in a grid of 20 by 20 pixel cells, the chosen
// one inserted into the label being edited in place. Fonts that cover Korean offer the symbol rows of
// KS X 1001, others the single-byte codes 33 to 255.
#include "platform/ResourceDialog.h"

#include <QFrame>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QScrollBar;

class CCharGridCtrl : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCell = 20;
    static constexpr int kSingleByteCells = 223;

    explicit CCharGridCtrl(QWidget* parent = nullptr);

    void SetFace(const QString& face) { face_ = face; }
    QString Face() const { return face_; }
    // Fits whole cells into the control and shrinks it to them.
    void Layout();
    // Double-byte mode when the face covers Korean.
    void UpdateCharset();
    bool IsDoubleByte() const { return doubleByte_; }
    int GetCellCount() const;
    // The character code of a cell: one byte, or lead and trail byte; 0 past the last cell.
    uint32_t GetCellCode(int index) const;
    // The cell's character, empty for none.
    QString CellText(int index) const;
    int CellFromPoint(QPoint point) const;
    void Render();

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int firstRow = 0;
    int selected = -1;

signals:
    void CellClicked();
    void CellDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool SelectAt(QPoint point);

    QImage buffer_;
    QString face_;
    int columns_ = 1;
    int rows_ = 1;
    bool doubleByte_ = false;
};

class CCharMapDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CCharMapDlg(QWidget* parent = nullptr);

    // The editor the chosen characters go into; it may close while the dialog is open.
    void SetTarget(QPlainTextEdit* editor) { target_ = editor; }
    CCharGridCtrl* Grid() const { return grid_; }

    void OnFontChanged();
    void OnCellClick();
    void OnCellDblClk();
    void OnInsert();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SelectFirstFont();
    void UpdateScrollRange();
    void InsertIntoTarget(const QString& text);

    CCharGridCtrl* grid_ = nullptr;
    QPointer<QPlainTextEdit> target_;
};
