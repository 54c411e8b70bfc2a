#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/db/connection.h"
#include "platform/variant.h"

namespace scm::core {

// The raised module error: number 0x800403E9, source "Error".
inline constexpr int32_t kModuleErrorNumber = -2147220503;

// Appends one entry (step name, purpose, last SQL, reason, each after its
// label and followed by CR LF) to the error log gErrText. An empty title
// becomes "供应链卸载" and is written back. Returns the message box answer
// when `show` is true, else 0.
int32_t AppendErrLog(const std::string& reason, int32_t buttons, std::string& title, bool show = false);
int32_t AppendErrLog(const std::string& reason, int32_t buttons = 0);

// Shows a message box through the language component (created on first use).
int32_t ShowMsgBox(const Variant& prompt, int32_t buttons, const std::string& title);

// Sends a message document (type 3 error, 2 warning) to the progress sink.
void SendMessage(const std::string& message, int16_t type, const std::string& name);

// Raises the raised module error with the given description.
[[noreturn]] void RaiseErr(const std::string& description);

// The text of a resource key in the current language.
std::string GetResText(const std::string& key);

// The text of a resource key from the multi-language component, with the
// placeholders {0}, {1}, ... filled; the key itself on any error.
std::string GetLangText(const std::string& key, std::initializer_list<std::string> values = {});

// Sends "title:detail" with the step value (gStep when value is -1).
void ShowProgress(const std::string& title, const std::string& detail, int32_t value = -1);

// Passes a select text through the language component's ConvertSql and
// returns the text to open in its place.
std::string ConvertSql(const std::string& sql);

// Drops a table, ignoring every error.
void DropTable(db::Connection& connection, const std::string& name);

}  // namespace scm::core
