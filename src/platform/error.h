#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace scm {

// The platform error: a number, the source that raised it and a description.
// Every layer raises and catches this one type; handlers log `description`.
class Error : public std::exception {
 public:
  Error(int32_t number, std::string source, std::string description);

  int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
};

// Error numbers of the automation platform that callers may test.
namespace errnum {
inline constexpr int32_t kCannotCreateObject = -2146827859;  // 0x800A01AD
inline constexpr int32_t kMemberNotFound = -2147352573;      // 0x80020003
inline constexpr int32_t kObjectNotSet = -2146828197;        // 0x800A005B
inline constexpr int32_t kTypeMismatch = -2146828275;        // 0x800A000D
inline constexpr int32_t kInvalidUseOfNull = -2146828194;    // 0x800A005E
inline constexpr int32_t kBadArgument = -2147024809;         // 0x80070057
inline constexpr int32_t kInvalidPropertyValue = -2146827908;  // 0x800A017C
inline constexpr int32_t kDatabase = -2147217900;            // 0x80040E14
inline constexpr int32_t kConnection = -2147467259;          // 0x80004005
inline constexpr int32_t kUnsupportedSql = -2147217887;      // 0x80040E21
inline constexpr int32_t kModuleError = -2147220503;         // 0x800403E9
}  // namespace errnum

}  // namespace scm
