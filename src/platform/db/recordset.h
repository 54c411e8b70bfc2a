#pragma once

#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/db/connection.h"
#include "platform/db/types.h"

namespace scm::db {

// A record set read whole when it opens (client-side snapshot), so further
// statements may run on the same connection while it is walked. Fields are
// found by name without regard to case, or by index.
class Recordset : public com::Object {
 public:
  Recordset() = default;

  void Open(std::string_view source, const ConnectionPtr& connection,
            CursorType cursorType = CursorType::ForwardOnly, LockType lockType = LockType::ReadOnly);
  void Close();
  ObjectState State() const { return open_ ? ObjectState::Open : ObjectState::Closed; }

  bool Eof() const;  // the record set's EOF (a C macro owns that name)
  bool BOF() const;
  void MoveNext();
  void MoveFirst();
  long RecordCount() const;

  CursorLocation GetCursorLocation() const { return cursorLocation_; }
  void SetCursorLocation(CursorLocation location) { cursorLocation_ = location; }

  // The value of a field of the current row. Reading with no current row
  // (at EOF) raises, as the data-access objects do.
  const Variant& Field(std::string_view name) const;
  const Variant& Field(size_t index) const;
  size_t FieldCount() const;
  const std::string& FieldName(size_t index) const;
  bool HasField(std::string_view name) const;

  std::string TypeName() const override { return "ADODB.Recordset"; }

 private:
  void RequireOpen(const char* operation) const;
  const std::vector<Variant>& CurrentRow() const;

  ResultSet data_;
  size_t position_ = 0;
  bool open_ = false;
  CursorType cursorType_ = CursorType::ForwardOnly;
  CursorLocation cursorLocation_ = CursorLocation::Server;
};

}  // namespace scm::db
