/*
 * Checks the conversion between value maps and XML property lists, in memory and through files.
 * Maps are written and read back for comparison, the written text is compared character by
 * character, and hand-made documents test what the reader accepts. A read either fills the map or
 * returns false; where a test puts an old entry in the map first, a failed read has to remove it.
 */
#include "engine/storage/PropertyList.h"

#include <gtest/gtest.h>

#include "support/ScratchDirectory.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

ValueMap sampleMap() {
    // Holds values that are easily lost on the way: a text made only of spaces, an empty one,
    // characters that XML has to escape, non-ASCII letters, a float beside a double, and nested
    // containers. The lowest int is written as -2147483647 - 1 because 2147483648 by itself does
    // not fit an int.
    return ValueMap{
        {"on", Value(true)},
        {"off", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-2147483647 - 1)},
        {"ratio", Value(0.133333f)},
        {"precise", Value(0.1)},
        {"name", Value("a < b & \"c\" 日本")},
        {"spaces", Value("   ")},
        {"empty", Value("")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"k", Value(3)}})})},
        {"frames", Value(ValueMap{{"bead.png", Value(ValueMap{{"frame", Value("{{0,0},{64,64}}")}})}})},
    };
}

}  // namespace

TEST(PropertyList, WriteThenReadGivesTheSameMap) {
    std::string xml;
    ASSERT_TRUE(engine::writePropertyList(sampleMap(), xml));
    ValueMap back;
    ASSERT_TRUE(engine::readPropertyList(xml, back));
    // Floats come back as doubles holding the same float value.
    EXPECT_EQ(back.at("ratio").asFloat(), 0.133333f);
    // The value is turned back into a float so that the comparison of whole maps is between values
    // of the same type.
    back["ratio"] = Value(back.at("ratio").asFloat());
    EXPECT_EQ(back, sampleMap());
}

TEST(PropertyList, WritesTheStandardDocument) {
    std::string xml;
    ASSERT_TRUE(engine::writePropertyList(ValueMap{{"SettingBGM", Value(1)}, {"ViralRated", Value(false)}}, xml));
    // The entire text counts here, including the tabs, the space in <false /> and the final line
    // break.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "\t<dict>\n"
              "\t\t<key>SettingBGM</key>\n"
              "\t\t<integer>1</integer>\n"
              "\t\t<key>ViralRated</key>\n"
              "\t\t<false />\n"
              "\t</dict>\n"
              "</plist>\n");
}

TEST(PropertyList, ReadsAHandWrittenAtlas) {
    // Laid out differently from what the writer produces: several tags to a line, <true/> without
    // a space, and a date among the values.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>rotated</key><true/><key>offset</key><string>{0,0}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>scale</key><real>0.5</real>
    <key>made</key><date>2014-01-01T00:00:00Z</date></dict>
</dict></plist>)";
    ValueMap map;
    ASSERT_TRUE(engine::readPropertyList(xml, map));
    const ValueMap& frame = map.at("frames").asValueMap().at("a.png").asValueMap();
    EXPECT_TRUE(frame.at("rotated").asBool());
    EXPECT_EQ(frame.at("offset").asString(), "{0,0}");
    const ValueMap& meta = map.at("metadata").asValueMap();
    EXPECT_EQ(meta.at("format").asInt(), 2);
    EXPECT_EQ(meta.at("scale").asFloat(), 0.5f);
    EXPECT_EQ(meta.count("made"), 0u);  // kinds we do not keep are skipped
}

TEST(PropertyList, RejectsWhatIsNotAPlistDict) {
    // In turn: nothing at all, no XML, an array at the top, a dict without its plist, a key
    // without a value, a value without a key, and a document that breaks off.
    const char* inputs[] = {
        "",
        "not xml at all",
        "<plist version=\"1.0\"><array><integer>1</integer></array></plist>",
        "<dict><key>a</key><integer>1</integer></dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>1</integer>",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        ValueMap map{{"stale", Value(1)}};
        EXPECT_FALSE(engine::readPropertyList(input, map));
        EXPECT_TRUE(map.empty());
    }
}

TEST(PropertyList, DeepNestingFailsInsteadOfOverflowing) {
    std::string xml = "<plist><dict>";
    // The tags are balanced, so depth is the only reason to refuse the document. Reading one call
    // deeper per level would use up the stack at 100000 levels, and the reader has to return false
    // before that.
    for (int i = 0; i < 100000; ++i) xml += "<key>k</key><dict>";
    for (int i = 0; i < 100000; ++i) xml += "</dict>";
    xml += "</dict></plist>";
    ValueMap map;
    EXPECT_FALSE(engine::readPropertyList(xml, map));
}

TEST(PropertyList, IntegersOutOfRangeAreClamped) {
    ValueMap map;
    ASSERT_TRUE(engine::readPropertyList(
        "<plist><dict><key>big</key><integer>99999999999</integer><key>small</key><integer>-99999999999</integer>"
        "</dict></plist>",
        map));
    // Clamping keeps the sign and the nearest possible value; cutting 99999999999 down to 32 bits
    // would give 1215752191 instead.
    EXPECT_EQ(map.at("big").asInt(), 2147483647);
    EXPECT_EQ(map.at("small").asInt(), -2147483647 - 1);
}

TEST(PropertyList, FileRoundTripReplacesTheOldFile) {
    ScratchDirectory dir;
    const std::string path = dir.file("atlas.plist");
    ASSERT_TRUE(engine::writePropertyListFile(ValueMap{{"v", Value(1)}}, path));
    // The second map has no "v", so finding it after the read would mean that the old content had
    // been merged instead of replaced.
    ASSERT_TRUE(engine::writePropertyListFile(sampleMap(), path));
    ValueMap back;
    ASSERT_TRUE(engine::readPropertyListFile(path, back));
    EXPECT_EQ(back.at("name").asString(), sampleMap().at("name").asString());
    EXPECT_EQ(back.count("v"), 0u);

    // An absent file is treated like an unreadable document: the call returns false and the map
    // ends up empty.
    ValueMap missing{{"stale", Value(1)}};
    EXPECT_FALSE(engine::readPropertyListFile(dir.file("absent.plist"), missing));
    EXPECT_TRUE(missing.empty());
}
