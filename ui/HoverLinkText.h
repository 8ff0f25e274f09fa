#pragma once
// A small text window: its own text drawn from the top-left in the program's interface face, regular
// or bold, on whatever lies beneath it. The about box and the presentation wizard label with it.
#include "platform/DrawingTypes.h"

#include <QWidget>

class CHoverLinkText : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kDefaultHeight = 12;

    explicit CHoverLinkText(QWidget* parent = nullptr);
    ~CHoverLinkText() override = default;

    void SetBold(int32_t flag);
    void SetTextHeight(int32_t pixels);
    void SetText(const QString& text);
    QString Text() const { return windowTitle(); }
    int32_t TextHeight() const { return height_; }
    int32_t Weight() const { return weight_; }
    tw::ColorRef TextColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t height_ = kDefaultHeight;
    int32_t weight_ = tw::FW_NORMAL;
    tw::ColorRef color_ = 0;
};
