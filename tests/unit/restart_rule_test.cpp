/*
 * Checks the restart helper's rules. IsRestartCommandLine accepts only a quoted program path, one
 * blank and the exact two-word argument, in any letter case. HelperArgument lower-cases ASCII
 * letters only. SameImageName compares whole file names regardless of case. WaitForProgramEnd
 * scans through an injected callback, pauses through another between scans, and reports
 * ProgramGone or GaveUp.
 */
#include "uninstall/restart/restart_rule.h"

#include <gtest/gtest.h>

namespace {

// The command is refused when the path is unquoted, when a second blank comes before the argument,
// when a word is added or different, or when a folder name containing ".exe" comes first in the
// line.
TEST(RestartCommandLine, AcceptsOnlyTheShellFormOfTheCommand) {
    struct Case {
        const wchar_t* line;
        bool accepted;
    };
    const Case cases[] = {
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe" sjiiee7 ezphgr)", true},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe" SJIIEE7 EZPHGR)", true},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\DOVUZ_MORVEX.EXE" SjIiEe7 eZpHgR)", true},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe")", false},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe"  sjiiee7 ezphgr)", false},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe" sjiiee7 ezphgr now)", false},
        {LR"("C:\Program Files\Tavrin\OvaloZP75\Dovuz_MORVEX.exe" other)", false},
        {LR"(C:\Tavrin\Dovuz_MORVEX.exe sjiiee7 ezphgr)", false},
        {LR"("C:\Tools.exe\Dovuz_MORVEX.exe" sjiiee7 ezphgr)", false},
        {L"", false},
        // Without any ".exe" the cut still skips five characters.
        {L"sjiiee7 ezphgr", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsRestartCommandLine(cases[i].line), cases[i].accepted) << "case " << i;
}

// "AbC" is lowered but the accented capitals stay as they are. With nothing after the quoted path,
// the argument is empty.
TEST(RestartCommandLine, ArgumentIsLowerCasedAsciiOnly) {
    EXPECT_EQ(HelperArgument(LR"("X.EXE" AbC ÄÖ)"), L"abc ÄÖ");
    EXPECT_EQ(HelperArgument(LR"("x.exe")"), L"");
}

// Only the whole file name matches, so a longer name that starts or ends with the same text does
// not.
TEST(RestartImageName, WholeNameInAnyLetterCase) {
    EXPECT_TRUE(SameImageName(L"ovalohd.EXE", kMainProgramFile));
    EXPECT_FALSE(SameImageName(L"OvaloHD.exe.bak", kMainProgramFile));
    EXPECT_FALSE(SameImageName(L"MyOvaloHD.exe", kMainProgramFile));
}

struct WaitRun {
    int scans = 0;
    int pauses = 0;
    int pausedMs = 0;
    RestartWaitResult result{};
};

// The scan reports "still running" for its first runningScans calls and "gone" after that. The
// pause callback only counts calls and adds up milliseconds, so no real time passes.
WaitRun RunWait(int runningScans) {
    WaitRun run;
    run.result = WaitForProgramEnd([&] { return ++run.scans <= runningScans; },
                                   [&](int ms) {
                                       ++run.pauses;
                                       run.pausedMs += ms;
                                   });
    return run;
}

// No pause follows the last scan. A program gone on the 101st scan costs 100 pauses of 200 ms, and
// a program still running after 101 scans gives up after the same 100 pauses.
TEST(RestartWait, ScansEvery200MsAndGivesUpAfter101Scans) {
    const WaitRun gone = RunWait(0);
    EXPECT_EQ(gone.result, RestartWaitResult::ProgramGone);
    EXPECT_EQ(gone.scans, 1);
    EXPECT_EQ(gone.pauses, 0);

    const WaitRun late = RunWait(100);
    EXPECT_EQ(late.result, RestartWaitResult::ProgramGone);
    EXPECT_EQ(late.scans, 101);
    EXPECT_EQ(late.pausedMs, 100 * 200);

    const WaitRun stuck = RunWait(1000);
    EXPECT_EQ(stuck.result, RestartWaitResult::GaveUp);
    EXPECT_EQ(stuck.scans, 101);
    EXPECT_EQ(stuck.pauses, 100);
}

} // namespace
