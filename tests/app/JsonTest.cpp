// SPDX-License-Identifier: MIT
// The JSON writer: nesting, separators, escaping and non-finite numbers.
#include <cmath>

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

}  // namespace
