// SPDX-License-Identifier: MIT
// The JSON writer: nesting, separators, escaping and non-finite numbers.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/Json.h"

namespace {

TEST(Json, WritesNestedDocumentsWithEscapedText) {
    app::Json j;
    j.BeginObject()
        .Key("frames").Value(120)
        .Key("name").Value("a \"quoted\"\nline\\")
        .Key("rows").BeginArray().Value("WWB").Value("BWW").EndArray()
        .Key("pool").BeginObject().Key("Wall").Value(40).Key("Arrow").Value(3).EndObject()
        .Key("mean").Value(1.5)
        .Key("bad").Value(std::nan(""))
        .Key("ok").Value(true)
        .Key("empty").BeginArray().EndArray()
        .EndObject();
    EXPECT_EQ(j.Text(),
              "{\"frames\":120,\"name\":\"a \\\"quoted\\\"\\nline\\\\\",\"rows\":[\"WWB\",\"BWW\"],"
              "\"pool\":{\"Wall\":40,\"Arrow\":3},\"mean\":1.5,\"bad\":null,\"ok\":true,\"empty\":[]}");
}

// A float written out reads back as the very same float (a level's stretch lengths are
// turned into row indices from the dump), and no longer than it needs to be.
TEST(Json, FloatsReadBackExactly) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {0.2f, "0.2"},
        {-3.5f, "-3.5"},
        {1.0f / 3.0f, nullptr},
        {0.894080102f, nullptr},
        {1.10000002f, "1.1"},
        {16777216.0f, "16777216"},
        {123456.789f, nullptr},
        {1e-7f, nullptr},
        {std::numeric_limits<float>::max(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
    };
    for (const auto& [value, text] : cases) {
        app::Json j;
        j.Value(value);
        const std::string written = j.Text();
        EXPECT_EQ(std::strtof(written.c_str(), nullptr), value) << written;
        if (text != nullptr) {
            EXPECT_EQ(written, text);
        }
    }
    app::Json j;
    j.BeginArray().Value(std::numeric_limits<float>::infinity()).Value(std::nanf("")).EndArray();
    EXPECT_EQ(j.Text(), "[null,null]");
}

}  // namespace
