#pragma once

namespace kandorell {

class Passkey {
 public:
  Passkey() = default;

  // Writes the line "Secret".
  void printSecret() const;
};

}  // namespace kandorell
