#pragma once

#include <string>
#include <utility>
#include <variant>

namespace results_server {

// Why a submission, a request or an option was refused: the first problem found, in words a
// sender can act on.
struct Problem {
  std::string message;
};

// A value, or the first problem that kept it from being made.
template <typename T>
class Checked {
 public:
  Checked(T value) : state_(std::move(value)) {}
  Checked(Problem problem) : state_(std::move(problem)) {}

  bool ok() const { return state_.index() == 0; }
  const T& value() const { return std::get<0>(state_); }
  T& value() { return std::get<0>(state_); }
  const std::string& problem() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Problem> state_;
};

}  // namespace results_server
