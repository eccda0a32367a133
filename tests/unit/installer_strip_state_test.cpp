#include "installer/extraction.h"
#include "installer/strip_state.h"

#include <gtest/gtest.h>

namespace {

using installer::StripState;

// The bar as the copy page drives it: code 1 sets the step, code 2 steps per
// entry, code 3 sets the position, code 4 sets the step to 1, then the timer
// steps until 220.
struct CopyRun {
    StripState bar;
    std::wstring afterEntries, afterAllDone;
    int positionAfterEntries = 0;
    int ticks = 0;

    explicit CopyRun(int entries) {
        bar.SetStep(installer::kEntryUnits / entries);
        for (int i = 0; i < entries; ++i)
            bar.StepIt();
        positionAfterEntries = bar.Position();
        afterEntries = bar.PercentText();
        bar.SetPos(installer::kPositionAfterEntries);
        afterAllDone = bar.PercentText();
        bar.SetStep(1);
        while (bar.Position() < StripState::kUpper && ticks < 1000) {
            bar.StepIt();
            ++ticks;
        }
    }
};

TEST(StripState, ShippedArchiveMovesBackAtTheJunctionThenClimbs) {
    CopyRun run(126);
    EXPECT_EQ(run.positionAfterEntries, 126);
    EXPECT_EQ(run.afterEntries, L"57%");
    EXPECT_EQ(run.afterAllDone, L"41%");
    EXPECT_EQ(run.ticks, 130); // 13 s at one step per 100 ms
    EXPECT_EQ(run.bar.PercentText(), L"100%");
}

TEST(StripState, MoreThan130EntriesGiveStepZero) {
    CopyRun run(131);
    EXPECT_EQ(run.positionAfterEntries, 0);
    EXPECT_EQ(run.afterEntries, L"0%");
    EXPECT_EQ(run.afterAllDone, L"41%");
    EXPECT_EQ(run.ticks, 130);
}

TEST(StripState, PositionIsClampedButThePercentageFollowsTheRawValue) {
    StripState bar;
    EXPECT_EQ(bar.SetPos(300), 0);
    EXPECT_EQ(bar.Position(), 220);
    EXPECT_EQ(bar.PercentText(), L"136%");
    EXPECT_EQ(bar.SetPos(-5), 220);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.SetStep(7), 1);
    EXPECT_EQ(bar.StepIt(), 0);
    EXPECT_EQ(bar.Position(), 7);
}

TEST(StripGeometry, BarEndFollowsThePositionWithinTheBorders) {
    // 885 pixels less the static edge: the strip's client width.
    const int width = 883;
    struct {
        int position;
        installer::StripGeometry expected;
    } cases[] = {
        {0, {873, 0, 10}},
        {90, {873, 0, 363}},
        {126, {873, 0, 504}},
        {220, {873, 0, 873}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::ComputeStripGeometry(width, c.position), c.expected) << c.position;
    // A start position further right than the end allows is pulled back.
    EXPECT_EQ(installer::ComputeStripGeometry(100, 0, 110), (installer::StripGeometry{90, 0, 10}));
    EXPECT_EQ(installer::ComputeStripGeometry(100, 220, 110),
              (installer::StripGeometry{90, 40, 90}));
}

TEST(StripComposition, PaintsBordersTrackAndBarInTheirCells) {
    using namespace installer;
    // Width 100: R = 90, at position 110 (half) E = 10 + 40 = 50, S = 0.
    StripGeometry g = ComputeStripGeometry(100, 110);
    ASSERT_EQ(g, (StripGeometry{90, 0, 50}));
    std::vector<PlacedCell> expected = {
        {60, kEmptyTrack}, {70, kEmptyTrack},  {80, kEmptyTrack}, {90, kEmptyTrack},
        {50, kBarBody},    {40, kBarBody},     {30, kBarBody},    {20, kBarBody},
        {10, kBarBody},    {0, kBarBody},      {25, kBarCentre},  {60, kTrackAfterBar},
        {0, kLeftBorder},  {90, kRightBorder}, {0, kBarStart},    {50, kBarEnd},
    };
    EXPECT_EQ(ComposeStrip(g), expected);

    // Full: no track after the bar, the end cell sits on the right border.
    std::vector<PlacedCell> full = ComposeStrip(ComputeStripGeometry(100, 220));
    EXPECT_EQ(full.back(), (PlacedCell{90, kBarEnd}));
    for (const PlacedCell& cell : full)
        EXPECT_NE(cell.cell, kTrackAfterBar);
}

} // namespace
