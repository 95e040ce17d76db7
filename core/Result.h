#pragma once
// Errors travel as values: a failed operation returns what went wrong (a
// code with its arguments, defined by the layer that fails) instead of
// throwing, and only the window or the command line turns it into words.

#include <optional>
#include <utility>
#include <variant>

namespace quvelin {

// Either a value or an error of type E.
template <class T, class E>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }

    // The error of a failed result; only when !ok().
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// Success or an error of type E, for operations that return nothing.
template <class E>
class Status {
public:
    Status() = default;
    Status(E error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

} // namespace quvelin
