#pragma once
// The hyperlinks of one topic: at most ten links, each a location (a file, a web address or e-mail
// addresses) and a description, typed or picked, reordered and deleted; file locations may be kept
// relative to the document's folder. On OK the opener writes them back as one undo step.
#include "model/Hyperlink.h"
#include "platform/ResourceDialog.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CTopicBase;
class QCheckBox;
class QLineEdit;
class QListWidget;

class CHyperlinkDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMaxLinks = HyperlinkEntry::kMaxLinks;

    explicit CHyperlinkDlg(QWidget* parent = nullptr);
    ~CHyperlinkDlg() override;

    // Shows the internet address dialog for the link's location; the chosen address, nothing on
    // Cancel. The program installs the browser's at start-up; without one the button is disabled.
    using InternetAddressPicker = std::function<std::optional<QString>(QWidget* owner, const QString& location)>;
    static void SetInternetAddressPicker(InternetAddressPicker picker);

    // The folder of the document's file; empty for a document never saved.
    QString documentFolder;
    // The folder of a document's file as the dialog wants it.
    static QString FolderOf(const QString& documentPath);

    void SetLinks(const std::vector<HyperlinkEntry>& links);
    // The links as the dialog holds them, in list order.
    std::vector<HyperlinkEntry> Links() const;
    // Replaces the topic's links by the dialog's in one undo step; nothing when they are the same. 1
    // when the topic changed.
    int32_t ApplyToTopic(CTopicBase& topic) const;

    // Not empty, no ':' (a scheme or a drive), no web address, and not rooted: taken from the document.
    static bool IsRelativeLocation(const QString& location);
    // The location taken from the folder, with "." and ".." resolved; the location itself without one.
    static QString AbsoluteForm(const QString& folder, const QString& location);
    // The path from the folder to the file, "./a.txt" or "../b/a.txt"; the path itself without one.
    static QString RelativeForm(const QString& folder, const QString& path);

    void OnSelChangeLinks();
    void OnAdd();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnEditKillFocus();
    void OnRelativePath();
    void OnBrowseFile();
    void OnBrowseInternet();
    void OnBrowseEmail();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StoreCurrentLink();
    bool IsNewLinkRow(int row) const;
    QString RowText(const HyperlinkEntry& link) const;
    void ShowLink(const HyperlinkEntry& link);
    void MoveLink(int from, int to);
    void TakeLocation(const QString& location, const QString& description);
    void EnableControl(uint32_t id, bool enable);

    std::array<HyperlinkEntry, kMaxLinks> links_ = {};
    int32_t linkCount_ = 0;
    // Links past the tenth, which other parts of the program can give a topic: kept after the others.
    std::vector<HyperlinkEntry> beyond_;
    QLineEdit* location_ = nullptr;
    QLineEdit* description_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* relative_ = nullptr;
    bool storing_ = false;
};
