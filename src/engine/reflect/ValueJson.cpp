/*
 * Turns JSON text into a Value and back. For reading, the parser drives Builder, which keeps a
 * stack of the containers still open and moves each finished one into its parent; the outermost
 * ends up in Result. For writing, AppendJson walks the value recursively and appends to one
 * string, with AppendText and AppendNumber choosing forms that Parse and the getters of Value read
 * back.
 */
#include "engine/reflect/Value.h"

#include "engine/system/Error.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vessen::inline engine {
namespace {

/// Builds a Value from the parser's events.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Value Result;

    bool null() override { return Add({}); }
    bool boolean(bool truth) override { return Add(truth); }
    bool number_integer(int64_t whole) override { return Add(whole); }
    // A whole number above INT64_MAX does not fit the variant's int64_t and becomes a double,
    // which may round its last digits: 9223372036854775808 is kept as 2^63.
    bool number_unsigned(uint64_t whole) override {
        return whole <= INT64_MAX ? Add(whole) : Add(static_cast<double>(whole));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    // JSON text has no binary values, so the parser does not raise this event here.
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Value::Map()); }
    bool start_array(size_t) override { return Open(Value::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The member starts with a null content as a placeholder. The parser reports a key before its
    // value, so Add finds the member to fill at the back of the map.
    bool key(std::string& name) override {
        open.back().AsMap().push_back({std::move(name), {}});
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's messages begin with an identifier in brackets and a space, which the 2
        // skips along with the bracket. Throwing leaves sax_parse at once, so Parse need not look
        // at its result.
        const std::string_view message = error.what();
        throw ContentError("{} (inside [{}])", message.substr(message.find(']') + 2, 200), Whereabouts());
    }

private:
    /// Values are freed and written recursively, so nesting has to end well before the stack does.
    static constexpr size_t MaxDepth = 200;

    bool Add(Value value) {
        if (open.empty())
            Result = std::move(value);
        else if (open.back().IsList())
            open.back().AsList().push_back(std::move(value));
        else
            open.back().AsMap().back().Content = std::move(value);
        return true;
    }

    bool Open(Value container) {
        // Tested before the push, so 200 open containers are accepted and one more throws.
        if (open.size() == MaxDepth)
            throw ContentError("nested more than {} deep", MaxDepth);
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // The container leaves the stack before Add runs, so that Add sees its parent at the back,
        // or an empty stack for the outermost.
        Value container = std::move(open.back());
        open.pop_back();
        return Add(std::move(container));
    }

    /// The members being read, each after the "name" of its object where it has one.
    std::string Whereabouts() const {
        // The views point into the names held by the open containers, which stay unchanged until
        // the text is joined. An error after {"objects":[{"name":"Door","speed": gives
        // "objects/Door/speed"; the list adds nothing.
        std::vector<std::string_view> trail;
        for (const Value& container : open) {
            if (!container.IsMap() || container.AsMap().empty())
                continue;
            if (const Value* name = container.Find("name"); name && name->IsText())
                trail.push_back(name->AsText());
            trail.push_back(container.AsMap().back().Name);
        }
        return fmt::to_string(fmt::join(trail, "/"));
    }

    std::vector<Value> open;
};

void AppendText(std::string& json, std::string_view text) {
    // The two strings pair up by index: the line feed is at index 2 of the first, and its letter n
    // at index 2 of the second.
    constexpr std::string_view Special = "\"\\\n\r\t\b\f", Escapes = "\"\\nrtbf";
    json += '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= ' ' && c != '"' && c != '\\')
            json += c;
        else if (const size_t index = Special.find(c); index != Special.npos)
            json.append({'\\', Escapes[index]});
        else
            json += fmt::format("\\u{:04x}", int{c});
    }
    json += '"';
}

void AppendNumber(std::string& json, std::floating_point auto number) {
    if (!std::isfinite(number))
        return AppendText(json, std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity");
    std::string digits = fmt::to_string(number);
    // Without a fraction the number would read back as whole. 5 becomes 5.0, and 1e+20 becomes
    // 1.0e+20, as the insertion goes before the exponent, or at the end where there is none.
    if (digits.find('.') == digits.npos)
        digits.insert(std::min(digits.find('e'), digits.size()), ".0");
    json += digits;
}

}

Value Value::Parse(std::string_view json) {
    Builder builder;
    nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, /*strict*/ true,
                              /*ignore_comments*/ true);
    return std::move(builder.Result);
}

std::string Value::ToJson(Style style) const {
    std::string json;
    AppendJson(json, style, 0);
    return json;
}

void Value::AppendJson(std::string& json, Style style, int depth) const {
    const auto breakLine = [&](int level) {
        if (style == Style::Indented)
            json.append("\n").append(static_cast<size_t>(level) * 2, ' ');
    };
    const auto appendAll = [&](const auto& items, char opening, char closing, const auto& appendItem) {
        json += opening;
        for (const auto& item : items) {
            // Compares addresses, which tells the first item from a later one of equal content.
            if (&item != &items.front())
                json += ',';
            breakLine(depth + 1);
            appendItem(item);
        }
        // An empty container stays on one line, as [] or {}, in the indented style too.
        if (!items.empty())
            breakLine(depth);
        json += closing;
    };

    // A float is tested before the general number: going through AsDouble, 0.1f would be written
    // with the digits of its double, 0.10000000149011612, instead of 0.1.
    if (IsNull())
        json += "null";
    else if (IsBool())
        json += AsBool() ? "true" : "false";
    else if (IsWhole())
        json += fmt::to_string(AsWhole());
    else if (const auto* single = std::get_if<float>(&data))
        AppendNumber(json, *single);
    else if (IsNumber())
        AppendNumber(json, AsDouble());
    else if (IsText())
        AppendText(json, AsText());
    else if (IsList())
        appendAll(AsList(), '[', ']', [&](const Value& item) { item.AppendJson(json, style, depth + 1); });
    else
        appendAll(AsMap(), '{', '}', [&](const Member& member) {
            AppendText(json, member.Name);
            json += style == Style::Indented ? ": " : ":";
            member.Content.AppendJson(json, style, depth + 1);
        });
}

}
