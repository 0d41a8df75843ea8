#pragma once

// Tracker modules made in memory, so audio tests and benchmarks never need a
// downloaded file. Each module plays one steady sine tone on its first
// channel from the first row to the end of its order list, and stops there:
// nothing jumps back, so a player knows the length before it starts.
//
// Length: every pattern has 64 rows and a row lasts speed * 2.5 / tempo s,
//   duration = patterns * 64 * speed * 2.5 / tempo s.
//   3 patterns at speed 6, tempo 125: 3 * 64 * 0.12 s = 23.04 s.
// A MOD has no header field for the tempo and always starts at 125: its Fxx
// takes effect from the second tick, so at another tempo a MOD plays
// 2.5 / 125 - 2.5 / tempo s longer (+3.3 ms at 150), though a decoder may
// report the length above. Decoders also round a tick to whole frames (at
// 44100 Hz it is 110250 / tempo frames, at 48000 Hz 120000 / tempo): where
// exact lengths matter, keep to tempo 50, 75, 125, 150 or 250, whose ticks
// are whole at both rates.
//
// Pitch: the looping sample holds one sine cycle in every 32 sample frames,
// so the tone is the sample's playback rate / 32.
//   MOD: rate = 3546895 Hz / period (the PAL Amiga clock). Note 48 is period
//        428, so 3546895 / 428 / 32 = 258.97 Hz; note 57 (period 254) is
//        436.38 Hz. The period table is ProTracker's with finetune 0, which
//        rounds each step, so a MOD tone is only near the equal-tempered one.
//        Some decoders derive the upper octaves by halving the lowest one's
//        periods (B-3 as 453 / 4 = 113.25, not 113), which plays a few of
//        those notes up to 0.3 % flat: note 71 as 978.72 Hz, not 980.89 Hz.
//   XM:  linear frequency table, rate = 8363 Hz * 2^((note - 48) / 12).
//        Note 48 is 8363 / 32 = 261.34 Hz; note 57 is 439.53 Hz.
#include <cstdint>
#include <vector>

namespace omx::fixtures {

struct ModuleTone {
    int patterns = 1;  // entries in the order list, 1..128
    int speed = 6;  // ticks per row, 1..31
    int tempo = 125;  // beats per minute, 32..255; one tick is 2.5 / tempo s
    // Semitones above C-0, in the XM's own numbering: 48 = C-4, 57 = A-4.
    // An XM takes 0..95. A MOD takes 36..71, its three octaves C-1..B-3,
    // shifted two octaves, so 48 is what a MOD calls C-2 (period 428).
    int note = 48;
};

inline constexpr int kModuleRowsPerPattern = 64;
inline constexpr int kModuleSamplesPerCycle = 32;

double moduleDurationSeconds(const ModuleTone& tone);
double modToneHz(const ModuleTone& tone);
double xmToneHz(const ModuleTone& tone);

// A 4-channel "M.K." module with one 8-bit sample. Throws
// std::invalid_argument for a tone out of the ranges above.
std::vector<uint8_t> writeMod(const ModuleTone& tone);
// A 2-channel XM (version 0x0104) with one instrument and one 16-bit sample.
// Throws std::invalid_argument for a tone out of the ranges above.
std::vector<uint8_t> writeXm(const ModuleTone& tone);

}  // namespace omx::fixtures
