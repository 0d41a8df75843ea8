// A cell for tests. Copied into a program folder as "Test.<Behaviour>.so", it
// registers under that ProgID and behaves as its class name says:
//   Answer<N>...  answers N to impulses from 100 on
//   Refuse        refuses Connect
//   Nest          on 100 sends 101 through the Brain with the same lParams;
//                 on 102 asks the Brain for the host path into lParam1 and
//                 answers RESULT_SELFISH_PROCESSED
//   Mutate        overwrites the uMsg and wParam it was given
//   Throw         throws from ProcessImpulse
//   Report        on 103 reports error 42 to the Brain and answers RESULT_ERROR
// Any other name answers 1. For impulses from 100 on, every test cell appends
// "<class>:<code>:<wParam> " to lParam1 when it holds a text, so a test can
// see who saw what, in which order. With OMX_TEST_CELL_LOG set, connects,
// disconnects and impulses are appended to that file.
#include "CellLog.h"
#include "Impulses.h"
#include "Library.h"
#include "Object.h"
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

class TestCell final : public Object {
public:
    explicit TestCell(std::string progId) : m_progId(std::move(progId)), m_class(m_progId.substr(5)) {}

protected:
    CallStatus call(std::string_view member, Args args, Variant& result) override
    {
        static constexpr Member<TestCell> kMembers[] = {
            {"Connect", 1, &TestCell::connect},
            {"Disconnect", 0, &TestCell::disconnect},
            {"ProcessImpulse", 4, &TestCell::processImpulse},
        };
        return callMember(*this, kMembers, member, args, result);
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

    CallStatus connect(Args args, Variant& result)
    {
        m_server = args[0]->object();
        logCellEvent(m_progId + " connect " + libraryPath());
        result = !is("Refuse");
        return CallStatus::Ok;
    }

    CallStatus disconnect(Args, Variant& result)
    {
        logCellEvent(m_progId + " disconnect " + libraryPath());
        result = true;
        return CallStatus::Ok;
    }

    CallStatus processImpulse(Args args, Variant& result)
    {
        const int32_t uMsg = args[0]->toInt32Or(0);
        Variant& lParam1 = *args[2];
        Variant& lParam2 = *args[3];
        logCellEvent(m_progId + " impulse " + std::to_string(uMsg) + " " + describe(*args[1]));
        if (uMsg < 100) {
            result = RESULT_NOT_PROCESSED;
            return CallStatus::Ok;
        }
        if (const std::string* seen = lParam1.text())
            lParam1 = *seen + m_class + ":" + std::to_string(uMsg) + ":" + describe(*args[1]) + " ";
        if (is("Throw"))
            throw std::runtime_error("a failing cell");
        if (is("Mutate")) {
            *args[0] = 0;
            *args[1] = "changed";
        }
        result = answer();
        if (is("Nest") && uMsg == 100)
            sendToBrain(101, *args[1], lParam1, lParam2);
        if (is("Nest") && uMsg == 102) {
            Variant unused = Variant::null();
            sendToBrain(IMPULSE_GET_HOST_PATH, Variant::null(), lParam1, unused);
            result = RESULT_SELFISH_PROCESSED;
        }
        if (is("Report") && uMsg == 103) {
            Variant source = m_progId;
            Variant description = "something broke";
            sendToBrain(IMPULSE_ERROR_REPORT, 42, source, description);
            result = RESULT_ERROR;
        }
        return CallStatus::Ok;
    }

    void sendToBrain(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
    {
        Variant self = ObjectRef::share(this);
        Variant message = uMsg;
        Variant parameter = wParam;
        Variant ignored;
        callLateBound(m_server, "ProcessImpulse", {&self, &message, &parameter, &lParam1, &lParam2}, ignored);
    }

    std::string m_progId;
    std::string m_class;
    ObjectRef m_server;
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
