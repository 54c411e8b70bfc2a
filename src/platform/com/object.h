#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace scm::com {

// Arguments of a late-bound call. Each entry points at the caller's variable
// for a by-reference argument, or at a temporary copy for a by-value one, so
// a callee writes back simply by assigning through the pointer.
using Args = std::vector<Variant*>;

// Base of every object that can sit in a variant and be called by name: the
// library's public classes, the suite's components and their stand-ins.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // Late-bound call by member name (compared without regard to case).
  // The default knows no member and raises "member not found".
  virtual Variant Invoke(std::string_view member, Args& args);

  // The class name used in error texts.
  virtual std::string TypeName() const { return "Object"; }
};

}  // namespace scm::com
