#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/variant.h"
#include "support/company_db.h"

namespace scm::test {

// Inserts rows as CompanyDb::Insert does, each value stored as the file
// holds it for its column's declared type (a decimal as its scaled integer:
// 1.5 in a decimal(20,6) column is 1500000), so a fixture states the values
// the documents carry.
void InsertStored(const CompanyDb& db, const std::string& table, const std::string& columns,
                  std::initializer_list<std::vector<Variant>> rows);

}  // namespace scm::test
