/*
 * Wraps one JSON object and turns its members into engine values, checking type and range on the
 * way. The reads find their member through get() and report a bad one through wrong() and fail(),
 * which write to an error string owned by the caller. Several readers of one load share that
 * string, so a fault in a nested object also stops the readers around it. Callers may read many
 * members in a row and test ok() once afterwards.
 */
#pragma once
// Typed reads of the members of one JSON object, for the layout and particle
// loaders. A member that is absent leaves the value as it was; a member of
// the wrong type records an error (the first one is kept) naming the member.

#include <rapidjson/document.h>

#include <cmath>
#include <string>

#include "engine/Math.h"

namespace engine::ui {

// Holds a reference to the JSON value and a pointer to the error string, so both must outlive the
// reader. `where` is the path put before messages, as in root.children[2]: member "tag" must be an
// integer.
class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, std::string where, std::string* error)
        : _object(object), _where(std::move(where)), _error(error)
    {
        if (!_object.IsObject()) fail("is not an object");
    }

    // Speaks for the whole shared error string: it is false as well when another reader failed
    // earlier, even if this object is faultless.
    bool ok() const { return _error->empty(); }
    const std::string& where() const { return _where; }
    void fail(const std::string& message)
    {
        if (_error->empty()) *_error = _where + ": " + message;
    }

    const rapidjson::Value* get(const char* key) const
    {
        // FindMember needs an object, so after the constructor has refused another type the reads
        // simply find nothing.
        if (!_object.IsObject()) return nullptr;
        auto it = _object.FindMember(key);
        return it == _object.MemberEnd() ? nullptr : &it->value;
    }
    // A member whose value is null counts as present, so the typed read that follows reports it.
    bool has(const char* key) const { return get(key) != nullptr; }

    void readFloat(const char* key, float& out)
    {
        if (auto* v = get(key)) {
            if (v->IsNumber() && std::isfinite(v->GetDouble()))
                out = static_cast<float>(v->GetDouble());
            else
                wrong(key, "a number");
        }
    }
    void readInt(const char* key, int& out)
    {
        if (auto* v = get(key)) {
            // A number written with a fraction, such as 3.0, is no integer to the parser and is
            // refused, as is one outside the range of int.
            if (v->IsInt())
                out = v->GetInt();
            else
                wrong(key, "an integer");
        }
    }
    void readBool(const char* key, bool& out)
    {
        if (auto* v = get(key)) {
            if (v->IsBool())
                out = v->GetBool();
            else
                wrong(key, "true or false");
        }
    }
    void readString(const char* key, std::string& out)
    {
        if (auto* v = get(key)) {
            if (v->IsString())
                out.assign(v->GetString(), v->GetStringLength());
            else
                wrong(key, "a string");
        }
    }
    void readVec2(const char* key, Vec2& out)
    {
        float f[2];
        // The output is assigned after both numbers have passed, so a bad second element does not
        // leave half a vector behind.
        if (readNumbers(key, f, 2)) out = Vec2(f[0], f[1]);
    }
    void readSize(const char* key, Size& out)
    {
        float f[2];
        if (readNumbers(key, f, 2)) {
            if (f[0] < 0 || f[1] < 0)
                wrong(key, "a size that is not negative");
            else
                out = Size(f[0], f[1]);
        }
    }
    void readRect(const char* key, Rect& out)
    {
        float f[4];
        if (readNumbers(key, f, 4)) out = Rect(f[0], f[1], f[2], f[3]);
    }
    // [r, g, b] of 0..255.
    void readColor3B(const char* key, Color3B& out)
    {
        float f[3];
        if (readNumbers(key, f, 3)) {
            // The range is tested before rounding: 254.6 passes and becomes 255, while 255.2 is
            // refused although it would round to 255.
            if (!bytes(f, 3)) return wrong(key, "three values of 0 to 255");
            out = Color3B(byte(f[0]), byte(f[1]), byte(f[2]));
        }
    }
    // [r, g, b, a] of 0..255.
    void readColor4B(const char* key, Color4B& out)
    {
        float f[4];
        if (readNumbers(key, f, 4)) {
            if (!bytes(f, 4)) return wrong(key, "four values of 0 to 255");
            out = Color4B(byte(f[0]), byte(f[1]), byte(f[2]), byte(f[3]));
        }
    }
    // [r, g, b, a] of floats.
    void readColor4F(const char* key, Color4F& out)
    {
        float f[4];
        if (readNumbers(key, f, 4)) out = Color4F(f[0], f[1], f[2], f[3]);
    }
    // A number, or [value, variance].
    void readValueVar(const char* key, float& value, float& variance)
    {
        auto* v = get(key);
        if (!v) return;
        if (v->IsNumber()) {
            readFloat(key, value);
            // A plain number also resets the variance: 5 gives value 5 and variance 0, whatever
            // the variance was, while [5, 2] gives 5 and 2.
            variance = 0;
            return;
        }
        float f[2];
        if (!v->IsArray()) return wrong(key, "a number or [value, variance]");
        if (readNumbers(key, f, 2)) {
            value = f[0];
            variance = f[1];
        }
    }

    // `count` finite numbers in an array.
    bool readNumbers(const char* key, float* out, int count)
    {
        auto* v = get(key);
        // False means either absent or wrong; ok() tells the two apart.
        if (!v) return false;
        if (!v->IsArray() || static_cast<int>(v->Size()) != count) {
            wrong(key, "an array of " + std::to_string(count) + " numbers");
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const auto& e = (*v)[static_cast<rapidjson::SizeType>(i)];
            if (!e.IsNumber() || !std::isfinite(e.GetDouble())) {
                wrong(key, "an array of " + std::to_string(count) + " numbers");
                return false;
            }
            // Elements before a bad one have already been written when false is returned, so
            // callers pass a scratch array and copy from it on success.
            out[i] = static_cast<float>(e.GetDouble());
        }
        return true;
    }

    void wrong(const char* key, const std::string& expected)
    {
        fail(std::string("member \"") + key + "\" must be " + expected);
    }

private:
    static bool bytes(const float* f, int n)
    {
        for (int i = 0; i < n; ++i)
            if (f[i] < 0 || f[i] > 255) return false;
        return true;
    }
    static uint8_t byte(float f) { return static_cast<uint8_t>(std::lround(f)); }

    const rapidjson::Value& _object;
    std::string _where;
    std::string* _error;
};

}  // namespace engine::ui
