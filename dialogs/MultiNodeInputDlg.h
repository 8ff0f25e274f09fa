#pragma once
// Many lines typed or pasted at once; each line that holds something becomes a new child topic of
// the selected topic. The dialog only turns the text into lines; the sheet makes the topics.
#include "platform/ResourceDialog.h"

#include <string>
#include <vector>

class CMultiNodeInputDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CMultiNodeInputDlg(QWidget* parent = nullptr);

    // The lines of the text when the dialog ended, trimmed, tabs as blanks, empty ones left out.
    const std::vector<std::string>& GetLines() const { return lines_; }
    // The same splitting for any text.
    static std::vector<std::string> SplitLines(const QString& text);

    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::string> lines_;
};
