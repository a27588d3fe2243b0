/*
 * Pins the text of the JSON state down to its spaces and line breaks, first through JsonWriter
 * alone, then through JsonState on a new document. Begin and End calls pair up, and inside an
 * object a Key comes before its value. JsonState passes a writer to a callback, which adds members
 * while the outermost object is still open.
 */
#include "cli/JsonState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "document/QuarnDoc.h"

TEST(JsonWriterTest, NumbersAndTextInTheirFixedForms) {
    JsonWriter w;
    w.BeginArray();
    w.Float(0.1f);
    w.Double(0.1);
    w.Float(-0.0f);
    w.Float(std::numeric_limits<float>::quiet_NaN());
    w.Double(-std::numeric_limits<double>::infinity());
    w.UInt(0xFFFFFFFFu);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int.
    w.Int(-2147483647 - 1);
    w.String("a\"b\\c\n\t\x01");
    // The first 0xC3 is completed by 0xA9 and kept; the last has no byte after it, so it is
    // escaped.
    w.String("caf\xC3\xA9 \xFF\xC3");  // valid UTF-8 kept, stray bytes escaped
    w.Bool(false);
    w.EndArray();
    // An outermost array, like the outermost object, holds one item a line.
    EXPECT_EQ(w.Text(),
              "[\n  0.100000001,\n  0.10000000000000001,\n  -0,\n  null,\n  null,\n  4294967295,\n"
              "  -2147483648,\n  \"a\\\"b\\\\c\\n\\t\\u0001\",\n  \"caf\xC3\xA9 \\u00ff\\u00c3\",\n  false\n]");
}

TEST(JsonStateTest, ExtraMembersFollowTheSurfaces) {
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    JsonStateOptions options;
    // The empty third field leaves "answer" out of the printed message.
    options.messages.push_back({"disabled", "Extrude", ""});
    options.extra = [](JsonWriter& w) {
        w.Key("selection");
        w.BeginObject();
        w.Key("verts");
        w.BeginArray();
        w.EndArray();
        w.EndObject();
        w.MemberString("status", "Ready");
    };
    EXPECT_EQ(JsonState(*doc, options),
              "{\n"
              "  \"messages\": [\n"
              "    {\"caption\": \"disabled\", \"text\": \"Extrude\"}\n"
              "  ],\n"
              "  \"modified\": false,\n"
              "  \"undo\": {\"position\": 0, \"redo\": 0, \"undoLabel\": \"\", \"redoLabel\": \"\"},\n"
              "  \"vertices\": [],\n"
              "  \"polys\": [],\n"
              "  \"textures\": [],\n"
              "  \"surfaces\": [\n"
              "    {\"id\": 0, \"name\": \"default\", \"colour\": 16777215, \"props\": 0, \"selected\": 0}\n"
              "  ],\n"
              "  \"selection\": {\"verts\": []},\n"
              "  \"status\": \"Ready\"\n"
              "}\n");
}
