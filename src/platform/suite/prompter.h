#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace scm::suite {

// Answer codes of the platform's message box.
namespace answer {
inline constexpr int32_t kOk = 1;
inline constexpr int32_t kCancel = 2;
inline constexpr int32_t kAbort = 3;
inline constexpr int32_t kRetry = 4;
inline constexpr int32_t kYes = 6;
inline constexpr int32_t kNo = 7;
}  // namespace answer

// Who answers the language component's MessageBox. `buttons` is the
// platform's code: its low four bits choose the buttons (0 OK, 1 OK and
// Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes and No, 5 Retry and
// Cancel); the rest (icons) is ignored. The result is the answer code.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual int32_t Ask(const std::string& prompt, int32_t buttons, const std::string& title) = 0;
};

// The command line's prompter. On a terminal it asks y/n (re-asking on any
// other input; end of input counts as "no"). With a preset answer it asks
// nothing and writes the question and the answer given. With neither, a
// question is answered "no" (the stock check then stops: the safe side) and
// it says so. A box with the OK button only is written out and answered OK
// without waiting.
class ConsolePrompter : public Prompter {
 public:
  enum class Preset { None, Yes, No };

  ConsolePrompter(std::istream& in, std::ostream& out, bool terminal, Preset preset = Preset::None);
  // Asks on the process's terminal when both standard input and standard
  // error are terminals; writes to standard error.
  static std::shared_ptr<ConsolePrompter> ForProcess(Preset preset = Preset::None);

  int32_t Ask(const std::string& prompt, int32_t buttons, const std::string& title) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool terminal_;
  Preset preset_;
};

// The prompter the language component uses (by default the console prompter
// of the process, without a preset). Setting one returns the previous one;
// nothing restores the default.
std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter);
std::shared_ptr<Prompter> CurrentPrompter();

}  // namespace scm::suite
