/*
 * Runs a command on its connection, either as plain SQL text or as a stored procedure call with
 * parameters. For a procedure, the parameters are copied into an argument list, the connection
 * makes the call, and the outputs and the return value are copied back into the same shared
 * parameter objects, so a caller holding one sees the new value. Text commands pass no parameters
 * and give back an empty result set.
 */
#include "platform/db/command.h"

#include <strings.h>

#include "platform/db/procedures.h"
#include "platform/error.h"
#include "platform/text.h"

namespace scm::db {
namespace {

constexpr const char* kSource = "ADODB.Command";

}  // namespace

Parameter& Parameters::Item(size_t index) const {
  if (index >= items_.size()) {
    throw Error(errnum::kBadArgument, kSource, "Parameter index " + std::to_string(index) + " is out of range");
  }
  return *items_[index];
}

Parameter& Parameters::Item(std::string_view name) const {
  for (const auto& p : items_) {
    if (text::SameParameterName(p->Name(), name)) return *p;
  }
  throw Error(errnum::kBadArgument, kSource, "Item cannot be found in the parameters: " + std::string(name));
}

ParameterPtr Command::CreateParameter(std::string name, DataType type, ParameterDirection direction, long size,
                                      Variant value) const {
  return std::make_shared<Parameter>(std::move(name), type, direction, size, std::move(value));
}

ResultSet Command::Execute(long* recordsAffected) {
  if (!ActiveConnection) {
    throw Error(errnum::kObjectNotSet, kSource, "The command has no active connection");
  }
  if (Type == CommandType::Text) {
    long n = ActiveConnection->Execute(CommandText);
    if (recordsAffected) *recordsAffected = n;
    return {};
  }
  if (Type != CommandType::StoredProc) {
    throw Error(errnum::kBadArgument, kSource, "Unsupported command type " + std::to_string(static_cast<int>(Type)));
  }

  std::vector<ProcedureArgument> args;
  for (const auto& p : parameters_.All()) {
    // The return value travels apart from the arguments, so it takes no place in the list: with a
    // return value, an input and an output, the call gets two arguments.
    if (p->Direction() == ParameterDirection::ReturnValue) continue;
    args.push_back(ProcedureArgument{p->Name(), p->Value(), p->Direction(), true, p->Type(), p->Size()});
  }
  ProcedureCall call = ActiveConnection->CallProcedure(CommandText, std::move(args));

  for (const auto& p : parameters_.All()) {
    if (p->Direction() == ParameterDirection::ReturnValue) {
      p->SetValue(call.ReturnValue());
    } else if (p->Direction() == ParameterDirection::Output || p->Direction() == ParameterDirection::InputOutput) {
      // Outputs are matched by name rather than by position, because a skipped return value shifts
      // the positions.
      for (const auto& a : call.Arguments()) {
        if (text::SameParameterName(a.name, p->Name())) p->SetValue(a.value);
      }
    }
  }
  if (recordsAffected) *recordsAffected = call.RowsAffected();
  return call.Result();
}

}  // namespace scm::db
