/*
 * Builds single lines and the path for the dot source and returns them as strings without line
 * ends, leaving all file output to the caller.
 */
#include "arguments/hasse_source.h"

#include "core/state.h"

namespace HasseSource {

std::string SourcePath() { return Module1::OutputFolder + Module1::FileName + "Hasse.txt"; }

std::string DotLabel(std::string_view text) {
  std::string out;
  for (char c : text) {
    // An unescaped quote would end the label early: a"b goes out as a\"b.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string NodeLine(int32_t k, std::string_view label) {
  return "   " + std::to_string(k) + " [label=\"" + DotLabel(label) + "\",fontsize = 14]";
}

std::string SolidEdgeLine(int32_t from, int32_t to) {
  return "   " + std::to_string(from) + " -> " + std::to_string(to) + " [fontsize = 11]";
}

std::string DottedEdgeLine(int32_t from, int32_t to) {
  return "   " + std::to_string(from) + " -> " + std::to_string(to) + " [fontsize = 11,style=dotted,label=\"or\"]";
}

}  // namespace HasseSource
