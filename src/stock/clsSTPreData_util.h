#pragma once

// Small helpers shared by the files of clsSTPreData.

#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/error.h"
#include "platform/variant.h"

namespace scm::stock {

// The value of `field` in the first row of a select on `conn` (client-side
// cursor). Reading the first row of an empty result raises, as the
// data-access objects do.
inline Variant FirstRowValue(db::Connection& conn, const std::string& sql, const std::string& field) {
  db::Recordset rs;
  rs.SetCursorLocation(db::CursorLocation::Client);
  // The record set is read whole while it opens and outlives nothing here,
  // so it may borrow the connection without sharing its ownership.
  auto shared = std::shared_ptr<db::Connection>(std::shared_ptr<db::Connection>{}, &conn);
  rs.Open(sql, shared, db::CursorType::Static, db::LockType::ReadOnly);
  return rs.Field(field);
}

// A value read as a date (a date, or text in one of the date forms).
inline Date ToDate(const Variant& value, const std::string& what) {
  if (value.IsDate()) return value.AsDate();
  if (!value.IsNull() && !value.IsEmpty()) {
    if (auto d = Date::Parse(value.AsText())) return *d;
  }
  throw Error(errnum::kTypeMismatch, "clsSTPreData", "Type mismatch: " + what + " is not a date");
}

}  // namespace scm::stock
