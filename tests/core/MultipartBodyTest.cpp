/*
 * Tests the exact byte layout of Service::makeMultipartBody, and the form and spread of the
 * boundaries from makeBoundary.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/Service.h"

using kandorell::Service;
using kandorell::UploadFile;

namespace {
UploadFile file(const std::string& name, const std::string& bytes) {
  return UploadFile{platform::net::Data(bytes.begin(), bytes.end()), name};
}
std::string text(const platform::net::Data& data) {
  return std::string(data.begin(), data.end());
}
}  // namespace

TEST(MultipartBody, OneFileIsOnePartAndTheClosingDelimiter) {
  const auto body = Service::makeMultipartBody(
      "files", {file("frontImgData", std::string("\xFF\xD8jpeg\0\r\n--", 11))}, "Boundary-4821");
  EXPECT_EQ(text(body),
            "--Boundary-4821\r\n"
            "Content-Disposition: form-data; name=\"files\"; filename=\"frontImgData\"\r\n"
            "Content-Type: image/png\r\n"
            "\r\n" +
                std::string("\xFF\xD8jpeg\0\r\n--", 11) +
                "\r\n"
                "--Boundary-4821--\r\n");
}

TEST(MultipartBody, TwoFilesAreTwoPartsInListOrder) {
  const auto body = Service::makeMultipartBody(
      "files", {file("frontImgData", "FRONT"), file("backImgData", "BACK")}, "Boundary-1000");
  // Each part has a delimiter, a disposition carrying the file's name, a content type, a blank
  // line, the data and a CRLF. A single closing delimiter ending in -- follows the last part.
  EXPECT_EQ(text(body),
            "--Boundary-1000\r\n"
            "Content-Disposition: form-data; name=\"files\"; filename=\"frontImgData\"\r\n"
            "Content-Type: image/png\r\n\r\n"
            "FRONT\r\n"
            "--Boundary-1000\r\n"
            "Content-Disposition: form-data; name=\"files\"; filename=\"backImgData\"\r\n"
            "Content-Type: image/png\r\n\r\n"
            "BACK\r\n"
            "--Boundary-1000--\r\n");
}

TEST(MultipartBody, BoundariesAreBoundaryAndFourDigitsNotStartingWithZero) {
  // A first digit of 1–9 followed by three more gives 9000 possible boundaries.
  const std::regex form("Boundary-[1-9][0-9]{3}");
  std::set<std::string> seen;
  // Uniform draws would give about 9000 × (1 − e^(−2000/9000)) ≈ 1794 distinct values.
  for (int i = 0; i < 2000; ++i) {
    const std::string boundary = Service::makeBoundary();
    ASSERT_TRUE(std::regex_match(boundary, form)) << boundary;
    seen.insert(boundary);
  }
  // Drawn afresh each time: 2000 draws from 9000 values give well over a thousand distinct ones.
  EXPECT_GT(seen.size(), 1000u);
}
