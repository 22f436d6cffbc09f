#pragma once

#include <memory>
#include <string>

namespace platform::ui::layout {

// An unknown of the constraint system. Copies are the same variable; a solver holds its value.
class Variable {
 public:
  explicit Variable(std::string name = {});

  const std::string& name() const { return data_->name; }
  // Stays unique while any copy of the variable exists.
  const void* id() const { return data_.get(); }

  friend bool operator==(const Variable& a, const Variable& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::string name;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace platform::ui::layout
