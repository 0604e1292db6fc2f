// SPDX-License-Identifier: MIT
// Scene data reader on toml++, failing loudly with the file, the key and the expectation.
#include "app/DataTable.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include <toml++/toml.h>

#include "app/ShownText.h"
#include "engine/FileText.h"
#include "engine/TomlNesting.h"

namespace app {

namespace {

// 4 MiB (4 x 1,048,576 bytes). LoadDataFile passes it to the file reader, so the limit holds for
// files but not for text handed straight to ParseDataText.
constexpr std::size_t kMaxDataBytes = 4u << 20;

// Words the "found ..." half of a message. Text from the file goes through ShownText first, while
// arrays and tables are named by kind alone, so a big one cannot flood the message.
std::string Describe(const toml::node& node) {
    std::ostringstream out;
    switch (node.type()) {
        case toml::node_type::string: out << "the text \"" << ShownText(node.as_string()->get()) << "\""; break;
        case toml::node_type::integer: out << "the integer " << node.as_integer()->get(); break;
        case toml::node_type::floating_point: out << "the number " << node.as_floating_point()->get(); break;
        case toml::node_type::boolean: out << (node.as_boolean()->get() ? "true" : "false"); break;
        case toml::node_type::array: out << "an array"; break;
        case toml::node_type::table: out << "a table"; break;
        default: out << "a value of another kind"; break;
    }
    return out.str();
}

// Integers count as numbers too, so a file may say 10 where 10.0 is meant. Nothing comes back for
// other kinds, and the caller turns that into its own message.
std::optional<double> Number(const toml::node& node) {
    if (const auto* i = node.as_integer()) return static_cast<double>(i->get());
    if (const auto* f = node.as_floating_point()) return f->get();
    return std::nullopt;
}

// The game keeps these numbers as floats: a value is compared as the float it becomes,
// so that a documented limit such as 0.9 is accepted at its own edge.
bool InFloatRange(double value, float min, float max) {
    // This has to come before the cast: converting a double beyond the float range is undefined
    // behaviour, and NaN or infinity is refused here as well.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    const float f = static_cast<float>(value);
    return f >= min && f <= max;
}

// Takes doubles so that float and integer limits share it. The stream's six significant digits
// print the float 0.9 as "0.9" and not as 0.899999976.
std::string Range(double min, double max) {
    std::ostringstream out;
    out << "between " << min << " and " << max;
    return out.str();
}

}  // namespace

// Each reader points at one table inside the parsed tree and shares ownership of the root, so a
// nested reader stays valid after the one it came from is gone. The set of keys read starts empty
// for each new reader.
DataTable::DataTable(std::shared_ptr<const toml::table> root, const toml::table& table, std::string file,
                     std::string path)
    : _root(std::move(root)), _table(&table), _file(std::move(file)), _path(std::move(path)) {}

std::string DataTable::KeyPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

// Never returns. The typed readers rely on this: they dereference the node or its typed pointer
// right after a failed check would have thrown.
void DataTable::Fail(std::string_view key, const std::string& expected) const {
    throw DataError(ShownPath(_file) + ": key '" + ShownPath(KeyPath(key)) + "': " + expected);
}

// Does not mark the key as read, so an optional key that is found here must still be read, or
// Finish reports it as unknown.
bool DataTable::Has(std::string_view key) const { return _table->contains(key); }

// The key is marked as read before the look-up, and the result is never null because a missing key
// throws. The pointer is a toml::node behind void, so callers must cast it back to exactly that
// type.
const void* DataTable::Node(std::string_view key, const char* expected) {
    _read.emplace(key);
    const toml::node* node = _table->get(key);
    if (!node) Fail(key, std::string("missing; expected ") + expected);
    return node;
}

float DataTable::Float(std::string_view key, float min, float max) {
    const auto& node = *static_cast<const toml::node*>(Node(key, ("a number " + Range(min, max)).c_str()));
    const auto v = Number(node);
    // The order matters: a value that is no number leaves v empty, and the range check must not
    // look into it.
    if (!v || !InFloatRange(*v, min, max))
        Fail(key, "expected a number " + Range(min, max) + ", found " + Describe(node));
    return static_cast<float>(*v);
}

int DataTable::Int(std::string_view key, int min, int max) {
    const auto& node = *static_cast<const toml::node*>(Node(key, ("an integer " + Range(min, max)).c_str()));
    // No conversion from floating point here: 3.0 is refused where 3 is accepted.
    const auto* i = node.as_integer();
    // The limits are compared with the 64-bit value before it is narrowed, so 4294967296 is
    // refused rather than wrapping round to 0.
    if (!i || i->get() < min || i->get() > max)
        Fail(key, "expected an integer " + Range(min, max) + ", found " + Describe(node));
    return static_cast<int>(i->get());
}

bool DataTable::Bool(std::string_view key) {
    const auto& node = *static_cast<const toml::node*>(Node(key, "true or false"));
    const auto* b = node.as_boolean();
    if (!b) Fail(key, "expected true or false, found " + Describe(node));
    return b->get();
}

std::string DataTable::String(std::string_view key, std::size_t maxLength) {
    const auto& node = *static_cast<const toml::node*>(Node(key, "a text"));
    const auto* s = node.as_string();
    if (!s) Fail(key, "expected a text in quotes, found " + Describe(node));
    // The length is counted in bytes, so a letter outside ASCII uses up more than one of the
    // allowed characters.
    if (s->get().size() > maxLength) Fail(key, "expected a text of at most " + std::to_string(maxLength) + " characters");
    return s->get();
}

glm::ivec4 DataTable::Color255(std::string_view key) {
    const char* expected = "a colour [r, g, b, a] with integers 0..255";
    const auto& node = *static_cast<const toml::node*>(Node(key, expected));
    const auto* a = node.as_array();
    // Alpha is required: three components fail just as five do. The size test also keeps the
    // indexing below within the array.
    if (!a || a->size() != 4) Fail(key, std::string("expected ") + expected + ", found " + Describe(node));
    glm::ivec4 c;
    for (int i = 0; i < 4; ++i) {
        const auto* v = (*a)[static_cast<std::size_t>(i)].as_integer();
        if (!v || v->get() < 0 || v->get() > 255) Fail(key, std::string("expected ") + expected);
        c[i] = static_cast<int>(v->get());
    }
    return c;
}

std::vector<glm::ivec4> DataTable::Color255Array(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    const std::string expected = "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                                 " colours [r, g, b, a] with integers 0..255";
    const auto& node = *static_cast<const toml::node*>(Node(key, expected.c_str()));
    const auto* a = node.as_array();
    // An empty array passes only when minCount is 0. The count is checked before any element, so a
    // wrong count is reported ahead of a wrong colour.
    if (!a || a->size() < minCount || a->size() > maxCount) Fail(key, "expected " + expected + ", found " + Describe(node));
    std::vector<glm::ivec4> out;
    for (const toml::node& item : *a) {
        const auto* c = item.as_array();
        if (!c || c->size() != 4) Fail(key, "expected " + expected);
        glm::ivec4 color;
        for (int i = 0; i < 4; ++i) {
            const auto* v = (*c)[static_cast<std::size_t>(i)].as_integer();
            if (!v || v->get() < 0 || v->get() > 255) Fail(key, "expected " + expected);
            color[i] = static_cast<int>(v->get());
        }
        out.push_back(color);
    }
    return out;
}

// Maps 0..255 to 0..1 with the same checks as Color255: 51 becomes 0.2 and 255 becomes exactly 1.
glm::vec4 DataTable::Color(std::string_view key) { return glm::vec4(Color255(key)) / 255.0f; }

engine::Curve DataTable::Curve(std::string_view key, float minValue, float maxValue) {
    const std::string expected = "a curve: an array of [time, value] or [time, value, inTangent, outTangent] keys "
                                 "with values " + Range(minValue, maxValue);
    const auto& node = *static_cast<const toml::node*>(Node(key, expected.c_str()));
    const auto* a = node.as_array();
    // A curve needs at least one key and may have at most 64.
    if (!a || a->empty() || a->size() > 64) Fail(key, "expected " + expected + ", found " + Describe(node));
    std::vector<engine::Keyframe> keys;
    for (const toml::node& item : *a) {
        const auto* k = item.as_array();
        if (!k || (k->size() != 2 && k->size() != 4)) Fail(key, "expected " + expected);
        // A two-number key leaves the tangents at zero: [0.5, 1] becomes time 0.5, value 1 and
        // flat on both sides.
        double v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < k->size(); ++i) {
            const auto n = Number((*k)[i]);
            // The bound of a million applies to times and tangents as well, which keeps the float
            // casts below in range.
            if (!n || !std::isfinite(*n) || std::abs(*n) > 1e6) Fail(key, "expected " + expected);
            v[i] = *n;
        }
        // Only the value, the second number, is held to the caller's limits; times and tangents
        // have just the general bound above.
        if (!InFloatRange(v[1], minValue, maxValue)) Fail(key, "expected " + expected);
        keys.push_back({float(v[0]), float(v[1]), float(v[2]), float(v[3])});
    }
    return engine::Curve(std::move(keys));
}

