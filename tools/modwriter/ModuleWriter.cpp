#include "ModuleWriter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>

namespace omx::fixtures {

namespace {

using Bytes = std::vector<uint8_t>;

// Eight cycles rather than one: a loop of a few frames makes some resamplers
// read across the loop point on every cycle, and the sample stays tiny.
constexpr int kSampleFrames = 8 * kModuleSamplesPerCycle;
constexpr int kMaxPatterns = 128;
constexpr int kModFirstNote = 36;
constexpr double kPalClockHz = 3546895.0;
constexpr double kXmC4RateHz = 8363.0;

// ProTracker's periods for finetune 0, C-1 (856) to B-3 (113).
// clang-format off
constexpr std::array<uint16_t, 36> kModPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};
// clang-format on

void require(bool condition, std::string_view what, int value)
{
    if (!condition)
        throw std::invalid_argument(std::string(what) + ", not " + std::to_string(value));
}

void checkTiming(const ModuleTone& tone)
{
    require(tone.patterns >= 1 && tone.patterns <= kMaxPatterns, "patterns must be 1 to 128", tone.patterns);
    // A MOD's Fxx sets the speed below 0x20 and the tempo from 0x20 up.
    require(tone.speed >= 1 && tone.speed <= 31, "speed must be 1 to 31", tone.speed);
    require(tone.tempo >= 32 && tone.tempo <= 255, "tempo must be 32 to 255", tone.tempo);
}

void checkModNote(int note)
{
    require(note >= kModFirstNote && note < kModFirstNote + static_cast<int>(kModPeriods.size()),
        "a MOD note must be 36 to 71", note);
}

double sine(int frame)
{
    return std::sin(2.0 * std::numbers::pi * frame / kModuleSamplesPerCycle);
}

void putText(Bytes& out, std::string_view text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void putZeros(Bytes& out, size_t count)
{
    out.insert(out.end(), count, 0);
}

void putBe16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void putLe16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putLe32(Bytes& out, uint32_t value)
{
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

// Pattern 0 starts the tone; the rest of the order list repeats the silent
// pattern 1, which keeps the file small however long the song is.
int patternCount(const ModuleTone& tone)
{
    return tone.patterns == 1 ? 1 : 2;
}

// One MOD cell: the sample number's high nibble shares a byte with the
// period's top bits, its low nibble with the effect.
void putModCell(Bytes& out, unsigned sample, unsigned period, unsigned effect, unsigned parameter)
{
    out.push_back(static_cast<uint8_t>((sample & 0xF0) | (period >> 8)));
    out.push_back(static_cast<uint8_t>(period));
    out.push_back(static_cast<uint8_t>(((sample & 0x0F) << 4) | effect));
    out.push_back(static_cast<uint8_t>(parameter));
}

}  // namespace

double moduleDurationSeconds(const ModuleTone& tone)
{
    return tone.patterns * kModuleRowsPerPattern * tone.speed * 2.5 / tone.tempo;
}

double modToneHz(const ModuleTone& tone)
{
    checkModNote(tone.note);
    return kPalClockHz / kModPeriods[static_cast<size_t>(tone.note - kModFirstNote)] / kModuleSamplesPerCycle;
}

double xmToneHz(const ModuleTone& tone)
{
    return kXmC4RateHz * std::exp2((tone.note - 48) / 12.0) / kModuleSamplesPerCycle;
}

std::vector<uint8_t> writeMod(const ModuleTone& tone)
{
    checkTiming(tone);
    checkModNote(tone.note);
    constexpr int kChannels = 4;
    constexpr unsigned kWords = kSampleFrames / 2;  // MOD lengths count 16-bit words

    Bytes out;
    putText(out, "Ombrix sine tone", 20);
    putText(out, "sine", 22);
    putBe16(out, kWords);
    out.push_back(0);  // finetune
    out.push_back(64);  // full volume
    putBe16(out, 0);  // loop start
    putBe16(out, kWords);
    for (int unused = 1; unused < 31; ++unused) {
        putZeros(out, 22 + 2 + 1 + 1 + 2);
        putBe16(out, 1);  // a loop of one word means "no loop"
    }
    out.push_back(static_cast<uint8_t>(tone.patterns));
    out.push_back(127);  // the restart byte as ProTracker writes it
    for (int order = 0; order < kMaxPatterns; ++order)
        out.push_back(order == 0 || order >= tone.patterns ? 0 : 1);
    putText(out, "M.K.", 4);

    for (int pattern = 0; pattern < patternCount(tone); ++pattern) {
        for (int row = 0; row < kModuleRowsPerPattern; ++row) {
            if (pattern == 0 && row == 0) {
                putModCell(out, 1, kModPeriods[static_cast<size_t>(tone.note - kModFirstNote)], 0, 0);
                putModCell(out, 0, 0, 0xF, static_cast<unsigned>(tone.speed));
                putModCell(out, 0, 0, 0xF, static_cast<unsigned>(tone.tempo));
                putModCell(out, 0, 0, 0, 0);
            } else {
                putZeros(out, kChannels * 4);
            }
        }
    }

    for (int frame = 0; frame < kSampleFrames; ++frame)
        out.push_back(static_cast<uint8_t>(static_cast<int8_t>(std::lround(127.0 * sine(frame)))));
    return out;
}

std::vector<uint8_t> writeXm(const ModuleTone& tone)
{
    checkTiming(tone);
    require(tone.note >= 0 && tone.note <= 95, "an XM note must be 0 to 95", tone.note);
    constexpr int kChannels = 2;

    Bytes out;
    putText(out, "Extended Module: ", 17);
    putText(out, "Ombrix sine tone", 20);
    out.push_back(0x1A);
    putText(out, "Ombrix", 20);
    putLe16(out, 0x0104);
    // The header size counts from its own field: 4 + 8 * 2 + 256 orders.
    putLe32(out, 276);
    putLe16(out, static_cast<unsigned>(tone.patterns));
    putLe16(out, 0);  // restart position; unused, as the song ends
    putLe16(out, kChannels);
    putLe16(out, static_cast<unsigned>(patternCount(tone)));
    putLe16(out, 1);  // instruments
    putLe16(out, 1);  // linear frequency table
    putLe16(out, static_cast<unsigned>(tone.speed));
    putLe16(out, static_cast<unsigned>(tone.tempo));
    for (int order = 0; order < 256; ++order)
        out.push_back(order == 0 || order >= tone.patterns ? 0 : 1);

    for (int pattern = 0; pattern < patternCount(tone); ++pattern) {
        // Packed cells: a byte with the top bit set says which fields follow,
        // so 0x80 alone is an empty cell.
        Bytes cells;
        for (int row = 0; row < kModuleRowsPerPattern; ++row) {
            for (int channel = 0; channel < kChannels; ++channel) {
                if (pattern == 0 && row == 0 && channel == 0) {
                    cells.push_back(0x80 | 0x01 | 0x02);  // note and instrument
                    cells.push_back(static_cast<uint8_t>(tone.note + 1));  // 1 is C-0
                    cells.push_back(1);
                } else {
                    cells.push_back(0x80);
                }
            }
        }
        putLe32(out, 9);  // pattern header size
        out.push_back(0);  // packing type
        putLe16(out, kModuleRowsPerPattern);
        putLe16(out, static_cast<unsigned>(cells.size()));
        out.insert(out.end(), cells.begin(), cells.end());
    }

    // The instrument header, 263 bytes as FastTracker 2 writes it, of which
    // only the size, the sample count and the sample header size matter here:
    // every note maps to sample 0 and no envelope is on.
    const size_t instrumentStart = out.size();
    putLe32(out, 263);
    putText(out, "sine", 22);
    out.push_back(0);  // type
    putLe16(out, 1);  // samples
    putLe32(out, 40);  // sample header size
    putZeros(out, 263 - (out.size() - instrumentStart));

    constexpr uint32_t kBytes = kSampleFrames * 2;  // XM lengths count bytes
    putLe32(out, kBytes);
    putLe32(out, 0);  // loop start
    putLe32(out, kBytes);
    out.push_back(64);  // full volume
    out.push_back(0);  // finetune
    out.push_back(0x01 | 0x10);  // forward loop, 16-bit
    out.push_back(128);  // centre panning
    out.push_back(0);  // relative note
    out.push_back(0);  // reserved
    putText(out, "sine", 22);

    // Each frame is stored as the difference from the one before.
    int16_t previous = 0;
    for (int frame = 0; frame < kSampleFrames; ++frame) {
        const auto value = static_cast<int16_t>(std::lround(32767.0 * sine(frame)));
        putLe16(out, static_cast<uint16_t>(value - previous));
        previous = value;
    }
    return out;
}

}  // namespace omx::fixtures
