// Modal message boxes. The program installs the Qt version; tests install a script.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Critical, Information, Question };
enum class Answer { OK, Cancel, Yes, No };

// The program's name, the title of a box that gives none.
extern const char* const kProgramTitle;

Answer MsgBox(const std::string& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const std::string& title = "");

struct MessageBoxCall {
  std::string text;
  Buttons buttons;
  Icon icon;
  std::string title;  // the title shown: the program's name when none was given
};
using MessageBoxHandler = std::function<Answer(const MessageBoxCall&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// The test version: records every box; answers questions from a script. A question nobody
// scripted throws UnscriptedQuestion; an OK box is answered OK.
class UnscriptedQuestion : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ScriptedMessageBoxes {
 public:
  ScriptedMessageBoxes();   // installs itself
  ~ScriptedMessageBoxes();  // installs a handler that throws on any box
  void Answer(platform::Answer a) { answers_.push_back(a); }
  // Answers every later question with `a` (for fuzzing and bulk runs).
  void AlwaysAnswer(platform::Answer a) { always_ = a; hasAlways_ = true; }
  const std::vector<MessageBoxCall>& Calls() const { return calls_; }
  std::vector<std::string> Texts() const;
  void Clear() { calls_.clear(); }

 private:
  platform::Answer Handle(const MessageBoxCall& call);
  std::vector<MessageBoxCall> calls_;
  std::deque<platform::Answer> answers_;
  platform::Answer always_ = platform::Answer::No;
  bool hasAlways_ = false;
};

}  // namespace platform
