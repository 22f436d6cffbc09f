/*
 * Reads whole files through POSIX descriptors: readFile opens without blocking, confirms a regular
 * file, then reads until end of file. readTextFile adds a UTF-8 check with ICU's decoder and drops
 * a leading byte order mark. A small owner class closes the descriptor on every return path.
 */
#include "platform/foundation/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>
#include <cerrno>

namespace platform::foundation {

namespace {
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> readAll(int fd) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A zero-byte read is end of file; an empty file gives an empty string, not absent.
    if (n == 0)
      return bytes;
    if (n < 0) {
      // A read interrupted by a signal is retried instead of being treated as a failure.
      if (errno == EINTR)
        continue;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}
}  // namespace

bool isValidUTF8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  // Inputs longer than int32_t can count are rejected, since ICU's macros index with int32_t.
  if (bytes.size() != static_cast<std::size_t>(length))
    return false;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT yields a negative code point for any ill-formed sequence.
    if (c < 0)
      return false;
  }
  return true;
}

std::optional<std::string> readFile(std::string_view path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the kind is known only once open.
  const FileDescriptor file(::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0)
    return std::nullopt;
  struct stat info {};
  // Directories, FIFOs and devices are rejected here; O_NONBLOCK stays set but does not change
  // reads of regular files.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return readAll(file.get());
}

std::optional<std::string> readTextFile(std::string_view path) {
  auto bytes = readFile(path);
  if (!bytes || !isValidUTF8(*bytes))
    return std::nullopt;
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(*bytes).starts_with(byteOrderMark))
    bytes->erase(0, byteOrderMark.size());
  return bytes;
}

}  // namespace platform::foundation
