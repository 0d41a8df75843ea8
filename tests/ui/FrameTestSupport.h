#pragma once

#include "OmList.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace omx::test {

// The items of one of the window's lists, read where the plug-in keeps them:
// the list's class is built from the same source into this test.
inline const ListItems& itemsOf(QWidget* list)
{
    return static_cast<OmList*>(list)->items();
}

inline std::vector<std::string> textsOf(QWidget* list)
{
    std::vector<std::string> texts;
    const ListItems& items = itemsOf(list);
    for (std::int32_t i = 0; i < items.ListCount(); ++i)
        texts.emplace_back(items.List(i));
    return texts;
}

inline std::vector<std::string> dataOf(QWidget* list)
{
    std::vector<std::string> data;
    const ListItems& items = itemsOf(list);
    for (std::int32_t i = 0; i < items.ListCount(); ++i)
        data.emplace_back(items.ListData(i));
    return data;
}

// The middle of a row as the list shows it now.
inline QPoint rowPoint(QWidget* list, std::int32_t index)
{
    const auto* control = static_cast<OmList*>(list);
    const ListLayout& layout = control->layout();
    const std::int32_t row = index - control->items().firstVisibleIndex();
    return { list->width() / 2, layout.rowTops.at(static_cast<std::size_t>(row)) + layout.rowHeight / 2 };
}

// A user's double click: the first click selects the row.
inline void doubleClickRow(QWidget* list, std::int32_t index)
{
    const QPoint point = rowPoint(list, index);
    QTest::mouseClick(list, Qt::LeftButton, {}, point);
    QTest::mouseDClick(list, Qt::LeftButton, {}, point);
}

}  // namespace omx::test
