/*
 * Parses JSON text into a rapidjson document while a handler between reader and document counts
 * open arrays and objects. When the count passes the limit, the handler returns false, which stops
 * the reader at that point. The handler's flag then lets parse() tell excess depth from a syntax
 * error.
 */
#include "base/JsonParse.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine::json {
namespace {

using rapidjson::SizeType;

// Passes the parser's events to the document, counting how deep they go.
struct DepthLimit {
    rapidjson::Document& doc;
    int depth = 0;
    bool tooDeep = false;

    bool open()
    {
        // With a limit of 64, the 64th nested container is accepted and the 65th refused.
        if (++depth <= kMaxNesting) return true;
        tooDeep = true;
        return false;
    }
    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return doc.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return doc.Key(s, n, copy); }
    // The limit is tested first, so a refused container does not reach the document.
    bool StartObject() { return open() && doc.StartObject(); }
    bool EndObject(SizeType members)
    {
        // Undoes the count from open(), so siblings do not add up: [[],[]] reaches depth 2, not 3.
        --depth;
        return doc.EndObject(members);
    }
    bool StartArray() { return open() && doc.StartArray(); }
    bool EndArray(SizeType elements)
    {
        --depth;
        return doc.EndArray(elements);
    }
};

}  // namespace

bool parse(rapidjson::Document& doc, const std::string& text, std::string* error)
{
    rapidjson::MemoryStream bytes(text.data(), text.size());
    // This stream skips a UTF-8 byte order mark at the start of the text.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
    rapidjson::Reader reader;
    DepthLimit limit{doc};
    auto generate = [&](rapidjson::Document&) {
        // The iterative mode keeps the parser's state in a heap-allocated stack and not in nested
        // calls.
        return !reader.Parse<rapidjson::kParseIterativeFlag>(in, limit).IsError();
    };
    // Populate replaces the document's value only when the generator returns true, which is what
    // keeps `doc` unchanged on failure.
    doc.Populate(generate);
    if (!reader.HasParseError()) return true;
    if (error) {
        *error = limit.tooDeep ? "nested deeper than " + std::to_string(kMaxNesting) + " levels"
                               : std::string(rapidjson::GetParseError_En(reader.GetParseErrorCode()));
        *error += " (offset " + std::to_string(reader.GetErrorOffset()) + ")";
    }
    return false;
}

}  // namespace engine::json
