// The frame of the Hasse diagram's dot source <name>Hasse.txt, shared by every writer of it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace HasseSource {

// OutputFolder & FileName & "Hasse.txt".
std::string SourcePath();
// A text as it stands between the double quotes of a dot label: "\" becomes "\\", '"' becomes '\"'.
std::string DotLabel(std::string_view text);

inline constexpr const char* kFirstLine = "digraph G {";
inline constexpr const char* kLastLine = "}";
// "   3 [label="Max",fontsize = 14]": node k, labelled with the constraint's short name.
std::string NodeLine(int32_t k, std::string_view label);
// "   1 -> 2 [fontsize = 11]"
std::string SolidEdgeLine(int32_t from, int32_t to);
// "   1 -> 3 [fontsize = 11,style=dotted,label="or"]"
std::string DottedEdgeLine(int32_t from, int32_t to);

}  // namespace HasseSource
