#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/db/connection.h"
#include "platform/db/types.h"

namespace scm::db {

class Parameter {
 public:
  Parameter(std::string name, DataType type, ParameterDirection direction, long size, Variant value)
      : name_(std::move(name)), type_(type), direction_(direction), size_(size), value_(std::move(value)) {}

  const std::string& Name() const { return name_; }
  DataType Type() const { return type_; }
  ParameterDirection Direction() const { return direction_; }
  long Size() const { return size_; }
  const Variant& Value() const { return value_; }
  void SetValue(Variant v) { value_ = std::move(v); }

 private:
  std::string name_;
  DataType type_;
  ParameterDirection direction_;
  long size_;
  Variant value_;
};

using ParameterPtr = std::shared_ptr<Parameter>;

// The parameters of a command, found by name (without regard to case, with
// or without "@") or by index.
class Parameters {
 public:
  void Append(ParameterPtr p) { items_.push_back(std::move(p)); }
  size_t Count() const { return items_.size(); }
  Parameter& Item(size_t index) const;
  Parameter& Item(std::string_view name) const;
  const std::vector<ParameterPtr>& All() const { return items_; }

 private:
  std::vector<ParameterPtr> items_;
};

// A command for stored procedures (and plain text) with input, output and
// return-value parameters.
class Command : public com::Object {
 public:
  std::string CommandText;
  CommandType Type = CommandType::Text;
  ConnectionPtr ActiveConnection;

  ParameterPtr CreateParameter(std::string name, DataType type, ParameterDirection direction, long size = 0,
                               Variant value = Variant::Null()) const;
  Parameters& GetParameters() { return parameters_; }

  // Runs the command. For a stored procedure, output parameters and the
  // return value are written back into the parameters; the procedure's
  // result rows (if any) are returned.
  ResultSet Execute(long* recordsAffected = nullptr);

  std::string TypeName() const override { return "ADODB.Command"; }

 private:
  Parameters parameters_;
};

}  // namespace scm::db
