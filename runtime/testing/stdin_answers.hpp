// Test support: answers fed to the console (unit 5) for the life of the object.
#pragma once
#include <cstdio>
#include <string>

#include "runtime/units.hpp"

namespace rt::testing {

class StdinAnswers {
 public:
  explicit StdinAnswers(std::string text) : text_(std::move(text)) {
    file_ = fmemopen(text_.data(), text_.size(), "r");
    rt::units::set_standard_input(file_);
  }
  ~StdinAnswers() {
    rt::units::set_standard_input(nullptr);
    if (file_) std::fclose(file_);
  }
  StdinAnswers(const StdinAnswers&) = delete;
  StdinAnswers& operator=(const StdinAnswers&) = delete;

 private:
  std::string text_;
  std::FILE* file_ = nullptr;
};

}  // namespace rt::testing
