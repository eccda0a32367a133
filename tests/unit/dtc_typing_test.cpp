/*
 * Tests SearchTypedDtc on a small loaded list. It upper-cases the box text into strTyped,
 * completes it against the database into strCode, and puts the last row of that code in nRow, or
 * -1 when nothing matches.
 */
#include <gtest/gtest.h>

#include <string>

#include "dtc/dtc_list_loader.h"
#include "dtc/dtc_typing.h"

namespace {

TEST(DtcTyping, UpperCasesCompletesAndFindsTheLastRow) {
    CDtcDatabase database;
    LoadDtcText("P0100 Air flow\r\nP0420 [Ford] Maker text\r\nP0420 Generic text\r\n"
                "C0035 Wheel speed\r\n",
                1252, database, nullptr);
    struct Case {
        std::wstring box;
        std::wstring typed;
        std::wstring code;
        int row;
    };
    // "p042" becomes P042, completes to P0420 and lands on row 2, the generic line after the
    // make-tagged one; "p09" matches nothing, so it stays as typed with row -1.
    const Case cases[] = {
        {L"p0", L"P0", L"P0100", 0},        {L"p042", L"P042", L"P0420", 2},
        {L"P0420", L"P0420", L"P0420", 2},  {L"c", L"C", L"C0035", 3},
        {L"x0100", L"X0100", L"X0100", -1}, {L"p04200", L"P04200", L"P04200", -1},
        {L"p09", L"P09", L"P09", -1},       {L"", L"", L"", -1},
    };
    for (const Case& c : cases) {
        const CDtcTypedSearch search = SearchTypedDtc(database, c.box);
        SCOPED_TRACE(std::string(c.box.begin(), c.box.end()));
        EXPECT_EQ(search.strTyped, c.typed);
        EXPECT_EQ(search.strCode, c.code);
        EXPECT_EQ(search.nRow, c.row);
    }
}

} // namespace
