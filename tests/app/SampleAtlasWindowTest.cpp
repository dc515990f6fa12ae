#include <gtest/gtest.h>

#include <set>

#include "tests/app/MapWindowFixture.h"

namespace {

// The window over the default sample atlas of the build, as the atlas starts.
class SampleAtlasWindowTest : public MapWindowTest {
protected:
    static void SetUpTestSuite() { atlas = new OpenedAtlasFixture(OpenedAtlasFixture::sampleAtlasDirectory()); }
};

TEST_F(SampleAtlasWindowTest, ShowsTheLabelledMapOfTheCentury) {
    ASSERT_TRUE(pumpUntil([this] { return labelsShown(); }, 30000)) << "no labels on the sample atlas";
    RgbImage image = screenshot();
    std::set<unsigned> colours;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            colours.insert(image.pixel(x, y));
        }
    }
    // Territories, sea, borders, labels and tools: far more than a blank or
    // half-drawn window shows.
    EXPECT_GT(colours.size(), 50u);
    // The century switch of the minimap works on this atlas as well.
    click(500, 550);
    EXPECT_EQ(model->year, 1400);
    EXPECT_TRUE(pumpUntil([this] { return labelsShown(); }, 30000));
}

}  // namespace
