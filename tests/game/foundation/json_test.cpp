/*
 * Checks how JSON text is built and how it is read back. The writer gathers members through
 * chained calls and builds its text when output is asked for, keeping it until something changes.
 * The reader parses text into a document and then fetches members by name, converting between
 * types and falling back to the caller's default when the member is missing. Several tests feed
 * written text to the reader, so the two must agree on escaping and number formats.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

namespace {

// The check does not stop the caller: after a failed parse the document is still returned, and the
// reads that follow fail with it.
rapidjson::Document parsed(const std::string& text)
{
    rapidjson::Document doc;
    EXPECT_TRUE(JsonReader::parse(doc, text)) << text;
    return doc;
}

}  // namespace

TEST(JsonWriter, EmptyObjectAndClear)
{
    JsonWriter w;
    EXPECT_EQ(w.output(), "{}");
    w.putInt("a", 1);
    EXPECT_EQ(w.output(), "{\"a\":1}");
    w.clear();
    EXPECT_EQ(w.output(), "{}");
}

TEST(JsonWriter, MemberRules)
{
    JsonWriter w;
    // A member without a name is dropped but the call still returns the writer, so the chain goes
    // on.
    w.putInt("", 5).putString("", "x");
    EXPECT_EQ(w.output(), "{}") << "an empty name adds nothing";
    EXPECT_FALSE(w.dirty);
    w.putInt("n", 1).putInt("n", 2);
    EXPECT_EQ(w.output(), "{\"n\":1,\"n\":2}") << "repeated names stay, in call order";
    // output returns a reference to text the writer keeps. The same address and a clear dirty flag
    // show that the second call reuses it.
    const std::string* built = &w.output();
    EXPECT_EQ(&w.output(), built);
    EXPECT_FALSE(w.dirty) << "a second output without a change builds nothing";

    JsonWriter inner;
    inner.putBool("x", true);
    JsonWriter outer;
    // The nested writer's text is copied at this call, so inner can be changed or destroyed
    // afterwards without affecting outer.
    outer.addObject("in", inner);
    inner.putBool("y", false);
    EXPECT_EQ(outer.output(), "{\"in\":{\"x\":true}}") << "the nested text as it was at the call";
}

TEST(JsonWriter, EveryKindOfValue)
{
    JsonWriter w;
    w.putString("s", "a\"b\\c/d\b\f\n\r\t\x01\xc3\xa9")
        .putIntAsString("is", -7)
        .putFloatAsString("fs", 0.5f)
        .putBoolAsString("bs", false)
        .putRaw("raw", "[1,{\"k\":null}]")
        .putInt("i", INT_MIN)
        .putFloat("f", 0.3f)
        .putBool("b", true)
        .putRawArray("ra", {"1", "\"two\""})
        .putStringArray("sa", {"x", "y/z"})
        .putIntArray("ia", {})
        .putFloatArray("fa", {1.5f, -2.0f})
        .putBoolArray("ba", {true, false});
    EXPECT_EQ(w.output(),
              "{\"s\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u0001\xc3\xa9\",\"is\":\"-7\",\"fs\":\"0.5\",\"bs\":\"false\","
              "\"raw\":[1,{\"k\":null}],\"i\":-2147483648,\"f\":0.300000012,\"b\":true,\"ra\":[1,\"two\"],"
              "\"sa\":[\"x\",\"y\\/z\"],\"ia\":[],\"fa\":[1.5,-2],\"ba\":[true,false]}");
    auto doc = parsed(w.output());
    EXPECT_EQ(JsonReader::getString(doc, "s", ""), "a\"b\\c/d\b\f\n\r\t\x01\xc3\xa9");
    // Nine significant digits, 0.300000012, are enough to get the same float back after reading it
    // as a double.
    EXPECT_EQ(static_cast<float>(JsonReader::getDouble(doc, "f", 0)), 0.3f);
}

TEST(JsonWriter, NumbersAreBoundedAndValid)
{
    // The largest float has 39 digits before the point, so its negative would need 40 characters
    // written out in full; the limit of 39 counts the sign too. 1e-38f lies below the smallest
    // normal float and must still come back exactly.
    for (float v : {3.4028235e38f, -3.4028235e38f, 1e-38f, 0.0f}) {
        std::string t = JsonWriter::floatText(v);
        EXPECT_LE(t.size(), 39u);
        auto doc = parsed("{\"v\":" + t + "}");
        EXPECT_EQ(static_cast<float>(JsonReader::getDouble(doc, "v", -1)), v);
    }
    // No JSON number holds these: they are written as 0 so the text stays readable.
    for (float v : {INFINITY, -INFINITY, NAN}) EXPECT_EQ(JsonWriter::floatText(v), "0");
    EXPECT_EQ(JsonWriter::intText(INT_MAX), "2147483647");
}

TEST(JsonReader, ConversionsByMemberType)
{
    auto doc = parsed(R"({"null":null,"false":false,"true":true,"obj":{},"arr":[],"str":" 12ab","zero":"0",
        "int":7,"frac":2.9,"neg":-2.9,"big":1e12,"ubig":4294967296})");
    struct Case {
        const char* name;
        const char* asString;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // A present null is converted and does not give the default. Text is read as a number up to
    // the first character that does not fit, so " 12ab" gives 12. Fractions are cut towards zero,
    // 2.9 to 2 and -2.9 to -2. Integers too large for int stop at INT_MAX; 4294967296 would become
    // 0 if its upper bits were just dropped. Empty objects and arrays count as true, the text "0"
    // as false.
    const Case cases[] = {
        {"null", "null", 0, 0.0, false},
        {"false", "false", 0, 0.0, false},
        {"true", "true", 1, 1.0, true},
        {"obj", "{}", 0, 0.0, true},
        {"arr", "[]", 0, 0.0, true},
        {"str", " 12ab", 12, 12.0, true},
        {"zero", "0", 0, 0.0, false},
        {"int", "7", 7, 7.0, true},
        {"frac", "2.8999999999999999", 2, 2.9, true},
        {"neg", "-2.8999999999999999", -2, -2.9, true},
        {"big", "1000000000000", INT_MAX, 1e12, true},
        {"ubig", "4294967296", INT_MAX, 4294967296.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults here and below differ from every expected value, so a read that wrongly
        // fell back to its default would fail. For the bool that means passing the opposite.
        EXPECT_EQ(JsonReader::getString(doc, c.name, "default"), c.asString);
        EXPECT_EQ(JsonReader::getInt(doc, c.name, -99), c.asInt);
        EXPECT_EQ(JsonReader::getDouble(doc, c.name, -99.0), c.asDouble);
        EXPECT_EQ(JsonReader::getBool(doc, c.name, !c.asBool), c.asBool);
    }
}

TEST(JsonReader, MissingMembersAndOtherValues)
{
    auto doc = parsed(R"({"a":1,"a":2,"list":[1,2,3],"o":{"x":1}})");
    EXPECT_EQ(JsonReader::getInt(doc, "a", 0), 1) << "the first of repeated names";
    // Names are compared with their case: "A" does not find "a".
    EXPECT_EQ(JsonReader::getInt(doc, "A", 5), 5);
    EXPECT_EQ(JsonReader::getString(doc, "missing", "d"), "d");
    EXPECT_EQ(JsonReader::getDouble(doc, "missing", 1.5), 1.5);
    EXPECT_TRUE(JsonReader::getBool(doc, "missing", true));
    EXPECT_FALSE(JsonReader::hasMember(doc, "missing"));
    EXPECT_TRUE(JsonReader::hasMember(doc, "o"));

    // Reads on a value that is not an object give their defaults.
    const auto& list = doc["list"];
    EXPECT_EQ(JsonReader::getInt(list, "a", 3), 3);
    EXPECT_FALSE(JsonReader::hasMember(list, "a"));

    int sum = 0;
    EXPECT_TRUE(JsonReader::forEach(doc, "list", [&](const rapidjson::Value& v) { sum += v.GetInt(); }));
    EXPECT_EQ(sum, 6);
    int calls = 0;
    auto count = [&](const rapidjson::Value&) { ++calls; };
    // The result tells whether there was an array, not whether anything was visited: an object or
    // a missing member gives false, an empty array gives true with no calls.
    EXPECT_FALSE(JsonReader::forEach(doc, "o", count));
    EXPECT_FALSE(JsonReader::forEach(doc, "missing", count));
    EXPECT_FALSE(JsonReader::forEach(doc, count));
    EXPECT_EQ(calls, 0);
    auto empty = parsed("[]");
    EXPECT_TRUE(JsonReader::forEach(empty, count));
}

TEST(JsonReader, DeepNestingParsesWithoutRecursion)
{
    // With 200000 open brackets, a parser that called itself for each level could run out of
    // stack. The text is well formed, so it must be accepted.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    rapidjson::Document doc;
    EXPECT_TRUE(JsonReader::parse(doc, deep));
    EXPECT_FALSE(JsonReader::parse(doc, "{\"a\":"));
}
