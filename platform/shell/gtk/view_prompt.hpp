#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace shell {

// How a prompt ended: its accepting or its refusing button, or dismissed (Escape, its close
// button, a new page in the view, the view closed), which the caller treats as refused once.
enum class PromptAnswer { accepted, refused, dismissed };

struct PromptTexts {
  std::string message;
  // Button labels with a mnemonic ("_Allow").
  std::string accept;
  std::string refuse;
};

// Shows a prompt over the view, modal to it: the page takes no input until it is answered.
// Prompts asked while one shows wait their turn. `answered` runs once, on the main thread.
void ask_in_view(WebKitWebView* view, PromptTexts texts,
                 std::function<void(PromptAnswer)> answered);

// Dismisses the prompt shown and those waiting, as when the view shows a new page.
void dismiss_view_prompts(WebKitWebView* view);

}  // namespace shell
