#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Saved values and data files are kept as Base64 text; lists of values as delimiter-joined text.

// Standard Base64 ("+/" alphabet, "=" padding, no line breaks). Empty input gives empty text.
std::string vunaSaveData(const void* bytes, uint32_t length);

// Decodes up to the first "=", whitespace or other non-alphabet character, or the end. Never fails:
// a trailing group of two or three characters gives one or two bytes, a single one gives nothing.
std::string vunaParseData(const std::string& text);

// Every piece that ends in a delimiter, with one delimiter appended first: empty pieces are kept and
// "" gives one empty piece. An empty delimiter yields the whole text as the one piece.
std::vector<std::string> split(std::string text, const std::string& delimiter);

// The same scan without the appended separator: the text after the last separator is dropped.
// An empty separator yields no piece.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);
