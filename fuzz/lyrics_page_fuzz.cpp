// A lyrics service's page and the fall-back service's JSON, as they arrive.
#include "frames/LyricsPage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray answer
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)omx::LyricsPage::cutLyrics(answer);
    (void)omx::LyricsPage::plainLyrics(answer);
    (void)omx::LyricsPage::splitItemText(QString::fromUtf8(answer));
    return 0;
}
