// Opens a link in the desktop's browser with xdg-open. Only http and https links are opened
// (anything else could start a local program or open a local file); the link goes to xdg-open
// as one argument of an argument vector, never through a shell. Main thread (the child is
// reaped on a thread of its own).
#pragma once

#include <string>

namespace host {

// True for "http://..." and "https://..." (scheme in any case) with no blanks or control
// characters.
bool isWebLink(const std::string& url);
// Starts xdg-open for a web link; false (and nothing started) otherwise or when it cannot start.
bool openInBrowser(const std::string& url);

}  // namespace host
