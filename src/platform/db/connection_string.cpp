#include "platform/db/connection_string.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/error.h"
#include "platform/text.h"

namespace scm::db {
namespace {

using text::Lower;
using text::Trim;

[[noreturn]] void Malformed(const std::string& why) {
  throw Error(errnum::kConnection, "ConnectionString", "Malformed connection string: " + why);
}

}  // namespace

ConnectionString ConnectionString::Parse(std::string_view text) {
  static const char* const kKnown[] = {"provider", "data source", "system database", "busy timeout"};
  ConnectionString cs;
  size_t pos = 0;
  int index = 0;
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = Trim(text.substr(pos, end - pos));
    ++index;
    if (pair.empty()) {
      // Only a trailing ";" may leave an empty pair.
      if (end < text.size() || index == 1) Malformed("empty entry " + std::to_string(index));
      break;
    }
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) Malformed("entry " + std::to_string(index) + " has no '='");
    std::string key = Lower(Trim(pair.substr(0, eq)));
    std::string_view value = Trim(pair.substr(eq + 1));
    if (key.empty()) Malformed("entry " + std::to_string(index) + " has no key");
    if (value.empty()) Malformed("key '" + key + "' has no value");
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown)) {
      Malformed("unknown key '" + key + "'");
    }
    if (!cs.pairs_.emplace(key, std::string(value)).second) Malformed("key '" + key + "' given twice");
    if (end == text.size()) break;
    pos = end + 1;
  }

  cs.provider_ = cs.Get("provider").value_or("SQLite");
  if (Lower(cs.provider_) != "sqlite") Malformed("unsupported provider '" + cs.provider_ + "'");
  auto source = cs.Get("data source");
  if (!source) Malformed("'Data Source' is missing");
  cs.dataSource_ = *source;
  if (auto sys = cs.Get("system database")) {
    cs.systemDatabase_ = *sys;
  } else if (cs.dataSource_ == ":memory:") {
    cs.systemDatabase_ = ":memory:";
  } else {
    cs.systemDatabase_ = (std::filesystem::path(cs.dataSource_).parent_path() / "zephsystem.db").string();
  }
  if (auto timeout = cs.Get("busy timeout")) {
    int ms = -1;
    auto [ptr, ec] = std::from_chars(timeout->data(), timeout->data() + timeout->size(), ms);
    if (ec != std::errc() || ptr != timeout->data() + timeout->size() || ms < 0) {
      Malformed("'Busy Timeout' is not a number of milliseconds");
    }
    cs.busyTimeoutMs_ = ms;
  }
  return cs;
}

std::optional<std::string> ConnectionString::Get(std::string_view key) const {
  auto it = pairs_.find(Lower(key));
  if (it == pairs_.end()) return std::nullopt;
  return it->second;
}

std::string ConnectionString::Describe() const { return provider_ + " database " + dataSource_; }

std::string SqliteConnectionString(const std::string& companyFile, const std::string& systemFile) {
  std::string s = "Provider=SQLite;Data Source=" + companyFile;
  if (!systemFile.empty()) s += ";System Database=" + systemFile;
  return s;
}

}  // namespace scm::db
