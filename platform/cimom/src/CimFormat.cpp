#include "cimom/CimFormat.h"

#include "Literal.h"

#include <charconv>

namespace cimom {

ojson toJson(const Value& v) {
    if (v.isNull()) return nullptr;
    if (v.isArray()) {
        ojson a = ojson::array();
        for (const Value& e : v.elements()) a.push_back(toJson(e));
        return a;
    }
    switch (v.type()) {
        case type::boolean: return v.asBool();
        case type::real32:
        case type::real64: return v.asReal();
        case type::string: return v.asString();
        case type::dateTime: return v.asDateTime().str();
        case type::ref: return v.asRef().str();
        case type::instance: return toJson(v.asInstance());
        default:
            if (v.isSigned()) return v.asInt64();
            if (v.isInteger()) return v.asUint64();
            return nullptr;
    }
}

namespace {
ojson propertiesJson(const Instance& inst) {
    ojson props = ojson::object();
    for (const Property& p : inst.properties()) props[p.name] = toJson(p.value);
    return props;
}
}  // namespace

ojson toJson(const Instance& inst) {
    ojson o = ojson::object();
    o["path"] = inst.path().str();
    o["class"] = inst.className();
    o["properties"] = propertiesJson(inst);
    return o;
}

ojson indicationJson(const std::string& nameSpace, const Instance& inst) {
    ojson o = ojson::object();
    o["namespace"] = nameSpace;
    o["class"] = inst.className();
    o["properties"] = propertiesJson(inst);
    return o;
}

namespace {

[[noreturn]] void badValue(const std::string& text, const std::string& why) {
    throw CimError(rc::invalidParameter, "bad value \"" + text + "\": " + why);
}

std::string unquote(const std::string& text) {
    std::string s;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 2 < text.size()) c = text[++i];
        s += c;
    }
    return s;
}

bool quoted(const std::string& t) { return t.size() >= 2 && t.front() == '"' && t.back() == '"'; }

// Splits "a,b,"c,d"" at commas outside quotes.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuote && c == '\\' && i + 1 < text.size()) {
            cur += c;
            cur += text[++i];
            continue;
        }
        if (c == '"') inQuote = !inQuote;
        if (c == ',' && !inQuote) {
            out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    out.push_back(cur);
    for (std::string& s : out) {
        size_t b = s.find_first_not_of(' ');
        size_t e = s.find_last_not_of(' ');
        s = b == std::string::npos ? "" : s.substr(b, e - b + 1);
    }
    return out;
}

Value scalar(const std::string& text, TypeCode t) {
    if (sameName(text, "null")) return Value::null(t);
    switch (t) {
        case type::string: return Value::string(quoted(text) ? unquote(text) : text);
        case type::boolean:
            if (sameName(text, "true") || text == "1") return Value::boolean(true);
            if (sameName(text, "false") || text == "0") return Value::boolean(false);
            badValue(text, "expected TRUE or FALSE");
        case type::dateTime: return Value::dateTime(DateTime::parse(quoted(text) ? unquote(text) : text));
        case type::ref: return Value::ref(ObjectPath::parse(quoted(text) ? unquote(text) : text));
        case type::real32:
        case type::real64: {
            double d;
            auto r = std::from_chars(text.data(), text.data() + text.size(), d);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size()) badValue(text, "expected a number");
            return t == type::real32 ? Value::real32(float(d)) : Value::real64(d);
        }
        default: break;
    }
    const char* b = text.data();
    const char* e = b + text.size();
    if (!text.empty() && text[0] == '-') {
        int64_t v;
        auto r = std::from_chars(b, e, v);
        if (r.ec != std::errc() || r.ptr != e) badValue(text, "expected an integer");
        return Value::integer(t, v);
    }
    uint64_t v;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) badValue(text, "expected an integer");
    return Value::unsignedInteger(t, v);
}

}  // namespace

Value parseValue(const std::string& text, TypeCode t) {
    if (t == type::null) {
        if (quoted(text)) return Value::string(unquote(text));
        if (std::optional<Value> v = detail::literalValue(text)) return *v;
        if (detail::integerText(text)) badValue(text, "the integer does not fit in 64 bits");
        return Value::string(text);
    }
    if (t & type::array) {
        TypeCode et = TypeCode(t & ~type::array);
        std::string body = text;
        if (body.size() >= 2 && body.front() == '{' && body.back() == '}') body = body.substr(1, body.size() - 2);
        std::vector<Value> elems;
        if (body.find_first_not_of(' ') != std::string::npos)
            for (const std::string& item : splitList(body)) elems.push_back(scalar(item, et));
        return Value::array(et, std::move(elems));
    }
    try {
        return scalar(text, t);
    } catch (const CimError& e) {
        if (e.rc() == rc::invalidParameter) throw;
        badValue(text, e.message());
    }
}

}  // namespace cimom
