#pragma once
// A stand-in for a Hangul input method such as ibus-hangul: it composes a scripted syllable sequence
// and sends its pre-edit and committed text to whatever object has the focus, as the platform's input
// context does. Like the real one it reacts to Qt's focus rule: when the focus leaves a widget that
// takes input-method text for any reason but a pop-up or the menu bar, Qt makes the input method
// commit, and ibus-hangul then resets its automaton. The syllable in progress is lost: its jamo is
// committed on its own and every later jamo stands alone ("안녕" becomes "안ㄴㅕㅇ").
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

namespace viewtest {

class HangulInputMethod : public QObject {
public:
    // What the input method sends after one key of an unbroken composition.
    struct Step {
        QString jamo;    // the key typed
        QString commit;  // text completed by the key
        QString preedit; // the syllable now being composed
    };
    // How the commit and the new pre-edit of one key travel: in one event, or as ibus does it, the
    // commit first and the pre-edit in an event of its own.
    enum class Delivery { Together, Apart };

    explicit HangulInputMethod(Delivery delivery) : delivery_(delivery) { qApp->installEventFilter(this); }
    ~HangulInputMethod() override { qApp->removeEventFilter(this); }

    // The keys of "안녕" as ibus-hangul composes them.
    static std::vector<Step> Annyeong()
    {
        return {{QStringLiteral("ㅇ"), {}, QStringLiteral("ㅇ")},
                {QStringLiteral("ㅏ"), {}, QStringLiteral("아")},
                {QStringLiteral("ㄴ"), {}, QStringLiteral("안")},
                {QStringLiteral("ㄴ"), QStringLiteral("안"), QStringLiteral("ㄴ")},
                {QStringLiteral("ㅕ"), {}, QStringLiteral("녀")},
                {QStringLiteral("ㅇ"), {}, QStringLiteral("녕")}};
    }

    void Type(const Step& step)
    {
        if (reset_) {
            // The reset automaton flushes what it held and composes nothing across jamo any more.
            Send(preedit_, step.jamo);
            preedit_ = step.jamo;
            return;
        }
        preedit_ = step.preedit;
        Send(step.commit, step.preedit);
    }
    // Enter: the syllable in progress is committed, then the key goes on to the focused widget.
    void Finish()
    {
        Send(preedit_, {});
        preedit_.clear();
        if (QObject* target = QGuiApplication::focusObject()) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
        }
    }
    bool WasReset() const { return reset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt commits the input method just before it tells the old focus widget that the focus goes.
        if (event->type() == QEvent::FocusAboutToChange && watched->isWidgetType() && !preedit_.isEmpty()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled) &&
                reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
                reset_ = true;
        }
        return false;
    }

private:
    void Send(const QString& commit, const QString& preedit)
    {
        if (delivery_ == Delivery::Apart && !commit.isEmpty()) {
            SendEvent(commit, {});
            SendEvent({}, preedit);
        } else {
            SendEvent(commit, preedit);
        }
    }
    static void SendEvent(const QString& commit, const QString& preedit)
    {
        QObject* target = QGuiApplication::focusObject();
        if (!target)
            return;
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(target, &event);
    }

    Delivery delivery_;
    QString preedit_;
    bool reset_ = false;
};

} // namespace viewtest
