#pragma once

#include <string_view>

#include "platform/com/object.h"
#include "platform/variant.h"

namespace scm::core {

// Creates the module class registered under `progId`, or gives nothing when
// no class is registered there or its factory gives none (its step is then
// skipped, as if its module were not in use).
ObjectPtr CreateModule(std::string_view progId);

// Whether a result of a module class or an outside component counts as
// false: a false boolean, a zero number, or no value at all, as the
// platform's comparison with False reads them.
bool IsFalseResult(const Variant& result);

// Calls a method without arguments and tells whether it did not return false.
bool CallSucceeded(const ObjectPtr& object, std::string_view method);

}  // namespace scm::core
