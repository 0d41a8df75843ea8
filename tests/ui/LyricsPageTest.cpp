// What the lyrics frame asks the services for and what it keeps of their
// answers: the query values, the paths, the cut of the page's lyrics
// division and the fall-back's JSON field.
#include "frames/LyricsPage.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;

// Each case gives encodeValue a value and the text a space becomes. Letters, digits and - _ . ~
// pass through unchanged. Every other character, '+' and '%' included, becomes %XX of its UTF-8
// bytes. For example, "1+1 %" with "+" gives "1%2B1+%25": only the space takes the chosen
// spelling, and a literal '+' is still escaped.
TEST(LyricsPageTest, ValuesKeepOnlyUnreservedBytesAndEncodeEveryOtherAsUtf8)
{
    // space is "%20" for page and fall-back values and "+" for edit values, as the path checks in
    // the next test show.
    struct Case {
        const char* value;
        const char* space;
        const char* encoded;
    };
    const Case cases[] = {
        { "Two Words", "%20", "Two%20Words" },
        { "Two Words", "+", "Two+Words" },
        { "a-b_c.d~e", "%20", "a-b_c.d~e" },
        { "R&B?x=1#top", "%20", "R%26B%3Fx%3D1%23top" },
        { "AC/DC/../edit", "%20", "AC%2FDC%2F..%2Fedit" },
        { "1+1 %", "+", "1%2B1+%25" },
        { "Sigur Rós Ω", "%20", "Sigur%20R%C3%B3s%20%CE%A9" },
        { "", "%20", "" },
    };
    // SCOPED_TRACE names the input value, so a failing case can be told apart from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LyricsPage::encodeValue(QString::fromUtf8(c.value), c.space), QByteArray(c.encoded));
    }
}

// splitItemText cuts only at the first " - ". The artist is what comes before it, and the title
// keeps the rest, later separators included.
TEST(LyricsPageTest, ItemTextSplitsAtTheFirstSeparatorIntoThePaths)
{
    const LyricsPage::Song song = LyricsPage::splitItemText(QStringLiteral("Two Words - Some Title - Live"));
    EXPECT_EQ(song.artist, QStringLiteral("Two Words"));
    EXPECT_EQ(song.title, QStringLiteral("Some Title - Live"));
    // The three paths differ only in how they are built. The page path spaces with %20, the edit
    // path spaces with "+" and adds new=1, and the fall-back path uses artist_name and track_name.
    EXPECT_EQ(LyricsPage::pagePath({ QStringLiteral("Two Words"), QStringLiteral("Some Title") }),
        "/winamp03/plugin/?artist=Two%20Words&title=Some%20Title");
    EXPECT_EQ(LyricsPage::editPath({ QStringLiteral("Two Words"), QStringLiteral("Some Title") }),
        "/winamp03/edit/?artist=Two+Words&title=Some+Title&new=1");
    EXPECT_EQ(LyricsPage::fallbackPath({ QStringLiteral("A&B"), QStringLiteral("C D") }),
        "/api/get?artist_name=A%26B&track_name=C%20D");

    // A hyphen without spaces around it is no separator, so the artist stays empty and the whole
    // text is the title.
    const LyricsPage::Song untitled = LyricsPage::splitItemText(QStringLiteral("Just-a title"));
    EXPECT_EQ(untitled.artist, QString());
    EXPECT_EQ(untitled.title, QStringLiteral("Just-a title"));
}

// cutLyrics takes the inside of the division whose id is "lyrics" and drops one character at each
// end: the line feeds that follow the opening tag and precede the closing one.
TEST(LyricsPageTest, TheCutDropsOneCharacterAtEachEndAndReplacesInOrder)
{
    struct Case {
        const char* name;
        const char* page;
        const char* lyrics;
    };
    // The expected texts show that a line break in the result is CRLF. The last case shows the
    // order of replacement: &amp; goes before &quot;, so "&amp;quot;" ends as a plain quote.
    const Case cases[] = {
        { "line feeds at both ends are dropped",
            "<html><div id=\"lyrics\">\nFirst line<br />\nSecond line\n</div></html>", "First line\r\nSecond line" },
        { "the tag is found in any case", "<DIV ID=\"LYRICS\">\nWords\n</DIV>", "Words" },
        { "no lyrics division", "<html><div id=\"words\">\nSay\n</div></html>", nullptr },
        { "entities and the service's quotes",
            "<div id=\"lyrics\">\nA&nbsp;B &amp; C \xC3\xA2\xE2\x82\xAC\xE2\x84\xA2s "
            "\xC3\xA2\xE2\x82\xAC\xCB\x9Cq\n</div>",
            "A B & C 's 'q" },
        { "without a closing tag the rest is kept", "<div id=\"lyrics\">\nAll of it\n", "All of it\r\n" },
        { "an escaped quote", "<div id=\"lyrics\">\nSay &amp;quot;hi&quot;\n</div>", "Say \"hi\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> cut = LyricsPage::cutLyrics(QByteArray(c.page));
        // A null expectation means no lyrics division was found, and the result is an empty
        // optional rather than an empty string.
        if (c.lyrics == nullptr) {
            EXPECT_FALSE(cut.has_value());
            continue;
        }
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(*cut, QString::fromUtf8(c.lyrics));
    }
}

// plainLyrics reads only the top-level plainLyrics string of a JSON object and turns its line
// feeds into CRLF.
TEST(LyricsPageTest, TheFallbackAnswerGivesItsPlainLyricsOnly)
{
    struct Case {
        const char* json;
        const char* lyrics;
    };
    // A null or blank field, a missing field, an array at the top or text that is not JSON all
    // give nothing. syncedLyrics is ignored even when present.
    const Case cases[] = {
        { R"({"id":1,"plainLyrics":"One\nTwo","syncedLyrics":"[00:01] One"})", "One\r\nTwo" },
        { R"({"plainLyrics":null,"instrumental":true})", nullptr },
        { R"({"plainLyrics":"  "})", nullptr },
        { R"({"code":404,"message":"Failed to find specified track"})", nullptr },
        { R"(["plainLyrics"])", nullptr },
        { "<html>not json</html>", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<QString> lyrics = LyricsPage::plainLyrics(QByteArray(c.json));
        // value_or keeps the comparison from throwing when a result was expected but none came.
        if (c.lyrics == nullptr)
            EXPECT_FALSE(lyrics.has_value());
        else
            EXPECT_EQ(lyrics.value_or(QString()), QString::fromUtf8(c.lyrics));
    }
}

}  // namespace
