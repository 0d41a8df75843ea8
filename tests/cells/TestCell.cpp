// A cell for tests. Copied into a program folder as "Test.<Behaviour>.so", it
// registers under that ProgID and behaves as its class name says:
//   Answer<N>...  answers N to impulses from 100 on
//   Refuse        refuses Connect
//   Nest          on 100 sends 101 through the Brain with the same lParams;
//                 on 102 asks the Brain for the host path into lParam1 and
//                 answers RESULT_SELFISH_PROCESSED
//   Mutate        overwrites the wParam it was given
//   Throw         throws from ProcessImpulse
//   Report        on 103 reports error 42 to the Brain and answers RESULT_ERROR
// Any other name answers 1. For impulses from 100 on, every test cell appends
// "<class>:<code>:<wParam> " to lParam1 when it holds a text, so a test can
// see who saw what, in which order. With OMX_TEST_CELL_LOG set, connects,
// disconnects and impulses are appended to that file.
#include "CellLog.h"
#include "CellObject.h"
#include "Impulses.h"
#include "Library.h"
#include "Plugin.h"

#include <charconv>
#include <stdexcept>

namespace {

using namespace omx;

const char kAnchor = 0;

std::string libraryPath()
{
    const auto path = libraryContaining(&kAnchor);
    return path ? path->string() : std::string();
}

std::string describe(const Variant& value)
{
    if (value.is(VariantType::Missing))
        return "Missing";
    if (value.is(VariantType::Null))
        return "Null";
    return value.toTextOr("?");
}

class TestCell final : public CellObject {
public:
    explicit TestCell(std::string progId)
        : m_progId(std::move(progId))
        , m_class(m_progId.substr(5))
    {
    }

protected:
    bool acceptConnect() override
    {
        logCellEvent(m_progId + " connect " + libraryPath());
        return !is("Refuse");
    }

    void onDisconnect() override { logCellEvent(m_progId + " disconnect " + libraryPath()); }

    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override
    {
        logCellEvent(m_progId + " impulse " + std::to_string(uMsg) + " " + describe(wParam));
        if (uMsg < 100)
            return RESULT_NOT_PROCESSED;
        if (const std::string* seen = lParam1.text())
            lParam1 = *seen + m_class + ":" + std::to_string(uMsg) + ":" + describe(wParam) + " ";
        if (is("Throw"))
            throw std::runtime_error("a failing cell");
        if (is("Mutate"))
            wParam = "changed";
        int32_t result = answer();
        if (is("Nest") && uMsg == 100)
            sendToBrain(101, wParam, lParam1, lParam2);
        if (is("Nest") && uMsg == 102) {
            Variant unused = Variant::null();
            sendToBrain(IMPULSE_GET_HOST_PATH, Variant::null(), lParam1, unused);
            result = RESULT_SELFISH_PROCESSED;
        }
        if (is("Report") && uMsg == 103) {
            reportToBrain(42, m_progId, "something broke");
            result = RESULT_ERROR;
        }
        return result;
    }

private:
    bool is(std::string_view behaviour) const { return m_class.starts_with(behaviour); }

    int32_t answer() const
    {
        if (!is("Answer"))
            return RESULT_PROCESSED;
        int32_t code = RESULT_PROCESSED;
        std::from_chars(m_class.data() + 6, m_class.data() + m_class.size(), code);
        return code;
    }

    std::string m_progId;
    std::string m_class;
};

}  // namespace

OMX_EXPORT omx::Dispatch* OmxCreateObject(const char* progId)
{
    const std::string name = progId != nullptr ? progId : "";
    if (name.size() <= 5 || !omx::equalsIgnoringCase(name.substr(0, 5), "Test."))
        return nullptr;
    return new (std::nothrow) TestCell(name);
}

#ifndef OMX_TEST_CELL_WITHOUT_REGISTRATION
namespace {
// The ProgID that the library's own file name carries; empty for a file name
// without one, such as "TestCell.so".
std::string ownProgId()
{
    return omx::progIdOfFileName(libraryPath());
}
}  // namespace

OMX_EXPORT int32_t DllRegisterServer()
{
    const std::string progId = ownProgId();
    return progId.empty() ? omx::kRegistrationFailed : omx::registerServer(progId, &kAnchor);
}

OMX_EXPORT int32_t DllUnregisterServer()
{
    const std::string progId = ownProgId();
    return progId.empty() ? omx::kRegistrationFailed : omx::unregisterServer(progId);
}
#endif