std::vector<float> DataTable::FloatArray(std::string_view key, float min, float max, std::size_t minCount,
                                         std::size_t maxCount) {
    const std::string expected = "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                                 " numbers " + Range(min, max);
    const auto& node = *static_cast<const toml::node*>(Node(key, expected.c_str()));
    const auto* a = node.as_array();
    if (!a || a->size() < minCount || a->size() > maxCount) Fail(key, "expected " + expected + ", found " + Describe(node));
    std::vector<float> out;
    for (const toml::node& item : *a) {
        const auto n = Number(item);
        // One bad element fails the whole array, so a caller never gets a partly filled list.
        if (!n || !InFloatRange(*n, min, max)) Fail(key, "expected " + expected);
        out.push_back(static_cast<float>(*n));
    }
    return out;
}

DataTable DataTable::Table(std::string_view key) {
    const auto& node = *static_cast<const toml::node*>(Node(key, "a table"));
    const auto* t = node.as_table();
    if (!t) Fail(key, "expected a table, found " + Describe(node));
    // The nested reader tracks its own keys, so Finish must be called on it separately. Its path
    // grows by the key, so an error inside names the full dotted path.
    return DataTable(_root, *t, _file, KeyPath(key));
}

std::vector<DataTable> DataTable::TableArray(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    const std::string expected = "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                                 " tables ([[" + KeyPath(key) + "]])";
    const auto& node = *static_cast<const toml::node*>(Node(key, expected.c_str()));
    const auto* a = node.as_array();
    if (!a || a->size() < minCount || a->size() > maxCount) Fail(key, "expected " + expected + ", found " + Describe(node));
    std::vector<DataTable> out;
    std::size_t index = 0;
    for (const toml::node& item : *a) {
        const auto* t = item.as_table();
        if (!t) Fail(key, "expected " + expected);
        // The index counts from zero and becomes part of the path: the third table of "a.b"
        // reports its errors under "a.b[2]".
        out.emplace_back(_root, *t, _file, KeyPath(key) + "[" + std::to_string(index++) + "]");
    }
    return out;
}

