// Scans game sources for packaged file names; see PackagedNames.h.
#include "PackagedNames.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace assets_test {
namespace {

// Collects string literals that look like asset file names from C++ source and reports those with
// no matching packaged file. A hand-written scanner walks the text once, stepping over comments
// and character literals, and a folder walk merges its results into one sorted list. Matching
// treats a literal as a possible printf pattern by turning it into a regular expression. No state
// is kept between calls, so the lists go from scan to comparison through the caller.
bool hasPackagedExtension(const std::string& s) {
  static const char* const kExtensions[] = {".png", ".jpg", ".plist", ".mp3", ".ttf", ".json", ".atlas"};
  for (const char* ext : kExtensions) {
    const std::string e = ext;
    // The strict size test refuses a bare extension: ".png" fails, while "a.png" compares its last
    // four characters and passes. The comparison is case-sensitive.
    if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

char decodeEscape(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case '0': return '\0';
    default: return c;  // \" \\ \' and anything we do not expect in a file name
  }
}

// Builds the expression left to right: "cone_%02d.png" becomes "cone_-?[0-9]+\.png". A percent
// sign that starts no handled conversion is kept as an ordinary character.
std::regex patternRegex(const std::string& literal) {
  std::string re;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    if (c == '%' && i + 1 < literal.size()) {
      // Must come before the flag scan, so that "%%d" means a percent sign followed by the letter
      // d and not a number.
      if (literal[i + 1] == '%') {
        re += "%";
        ++i;
        continue;
      }
      // Steps over flags, width and precision, so for "%02d" j stops on the d. Setting i to j then
      // lets the loop's own increment move past the whole conversion.
      std::size_t j = i + 1;
      while (j < literal.size() && std::string("-+ #0123456789.").find(literal[j]) != std::string::npos) ++j;
      if (j < literal.size() && std::string("diu").find(literal[j]) != std::string::npos) {
        re += "-?[0-9]+";
        i = j;
        continue;
      }
      if (j < literal.size() && literal[j] == 's') {
        re += ".*";
        i = j;
        continue;
      }
    }
    // Escapes regex syntax so that the dot in ".png" matches a dot and not any character.
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
    re += c;
  }
  return std::regex(re);
}

}  // namespace

std::vector<std::string> fileNameLiterals(const std::string& src) {
  std::vector<std::string> out;
  std::size_t i = 0;
  const std::size_t n = src.size();
  while (i < n) {
    if (src.compare(i, 2, "//") == 0) {
      // Leaves i on the newline, which the last branch then steps over. A comment that runs to the
      // end of the text ends the scan with the names found so far.
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (src[i] == '\'') {
      // Character literal; also skips digit separators harmlessly.
      for (++i; i < n && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
    } else if (src[i] == 'R' && i + 1 < n && src[i + 1] == '"') {
      const std::size_t open = src.find('(', i);
      if (open == std::string::npos) break;
      // The closing mark repeats the delimiter between the quote and the parenthesis: for
      // R"x(a.png)x" it is )x" and the text is a.png. Quotes inside the raw text therefore do not
      // end it.
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = src.find(close, open);
      if (end == std::string::npos) break;
      const std::string text = src.substr(open + 1, end - open - 1);
      if (hasPackagedExtension(text)) out.push_back(text);
      i = end + close.size();
    } else if (src[i] == '"') {
      std::string text;
      for (++i; i < n && src[i] != '"' && src[i] != '\n'; ++i) {
        // Consumes the escaped character together with its backslash, so an escaped quote does not
        // end the literal.
        if (src[i] == '\\' && i + 1 < n) text += decodeEscape(src[++i]);
        else text += src[i];
      }
      ++i;
      if (hasPackagedExtension(text)) out.push_back(text);
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<std::string> fileNameLiteralsUnder(const std::filesystem::path& root,
                                               const std::vector<std::string>& folders) {
  std::vector<std::string> out;
  for (const auto& folder : folders) {
    const auto dir = root / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      for (auto& name : fileNameLiterals(text.str())) out.push_back(std::move(name));
    }
  }
  // Sorting comes first because unique drops only neighbouring duplicates. It also makes the
  // result independent of the order in which the directories are walked.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The arguments are not interchangeable: the first may be a pattern, the second is taken as plain
// text. Equality is tried first, so a file whose own name holds a percent sign still matches
// itself.
bool literalNames(const std::string& literal, const std::string& name) {
  if (literal == name) return true;
  if (literal.find('%') == std::string::npos) return false;
  return std::regex_match(name, patternRegex(literal));
}

std::vector<std::string> unpackagedNames(const std::vector<std::string>& literals,
                                         const std::vector<std::string>& packaged,
                                         const std::vector<std::string>& writable) {
  std::vector<std::string> missing;
  for (const auto& literal : literals) {
    const auto names = [&](const std::string& file) { return literalNames(literal, file); };
    // Here the writable entry is the pattern and the literal is the name, so "shot_%d.png" covers
    // both "shot_1.png" and the identical pattern.
    const bool isWritable = std::any_of(writable.begin(), writable.end(), [&](const std::string& w) {
      return literalNames(w, literal);
    });
    if (isWritable) continue;
    // One matching file is enough for a pattern literal. With an empty packaged list, every
    // literal that is not writable is reported.
    if (std::none_of(packaged.begin(), packaged.end(), names)) missing.push_back(literal);
  }
  return missing;
}

}  // namespace assets_test
