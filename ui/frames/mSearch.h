#pragma once

#include <QString>

namespace omx {

struct MainControls;

// The search frame: a filter box over a list of the playlist items whose
// titles contain the filter; picking one plays it.
namespace mSearch {

// Rebuilds the results: every playlist item whose title contains the filter,
// whatever the letter case and the accents ("cafe" finds "Café"), with its
// playlist index as data; the first result is selected.
void FillSearchResults(MainControls& form, const QString& filter);
// Plays the playlist item of the current result and closes the frame;
// nothing without a current result.
void PickResult(MainControls& form);
// Moves the selection one result up (-1) or down (+1); at either end it
// stays put.
void StepResult(MainControls& form, int step);
void HideFrame(MainControls& form);

// Wires the filter box and the result list.
void ConnectSearch(MainControls& form);

}  // namespace mSearch

}  // namespace omx
