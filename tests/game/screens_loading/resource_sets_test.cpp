/*
 * Checks the resource table and the requests made on it, without a loading screen in between. A
 * request names a screen's column: needed rows are loaded, the rest are unloaded, and an event
 * reports each row as it finishes. Unloads and synchronous loads report inside loadTexture(),
 * asynchronous loads only once deliverLoads() has run. Two results are kept apart throughout:
 * processed means the row has been dealt with, even by a failure, while the wanted state also asks
 * whether what is loaded matches the column.
 */
#include <gtest/gtest.h>

#include <set>

#include "loading_fixture.h"

using namespace engine;

namespace {

using ResourceSetsTest = LoadingTest;

// Row numbers (1-based, as the table lists them) not needed by a screen.
std::set<int> unloadedBy(int screenId)
{
    std::set<int> out;
    // Adding 1 turns the vector index into the row number, so a row at index 2 is reported as 3.
    // screenId must be 0 to 3, since it indexes the columns directly.
    for (size_t i = 0; i < g_resourceTable.size(); ++i)
        if (!g_resourceTable[i].neededIn[static_cast<size_t>(screenId)]) out.insert(static_cast<int>(i) + 1);
    return out;
}

TEST_F(ResourceSetsTest, TheTableHoldsTheRowsEachScreenNeeds)
{
    // The fixture has emptied the table. This call fills it, and the answer is false because no
    // row has been requested yet.
    EXPECT_FALSE(ResourceSets::allProcessed()) << "the first call fills the table";
    ASSERT_EQ(g_resourceTable.size(), 22u);
    for (size_t i = 0; i < g_resourceTable.size(); ++i) {
        EXPECT_EQ(g_resourceTable[i].name, TextTable::getText(text_resource_row_first + static_cast<int>(i)));
        // The first four rows are sheets and the other eighteen are single images.
        EXPECT_EQ(g_resourceTable[i].isImage, i >= 4 ? 1 : 0) << "row " << i + 1;
        EXPECT_TRUE(g_resourceTable[i].async);
        EXPECT_FALSE(g_resourceTable[i].loaded);
    }
    // Rows 6 to 22 are the seventeen images that column 3 does without; it keeps the four sheets
    // and row 5.
    std::set<int> images;
    for (int r = 6; r <= 22; ++r) images.insert(r);
    EXPECT_EQ(unloadedBy(0), (std::set<int>{3, 4, 5}));
    EXPECT_EQ(unloadedBy(1), (std::set<int>{3, 5}));
    EXPECT_EQ(unloadedBy(2), std::set<int>{});
    EXPECT_EQ(unloadedBy(3), images);
}

TEST_F(ResourceSetsTest, ARequestLoadsWhatTheScreenNeedsAndUnloadsTheRest)
{
    // Chosen to cover the cases in turn: the sheet is shared by columns 0 and 1, each image
    // belongs to one of them, and column 2 needs nothing.
    g_resourceTable = {row("rows/sheet", 0, {Y, Y, N, N}), row("rows/image_a", 1, {Y, N, N, N}),
                       row("rows/image_b", 1, {N, Y, N, N})};
    int* events = countEvents(text_event_resource_done);
    // Other textures may already be cached, so the checks compare with this base and not with
    // fixed totals.
    const size_t before = textures()->getTextureCount();

    ResourceSets::loadTexture(0);
    // Column 0 does not need the second image, which gives the one event here. The sheet and the
    // first image follow on delivery, making 3.
    EXPECT_EQ(*events, 1) << "the unload reports at once, the loads later";
    EXPECT_FALSE(ResourceSets::allProcessed());
    deliverLoads();
    EXPECT_EQ(*events, 3);
    EXPECT_TRUE(ResourceSets::allProcessed());
    EXPECT_EQ(textures()->getTextureCount(), before + 1) << "the image; the sheet's picture is held by its frames";
    EXPECT_TRUE(cached("rows/image_a.png"));
    EXPECT_FALSE(cached("rows/sheet.png"));
    EXPECT_TRUE(hasFrame("row_frame_a.png"));
    // The sheet is loaded now, which is right for columns 0 and 1 and wrong for 2 and 3, where it
    // should be gone.
    for (int id = 0; id < 4; ++id) EXPECT_EQ(ResourceSets::isInWantedState(g_resourceTable[0], id), id <= 1) << id;

    ResourceSets::loadTexture(1);
    deliverLoads();
    // One image leaves and one comes in, so the total stays at one above the base.
    EXPECT_EQ(textures()->getTextureCount(), before + 1);
    EXPECT_FALSE(cached("rows/image_a.png"));
    EXPECT_TRUE(cached("rows/image_b.png"));
    EXPECT_TRUE(hasFrame("row_frame_b.png")) << "a sheet already loaded stays";

    ResourceSets::loadTexture(2);
    deliverLoads();
    EXPECT_EQ(textures()->getTextureCount(), before);
    EXPECT_FALSE(hasFrame("row_frame_a.png"));
    for (const ResourceEntry& r : g_resourceTable) EXPECT_TRUE(ResourceSets::isInWantedState(r, 2)) << r.name;
}

TEST_F(ResourceSetsTest, AFailedLoadEndsProcessedAndNotLoaded)
{
    // The first four rows each fail in their own way, for images and for sheets. The last two
    // repeat a missing image and a sheet without its list as synchronous loads, so both loading
    // paths are covered.
    g_resourceTable = {
        row("rows/missing", 1, {Y, Y, Y, Y}),        row("rows/broken", 1, {Y, Y, Y, Y}),
        row("rows/missing_sheet", 0, {Y, Y, Y, Y}),  row("rows/sheet_without_list", 0, {Y, Y, Y, Y}),
        row("rows/missing", 1, {Y, Y, Y, Y}, false), row("rows/sheet_without_list", 0, {Y, Y, Y, Y}, false)};
    ResourceSets::loadTexture(0);
    deliverLoads();
    EXPECT_TRUE(ResourceSets::allProcessed());
    for (const ResourceEntry& r : g_resourceTable) {
        EXPECT_FALSE(r.loaded) << r.name << (r.async ? " async" : " sync");
        // Column 0 needs these rows, so being processed is not enough: without a successful load
        // they are not in the wanted state.
        EXPECT_FALSE(ResourceSets::isInWantedState(r, 0)) << r.name;
    }
    EXPECT_FALSE(cached("rows/sheet_without_list.png")) << "a sheet's picture never stays in the texture cache";
}

TEST_F(ResourceSetsTest, AnIdOutsideTheColumnsChangesNothing)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N}), row("rows/image_b", 1, {N, Y, N, N})};
    EXPECT_FALSE(ResourceSets::allProcessed());
    // 4 is the first id past the last column, -1 lies below the first, and 1000 is far outside.
    for (int id : {4, -1, 1000}) {
        ResourceSets::loadTexture(id);
        EXPECT_FALSE(ResourceSets::allProcessed()) << id;
        for (const ResourceEntry& r : g_resourceTable) EXPECT_FALSE(ResourceSets::isInWantedState(r, id));
    }
    ResourceSets::loadTexture(0);
    deliverLoads();
    // Now the flags come from a real request. An id without a column must neither reset them nor
    // unload the image that column 0 brought in.
    ResourceSets::loadTexture(7);
    EXPECT_TRUE(ResourceSets::allProcessed()) << "the flags of the last request stay";
    EXPECT_TRUE(g_resourceTable[0].loaded);
}

