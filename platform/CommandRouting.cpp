/*
 * Sends a command along an ordered list of targets, where the first one with a matching handler
 * ends the walk. Updating and running search separately, so one target may answer a command's
 * state while another carries it out.
 */
#include "platform/CommandRouting.h"

#include <algorithm>

namespace tw {

bool CommandTarget::RunCommandHandler(uint32_t id)
{
    const auto found = handlers_.find(id);
    if (found == handlers_.end())
        return false;
    // The handler may replace the table (or destroy this target); run a copy.
    const Handler handler = found->second;
    handler();
    return true;
}

bool CommandTarget::RunUpdateHandler(CommandUpdate& update)
{
    const auto found = updates_.find(update.id);
    if (found == updates_.end())
        return false;
    found->second(update);
    return true;
}

CommandRoute::CommandRoute(std::vector<CommandTarget*> targets) : targets_(std::move(targets))
{
    // Callers may pass null for a target that doesn't exist at the moment; dropping it here spares
    // the walks a test.
    targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());
}

CommandUpdate CommandRoute::Update(uint32_t id) const
{
    CommandUpdate update;
    update.id = id;
    // The first answer is final, even when it disables a command that a later target could run.
    for (CommandTarget* target : targets_)
        if (target->RunUpdateHandler(update))
            return update;
    update.enabled = std::any_of(targets_.begin(), targets_.end(),
                                 [id](const CommandTarget* target) { return target->HasCommandHandler(id); });
    return update;
}

bool CommandRoute::Execute(uint32_t id) const
{
    // The state is asked at the moment of running, so a shortcut obeys it even if no menu has
    // shown it.
    if (!Update(id).enabled)
        return false;
    for (CommandTarget* target : targets_)
        if (target->RunCommandHandler(id))
            return true;
    return false;
}

} // namespace tw
