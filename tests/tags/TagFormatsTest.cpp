// Real audio files in every tagged format a music folder holds, written by
// ffmpeg (and their ID3 headers mended or broken by hand), read by the tag
// cell: the best tag gives the title, the information text and the fields.
#include "AudioFixtures.h"
#include "Impulses.h"
#include "TagRecord.h"
#include "TagsCellFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace omx;
using test::Answer;

class TagFormatsTest : public test::TagsCellFixture {
protected:
    // One second of tone in the format the name's ending names, with the
    // given ffmpeg options (tags: -metadata artist=...).
    std::string tone(const std::string& name, const std::string& options)
    {
        return test::writeTone(file(name), 440, 1.0, 44100, 1, options).string();
    }
    // Appends bytes to a file, or overwrites some at an offset.
    static void patch(const std::string& path, const std::string& bytes, std::streamoff at = -1)
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        if (at < 0)
            out.seekp(0, std::ios::end);
        else
            out.seekp(at);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string info(const std::string& path) { return send(IMPULSE_GET_INFO_TEXT, path).lParam1.toTextOr("?"); }
};

constexpr const char* kMp3 = "-c:a libmp3lame ";
constexpr const char* kBandSong = "-metadata artist=Band -metadata title=Song ";

TEST_F(TagFormatsTest, TheBestTagOfEachFormatGivesTheTitle)
{
    struct Case {
        std::string path;
        std::string title;
    };
    const std::string both = tone("both.mp3", std::string(kMp3) + kBandSong + "-id3v2_version 3");
    patch(both, test::tagRecord({ "Short Song", "Short Band" }));
    const std::string id3v1Only = tone("id3v1_only.mp3", std::string(kMp3) + "-id3v2_version 0 -write_xing 0");
    patch(id3v1Only, test::tagRecord({ "Old Song (Live)", "Old Band" }));
    // A broken ID3v2 header (a size byte with its top bit set) hides the
    // tag; the next one counts, else the file name.
    const std::string brokenOverId3v1 = tone("broken_over_v1.mp3", std::string(kMp3) + kBandSong);
    patch(brokenOverId3v1, "\xFF", 6);
    patch(brokenOverId3v1, test::tagRecord({ "Fallback Song", "Fallback Band" }));
    const std::string brokenAlone = tone("broken_alone.mp3", std::string(kMp3) + kBandSong);
    patch(brokenAlone, "\xFF", 6);

    const Case cases[] = {
        { tone("v23.mp3", std::string(kMp3) + "-id3v2_version 3 -metadata artist=Жанна -metadata 'title=Песня'"),
            "Жанна - Песня" },
        { tone("v24.mp3", std::string(kMp3) + "-id3v2_version 4 -metadata artist=Zoë -metadata 'title=Ça va'"),
            "Zoë - Ça va" },
        { both, "Band - Song" },
        { id3v1Only, "Old Band - Old Song" },
        { tone("vorbis.ogg", "-c:a libvorbis " + std::string(kBandSong)), "Band - Song" },
        { tone("vorbis.flac", kBandSong), "Band - Song" },
        { tone("vorbis.opus", "-c:a libopus " + std::string(kBandSong)), "Band - Song" },
        { tone("info.wav", kBandSong), "Band - Song" },
        { tone("cuts.ogg", "-c:a libvorbis -metadata artist=Band -metadata 'title=Song (live) [remix]'"),
            "Band - Song" },
        { tone("remix.flac", "-metadata artist=Band -metadata 'title=Song [remix] (live)'"), "Band - Song" },
        // A tag larger than what is read first with the record.
        { tone("big.mp3", std::string(kMp3) + kBandSong + "-metadata comment=" + std::string(6000, 'c')),
            "Band - Song" },
        { tone("no_tag (x).mp3", kMp3), "no tag" },
        { tone("title_only.ogg", "-c:a libvorbis -metadata title=Song"), "title only" },
        { brokenOverId3v1, "Fallback Band - Fallback Song" },
        { brokenAlone, "broken alone" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(IMPULSE_GET_TITLE, c.path).lParam1, Variant(c.title)) << c.path;
        EXPECT_EQ(send(IMPULSE_GET_INFO_TEXT, c.path).result, RESULT_SELFISH_PROCESSED) << c.path;
    }
    EXPECT_TRUE(m_reports.empty()) << "no error for a broken or missing tag";
}

TEST_F(TagFormatsTest, InfoTextListsTheBestTagThenTrackAndAudio)
{
    const std::string flac = tone("full.flac",
        std::string(kBandSong) + "-metadata album=Disc -metadata date=2001 -metadata genre=Jazz -metadata track=3/12");
    const std::string text = info(flac);
    EXPECT_EQ(text.substr(0, text.find("Length: ")),
        flac + "\r\n\r\nArtist: Band\r\nTitle: Song\r\nAlbum: Disc\r\nYear: 2001\r\nGenre: Jazz\r\nTrack: 3\r\n");
    EXPECT_NE(text.find("\r\nLength: 0:01\r\nBitrate: "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" kbps\r\nSample rate: 44100 Hz\r\n")) << text;

    // ID3v2 over the ID3v1 copy; the numeric genre of ID3v2 by its name.
    const std::string both = tone("both.mp3", std::string(kMp3) + kBandSong + "-metadata 'genre=(17)'");
    patch(both, test::tagRecord({ "Short Song", "Short Band", "", "", "", 8 }));
    EXPECT_TRUE(info(both).starts_with(both + "\r\n\r\nArtist: Band\r\nTitle: Song\r\nGenre: Rock\r\nLength: 0:01"))
        << info(both);
}

TEST_F(TagFormatsTest, AFileWithOnlyAnId3v1RecordReadsAsBefore)
{
    const std::string path = tone("id3v1_only.mp3", std::string(kMp3) + "-id3v2_version 0 -write_xing 0");
    patch(path, test::tagRecord({ "Song", "Band", "Disc", "2001", "", 17 }));
    EXPECT_EQ(info(path), path + "\r\n\r\nArtist: Band\r\nTitle: Song\r\nAlbum: Disc\r\nYear: 2001\r\nGenre: Rock\r\n");
}

TEST_F(TagFormatsTest, TagFieldsForTheMediaServiceAndTheLyrics)
{
    const std::string path = tone("fields.ogg",
        "-c:a libvorbis " + std::string(kBandSong) + "-metadata album=Disc -metadata genre=Jazz -metadata track=7");
    const Answer fields = send(IMPULSE_GET_TAG_FIELDS, path);
    EXPECT_EQ(fields.result, RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(fields.lParam1, Variant("artist=Band\ntitle=Song\nalbum=Disc\ngenre=Jazz\ntrack=7\nlength=1\n"));

    const std::string old = write(file("old.mp3"), test::taggedFile({ "Song", "Band", "", "", "", 8 }));
    EXPECT_EQ(send(IMPULSE_GET_TAG_FIELDS, old).lParam1, Variant("artist=Band\ntitle=Song\ngenre=Jazz\n"));
    const std::string plain = write(file("plain.mp3"), std::string(1000, '\x55'));
    EXPECT_EQ(send(IMPULSE_GET_TAG_FIELDS, plain).lParam1, Variant(""));

    const Answer missing = send(IMPULSE_GET_TAG_FIELDS, file("missing.mp3").string());
    EXPECT_EQ(missing.result, RESULT_NOT_PROCESSED);
    EXPECT_EQ(missing.lParam1, Variant("fallback"));
    EXPECT_TRUE(m_reports.empty());
}

}  // namespace
