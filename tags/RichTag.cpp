#include "RichTag.h"

#include "Id3v1Tag.h"

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <vector>

namespace omx {

namespace {

// The tags a file may carry besides an ID3v1 record, richest first. The
// record itself is left to Id3v1Tag, which reads its bytes as the player
// always has.
std::vector<TagLib::Tag*> tagsBesidesId3v1(TagLib::File* file)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return { mpeg->ID3v2Tag(), mpeg->APETag() };
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        return { flac->xiphComment(), flac->ID3v2Tag() };
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return { wav->ID3v2Tag(), wav->InfoTag() };
    if (auto* ape = dynamic_cast<TagLib::APE::File*>(file))
        return { ape->APETag() };
    if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(file))
        return { mpc->APETag() };
    if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(file))
        return { wavPack->APETag() };
    if (auto* trueAudio = dynamic_cast<TagLib::TrueAudio::File*>(file))
        return { trueAudio->ID3v2Tag() };
    // Ogg, AIFF, MP4, ASF and the tracker formats carry a single tag.
    return { file->tag() };
}

std::string text(const TagLib::String& value)
{
    const std::string bytes = value.to8Bit(true);
    return tagField({ reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() });
}

TagFields fieldsOf(const TagLib::Tag& tag)
{
    return {
        .artist = text(tag.artist()),
        .title = text(tag.title()),
        .album = text(tag.album()),
        .year = tag.year() > 0 ? std::to_string(tag.year()) : std::string(),
        .genre = text(tag.genre()),
        .track = tag.track() > 0 ? std::to_string(tag.track()) : std::string(),
    };
}

// A tag's own bytes seen as a file, so that TagLib reads the tag alone and
// looks for no audio around it.
class TagBytesFile final : public TagLib::File {
public:
    explicit TagBytesFile(TagLib::IOStream* stream)
        : TagLib::File(stream)
    {
    }
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

// The first of the tags that holds a field.
std::optional<TagFields> firstWithFields(const std::vector<TagLib::Tag*>& tags)
{
    for (TagLib::Tag* tag : tags) {
        if (tag == nullptr || tag->isEmpty())
            continue;
        TagFields fields = fieldsOf(*tag);
        if (fields != TagFields {})
            return fields;
    }
    return std::nullopt;
}

}  // namespace

RichRead ReadRichTag(const std::string& path, bool withAudio)
{
    RichRead read;
    // Opened for reading only: a file opened to be written counts as changed
    // for whoever watches the folder, once it is closed.
    TagLib::FileStream stream(path.c_str(), true);
    if (!stream.isOpen())
        return read;
    const TagLib::FileRef file(&stream, withAudio, TagLib::AudioProperties::Fast);
    if (file.isNull())
        return read;
    read.tag = firstWithFields(tagsBesidesId3v1(file.file()));
    if (const TagLib::AudioProperties* audio = file.audioProperties()) {
        read.audio.lengthSeconds = audio->lengthInSeconds();
        read.audio.bitrateKbps = audio->bitrate();
        read.audio.sampleRateHz = audio->sampleRate();
    }
    return read;
}

std::optional<TagFields> ReadId3v2Bytes(std::span<const uint8_t> bytes)
{
    TagLib::ByteVector data(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    TagLib::ByteVectorStream stream(data);
    TagBytesFile file(&stream);
    TagLib::ID3v2::Tag tag(&file, 0);
    return firstWithFields({ &tag });
}

}  // namespace omx
