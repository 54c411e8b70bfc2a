#pragma once

#include <memory>
#include <string>

#include "core/clean_pre_data.h"
#include "platform/com/registry.h"
#include "platform/db/connection.h"

namespace scm::core {

// The plug-in the archive host drives through one unload: Init, Check,
// BeforeExport, (export), AfterExport, BeforeDelete, (delete), AfterDelete.
// Each hook forwards to one facade method. Init reads the host's XML
// parameter and raises to the host when it cannot (it catches nothing).
class clsSCMArchive : public com::Dispatchable<clsSCMArchive> {
 public:
  static const com::MethodTable<clsSCMArchive>& Methods();
  std::string TypeName() const override { return "clsSCMArchive"; }

  bool Init(const ObjectPtr& login, const db::ConnectionPtr& cn, const ObjectPtr& e, const std::string& parameter,
            std::string& strErr);
  bool Check(std::string& strErr);
  bool BeforeExport(std::string& strErr);
  bool AfterExport(std::string& strErr);
  bool BeforeDelete(std::string& strErr);
  bool AfterDelete(std::string& strErr);

 private:
  ClsCleanPreData& Facade();
  std::shared_ptr<ClsCleanPreData> facade_;
};

}  // namespace scm::core
