/*
 * Checks how CProListState answers list messages. Each test sends a message through OnListMessage
 * with one CRecorder standing in for both the list view and the owning page. The recorder journals
 * every status cell, uncheck and transfer end in order, so a test can compare the whole sequence.
 * Row style and fill are read back with Style and Progress. Status text is expected to start with
 * blanks whose count comes from the blank width the view reports.
 */
#include "controls/prolist_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/prolist_messages.h"

namespace {

// Records what the list view and the page are asked to do, in order.
class CRecorder : public IProListView, public IProListOwner {
  public:
    // Pixel width of one blank. At 4 the 200-pixel indent is 50 blanks, as kBarIndent expects.
    int blankWidth = 4;
    // Counts BlankWidth calls, so a test can show the width is asked for only while it is not yet
    // known.
    int measured = 0;
    std::vector<std::wstring> journal;

    int BlankWidth() override {
        ++measured;
        return blankWidth;
    }
    void SetStatusCell(int row, const std::wstring& text) override {
        journal.push_back(L"status " + std::to_wstring(row) + L" [" + text + L"]");
    }
    void Uncheck(int row) override { journal.push_back(L"uncheck " + std::to_wstring(row)); }
    void OnTransferEnded(bool succeeded) override {
        journal.push_back(succeeded ? L"ended ok" : L"ended failed");
    }
};

class ProListState : public ::testing::Test {
  protected:
    // The recorder goes in twice, as a reference for the view and as a pointer for the owner.
    bool Send(unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
        return state.OnListMessage(msg, wp, lp, recorder, &recorder);
    }
    // The row travels in the first parameter and the address of the text in the second. The text
    // only has to outlive this call, which handles the message before it returns.
    bool Status(int row, const std::wstring& text) {
        return Send(UM_LIST_STATUS, static_cast<std::uintptr_t>(row),
                    reinterpret_cast<std::intptr_t>(&text));
    }

    CProListState state;
    CRecorder recorder;
};

// 50 blanks at the recorder's default width of 4 pixels fill the 200-pixel indent.
const std::wstring kBarIndent(50, L' '); // 200 pixels of 4-pixel blanks

} // namespace

TEST_F(ProListState, UnknownRowsHaveStyleZeroAndNoFill) {
    EXPECT_EQ(state.Style(3), 0);
    EXPECT_EQ(state.Progress(3), 0);
}

// Mark carries its row in the second parameter (2) and progress carries it in the first (2, with
// 37 as the fill). Row 0 stays untouched, which shows neither message reads the row from the other
// slot.
TEST_F(ProListState, MarkAndProgressTakeTheRowFromTheirOwnParameter) {
    state.SetStyle(0, 0);
    state.SetStyle(2, 0);
    EXPECT_TRUE(Send(UM_LIST_MARK, 0, 2));
    EXPECT_TRUE(Send(UM_LIST_PROGRESS, 2, 37));
    EXPECT_EQ(state.Style(2), 1);
    EXPECT_EQ(state.Progress(2), 37);
    EXPECT_EQ(state.Style(0), 0);
    EXPECT_EQ(state.Progress(0), 0);
    EXPECT_TRUE(recorder.journal.empty()) << "progress alone repaints nothing";
}

TEST_F(ProListState, ClearForgetsRowsSoANewRowZeroHasNoFill) {
    state.SetStyle(0, 1);
    Send(UM_LIST_PROGRESS, 0, 100);
    state.Clear();
    EXPECT_EQ(state.Progress(0), 0);
    EXPECT_EQ(state.Style(0), 0);
}

// Clear forgets rows but keeps the measured blank width, so status text after Clear reuses the
// indent without a second BlankWidth call.
TEST_F(ProListState, StatusTextFollowsTheIndentMeasuredOnce) {
    EXPECT_TRUE(Status(0, L"0% / Preparing"));
    EXPECT_TRUE(Status(1, L"Completed"));
    state.Clear();
    Status(0, L"Failed");
    EXPECT_EQ(recorder.measured, 1);
    EXPECT_EQ(recorder.journal, (std::vector<std::wstring>{
                                    L"status 0 [" + kBarIndent + L"0% / Preparing]",
                                    L"status 1 [" + kBarIndent + L"Completed]",
                                    L"status 0 [" + kBarIndent + L"Failed]",
                                }));
}

// A reported width of 0 leaves the indent unknown, so the next status message measures again.
TEST_F(ProListState, IndentIsMeasuredAgainWhileTheWidthIsUnknown) {
    recorder.blankWidth = 0;
    Status(0, L"A");
    recorder.blankWidth = 100;
    Status(0, L"B");
    EXPECT_EQ(recorder.measured, 2);
    // With blanks 100 pixels wide, the 200-pixel indent shrinks to two blanks.
    EXPECT_EQ(recorder.journal.back(), L"status 0 [  B]");
}

TEST_F(ProListState, EndMessagesTellThePage) {
    EXPECT_TRUE(Send(UM_LIST_DONE, 0, 0));
    EXPECT_TRUE(Send(UM_LIST_FAILED, 0, 0));
    EXPECT_TRUE(Send(UM_LIST_UNCHECK, 0, 4));
    EXPECT_EQ(recorder.journal,
              (std::vector<std::wstring>{L"ended ok", L"ended failed", L"uncheck 4"}));
}

// The ids just below UM_LIST_PROGRESS and just above UM_LIST_UNCHECK are refused and reach neither
// the view nor the page.
TEST_F(ProListState, OtherMessagesAreNotTaken) {
    EXPECT_FALSE(Send(UM_LIST_PROGRESS - 1, 0, 0));
    EXPECT_FALSE(Send(UM_LIST_UNCHECK + 1, 0, 0));
    EXPECT_TRUE(recorder.journal.empty());
}
