/*
 * Listeners are kept as weak references to functions owned through the Subscription that Add
 * returns. Once that is dropped, the next Tell prunes the entry. Tell calls the listeners from a
 * copy of the list.
 */
#include "Changes.h"

#include <algorithm>

namespace routing {

Subscription Listeners::Add(Listener listener)
{
    auto held = std::make_shared<const Listener>(std::move(listener));
    listeners_.push_back(held);
    return Subscription(std::move(held));
}

void Listeners::Tell(const Change& change)
{
    std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
    const auto current = listeners_;
    for (const auto& weak : current)
        if (const auto listener = weak.lock()) (*listener)(change);
}

}  // namespace routing
