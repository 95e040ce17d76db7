#pragma once
// Errors travel as values: a failed operation returns its message (in the
// user's language) instead of throwing, and only the window turns it into a box.

#include <optional>
#include <string>
#include <utility>

namespace quvelin {

struct Error {
    std::u16string message;
};

// Either a value or an Error.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

    // The message of a failed result; empty when ok().
    const std::u16string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::u16string error_;
};

// Success or an Error, for operations that return nothing.
class Status {
public:
    Status() = default;
    Status(Error error) : failed_(true), error_(std::move(error.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::u16string& error() const { return error_; }

private:
    bool failed_ = false;
    std::u16string error_;
};

} // namespace quvelin
