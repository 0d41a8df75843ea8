#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace omx {

// A later start's connection to the first running instance.
class InstanceClient {
public:
    // Connects to the socket of that name in the runtime folder; empty when
    // no instance serves it or the server is not of this user.
    static std::optional<InstanceClient> connect(const std::string& name);

    InstanceClient(InstanceClient&& other) noexcept;
    InstanceClient& operator=(InstanceClient&&) = delete;
    InstanceClient(const InstanceClient&) = delete;
    InstanceClient& operator=(const InstanceClient&) = delete;
    ~InstanceClient();

    // Sends a command line (empty: activate) and waits until the first
    // instance has handled it. False when it could not be sent or no answer
    // came within the time-out.
    bool send(std::string_view commandLine, std::chrono::milliseconds timeout);

private:
    explicit InstanceClient(int fd)
        : m_fd(fd)
    {
    }
    int m_fd;
};

}  // namespace omx
