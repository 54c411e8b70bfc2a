#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/host.h"
#include "platform/db/connection.h"
#include "platform/error.h"

namespace scm::cli {
namespace {

bool IsGoLine(const std::string& line) {
  size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return false;
  size_t e = line.find_last_not_of(" \t\r");
  std::string word = line.substr(b, e - b + 1);
  return word.size() == 2 && (word[0] == 'G' || word[0] == 'g') && (word[1] == 'O' || word[1] == 'o');
}

void PrintResult(const db::ResultSet& rs, std::ostream& out) {
  for (size_t i = 0; i < rs.columns.size(); ++i) out << (i ? "\t" : "") << rs.columns[i];
  out << "\n";
  for (const auto& row : rs.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      out << (i ? "\t" : "") << (row[i].IsNull() ? std::string("NULL") : row[i].AsText());
    }
    out << "\n";
  }
}

}  // namespace

// Reads T-SQL batches separated by GO lines, runs each through the same
// database layer as the library, and prints result rows tab-separated.
int Sql(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  auto options = ParseOptions(args, {"db", "system", "connect"});
  std::string connectString = HostConnection(options);
  auto conn = db::Connection::Create();
  conn->Open(connectString);

  int batchNo = 0;
  int failures = 0;
  std::string batch;
  auto run = [&]() {
    ++batchNo;
    if (batch.find_first_not_of(" \t\r\n") == std::string::npos) {
      batch.clear();
      return;
    }
    try {
      db::ResultSet rs = conn->Query(batch);
      if (rs.HasColumns()) PrintResult(rs, out);
    } catch (const Error& e) {
      err << "batch " << batchNo << ": " << e.Description() << "\n";
      ++failures;
    }
    batch.clear();
  };
  std::string line;
  while (std::getline(in, line)) {
    if (IsGoLine(line)) {
      run();
    } else {
      batch += line;
      batch += "\n";
    }
  }
  run();
  return failures ? 1 : 0;
}

}  // namespace scm::cli
