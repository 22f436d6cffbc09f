#pragma once

#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace platform::av::sample {

enum class DocumentKind { none, idFront, idBack, passport };

// A flat, upright picture of a sample document (8-bit BGR): an ID card front (856 × 540) with a
// face photo and "DRIVER LICENSE", "Name", "DOB" and a number; its back with a PDF417 barcode
// of the licence text; or a passport data page (1000 × 704) with a machine-readable zone.
// Rendered once per kind and shared; empty for `none`.
const cv::Mat& documentImage(DocumentKind kind);
// Where the flow's checks read that picture (its pixels): the face photo, the barcode with its
// quiet zone. Empty for `none`.
const std::vector<cv::Rect>& checkedAreas(DocumentKind kind);

// The driving-licence text the back's barcode holds (AAMVA layout, with its control characters).
const std::string& sampleLicenceText();
// The two lines of the passport's machine-readable zone, joined by a line feed.
const std::string& samplePassportMrz();

}  // namespace platform::av::sample
