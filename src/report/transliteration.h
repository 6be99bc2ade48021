// Plain look-alikes for the characters of the phonetic font, for the plain result file.
#pragma once
#include <string>

namespace s {

// While Module1::SymbolTag1 is "\ss", each character of the phonetic font is replaced by its
// look-alike (the Windows-1252 codes of the font, in UTF-8); otherwise the text comes back as it is.
std::string IpaFontToPlainText(const std::string& text);

}  // namespace s