// Call this after the last read, since a key not yet asked for counts as unknown. It looks at this
// table's direct keys only; a nested table's contents are checked by that table's own reader.
void DataTable::Finish() const {
    for (const auto& [key, node] : *_table) {
        (void)node;
        if (!_read.contains(key.str())) Fail(key.str(), "unknown key (a typo?); remove it or check its name");
    }
}

DataTable ParseDataText(std::string_view text, const std::string& file) {
    // Text nested deeply enough to run the parser out of stack never reaches it
    if (const auto fault = engine::FindTooDeepNesting(text))
        throw DataError(file + ": line " + std::to_string(fault->line) + ": " + fault->description);
    try {
        auto root = std::make_shared<toml::table>(toml::parse(text, file));
        // The reference is taken before root is moved away. Moving the shared pointer leaves the
        // table where it is, so the reference stays good.
        const toml::table& ref = *root;
        return DataTable(std::move(root), ref, file, "");
    } catch (const toml::parse_error& e) {
        // Parser errors are turned into DataError, so callers have one type to catch for both bad
        // syntax and bad values.
        std::ostringstream out;
        out << ShownPath(file) << ": line " << e.source().begin.line << ": " << ShownPath(e.description());
        throw DataError(out.str());
    }
}

DataTable LoadDataFile(const std::string& path) {
    std::string text, problem;
    // A failed read leaves its reason in problem. The hint about size depends on the word "larger"
    // in that reason, so rewording the reader's message would drop it.
    if (!engine::ReadFileText(path, kMaxDataBytes, engine::FileKind::Stream, text, problem))
        throw DataError(ShownPath(path) + ": " + problem + (problem.find("larger") != std::string::npos ? " (too large for a scene data file)" : ""));
    return ParseDataText(text, path);
}

}  // namespace app
