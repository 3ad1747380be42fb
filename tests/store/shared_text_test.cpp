/*
 * Checks a text put together from pieces whose bytes it shares. Each piece comes as a shared_ptr
 * that points at the characters but owns the string around them, so a weak_ptr to that string
 * tells whether a text still holds it. Copying the object keeps the hold, while copy() duplicates
 * the bytes and lets go.
 */
#include "store/shared_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pitagoras {
namespace {

SharedText TextOf(const std::vector<std::string>& pieces) {
  SharedText text;
  for (const std::string& piece : pieces) {
    auto bytes = std::make_shared<const std::string>(piece);
    text.append({bytes, bytes->data()}, bytes->size());
  }
  return text;
}

TEST(SharedTextTest, RunsStopAtPieceEndsAndAtTheLengthAsked) {
  const SharedText text = TextOf({"abc", "", "defg", "h"});
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text.str(), "abcdefgh");
  struct Case {
    std::size_t offset, n;
    std::string_view run;
  };
  // The empty piece takes up no offset, so 3 is the start of "defg".
  for (const Case& c : {Case{0, 99, "abc"}, Case{1, 99, "bc"}, Case{2, 1, "c"}, Case{3, 99, "defg"},
                        Case{4, 2, "ef"}, Case{7, 99, "h"}})
    EXPECT_EQ(text.run(c.offset, c.n), c.run) << c.offset << ' ' << c.n;
}

TEST(SharedTextTest, EmptyTextHasNoBytes) {
  const SharedText text = TextOf({"", ""});
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.str(), "");
}

TEST(SharedTextTest, CopiesShareTheBytesAndKeepThemAlive) {
  auto bytes = std::make_shared<const std::string>("kept");
  SharedText text;
  text.append({bytes, bytes->data()}, bytes->size());
  const SharedText copy = text;
  const std::weak_ptr<const std::string> watch = bytes;
  bytes.reset();
  text = SharedText();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(copy.run(0, 99).data(), watch.lock()->data());
}

TEST(SharedTextTest, ACopyIsOnePieceOfItsOwn) {
  auto bytes = std::make_shared<const std::string>("left");
  SharedText text;
  text.append({bytes, bytes->data()}, bytes->size());
  // This piece starts inside the same string and adds "ef"; a single run returning all of "leftef"
  // then proves that the copy joined both.
  text.append({bytes, bytes->data() + 1}, 2);
  const SharedText copy = text.copy();
  const std::weak_ptr<const std::string> watch = bytes;
  bytes.reset();
  text = SharedText();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(copy.run(0, 99), "leftef");
}

}  // namespace
}  // namespace pitagoras
