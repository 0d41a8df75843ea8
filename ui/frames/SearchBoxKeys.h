#pragma once

#include <QObject>

namespace omx {

struct MainControls;

// The search box's own keys, taken before the box sees them: Up and Down move
// through the results, Enter picks one, Esc closes the frame. Every other key
// edits the filter.
class SearchBoxKeys : public QObject {
public:
    // Lives as long as the window.
    explicit SearchBoxKeys(MainControls& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainControls& m_form;
};

}  // namespace omx
