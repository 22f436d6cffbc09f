#pragma once

#include <string>

#include <opencv2/core/mat.hpp>

namespace platform::av::sample {

// A photograph of a surface a document may lie on (BGR), read once and kept for the process:
// `name` is a GIMP pattern of the gimp-data package ("Wood/wood1.pat", a seamless tile repeated
// into a sheet of about 640 pixels) or a sample photograph of the opencv-doc package
// ("fruits.jpg"). Empty when it cannot be read (the package is not installed).
const cv::Mat& surfacePhotograph(const std::string& name);

}  // namespace platform::av::sample
