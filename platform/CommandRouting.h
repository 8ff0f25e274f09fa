#pragma once
// Commands by numeric id, shared by menus, tool bars and accelerators. A command travels a route of
// targets (the active view, its document, the child frame, the main frame, the application); each
// target may handle it and may answer its update (enabled, checked, text). The update runs before a
// menu shows and when the program is idle, and a disabled command is never run.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tw {

// What the update handler of one command answers.
struct CommandUpdate {
    uint32_t id = 0;
    bool enabled = true;
    std::optional<bool> checked; // left alone when not answered
    bool mixed = false;          // shown as neither checked nor unchecked
    std::optional<QString> text;
    std::optional<QString> tip; // the prompt and tool tip, e.g. why the command is unavailable

    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on) { checked = on; }
    // A button standing for a selection whose objects differ shows neither on nor off.
    void SetMixed()
    {
        checked = false;
        mixed = true;
    }
    void SetText(const QString& newText) { text = newText; }
    void SetTip(const QString& newTip) { tip = newTip; }
};

class CommandTarget {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CommandUpdate&)>;

    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    bool HasCommandHandler(uint32_t id) const { return handlers_.count(id) != 0; }
    // Runs this target's handler of the command; false when it has none.
    bool RunCommandHandler(uint32_t id);
    // Lets this target's update handler answer; false when it has none for the command.
    bool RunUpdateHandler(CommandUpdate& update);

protected:
    void OnCommand(uint32_t id, Handler handler) { handlers_[id] = std::move(handler); }
    void OnUpdate(uint32_t id, UpdateHandler handler) { updates_[id] = std::move(handler); }

private:
    std::unordered_map<uint32_t, Handler> handlers_;
    std::unordered_map<uint32_t, UpdateHandler> updates_;
};

// The targets one command visits, in order.
class CommandRoute {
public:
    CommandRoute() = default;
    explicit CommandRoute(std::vector<CommandTarget*> targets);

    // The first update handler on the route answers. Without one, a command is enabled when some
    // target on the route handles it and disabled otherwise.
    CommandUpdate Update(uint32_t id) const;
    // Updates the command and, when it is enabled, runs the first handler on the route. True when a
    // handler ran.
    bool Execute(uint32_t id) const;
    const std::vector<CommandTarget*>& Targets() const { return targets_; }

private:
    std::vector<CommandTarget*> targets_;
};

} // namespace tw
