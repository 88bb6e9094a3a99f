#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Handlers called in the order they were added, such as a scroll view's value-changed handlers.
template <typename... Args>
class Listeners {
public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  // Adds a handler that runs only while owner lives, for a listener that may go before the list does.
  void AddListener(std::weak_ptr<const void> owner, Handler handler) {
    if (!handler) return;
    handlers_.push_back([owner = std::move(owner), handler = std::move(handler)](Args... args) {
      if (!owner.expired()) handler(args...);
    });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  // Runs a copy of the list, so a handler may add or remove handlers.
  void Invoke(Args... args) const {
    auto handlers = handlers_;
    for (auto& h : handlers) h(args...);
  }

private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
