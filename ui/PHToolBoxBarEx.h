#pragma once
// The shape tool box: four pages of tools (basic shapes, connectors, block arrows, flowchart symbols).
// A click on a tool reports its page and index to the main frame, which hands it to the active map
// view; a shape then follows the pointer onto the map and a connector starts a new line.
#include <QDockWidget>

#include <functional>

class QToolBox;
class QToolButton;

class CPHToolBoxBarEx : public QDockWidget {
public:
    static constexpr int32_t kId = 59425;
    static constexpr int32_t kPageCount = 4;
    static constexpr int32_t kImageSize = 16;

    CPHToolBoxBarEx(const QString& caption, QWidget* parent);

    // The pages and their tools, from the resource module's captions and labels; false without them.
    bool Create();
    int32_t PageCount() const;
    int32_t ToolCount(int32_t page) const;
    QToolButton* Tool(int32_t page, int32_t tool) const;
    // The tool clicked last: its page and its index on the page; -1 before the first click.
    int32_t LastPage() const { return lastPage_; }
    int32_t LastTool() const { return lastTool_; }

    // The main frame's handlers: a tool was clicked; a left button went up inside the tool box (before
    // the click it may complete is handled).
    std::function<void()> onToolClicked;
    std::function<void()> onButtonReleased;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPage(int32_t page, const QString& caption, const QStringList& labels);
    void WatchInput(QWidget* widget);

    QToolBox* toolBox_ = nullptr;
    std::vector<std::vector<QToolButton*>> tools_;
    int32_t lastPage_ = -1;
    int32_t lastTool_ = -1;
};
