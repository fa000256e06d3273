// The manual page's own rendering of the manual's HTML as text.

#include "win/manual_text.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// Runs win::manualText over a table of small HTML pieces and compares each result in full, so a
// stray blank or a line break at the end fails too. Each row stands alone and needs no window.
TEST(ManualText, HeadingsParagraphsListsTablesLinksAndEntities)
{
    static constexpr struct {
        const char* what;
        const char* html;
        // Expected bytes are UTF-8 with \r\n line ends. An underline is as long as its heading:
        // "Backup" takes six dashes. Decimal 233 and hex E9 are the same character, so both give
        // \xC3\xA9.
        const char* text;
    } cases[] = {
        {"a heading underlined by its characters", "<h1>Caf&eacute; Mods</h1><p>Text</p>",
         "Caf&eacute; Mods\r\n================\r\n\r\nText"},
        {"a second-level heading", "<h2>Backup</h2>x", "Backup\r\n------\r\n\r\nx"},
        {"paragraphs apart, blanks folded", "<p>One\n  two</p><p>Three</p>", "One two\r\n\r\nThree"},
        {"list items bulleted", "<ul><li>A</li><li>B</li></ul>", "  \xE2\x80\xA2 A\r\n  \xE2\x80\xA2 B"},
        {"table cells split by tabs", "<table><tr><th>Key</th><th>Does</th></tr><tr><td>F1</td><td>help</td></tr></table>",
         "Key\tDoes\r\nF1\thelp"},
        {"a link's address after it, an anchor's not", "<a href=\"https://example.org/x\">site</a> <a href=\"#top\">up</a>",
         "site [https://example.org/x] up"},
        {"the head, scripts and styles left out",
         "<html><head><title>T</title><style>p{}</style></head><body><script>x()</script>Body</body></html>", "Body"},
        {"entities, named and numbered, and a bad one kept or replaced",
         "a &amp; b &middot; &#233; &#xE9; &lt;tag&gt; &#xZZ; &bogus;",
         "a & b \xC2\xB7 \xC3\xA9 \xC3\xA9 <tag> \xEF\xBF\xBD &bogus;"},
        {"preformatted text kept line by line", "<pre>a  b\nc</pre>", "a  b\r\nc"},
        {"a comment left out", "x<!-- hidden -->y", "xy"},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace tells which row failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(win::manualText(c.html), c.text);
    }
}

} // namespace
} // namespace vk2l::test
