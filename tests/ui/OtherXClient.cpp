/*
 * Opens a second X connection to the display named by OMX_TEST_DISPLAY and grabs or releases
 * Ctrl+Shift with a letter on the root window of the first screen, so a test can hold a key
 * combination as another client would. Grab and ungrab both turn the letter into a keycode by
 * scanning the server's keyboard mapping for that letter in the first keysym of each keycode.
 */
#include "OtherXClient.h"

#include <cstdint>
#include <cstdlib>

namespace omx::test {

namespace {

// Grab and ungrab use this same mask, so an ungrab releases exactly the combination a grab took.
constexpr std::uint16_t kCtrlShiftMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;

}  // namespace

OtherXClient::OtherXClient()
    : m_connection(xcb_connect(std::getenv("OMX_TEST_DISPLAY"), nullptr), &xcb_disconnect)
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root)
{
}

bool OtherXClient::grab(char letter) const
{
    // The checked request lets xcb_request_check wait for the server's answer, so a combination
    // another client already holds comes back as an error and grab returns false.
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(
        m_connection.get(), 0, m_root, kCtrlShiftMask, keycode(letter), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // xcb allocates the error reply with malloc, so it is released with std::free.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(m_connection.get(), cookie), &std::free);
    return !error;
}

void OtherXClient::ungrab(char letter) const
{
    // No reply is awaited here, so the flush is what actually sends the ungrab.
    xcb_ungrab_key(m_connection.get(), keycode(letter), m_root, kCtrlShiftMask);
    xcb_flush(m_connection.get());
}

xcb_keycode_t OtherXClient::keycode(char letter) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection.get());
    // Keycodes from min to max inclusive; for example min 8 and max 255 give 248.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            m_connection.get(), xcb_get_keyboard_mapping(m_connection.get(), setup->min_keycode, count), nullptr),
        &std::free);
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i) {
        // Keysyms come keysyms_per_keycode to a keycode, and only the first column of each is
        // compared; for ASCII letters the keysym equals the character code.
        if (symbols[i * map->keysyms_per_keycode] == static_cast<xcb_keysym_t>(letter))
            return static_cast<xcb_keycode_t>(setup->min_keycode + i);
    }
    // 0 when no keycode carries the letter.
    return 0;
}

}  // namespace omx::test
