/*
 * Builds XSETTINGS properties with XSettingsProperty(), damages some of them byte by byte, and
 * checks what ReadXSettingsStrings() makes of them. A property that is read gives a map of its
 * string settings, perhaps an empty one; a malformed one gives no value at all. The damaging tests
 * rely on the fixed layout: a 12-byte header, then the settings one after another.
 */
#include "ui/platform/colours/xsettings.h"

#include <gtest/gtest.h>

#include "tests/support/xsettings_property.h"

namespace pitagoras::ui {
namespace {

using Entry = XSettingEntry;

// Strings stand after settings of the other types, so the reader has to step over those by their
// right sizes to find them. The last value is 12 bytes long and needs no padding, so cutting off
// even one byte loses text.
const std::vector<Entry> kDesktop = {
    {Entry::kInteger, "Net/DoubleClickTime", ""},
    {Entry::kString, "Net/ThemeName", "Adwaita-dark"},
    {Entry::kColour, "Gtk/Color", ""},
    {Entry::kString, "Gtk/FontName", "Cantarell 11"},
};

TEST(XSettingsTest, ReadsTheStringSettingsInEitherByteOrder) {
  for (const bool big_endian : {false, true}) {
    const auto strings = ReadXSettingsStrings(XSettingsProperty(kDesktop, big_endian));
    ASSERT_TRUE(strings) << big_endian;
    EXPECT_EQ(*strings, (XSettingsStrings{{"Gtk/FontName", "Cantarell 11"},
                                          {"Net/ThemeName", "Adwaita-dark"}}));
  }
}

TEST(XSettingsTest, SettingsOfOtherTypesAreNotStrings) {
  const auto strings = ReadXSettingsStrings(XSettingsProperty({
      {Entry::kInteger, "Net/ThemeName", ""},
      {Entry::kColour, "Gtk/FontName", ""},
  }));
  // Settings of other types are skipped and not refused: the map is there, but empty.
  ASSERT_TRUE(strings);
  EXPECT_TRUE(strings->empty());
}

TEST(XSettingsTest, NoSettingsAndEmptyStringsAreRead) {
  EXPECT_EQ(ReadXSettingsStrings(XSettingsProperty({})), XSettingsStrings{});
  EXPECT_EQ(ReadXSettingsStrings(XSettingsProperty({{Entry::kString, "", ""}})),
            (XSettingsStrings{{"", ""}}));
}

TEST(XSettingsTest, EveryTruncationIsRefused) {
  const auto whole = XSettingsProperty(kDesktop);
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(ReadXSettingsStrings({whole.data(), size})) << size;
}

TEST(XSettingsTest, AByteOrderMarkerOtherThanLsbOrMsbFirstIsRefused) {
  // Only 0 (least significant byte first) and 1 are markers here; 'B' and 'l' are the ones X
  // clients send when they connect.
  for (const int marker : {2, int{'B'}, int{'l'}, 0xff}) {
    auto property = XSettingsProperty(kDesktop);
    property[0] = static_cast<std::uint8_t>(marker);
    EXPECT_FALSE(ReadXSettingsStrings(property)) << marker;
  }
}

TEST(XSettingsTest, AnUnknownTypeIsRefused) {
  auto property = XSettingsProperty({{Entry::kString, "Net/ThemeName", "x"}});
  // Byte 12 is the type of the first setting; 0, 1 and 2 are the types there are.
  property[12] = 3;
  EXPECT_FALSE(ReadXSettingsStrings(property));
}

// Counts and lengths near their largest values, each beyond the property's
// end: refused at once, without reading or allocating that much.
TEST(XSettingsTest, HugeCountsAndLengthsAreRefused) {
  // The property holds four settings, so 5 is the smallest count that is too large.
  for (const std::uint32_t count : {5u, 0x7fffffffu, 0xffffffffu})
    EXPECT_FALSE(ReadXSettingsStrings(XSettingsProperty(kDesktop, false, count))) << count;

  const auto with_length = [](std::size_t at, int size, std::uint32_t length) {
    auto property = XSettingsProperty({{Entry::kString, "Net/ThemeName", "Adwaita"}});
    // Written least significant byte first, to match the property's byte order.
    for (int i = 0; i < size; ++i) property[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return property;
  };
  // The name's length is 2 bytes at 14, the value's 4 bytes at 36, and 8
  // bytes follow it.
  for (const std::uint32_t length : {33u, 0xfffdu, 0xffffu})
    EXPECT_FALSE(ReadXSettingsStrings(with_length(14, 2, length))) << length;
  // 9 is one more than the bytes left. 0xfffffffd rounded up to a multiple of 4 would wrap to 0 in
  // 32 bits and seem to fit.
  for (const std::uint32_t length : {9u, 0x7fffffffu, 0xfffffffdu, 0xffffffffu})
    EXPECT_FALSE(ReadXSettingsStrings(with_length(36, 4, length))) << length;
}

TEST(XSettingsTest, BytesAfterTheLastSettingAreIgnored) {
  auto property = XSettingsProperty(kDesktop);
  property.insert(property.end(), {1, 2, 3, 4, 5});
  const auto strings = ReadXSettingsStrings(property);
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->at("Net/ThemeName"), "Adwaita-dark");
}

TEST(XSettingsTest, OfANameGivenTwiceTheLastCounts) {
  const auto strings = ReadXSettingsStrings(XSettingsProperty({
      {Entry::kString, "Net/ThemeName", "Adwaita"},
      {Entry::kString, "Net/ThemeName", "HighContrast"},
  }));
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->at("Net/ThemeName"), "HighContrast");
}

}  // namespace
}  // namespace pitagoras::ui
