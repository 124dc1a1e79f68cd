// The pages' pictures: each file read and uploaded once, and a picture that cannot be had drawn as
// the placeholder with one error per object that shows it, naming the file and the object.
#include "platform/render/ui/TextureCache.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Hands out numbered handles and remembers what it was given.
class CountingUploader : public TextureUploader {
public:
    struct Counts {
        int uploads = 0, releases = 0;
    };
    explicit CountingUploader(Counts& c) : c_(c) {}
    unsigned upload(const PictureImage&) override { return static_cast<unsigned>(++c_.uploads); }
    void release(unsigned) override { ++c_.releases; }

private:
    Counts& c_;
};

std::filesystem::path fixtureRoot() {
    return std::filesystem::path(HAULAGE_FIXTURES) / "uirender";
}

class TextureCacheTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        a = &*rt_->createObject("PanelA");
        b = &*rt_->createObject("PanelB");
    }
    CountingUploader::Counts counts;
    TextureCache cache{fixtureRoot(), std::make_unique<CountingUploader>(counts)};
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(TextureCacheTest, APictureIsReadAndUploadedOnceForEveryoneWhoShowsIt) {
    const auto& first = cache.get(Picture{"icons/Good"}, *a);
    EXPECT_FALSE(first.placeholder);
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 64);
    unsigned handle = first.handle;
    EXPECT_EQ(cache.get(Picture{"icons/Good"}, *b).handle, handle);
    EXPECT_EQ(counts.uploads, 1);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(TextureCacheTest, APictureThatCannotBeHadIsThePlaceholderAndIsToldOncePerObject) {
    struct Case {
        const char* picture;
        const char* why; // part of the error
    };
    for (const Case& c : {Case{"icons/Missing", "Missing.png"}, Case{"icons/Broken", "cannot read picture file"},
                          Case{"nowhere/Missing", "nowhere/Missing"}}) {
        SCOPED_TRACE(c.picture);
        Log::clear();
        const auto& t = cache.get(Picture{c.picture}, *a);
        EXPECT_TRUE(t.placeholder);
        EXPECT_NE(t.handle, 0u);
        cache.get(Picture{c.picture}, *a); // the next frame: quiet
        cache.get(Picture{c.picture}, *b); // another object: named too
        auto lines = Log::lines();
        ASSERT_EQ(lines.size(), 2u);
        for (auto [line, object] : {std::pair{lines[0], "PanelA"}, std::pair{lines[1], "PanelB"}}) {
            EXPECT_THAT(line, ::testing::HasSubstr(std::string("picture '") + c.picture + "'"));
            EXPECT_THAT(line, ::testing::HasSubstr(std::string("'") + object + "'"));
            EXPECT_THAT(line, ::testing::HasSubstr(c.why));
            EXPECT_THAT(line, ::testing::HasSubstr("placeholder"));
        }
    }
    // One placeholder serves every hole.
    EXPECT_EQ(counts.uploads, 1);
}

TEST_F(TextureCacheTest, ClearingFreesEveryTextureAndReadsAgain) {
    cache.get(Picture{"icons/Good"}, *a);
    cache.get(Picture{"icons/Missing"}, *a);
    cache.clear();
    EXPECT_EQ(counts.releases, 2); // the picture and the placeholder
    Log::clear();
    cache.get(Picture{"icons/Missing"}, *a);
    EXPECT_EQ(Log::lines().size(), 1u) << "told again after a clear";
}

} // namespace
