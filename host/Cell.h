#pragma once

#include "Library.h"
#include "Object.h"

#include <optional>
#include <string>

namespace omx {

class Brain;

// The host's wrapper around one plug-in object: turns a plug-in file name into
// a ProgID, registers the library, creates and connects the object, forwards
// impulses to it and disconnects it again.
class Cell final : public Object {
public:
    // The Brain owns its cells and outlives them.
    void setServer(Brain* server) { m_server = server; }
    Brain* Server() const { return m_server; }

    // The plug-in's answer, or 0 when there is no object or the call fails.
    // uMsg and wParam reach the plug-in as copies; lParam1 and lParam2 as the
    // caller's own variables.
    int32_t sendCellImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    const std::string& getClass() const { return m_class; }
    bool installExplicit(const std::string& Class);
    bool install(const std::string& dllFileName, bool registerFile);
    bool uninstall();

protected:
    ~Cell() override;
    CallStatus call(std::string_view member, Args args, Variant& result) override;

private:
    // The library, still loaded, when it registered itself in this process;
    // empty when it failed or was handed to the register server.
    std::optional<Library> RegisterLibrary(const std::string& filePath);

    CallStatus callServer(Args args, Variant& result);
    CallStatus callSendCellImpulse(Args args, Variant& result);
    CallStatus callGetClass(Args args, Variant& result);
    CallStatus callInstallExplicit(Args args, Variant& result);
    CallStatus callInstall(Args args, Variant& result);
    CallStatus callUninstall(Args args, Variant& result);

    Brain* m_server = nullptr;
    std::string m_class;
    ObjectRef m_plugin;
};

}  // namespace omx
