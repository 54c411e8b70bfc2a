/*
 * Answers message boxes over a pair of streams and holds the one prompter that the process shares.
 * Ask first reduces the button code to a "yes" code and a "no" code, so a preset, a missing
 * terminal and a typed answer all choose between the same two results. The mutex covers only the
 * shared pointer and is not held while a question waits for its answer.
 */
#include "platform/suite/prompter.h"

#include <unistd.h>

#include <iostream>
#include <mutex>

namespace scm::suite {
namespace {

// The codes of the buttons meaning "yes" and "no" for each button set.
struct ButtonSet {
  int32_t yes;
  int32_t no;
  bool question;  // false: the OK button only
};

// The mask drops the icon bits: 0x24 gives 4, so the answers are kYes and kNo. Sets with three
// buttons are reduced to two, so set 3 never yields kCancel.
ButtonSet ButtonsOf(int32_t buttons) {
  switch (buttons & 0xF) {
    case 0:
      return {answer::kOk, answer::kOk, false};
    case 1:
      return {answer::kOk, answer::kCancel, true};
    case 2:
      return {answer::kRetry, answer::kAbort, true};
    case 5:
      return {answer::kRetry, answer::kCancel, true};
    default:  // 3 and 4, and any unknown set
      return {answer::kYes, answer::kNo, true};
  }
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::mutex gMutex;
std::shared_ptr<Prompter> gPrompter;

}  // namespace

ConsolePrompter::ConsolePrompter(std::istream& in, std::ostream& out, bool terminal, Preset preset)
    : in_(in), out_(out), terminal_(terminal), preset_(preset) {}

std::shared_ptr<ConsolePrompter> ConsolePrompter::ForProcess(Preset preset) {
  // Standard error counts because the question is written there; standard output may be redirected
  // without silencing the prompt.
  bool terminal = isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1;
  return std::make_shared<ConsolePrompter>(std::cin, std::cerr, terminal, preset);
}

int32_t ConsolePrompter::Ask(const std::string& prompt, int32_t buttons, const std::string& title) {
  ButtonSet set = ButtonsOf(buttons);
  out_ << "[" << title << "] " << prompt << "\n";
  if (!set.question) {
    out_.flush();
    return answer::kOk;
  }
  if (preset_ != Preset::None) {
    bool yes = preset_ == Preset::Yes;
    out_ << (yes ? "按预设回答：是" : "按预设回答：否") << "\n";
    out_.flush();
    return yes ? set.yes : set.no;
  }
  if (!terminal_) {
    out_ << "无终端可询问，也未预设回答：按“否”回答。\n";
    out_.flush();
    return set.no;
  }
  for (;;) {
    out_ << "请回答 y（是）或 n（否）：";
    out_.flush();
    std::string line;
    // Returning is essential here, since a stream at its end would fail on every further pass and
    // the loop would never finish.
    if (!std::getline(in_, line)) {
      out_ << "\n输入已结束：按“否”回答。\n";
      out_.flush();
      return set.no;
    }
    std::string a = Trim(line);
    if (a == "y" || a == "Y" || a == "yes" || a == "是") return set.yes;
    if (a == "n" || a == "N" || a == "no" || a == "否") return set.no;
  }
}

std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter) {
  std::lock_guard lock(gMutex);
  // After the swap the parameter holds the previous prompter. Passing null makes the next
  // CurrentPrompter create a console prompter.
  std::swap(gPrompter, prompter);
  return prompter;
}

std::shared_ptr<Prompter> CurrentPrompter() {
  std::lock_guard lock(gMutex);
  if (!gPrompter) gPrompter = ConsolePrompter::ForProcess();
  // The returned copy keeps the prompter alive for its user even if another thread replaces it
  // meanwhile.
  return gPrompter;
}

}  // namespace scm::suite
