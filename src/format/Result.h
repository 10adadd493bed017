#pragma once

#include "format/Error.h"

#include <utility>
#include <variant>

namespace tradorel {

// What work at the core's edge gives back. Work that gives back a value returns a Result: the
// value, or the Error that stopped it. Work that gives back nothing returns
// std::optional<Error>: the Error, or nothing when it went well. Either way the Error says what,
// which file, where in it and what the system said; the user's text is made from it by
// userMessage() in catalogue/Messages.
template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : outcome_(std::move(value)) {}
    Result(Error error) : outcome_(std::move(error)) {}

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(outcome_); }
    const T& value() const& { return std::get<0>(outcome_); }
    T&& value() && { return std::get<0>(std::move(outcome_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const Error& error() const { return std::get<1>(outcome_); }

  private:
    std::variant<T, Error> outcome_;
};

} // namespace tradorel
