#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vessen::inline engine {

/// A JSON value. Members keep their order, and 1 stays distinct from 1.0. Asking for the wrong kind throws
/// ContentError.
class Value {
public:
    struct Member;
    using List = std::vector<Value>;
    using Map = std::vector<Member>;
    enum class Style { Compact, Indented };

    /// Null.
    Value();
    Value(bool truth);
    Value(int64_t whole);
    template <std::integral T>
    Value(T whole) : Value(static_cast<int64_t>(whole)) {}
    /// Written in the shortest form that reads back as the same float.
    Value(float number);
    Value(double number);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(List items);
    Value(Map members);
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    /// Comments are allowed. Throws ContentError with the line, the column and the members that were open there.
    static Value Parse(std::string_view json);
    /// A number that is not whole by type always has a fraction; one that is not finite is written as a text.
    std::string ToJson(Style style = Style::Compact) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    bool IsBool() const { return std::holds_alternative<bool>(data); }
    bool IsWhole() const { return std::holds_alternative<int64_t>(data); }
    bool IsNumber() const {
        return IsWhole() || std::holds_alternative<float>(data) || std::holds_alternative<double>(data);
    }
    bool IsText() const { return std::holds_alternative<std::string>(data); }
    bool IsList() const { return std::holds_alternative<List>(data); }
    bool IsMap() const { return std::holds_alternative<Map>(data); }

    bool AsBool() const;
    /// Takes 2.0 but not 2.5.
    int64_t AsWhole() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsText() const;
    const List& AsList() const;
    const Map& AsMap() const;
    List& AsList();
    Map& AsMap();

    /// Null when the map has no such member.
    const Value* Find(std::string_view name) const;
    const Value& At(std::string_view name) const;
    /// Replaces or appends a member. Null becomes a map.
    void Set(std::string_view name, Value value);

    bool operator==(const Value& other) const;

private:
    [[noreturn]] void Expected(std::string_view kind) const;
    void AppendJson(std::string& json, Style style, int depth) const;

    std::variant<std::monostate, bool, int64_t, float, double, std::string, List, Map> data;
};

struct Value::Member {
    std::string Name;
    Value Content;

    bool operator==(const Member&) const = default;
};

}