TEST_F(ResourceSetsTest, RowsLoadedAtOnceAndRowsNeverLoadedBothReportInsideTheRequest)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N}, false), row("rows/sheet", 0, {Y, N, N, N}, false),
                       row("rows/image_b", 1, {N, Y, N, N})};
    int* events = countEvents(text_event_resource_done);
    ResourceSets::loadTexture(0);
    // All three events come without deliverLoads(): two from the synchronous loads and one from
    // the row that column 0 does not need.
    EXPECT_EQ(*events, 3);
    EXPECT_TRUE(ResourceSets::allProcessed());
    EXPECT_TRUE(g_resourceTable[0].loaded);
    EXPECT_TRUE(g_resourceTable[1].loaded);
    EXPECT_TRUE(hasFrame("row_frame_a.png"));
    EXPECT_FALSE(g_resourceTable[2].loaded) << "never loaded, still reported as unloaded";
}

TEST_F(ResourceSetsTest, TheEventCarriesItsRow)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    std::vector<const ResourceEntry*> seen;
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(
            TextTable::getText(text_event_resource_done),
            [&seen](EventCustom* e) { seen.push_back(static_cast<const ResourceEntry*>(e->getUserData())); }),
        1);
    ResourceSets::loadTexture(0);
    deliverLoads();
    ASSERT_EQ(seen.size(), 1u);
    // The event carries the address of the table's own entry, not of a copy. Such a pointer holds
    // only while the table keeps its elements in place.
    EXPECT_EQ(seen[0], &g_resourceTable[0]);
    EXPECT_TRUE(seen[0]->processed);
}

}  // namespace
