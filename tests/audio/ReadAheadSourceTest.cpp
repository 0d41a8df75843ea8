#include "ReadAheadSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace omx::audio;

// Counts up from its position: frame n holds n in its left and -n in its
// right sample, so any lost, repeated or swapped frame shows.
class CountingSource final : public Source {
public:
    explicit CountingSource(int64_t length)
        : m_length(length)
    {
    }
    int read(float* interleaved, int frames) override
    {
        int n = 0;
        for (; n < frames && m_next < m_length; ++n, ++m_next) {
            interleaved[2 * n] = static_cast<float>(m_next);
            interleaved[2 * n + 1] = -static_cast<float>(m_next);
        }
        return n;
    }
    bool seek(int64_t frame) override
    {
        m_next = frame;
        return true;
    }
    int64_t lengthFrames() const override { return m_length; }
    int sampleRate() const override { return 8000; }
    int channels() const override { return 2; }

private:
    int64_t m_length;
    int64_t m_next = 0;
};

std::vector<float> readAll(Source& source, int step)
{
    std::vector<float> all;
    std::vector<float> chunk(static_cast<size_t>(step) * 2);
    while (const int got = source.read(chunk.data(), step))
        all.insert(all.end(), chunk.begin(), chunk.begin() + got * 2);
    return all;
}

// Steps smaller, equal and larger than its own half second (4,000 frames),
// and a seek in the middle of a step read ahead.
TEST(ReadAheadSource, HandsOutEveryFrameOnceInOrderWhateverTheStep)
{
    CountingSource plain(10'001);
    const std::vector<float> expected = readAll(plain, 1000);
    for (const int step : { 1, 441, 4000, 9000 }) {
        ReadAheadSource ahead(std::make_unique<CountingSource>(10'001));
        EXPECT_EQ(readAll(ahead, step), expected) << step;
        EXPECT_EQ(ahead.read(std::vector<float>(2).data(), 1), 0) << "stays at its end";
    }
    ReadAheadSource ahead(std::make_unique<CountingSource>(10'001));
    std::vector<float> frame(2);
    ASSERT_EQ(ahead.read(frame.data(), 1), 1);
    ASSERT_TRUE(ahead.seek(7000));
    ASSERT_EQ(ahead.read(frame.data(), 1), 1);
    EXPECT_EQ(frame[0], 7000.0F);
}

TEST(ReadAheadSource, LeavesALiveStreamAsItIs)
{
    auto stream = std::make_unique<CountingSource>(0);
    Source* const raw = stream.get();
    EXPECT_EQ(readingAhead(std::move(stream)).get(), raw);
    EXPECT_NE(dynamic_cast<ReadAheadSource*>(readingAhead(std::make_unique<CountingSource>(5)).get()), nullptr);
}

}  // namespace
