#pragma once

#include <QString>

namespace omx {

class frmMAIN;

// The search frame: a filter box over a list of the playlist items whose
// titles contain the filter; picking one plays it.
namespace mSearch {

// Rebuilds the results: every playlist item whose title, upper-cased,
// contains the upper-cased filter, with its playlist index as data; the
// first result is selected.
void FillSearchResults(frmMAIN& form, const QString& filter);
// Plays the playlist item of the current result and closes the frame;
// nothing without a current result.
void PickResult(frmMAIN& form);
// Moves the selection one result up (-1) or down (+1); at either end it
// stays put.
void StepResult(frmMAIN& form, int step);
void HideFrame(frmMAIN& form);

// Wires the filter box and the result list.
void ConnectSearch(frmMAIN& form);

}  // namespace mSearch

}  // namespace omx
