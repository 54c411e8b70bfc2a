#include "core/module_host.h"

#include "core/diagnostics.h"
#include "core/res_keys.h"
#include "platform/com/registry.h"

namespace scm::core {

ObjectPtr CreateModule(std::string_view progId) {
  const com::ClassInfo* info = com::Registry::Global().Find(progId);
  if (!info || !info->factory) return nullptr;
  std::function<ObjectPtr()> factory = info->factory;
  return factory();
}

bool IsFalseResult(const Variant& result) {
  switch (result.GetType()) {
    case Variant::Type::Empty:
      return true;
    case Variant::Type::Null:
    case Variant::Type::Missing:
    case Variant::Type::Object:
      return false;
    default:
      try {
        return !result.AsBool();
      } catch (...) {
        return false;
      }
  }
}

bool CallSucceeded(const ObjectPtr& object, std::string_view method) {
  return !IsFalseResult(com::CallByValue(object, method, {}));
}

std::string CoreText(int number) { return GetResText(CoreKey(number)); }

}  // namespace scm::core
