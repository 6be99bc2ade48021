/*
 * Sends each message box to one replaceable handler and returns its answer. Until another is
 * installed, Unattended prints the text and answers without waiting. ScriptedMessageBoxes puts
 * itself in that place and answers from its queue.
 */
#include "platform/msgbox.h"

#include <cstdio>

namespace platform {

const char* const kProgramTitle = "Marlix";

namespace {
Answer Unattended(const MessageBoxCall& call) {
  // No toolkit installed: say it on the terminal and take the first answer.
  std::fprintf(stderr, "%s: %s\n", call.title.c_str(), call.text.c_str());
  switch (call.buttons) {
    case Buttons::OK:
    case Buttons::OKCancel: return Answer::OK;
    default: return Answer::Yes;
  }
}
// A local static is built at first use, so a box shown during start-up finds a handler.
MessageBoxHandler& Handler() {
  static MessageBoxHandler h = Unattended;
  return h;
}
}  // namespace

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  MessageBoxCall call{text, buttons, icon, title.empty() ? std::string(kProgramTitle) : title};
  return Handler()(call);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = handler ? std::move(handler) : Unattended; }

ScriptedMessageBoxes::ScriptedMessageBoxes() {
  SetMessageBoxHandler([this](const MessageBoxCall& c) { return Handle(c); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
  // The installed handler held `this`, so it must be replaced before the object goes.
  SetMessageBoxHandler([](const MessageBoxCall& c) -> platform::Answer {
    throw UnscriptedQuestion("message box with no script installed: " + c.text);
  });
}

std::vector<std::string> ScriptedMessageBoxes::Texts() const {
  std::vector<std::string> t;
  for (const auto& c : calls_) t.push_back(c.text);
  return t;
}

platform::Answer ScriptedMessageBoxes::Handle(const MessageBoxCall& call) {
  calls_.push_back(call);
  // An OK box is recorded but takes nothing from the queue.
  if (call.buttons == Buttons::OK) return platform::Answer::OK;
  if (!answers_.empty()) {
    platform::Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  // The standing answer serves only once the queued ones are used up.
  if (hasAlways_) return always_;
  throw UnscriptedQuestion("unscripted question: " + call.text);
}

}  // namespace platform
