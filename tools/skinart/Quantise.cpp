/*
 * Reduces a picture to an indexed one with a bounded palette. It first counts each distinct colour
 * into a weighted histogram. When there are few enough colours it keeps them as they are;
 * otherwise it builds the palette by median cut and then k-means refinement, both using the same
 * channel-weighted squared distance. The palette is sorted by brightness, each distinct colour is
 * mapped once to its nearest entry, and pixels are then converted by table lookup instead of a
 * palette search.
 */
#include "Quantise.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace omx::skinart {

namespace {

// One distinct colour, with its pixel count as its weight.
struct Entry {
    std::array<double, 3> rgb;
    double weight;
};

// Green weighs most and blue least, roughly as the eye tells them apart.
constexpr std::array<double, 3> kChannelWeight { 3.0, 4.0, 2.0 };
// Number of k-means rounds that refine runs over the median-cut palette.
constexpr int kRefineRounds = 8;

// Weighted squared distance, for example (0,0,0) against (10,10,10) gives 300+400+200 = 900.
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    double sum = 0;
    for (int c = 0; c < 3; ++c)
        sum += kChannelWeight[c] * (a[c] - b[c]) * (a[c] - b[c]);
    return sum;
}

std::array<double, 3> mean(const std::vector<Entry>& entries)
{
    std::array<double, 3> sum {};
    double weight = 0;
    for (const Entry& e : entries) {
        for (int c = 0; c < 3; ++c)
            sum[c] += e.rgb[c] * e.weight;
        weight += e.weight;
    }
    for (double& s : sum)
        s /= std::max(weight, 1.0);
    return sum;
}

double error(const std::vector<Entry>& entries)
{
    // Weighted sum of squared distances from the box's weighted mean; medianCut splits the box
    // where this is largest.
    const std::array<double, 3> centre = mean(entries);
    double sum = 0;
    for (const Entry& e : entries)
        sum += distance(e.rgb, centre) * e.weight;
    return sum;
}

// Splits a box at the weighted median of its widest channel.
std::vector<Entry> split(std::vector<Entry>& box)
{
    int axis = 0;
    double widest = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] = std::minmax_element(
            box.begin(), box.end(), [c](const Entry& a, const Entry& b) { return a.rgb[c] < b.rgb[c]; });
        // A channel's range is scaled by its weight, so red spanning 40 (120) beats green spanning
        // 25 (100).
        const double width = (high->rgb[c] - low->rgb[c]) * kChannelWeight[c];
        if (width > widest) {
            widest = width;
            axis = c;
        }
    }
    std::sort(box.begin(), box.end(), [axis](const Entry& a, const Entry& b) { return a.rgb[axis] < b.rgb[axis]; });
    double total = 0;
    for (const Entry& e : box)
        total += e.weight;
    double running = 0;
    std::size_t cut = 1;
    // The cut is the first index at which the weight before it reaches half the total, clamped to
    // 1..size-1 so both halves stay non-empty. With weights 5,1,1,1 the cut is 1; with 1,1,6,1 it
    // runs to 3.
    for (; cut < box.size() - 1; ++cut) {
        running += box[cut - 1].weight;
        if (running >= total / 2)
            break;
    }
    std::vector<Entry> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
    box.resize(cut);
    return upper;
}

std::vector<std::array<double, 3>> medianCut(const std::vector<Entry>& entries, int maxColours)
{
    // Starts from a single box holding every distinct colour.
    std::vector<std::vector<Entry>> boxes { entries };
    while (static_cast<int>(boxes.size()) < maxColours) {
        // An index equal to boxes.size() means no candidate yet. Single-colour and zero-error
        // boxes are never chosen, so the loop stops early when nothing can be split.
        std::size_t worst = boxes.size();
        double worstError = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const double e = boxes[i].size() > 1 ? error(boxes[i]) : 0;
            if (e > worstError) {
                worstError = e;
                worst = i;
            }
        }
        if (worst == boxes.size())
            break;
        // split shrinks the chosen box in place to its lower half and returns the upper half as a
        // new box.
        boxes.push_back(split(boxes[worst]));
    }
    std::vector<std::array<double, 3>> palette;
    for (const auto& box : boxes)
        palette.push_back(mean(box));
    return palette;
}

std::size_t nearest(const std::vector<std::array<double, 3>>& palette, const std::array<double, 3>& rgb)
{
    std::size_t best = 0;
    // Ties keep the earlier entry, because only a strictly smaller distance replaces the best.
    double bestDistance = distance(palette[0], rgb);
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const double d = distance(palette[i], rgb);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void refine(std::vector<std::array<double, 3>>& palette, const std::vector<Entry>& entries)
{
    for (int round = 0; round < kRefineRounds; ++round) {
        // Each round reassigns every colour to its nearest entry and moves that entry to its
        // members' weighted mean; entries that win no colours keep their value.
        std::vector<std::vector<Entry>> members(palette.size());
        for (const Entry& e : entries)
            members[nearest(palette, e.rgb)].push_back(e);
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (!members[i].empty())
                palette[i] = mean(members[i]);
    }
}

std::array<double, 3> channels(QRgb colour)
{
    return { static_cast<double>(qRed(colour)), static_cast<double>(qGreen(colour)),
        static_cast<double>(qBlue(colour)) };
}

}  // namespace

QImage quantise(const QImage& picture, int maxColours)
{
    // RGB32 stores one 32-bit QRgb per pixel, which is what the scan-line casts below rely on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, double> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            histogram[line[x] | 0xFF000000u] += 1;
    }

    std::vector<std::array<double, 3>> palette;
    std::vector<Entry> entries;
    for (const auto& [colour, count] : histogram)
        entries.push_back({ channels(colour), count });
    // Few enough colours keep their exact values; they are whole numbers, so qRound reproduces
    // them unchanged.
    if (static_cast<int>(entries.size()) <= maxColours) {
        for (const Entry& e : entries)
            palette.push_back(e.rgb);
    } else {
        palette = medianCut(entries, maxColours);
        refine(palette, entries);
    }
    // Darkest first, so that palettes read in order in a viewer.
    std::sort(palette.begin(), palette.end(),
        [](const auto& a, const auto& b) { return a[0] + a[1] + a[2] < b[0] + b[1] + b[2]; });

    QList<QRgb> table;
    for (const auto& p : palette)
        table.push_back(qRgb(qRound(p[0]), qRound(p[1]), qRound(p[2])));
    // Indexed8 allows up to 256 entries, which is why the palette index fits in a uchar.
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    std::unordered_map<QRgb, uchar> lookup;
    for (const auto& [colour, count] : histogram)
        lookup[colour] = static_cast<uchar>(nearest(palette, channels(colour)));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            target[x] = lookup[line[x] | 0xFF000000u];
    }
    return indexed;
}

}  // namespace omx::skinart
