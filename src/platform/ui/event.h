// One event of a window or control, bound to one handler. A handler may take
// fewer arguments than the event gives (the leading ones): a left press gives
// x, y and the modifiers, and `[] { ... }` or `[](int x, int y) { ... }` both
// bind to it.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform::ui {

template <class... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Event> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>) Event&
    operator=(F&& handler) {
        handler_ = adapt<sizeof...(Args)>(std::forward<F>(handler));
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        handler_ = nullptr;
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Runs the handler; a copy is called, so a handler may rebind its event.
    void operator()(Args... args) const {
        if (handler_) {
            Handler copy = handler_;
            copy(args...);
        }
    }

  private:
    template <class F, std::size_t... I>
    static constexpr bool takesLeading(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, std::tuple<Args...>>...>;
    }

    template <std::size_t N, class F> static Handler adapt(F&& handler) {
        using Stored = std::decay_t<F>;
        if constexpr (takesLeading<Stored>(std::make_index_sequence<N>{})) {
            if constexpr (N == sizeof...(Args)) {
                return Handler(std::forward<F>(handler));
            } else {
                return [h = Stored(std::forward<F>(handler))](Args... args) mutable {
                    callLeading(h, std::forward_as_tuple(args...), std::make_index_sequence<N>{});
                };
            }
        } else if constexpr (N == 0) {
            static_assert(N != 0, "the handler takes arguments this event does not give");
            return {};
        } else {
            return adapt<N - 1>(std::forward<F>(handler));
        }
    }

    template <class F, class Tuple, std::size_t... I>
    static void callLeading(F& handler, Tuple&& args, std::index_sequence<I...>) {
        handler(std::get<I>(std::forward<Tuple>(args))...);
    }

    Handler handler_;
};

} // namespace platform::ui
