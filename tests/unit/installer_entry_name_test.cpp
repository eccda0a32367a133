/*
 * Tests SafeEntryName, which turns a stored archive name into a forward-slash relative path below
 * the target. Both slash kinds separate components. Drive prefixes and leading slashes are
 * dropped. ".." removes the component before it and is dropped at the top. Empty components and
 * "." are dropped. Components made only of dots and spaces, such as "..." and ". .", act like
 * "..". Other bytes, multi-byte UTF-8 included, are kept.
 */
#include "installer/entry_name.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* stored;
    const char* safe;
};

// Example: in "a/..\b/../c", the first ".." removes a and the second removes b, leaving "c".
// "x..y/..z" is kept because ".." there is only part of a component.
TEST(SafeEntryName, KeepsEveryEntryBelowTheTarget) {
    const NameCase cases[] = {
        {"OvaloZP75/OvaloHD.exe", "OvaloZP75/OvaloHD.exe"},
        {"OvaloZP75/language/", "OvaloZP75/language/"},
        {"../x", "x"},
        {"a/../../x", "x"},
        {"..\\..\\x", "x"},
        {"a/..\\b/../c", "c"},
        {"C:\\x", "x"},
        {"C:x", "x"},
        {"c:/windows/x", "windows/x"},
        {"/x", "x"},
        {"\\\\server\\share\\x", "server/share/x"},
        {"OvaloZP75/./a", "OvaloZP75/a"},
        {"a/.../b", "b"},
        {"a/. ./b", "b"},
        {"a//b", "a/b"},
        {"a/..", ""},
        {"..", ""},
        {"../", ""},
        {"/", ""},
        {"", ""},
        {"C:", ""},
        {"x..y/..z", "x..y/..z"},
        {"OvaloZP75/manual/(English) OvaloZP75  User_Manual_V2.0.pdf",
         "OvaloZP75/manual/(English) OvaloZP75  User_Manual_V2.0.pdf"},
        {"OvaloZP75/d\xC3\xA9j\xC3\xA0/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB",
         "OvaloZP75/d\xC3\xA9j\xC3\xA0/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB"},
        {"\xC3\xA9/../\xC3\xA9", "\xC3\xA9"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(installer::SafeEntryName(c.stored), c.safe) << "stored name: " << c.stored;
}

} // namespace
