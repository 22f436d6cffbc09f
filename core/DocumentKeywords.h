#pragma once

#include <string>
#include <vector>

namespace kandorell {

// Labels printed on identity documents and names of document kinds, in a fixed order with
// repeats; recognised text holding one of them passes as a document.
const std::vector<std::string>& documentKeywords();

}  // namespace kandorell
