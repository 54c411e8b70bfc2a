#include "platform/com/object.h"

#include "platform/error.h"

namespace scm::com {

Variant Object::Invoke(std::string_view member, Args& /*args*/) {
  throw Error(errnum::kMemberNotFound, TypeName(), "Member not found: " + std::string(member));
}

}  // namespace scm::com
