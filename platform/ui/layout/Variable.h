#pragma once

#include <memory>
#include <string>

namespace platform::ui::layout {

// An unknown of the constraint system. Copies share one value, which the solver writes.
class Variable {
 public:
  explicit Variable(std::string name = {});

  const std::string& name() const { return data_->name; }
  double value() const { return data_->value; }

  friend bool operator==(const Variable& a, const Variable& b) { return a.data_ == b.data_; }

 private:
  friend class Solver;
  struct Data {
    std::string name;
    double value = 0;
  };
  const Data* identity() const { return data_.get(); }
  void setValue(double value) const { data_->value = value; }

  std::shared_ptr<Data> data_;
};

}  // namespace platform::ui::layout
