/*
 * Dispatches the tag cell's impulses. Family and cell queries are answered at once. Title,
 * information-text and tag-field requests take a path from wParam, get their answer from the
 * mFileInfo functions and put it into lParam1.
 */
#include "Tags.h"

#include "Impulses.h"
#include "TagsLog.h"
#include "mFileInfo.h"

#include <cerrno>
#include <cstring>

namespace omx {

int32_t Tags::handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant&)
{
    switch (uMsg) {
    case IMPULSE_QUERY_FAMILY:
        lParam1 = FAMILY_TAGS;
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_QUERY_CELL:
        lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_TAGS_FAMILY:
        // Other sub-queries are still reported as processed, with lParam1 left untouched.
        if (wParam.toInt32Or(0) == SUB_QUERY_CELL)
            lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_GET_TITLE:
    case IMPULSE_GET_INFO_TEXT: {
        // A path that is no text at all (Null, an object) is the sender's
        // error, reported like a file that cannot be read.
        const auto path = wParam.toText();
        if (!path)
            return reportError("(not a text)", { EINVAL, std::strerror(EINVAL) });
        // A title request never fails, because an unreadable file falls back to a title made from
        // its name.
        if (uMsg == IMPULSE_GET_TITLE) {
            lParam1 = DisplayTitle(*path);
            return RESULT_SELFISH_PROCESSED;
        }
        auto text = InfoText(*path);
        if (const auto* error = std::get_if<FileError>(&text))
            return reportError(*path, *error);
        lParam1 = std::move(std::get<std::string>(text));
        return RESULT_SELFISH_PROCESSED;
    }
    case IMPULSE_GET_TAG_FIELDS: {
        const auto path = wParam.toText();
        // Here a path that is not text, or a file that cannot be read, is neither logged nor
        // reported; the impulse just goes unanswered.
        const auto read = path ? ReadTagFields(*path) : std::nullopt;
        if (!read)
            return RESULT_NOT_PROCESSED;
        lParam1 = TagFieldsText(*read);
        return RESULT_SELFISH_PROCESSED;
    }
    default:
        return RESULT_NOT_PROCESSED;
    }
}

int32_t Tags::reportError(const std::string& path, const FileError& error)
{
    // The error is logged first, then passed on with the system error number and the cell's
    // program name.
    qCWarning(lcTags, "cannot read the tag of %s: %s", path.c_str(), error.description.c_str());
    reportToBrain(error.number, kProgramName, error.description);
    return RESULT_ERROR;
}

}  // namespace omx
