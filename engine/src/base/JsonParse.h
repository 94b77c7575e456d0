#pragma once
// Parsing JSON that comes from outside the binary (downloads, stored files):
// without recursion, and refusing nesting deeper than kMaxNesting, so neither
// the parser nor a reader walking the tree afterwards can run the stack out.

#include <rapidjson/document.h>

#include <string>

namespace engine::json {

// Arrays and objects inside one another; also the deepest node tree a layout
// may hold.
constexpr int kMaxNesting = 64;

// Parses `text` into `doc`. False on a syntax error or nesting deeper than
// kMaxNesting; `error` (when given) then says which and where, and `doc` is
// left as it was.
bool parse(rapidjson::Document& doc, const std::string& text, std::string* error = nullptr);

}  // namespace engine::json
