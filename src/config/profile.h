// Reader and writer of the program's INI-style configuration file. Every call
// loads the whole file again; nothing is cached between calls.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CProfile {
  public:
    static std::wstring GetString(const std::wstring& file, const std::wstring& section,
                                  const std::wstring& key, const std::wstring& def);
    static int GetInt(const std::wstring& file, const std::wstring& section,
                      const std::wstring& key, int def);
    // Sets the key in place and keeps every other byte. Shows "Write error" when
    // the file cannot be opened for writing (it is never created) and
    // "Write Error" when writing fails; the file then keeps its old content.
    static bool WriteString(const std::wstring& file, const std::wstring& section,
                            const std::wstring& key, const std::wstring& value);
    static bool WriteInt(const std::wstring& file, const std::wstring& section,
                         const std::wstring& key, int value);

    // One file in memory while one operation runs. Lines are ANSI text and end
    // at their first CR or LF, taking one more CR or LF along with it.
    class CTextFile {
      public:
        CTextFile() = default;
        CTextFile(const CTextFile&) = delete;
        CTextFile& operator=(const CTextFile&) = delete;
        virtual ~CTextFile() = default;

        bool Load(const std::wstring& path);
        bool IsEnd() const;
        // The next line with its line end, as wide text.
        std::wstring ReadLine();
        // The same line as the bytes of the file.
        std::string_view ReadLineBytes();
        // The unread bytes; a null view when nothing is loaded.
        std::string_view Rest() const;

        static bool IsSectionLine(const std::wstring& line);
        static bool IsSectionOf(const std::wstring& line, const std::wstring& name);
        static bool IsKeyLine(const std::wstring& line);
        static bool IsKeyOf(const std::wstring& line, const std::wstring& key);
        static std::wstring ValueOf(const std::wstring& line);
        static std::wstring ReplaceValue(const std::wstring& line, const std::wstring& value);

      private:
        // The file's bytes; null while nothing is loaded. A zero byte inside
        // the file is text like any other and is carried over on a rewrite.
        std::unique_ptr<std::string> m_pBuffer;
        std::size_t m_nPos = 0;
    };
};
