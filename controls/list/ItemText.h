#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace omx {

// The text or data string of a list item. It never changes once made, so a
// loaded playlist's items can all point into the one block of bytes read from
// the file instead of each copying its strings out; a string set later gets a
// block of its own. A block lives as long as any item still points into it.
class ItemText {
public:
    ItemText() = default;
    ItemText(std::string text)  // NOLINT(google-explicit-constructor): strings become item texts freely
    {
        if (!text.empty()) {
            m_block = std::make_shared<const std::string>(std::move(text));
            m_view = *m_block;
        }
    }
    ItemText(const char* text)  // NOLINT(google-explicit-constructor)
        : ItemText(std::string(text))
    {
    }
    ItemText(std::shared_ptr<const std::string> block, std::string_view slice)
        : m_block(std::move(block))
        , m_view(slice)
    {
    }

    std::string_view view() const { return m_view; }
    operator std::string_view() const { return m_view; }  // NOLINT(google-explicit-constructor)
    bool empty() const { return m_view.empty(); }
    std::size_t size() const { return m_view.size(); }

    friend bool operator==(const ItemText& a, std::string_view b) { return a.m_view == b; }

private:
    std::shared_ptr<const std::string> m_block;
    std::string_view m_view;
};

}  // namespace omx
