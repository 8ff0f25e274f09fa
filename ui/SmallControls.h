#pragma once
// Small controls of the dialogs: a link label, a report list that draws its first two columns, a list
// of pictures with their names, the bullet-style sample button, the schedule's pattern bitmaps and the
// date-control conversions.
#include "model/CalendarDate.h"
#include "platform/DrawingTypes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <vector>

class CPicturePart;
class QDateTimeEdit;

// A text that looks and acts like a link: a click on the text opens its target, which must be a web
// address (http or https); anything else is not opened.
class CHyperLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit CHyperLinkLabel(QWidget* parent = nullptr);
    void SetURL(const QString& target) { target_ = target; }
    // The text's extent from the top left, where a click opens the target.
    QRect TextExtent() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString target_;
};

// A report list that draws only its first two columns, flat, with the system's selection and disabled looks.
class CReportListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kDrawnColumns = 2;
    explicit CReportListCtrl(QWidget* parent = nullptr);
};

// A list whose items show a picture beside their text; item i always shows the i-th text and picture
// added, so the list never sorts. The pictures stay their owner's.
class CPictureListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultItemHeight = 48;
    static constexpr int kTextGap = 5; // between the picture and the text

    explicit CPictureListBox(QWidget* parent = nullptr);
    // Appends the text with its picture; null draws a white box.
    void AddItem(const QString& text, CPicturePart* picture);
    // Empties the list with its texts and pictures.
    virtual void ResetItems();
    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    CPicturePart* Picture(int index) const;

    // Where an item's picture box lies in the item's rectangle, and where an image of that size is drawn
    // in the box: as large as fits, in whole percent, centred.
    static QRect PictureBox(const QRect& item);
    static QRect ScaledPictureRect(const QRect& box, const QSize& image);
    // Draws the item of that index into its rectangle, as selected or not.
    void DrawItem(QPainter& painter, const QRect& item, int index, bool selected) const;

private:
    std::vector<QString> texts_;
    std::vector<CPicturePart*> pictures_;
    int itemHeight_ = kDefaultItemHeight;
};

// Previews a bullet style: "None", or four rows of a "Wingdings 2" symbol and the word "Sample".
class CSymbolSampleButton : public QPushButton {
    Q_OBJECT
public:
    // A bullet record: count (-1 for no bullets) and the symbol characters.
    struct BulletRecord {
        int32_t count = -1;
        std::vector<uint8_t> symbols;
    };
    static constexpr int kMinRowHeight = 20;
    static constexpr int kIndentStep = 10;

    explicit CSymbolSampleButton(QWidget* parent = nullptr);
    void SetRecord(const BulletRecord* record);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BulletRecord* record_ = nullptr;
};

// The schedule's 8 x 8 pattern bitmap in the colour on white; 0 without a bitmap.
int CreatePatternBitmap(QImage* bitmap, tw::ColorRef color, int32_t pattern);

// The date of the control with the time 00:00:00; the time the text holds is set with the date.
DateText GetDateFromDateTimeCtrl(const QDateTimeEdit& control);
void SetDateToDateTimeCtrl(QDateTimeEdit& control, const DateText& text);
