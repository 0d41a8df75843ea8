#pragma once

#include <QString>

namespace omx {

struct MainControls;

// The lyrics frame: the playing item's words, fetched without blocking and
// shown in a read-only box that the frame's own slider scrolls.
namespace mLyrics {

// Fills the frame for the current playlist item: at once the header line
// and "Loading lyrics..." (or the offline line), the words when they come.
// `reload` fetches again past every cache.
void ShowLyrics(MainControls& form, bool reload);
// Starts fetching one song's words for the item text `item`; they replace
// the loading line only while that item is still current.
void FetchLyrics(MainControls& form, const QString& artist, const QString& title, bool reload, const QString& item);
// Opens the service's form for new lyrics in the user's browser.
void OpenLyricsEditor(const QString& artist, const QString& title);
// False only when the system says it has no internet connection; a system
// that cannot tell counts as online.
bool IsOnline();
// Drops the fetch in flight, if any.
void CancelLyrics();

// The slider's scroll: the box moves by the lines the slider moved since the
// last time.
void ScrollLyrics(MainControls& form);
// Moves the slider by `lines` and scrolls with it.
void StepLyrics(MainControls& form, int lines);
void ShowContextMenu(MainControls& form);

// On every change of the text and of the skin: a text that fits hides the
// slider and takes the frame's width; a longer one leaves the slider its
// strip on the right, both back at the top.
void FitLyrics(MainControls& form);
// Wires the box's text changes, keys, wheel and mouse.
void ConnectLyrics(MainControls& form);

}  // namespace mLyrics

}  // namespace omx
