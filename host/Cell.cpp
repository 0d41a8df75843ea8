/*
 * Implements the host's wrapper around one plug-in object. install turns a file name into a
 * ProgID, optionally registers the library, then hands over to installExplicit, which creates the
 * object and calls its late-bound Connect with a reference to the Brain; the object is kept only
 * if Connect answers true. sendCellImpulse forwards impulses through the object's ProcessImpulse,
 * and uninstall calls Disconnect before dropping the reference. call maps late-bound member names
 * to the callX wrappers, which check argument types before calling the typed methods.
 */
#include "Cell.h"

#include "Brain.h"
#include "HostLog.h"
#include "Library.h"
#include "Plugin.h"

#include <QProcess>
#include <QString>

namespace omx {

Cell::~Cell()
{
    // A plug-in that fails to disconnect is released all the same.
    uninstall();
}

int32_t Cell::sendCellImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    // With no object connected, the impulse counts as unanswered.
    if (!m_plugin)
        return 0;
    // callLateBound takes non-const variables, so these copies keep the caller's uMsg and wParam
    // unchanged whatever the plug-in does.
    Variant message = uMsg;
    Variant parameter = wParam;
    Variant answer;
    if (callLateBound(m_plugin, "ProcessImpulse", { &message, &parameter, &lParam1, &lParam2 }, answer)
        != CallStatus::Ok)
        return 0;
    // An answer that does not convert to an integer also counts as 0.
    return answer.toInt32Or(0);
}

bool Cell::installExplicit(const std::string& Class)
{
    // Set before anything can fail, so getClass reports the requested class even after a failed
    // installation.
    m_class = Class;
    if (m_plugin)
        uninstall();
    ObjectRef plugin = createObject(Class);
    if (!plugin)
        return false;
    // The Brain goes to the plug-in as a copy of our reference: a plug-in cannot
    // swap the host's Brain for another object.
    Variant server = m_server != nullptr ? ObjectRef::share(m_server) : ObjectRef();
    Variant accepted;
    // A plug-in whose Connect fails or answers anything but true is not kept; the new object is
    // let go when this function returns.
    if (callLateBound(plugin, "Connect", { &server }, accepted) != CallStatus::Ok || !accepted.toBoolOr(false))
        return false;
    // Stored only once Connect has accepted the Brain.
    m_plugin = std::move(plugin);
    return true;
}

bool Cell::install(const std::string& dllFileName, bool registerFile)
{
    const std::string progId = progIdOfFileName(dllFileName);
    // An empty ProgID means the name does not make the file a cell, so nothing is registered or
    // created.
    if (progId.empty())
        return false;
    m_class = progId;
    // Registering loads the library; held until the object is made from it,
    // the library is loaded and initialised once per start instead of twice.
    std::optional<Library> registered;
    // registered lives until install returns, keeping the library loaded across installExplicit.
    if (registerFile)
        registered = RegisterLibrary(dllFileName);
    return installExplicit(progId);
}

bool Cell::uninstall()
{
    // Nothing connected counts as uninstalled.
    if (!m_plugin)
        return true;
    Variant ignored;
    // If Disconnect fails, the object stays held and false is returned; the destructor ignores
    // that result.
    if (callLateBound(m_plugin, "Disconnect", {}, ignored) != CallStatus::Ok)
        return false;
    m_plugin = ObjectRef();
    return true;
}

std::optional<Library> Cell::RegisterLibrary(const std::string& filePath)
{
    // An absolute path means loading and the register server find the same file whatever the
    // working directory is.
    const std::filesystem::path path = std::filesystem::absolute(filePath);
    std::string error;
    if (auto library = Library::load(path, &error)) {
        if (auto* registerEntry = library->function<RegistrationEntryPoint>(kRegisterEntryPoint)) {
            // The library registers itself through this entry point.
            registerEntry();
            return library;
        }
        error = "no entry point " + std::string(kRegisterEntryPoint);
    }
    // Reached both when the library does not load and when it lacks the entry point.
    qCWarning(lcHost, "cannot register %s here (%s); handing it to the register server", path.c_str(), error.c_str());
    // The library cannot be registered in this process: leave it to the
    // register server, without waiting for it.
    if (m_server == nullptr)
        return std::nullopt;
    const std::filesystem::path registerServer = m_server->programFolder() / "OmxReg";
    if (!QProcess::startDetached(
            QString::fromStdString(registerServer.string()), { QString::fromStdString(path.string()) }))
        qCWarning(lcHost, "cannot start the register server %s", registerServer.c_str());
    return std::nullopt;
}

CallStatus Cell::call(std::string_view member, Args args, Variant& result)
{
    // The number is the count of arguments the handler reads from args.
    static constexpr Member<Cell> kMembers[] = {
        { "Server", 0, &Cell::callServer },
        { "sendCellImpulse", 4, &Cell::callSendCellImpulse },
        { "getClass", 0, &Cell::callGetClass },
        { "installExplicit", 1, &Cell::callInstallExplicit },
        { "install", 2, &Cell::callInstall },
        { "uninstall", 0, &Cell::callUninstall },
    };
    return callMember(*this, kMembers, member, args, result);
}

CallStatus Cell::callServer(Args, Variant& result)
{
    result = m_server != nullptr ? ObjectRef::share(m_server) : ObjectRef();
    return CallStatus::Ok;
}

CallStatus Cell::callSendCellImpulse(Args args, Variant& result)
{
    const auto uMsg = args[0]->toInt32();
    // A first argument that does not convert to an integer is refused as a type mismatch.
    if (!uMsg)
        return CallStatus::TypeMismatch;
    // lParam1 and lParam2 are passed as the late-bound caller's own variables, so the plug-in's
    // changes reach that caller.
    result = sendCellImpulse(*uMsg, *args[1], *args[2], *args[3]);
    return CallStatus::Ok;
}

CallStatus Cell::callGetClass(Args, Variant& result)
{
    result = m_class;
    return CallStatus::Ok;
}

CallStatus Cell::callInstallExplicit(Args args, Variant& result)
{
    const auto progId = args[0]->toText();
    if (!progId)
        return CallStatus::TypeMismatch;
    result = installExplicit(*progId);
    return CallStatus::Ok;
}

CallStatus Cell::callInstall(Args args, Variant& result)
{
    const auto fileName = args[0]->toText();
    const auto registerFile = args[1]->toBool();
    // These test only whether each value converted, so a registerFile of false is still accepted.
    if (!fileName || !registerFile)
        return CallStatus::TypeMismatch;
    result = install(*fileName, *registerFile);
    return CallStatus::Ok;
}

CallStatus Cell::callUninstall(Args, Variant& result)
{
    result = uninstall();
    return CallStatus::Ok;
}

}  // namespace omx
