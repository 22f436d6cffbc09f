#pragma once

#include <string>

#include "platform/net/Data.h"

namespace kandorell {

// One file of a media upload: its bytes and the file name its part carries.
struct UploadFile {
  platform::net::Data data;
  std::string fileName;
};

}  // namespace kandorell
