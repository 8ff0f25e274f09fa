#pragma once
// What the in-place editor asks of the window it types into over the map view. The map view makes the
// window; the editor owns it until it closes it.
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

class InPlaceEditWindow {
public:
    // Child ids: over a new label, over an existing one.
    static constexpr int32_t kNewLabelId = 33208;
    static constexpr int32_t kExistingLabelId = 9000;

    virtual ~InPlaceEditWindow() = default;

    virtual QString Text() const = 0;
    // Replaces the text without telling the editor it changed.
    virtual void SetTextQuietly(const QString& text) = 0;
    virtual QFont Font() const = 0;
    virtual void SetFont(const QFont& font) = 0;
    // In the view's client pixels.
    virtual QRect Geometry() const = 0;
    virtual void SetGeometry(const QRect& r) = 0;
    // The caret, in the window's own pixels.
    virtual QRect CursorRect() const = 0;
    virtual void Show() = 0;
    virtual void SetFocus(Qt::FocusReason reason) = 0;
    // Selects the whole text and keeps the caret in sight.
    virtual void SelectAll() = 0;
    virtual void Repaint() = 0;
    // Hides the window and lets it go once its own handlers have returned; it no longer reaches the
    // editor. The editor drops its pointer to it.
    virtual void Close() = 0;
};
